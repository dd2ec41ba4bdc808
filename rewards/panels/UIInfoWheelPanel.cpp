/*
 * Fills a grid with one cell per configured prize of either the free or the gold wheel, and keeps
 * the cells for reuse when it is set up again. Setup does the main work: it adds missing cells,
 * hides surplus ones, places the filler, and borrows the bag note from its home under root so that
 * it ends the grid. It also caches the two layout references that Update needs to keep the
 * background as tall as the items. Hiding the panel hands the note back.
 */
#include "rewards/panels/UIInfoWheelPanel.h"

#include <string>

#include "config/ConfigurationManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rewards/wheel/UIWheelInfoPrizeItem.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(UIInfoWheelPanel, UIDynamic::UIDynamicPanel);

namespace {

engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& go) { return go ? go->transform() : nullptr; }

}  // namespace

void UIInfoWheelPanel::Setup(bool freeWheel) {
  // The list is emptied on the first call only. Later calls keep the cells already made and add to
  // them.
  if (!pageInitialized) {
    wheelInfoPrizeList.clear();
    pageInitialized = true;
  }
  using UIDynamic::LocalizedText;
  if (tfTitle) tfTitle->SetText(LocalizedText(freeWheel ? "spin_info_free_title" : "spin_info_gold_title"));
  // Stands in for the prize list when there is no configuration, so the loops below still run and
  // hide the cells left from before.
  static const std::vector<SpinAndWinData::SpinPrize> kNone;
  const ConfigurationManager* config = ConfigurationManager::Get();
  const std::vector<SpinAndWinData::SpinPrize>& rows =
      config == nullptr ? kNone : (freeWheel ? config->GetSpinPrizesFree() : config->GetSpinPrizes());

  engine::Transform* parent = TransformOf(itemsParent);
  // Cells are added but never destroyed: after a list of 7, a list of 9 creates just info_7 and
  // info_8.
  while (wheelInfoPrizeList.size() < rows.size() && itemTemplate && parent != nullptr) {
    engine::GameObject* copy = engine::Instantiate(*itemTemplate->gameObject());
    copy->transform()->SetParent(parent, false);
    copy->SetName("info_" + std::to_string(wheelInfoPrizeList.size()));
    // A copy without the component still takes a slot as a null entry. That keeps the loop finite,
    // and the next loop skips it.
    wheelInfoPrizeList.emplace_back(copy->GetComponent<UIWheelInfoPrizeItem>());
  }
  if (engine::Transform* content = transform()->Find("content/root")) {
    bgLayoutElement = content->gameObject()->GetComponent<engine::ui::LayoutElement>();
  }
  if (itemsParent) itemsParentRectTransform = itemsParent->GetComponent<engine::ui::RectTransform>();

  // Walks the cells, not the rows: with 8 cells and 7 rows, cell 7 is switched off and keeps its
  // old contents.
  for (size_t i = 0; i < wheelInfoPrizeList.size(); ++i) {
    UIWheelInfoPrizeItem* item = wheelInfoPrizeList[i].get();
    if (item == nullptr) continue;
    const bool used = i < rows.size();
    item->gameObject()->SetActive(used);
    if (used) item->Setup(rows[i]);
  }
  // The blank cell completes the grid's last row; it moves last only while
  // the list itself is odd (a longer list shown before keeps it in place).
  if (filler) {
    filler->SetActive(rows.size() % 2 == 1);
    if (wheelInfoPrizeList.size() % 2 == 1 && parent != nullptr) {
      filler->transform()->SetParent(parent, false);
      filler->transform()->SetAsLastSibling();
    }
  }
  if (engine::ui::RectTransform* note = bagDescrContainer.get()) {
    note->gameObject()->SetActive(true);
    if (parent != nullptr) note->SetParent(parent, false);
    if (engine::Transform* text = note->Find("tfDescription")) {
      if (auto* label = text->gameObject()->GetComponent<engine::ui::Text>())
        label->SetText(LocalizedText("spin_and_win_bags_open_immediately"));
    }
    // Cells added by a later Setup land behind the note, so it has to be moved to the end again
    // each time.
    note->SetAsLastSibling();
  }
}

void UIInfoWheelPanel::Update() {
  if (engine::ui::LayoutElement* background = bgLayoutElement.get()) {
    if (const engine::ui::RectTransform* items = itemsParentRectTransform.get()) {
      const float wanted = items->rect().height + kBackgroundExtraHeight;
      // The height is written only when it differs, so an unchanged grid does not touch the layout
      // each frame.
      if (background->preferredHeight() != wanted) background->SetPreferredHeight(wanted);
    }
  }
  UIDynamic::UIDynamicPanel::Update();
}

void UIInfoWheelPanel::Signal_OnContinueRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  if (UIDynamic::UIDynamicManager* manager = UIDynamic::UIDynamicManager::Instance()) manager->Hide(this, true);
}

void UIInfoWheelPanel::Hide(bool animate) {
  UIDynamic::UIDynamicPanel::Hide(animate);
  OnHide();
}

void UIInfoWheelPanel::OnHide() {
  // Setup moved the note into the grid; this undoes it, and the next Setup borrows it again.
  engine::ui::RectTransform* note = bagDescrContainer.get();
  engine::Transform* home = TransformOf(root);
  if (note != nullptr && home != nullptr) note->SetParent(home, false);
}

void UIInfoWheelPanel::Fields(engine::FieldVisitor& visitor) {
  UIDynamic::UIDynamicPanel::Fields(visitor);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("itemsParent", itemsParent);
  visitor.Field("itemTemplate", itemTemplate);
  visitor.Field("filler", filler);
  visitor.Field("bagDescrContainer", bagDescrContainer);
  visitor.Field("root", root);
}

const engine::MessageTable& UIInfoWheelPanel::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnContinueRelease", &UIInfoWheelPanel::Signal_OnContinueRelease)});
  return table;
}

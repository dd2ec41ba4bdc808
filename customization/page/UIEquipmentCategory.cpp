/*
 * Draws one category button and passes its presses to the customise page. Init finds the child
 * parts, then sets the icon, the name and the look; later changes of selected or isOver go through
 * UpdateGfx, which redraws the backgrounds and the badge from those two flags. A press does not
 * select the button itself: it only tells the active page, and SetSelected changes the state. The
 * badge counts new items for the page's selected character over all groups of the category.
 */
#include "customization/page/UIEquipmentCategory.h"

#include <algorithm>
#include <string>
#include <vector>

#include "controller/GameManager.h"
#include "customization/page/CharacterCustomizationUIManager.h"
#include "customization/page/UICustomizePage.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"

namespace {

// Gives an empty Ref when the path or the component is missing, so the drawing code tests each
// part before use. The root itself must not be null.
template <typename T>
engine::Ref<T> Part(engine::Transform* root, const char* path) {
  engine::Transform* found = root->Find(path);
  return engine::Ref<T>(found != nullptr ? found->GetComponent<T>() : nullptr);
}

void ShowImage(const engine::Ref<engine::ui::Image>& image, bool shown) {
  if (image) image->gameObject()->SetActive(shown);
}

}  // namespace

// The three backgrounds are not listed here; Init looks them up by path.
void UIEquipmentCategory::Fields(engine::FieldVisitor& v) {
  v.Field("tfCategoryName", tfCategoryName);
  v.Field("icon", icon);
  v.Field("newIndicator", newIndicator);
}

const engine::MessageTable& UIEquipmentCategory::Messages() const {
  using C = UIEquipmentCategory;
  // Built once on the first call and shared by all buttons; it extends the base class's table.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnPressed", &C::Signal_OnPressed),
                                           engine::Message("Signal_OnOver", &C::Signal_OnOver),
                                           engine::Message("Signal_OnOut", &C::Signal_OnOut)});
  return table;
}

void UIEquipmentCategory::Init(EquipmentUICategories category) {
  cat = category;
  engine::Transform* root = transform();
  tfCategoryName = Part<engine::ui::Text>(root, "bt/tfName");
  icon = Part<engine::ui::Image>(root, "bt/icon");
  bgUp = Part<engine::ui::Image>(root, "bt/bg_up");
  bgDown = Part<engine::ui::Image>(root, "bt/bg_dn");
  bgSel = Part<engine::ui::Image>(root, "bt/bg_sel");
  if (engine::ui::Image* image = icon.get()) {
    if (const UIData* data = UIData::Get()) image->SetSprite(data->GetCustomizeCategoryIcon(cat));
    // Without a sprite there is no native size to take, so the layout's own size stays.
    if (image->sprite()) image->SetNativeSize();
    image->gameObject()->SetActive(true);
  }
  SetName();
  UpdateGfx();
}

void UIEquipmentCategory::SetName() {
  if (engine::ui::Text* label = tfCategoryName.get()) {
    label->SetText(GameManager::GetCustomizeUICategoryName(static_cast<GameManager::CustomizeCategory>(cat)));
  }
}

void UIEquipmentCategory::UpdateGfx() {
  // Exactly one of the three backgrounds is on: selected wins over hover, and hover over idle.
  ShowImage(bgUp, !selected && isOver);
  ShowImage(bgDown, !selected && !isOver);
  ShowImage(bgSel, selected);
  UpdateNewIndicator();
}

void UIEquipmentCategory::SetSelected(bool value) {
  // Hover signals are ignored while selected, so an old hover is dropped here; otherwise a
  // deselected button could come back looking hovered.
  isOver = false;
  selected = value;
  UpdateGfx();
}

void UIEquipmentCategory::UpdateNewIndicator() {
  engine::GameObject* badge = newIndicator.get();
  if (badge == nullptr) return;
  const UICustomizePage* page = UICustomizePage::Registered();
  const CharacterFilterFlag character = page != nullptr ? page->GetSelectedCharacter() : CharacterFilterFlag::None;
  const std::vector<EquipmentUIGroups> groups = CharacterCustomizationUIManager::GetUIEquipGroups(cat);
  const int32_t count = CharacterCustomizationUIManager::CountNewItems(character, [&groups](EquipmentUIGroups g) {
    return std::find(groups.begin(), groups.end(), g) != groups.end();
  });
  // At zero the badge is hidden, though its text is still set to "0". A page that is not
  // registered counts for the character None.
  badge->SetActive(count > 0);
  engine::Transform* label = badge->transform()->childCount() > 0 ? badge->transform()->GetChild(0) : nullptr;
  if (engine::ui::Text* text = label != nullptr ? label->GetComponent<engine::ui::Text>() : nullptr) {
    text->SetText(std::to_string(count));
  }
}

void UIEquipmentCategory::Signal_OnPressed() {
  if (!UIRoot::IsInputValid() || selected) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  if (UICustomizePage* page = UICustomizePage::Active()) page->OnChangeCategory(this);
}

void UIEquipmentCategory::Signal_OnOver() {
  if (selected) return;
  isOver = true;
  UpdateGfx();
}

void UIEquipmentCategory::Signal_OnOut() {
  if (selected) return;
  isOver = false;
  UpdateGfx();
}

ENGINE_REGISTER_TYPE(UIEquipmentCategory, engine::Component);

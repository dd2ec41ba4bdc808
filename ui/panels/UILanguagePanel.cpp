/*
 * Builds the language list each time it is shown and keeps the pending choice in selectedLangId.
 * Show fills the entries first, then settles the choice, marks the entries, scrolls to the chosen
 * one and writes the header; marking walks languageItems, so BuildItems has to run before it. A
 * tap only replaces the pending choice. Confirm compares it with the saved language and starts a
 * change only when they differ.
 */
#include "ui/panels/UILanguagePanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"


namespace {

// The cast matters because toupper is undefined for negative char values.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void UILanguagePanel::Show() {
  UIDynamicPanel::Show();
  const ConfigurationManager* config = ConfigurationManager::Get();
  // The flag setting is read on the first Show only and kept for later ones. Without a
  // configuration flags count as on.
  if (!initialized) {
    showFlags = config == nullptr || config->ParseAreLanguageFlagsEnabled();
    initialized = true;
  }
  if (engine::ui::Text* confirm = tfConfirm.get()) confirm->SetText(LocalizationManager::Localized("menu_confirm"));

  // "system" goes first, so it heads the list whatever the configuration holds.
  std::vector<std::string> ids = {LocalizationManager::kSystem};
  if (config != nullptr) {
    for (const ConfigurationManager::LanguageData& language : config->LanguageDictionary()) ids.push_back(language.id);
  }
  BuildItems(ids);

  const LocalizationManager* texts = LocalizationManager::Instance();
  selectedLangId = texts != nullptr ? texts->SavedLangId() : std::string(LocalizationManager::kSystem);
  // A saved language that is not defined gives way to "en". "system" is exempt because it stands
  // for the device's language and is not looked up here.
  if (selectedLangId != LocalizationManager::kSystem &&
      (texts == nullptr || !texts->LanguageIsDefined(selectedLangId, false))) {
    selectedLangId = "en";
  }
  const int32_t selected = UpdateLanguageItems();
  if (ScrollerController* scroller = scrollerController.get()) {
    // Indexes 0 to 5 leave the list at its start; from 6 on it scrolls so that five entries
    // precede the choice, as index 8 scrolls to 3. This has to follow BuildItems, which
    // initializes the scroller.
    scroller->SetScrollActualItemIdx(selected < 6 ? 0 : selected - 5);
  }
  ShowHeader();
}

// Takes entries from the scroller's pool while they last and clones the template for the rest.
// With a pool of 10 and 12 languages, 0 to 9 are pooled and 10 and 11 cloned. A language that gets
// no entry is logged and skipped, and the others still appear.
void UILanguagePanel::BuildItems(const std::vector<std::string>& ids) {
  languageItems.clear();
  ScrollerController* scroller = scrollerController.get();
  const int32_t pooled = scroller != nullptr ? scroller->ItemsPoolSize() : 0;
  const int32_t count = static_cast<int32_t>(ids.size());
  for (int32_t i = 0; i < count; ++i) {
    engine::GameObject* go = nullptr;
    if (i < pooled) {
      go = scroller->GetItemFromPool(i, true);
    } else if (UILanguageItem* source = LanguageItemTemplate.get()) {
      go = engine::Instantiate(*source->gameObject());
      if (go != nullptr) {
        if (engine::ui::RectTransform* content = scrollerContentRectTransform.get()) {
          go->transform()->SetParent(content, false);
        }
        go->SetActive(true);
        if (auto* rect = engine::ui::RectTransform::Of(go)) rect->SetAnchoredPosition(engine::Vector2(0, 0));
        go->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
      }
    }
    UILanguageItem* item = go != nullptr ? go->GetComponent<UILanguageItem>() : nullptr;
    if (item == nullptr) {
      engine::Debug::LogError("UILanguagePanel: no entry for language " + ids[static_cast<size_t>(i)]);
      continue;
    }
    go->SetName("language_" + ids[static_cast<size_t>(i)]);
    item->Setup(this, ids[static_cast<size_t>(i)], showFlags ? GetFlagSprite(ids[static_cast<size_t>(i)]) : nullptr);
    languageItems.emplace_back(item);
  }
  if (scroller == nullptr) return;
  // Detaches the pooled entries that are not needed, from the end down so that removing one cannot
  // shift those still to visit: a pool of 10 with 7 languages drops 9, 8 and 7.
  for (int32_t i = pooled - 1; i >= count; --i) scroller->DeattachChild(i);

  // Centre the first entries in the box, whatever the interface's scale.
  float boxHalfHeight = 0;
  if (auto* box = engine::ui::RectTransform::Of(scroller->gameObject())) {
    engine::Vector3 corners[4];
    box->GetWorldCorners(corners);
    boxHalfHeight = (corners[1].y - corners[0].y) / 2.0f;
  }
  float rootScale = 1.0f;
  if (const UIRoot* root = UIRoot::Instance()) rootScale = root->transform()->lossyScale().y;
  // A root scaled to zero would make the division below meaningless, so it counts as 1.
  if (rootScale == 0) rootScale = 1.0f;
  // The corners are in world units while spacing and size are in interface units, hence the
  // division. A half height of 150 at scale 0.5 gives 300; with spacing 10 and size 90 the offset
  // is 300 - 50 = 250.
  scroller->offset = std::trunc(boxHalfHeight / rootScale - (scroller->itemsSpace / 2.0f + scroller->itemSize / 2.0f));
  scroller->Init(count);
  // The upper drag limit grows with the list but never falls below 0.45: 10 entries give 6.45,
  // while 3 would give -0.55 and get 0.45.
  scroller->SetupMinMaxDragIdx(-0.45f, std::max(0.45f, static_cast<float>(count) - 4.0f + 0.45f));
}

// The header's layout follows showFlags alone, unlike an entry's, which also depends on a sprite
// being found.
void UILanguagePanel::ShowHeader() {
  engine::ui::Image* stroke = flagStroke.get();
  engine::ui::Image* flag = currentFlag.get();
  if (stroke != nullptr) stroke->gameObject()->SetActive(showFlags);
  if (flag != nullptr) {
    flag->gameObject()->SetActive(showFlags);
    if (showFlags) flag->SetSprite(GetFlagSprite(selectedLangId));
  }
  if (engine::ui::Text* name = tfCurrentLanguage.get()) {
    name->SetAlignment(showFlags ? engine::ui::TextAnchor::MiddleLeft : engine::ui::TextAnchor::MiddleCenter);
    name->SetText(UILanguageItem::LanguageName(selectedLangId));
  }
  UILanguageItem::MoveTextBox(textContainer.get(), showFlags ? textWithFlagOffset : textWithoutFlagOffset);
}

// Turns a language into a flag code and looks up its picture. A listed language uses the
// configuration's icon code; "system" derives one from the device's language, with "EN" when that
// language is not defined.
std::shared_ptr<engine::Sprite> UILanguagePanel::GetFlagSprite(const std::string& langId) const {
  std::string code;
  if (langId != LocalizationManager::kSystem) {
    const ConfigurationManager* config = ConfigurationManager::Get();
    code = config != nullptr ? config->GetLanguageData(langId, "languageIcon") : std::string();
  } else {
    const LocalizationManager* texts = LocalizationManager::Instance();
    const std::string device = texts != nullptr ? texts->SystemLangId() : std::string();
    if (texts == nullptr || !texts->LanguageIsDefined(device, false)) {
      code = "EN";
    } else if (device.size() <= 2) {
      code = Upper(device);
    } else {
      const bool exact = texts->LanguageIsDefined(device, true);
      // For a device id such as "pt-BR", an exact match takes the last two letters, "BR";
      // otherwise the first two give "PT".
      code = Upper(exact ? device.substr(device.size() - 2) : device.substr(0, 2));
      const UIData* flags = UIData::Get();
      // When no flag exists for the region's code, the language's own two letters are tried.
      if (flags != nullptr && !flags->IsCountryFlagDefined(code)) code = Upper(device.substr(0, 2));
    }
  }
  // The interface's flag pictures; without them no flag shows.
  const UIData* flags = UIData::Get();
  return flags != nullptr ? flags->GetCountryFlagSprite(code) : nullptr;
}

// Marks and redraws the entries in one pass and returns the position of the chosen one, or 0 when
// none matches. Entries that are gone are skipped but still count in the index.
int32_t UILanguagePanel::UpdateLanguageItems() {
  int32_t index = 0;
  for (size_t i = 0; i < languageItems.size(); ++i) {
    UILanguageItem* item = languageItems[i].get();
    if (item == nullptr) continue;
    if (item->SetSelected(selectedLangId)) index = static_cast<int32_t>(i);
    item->RefreshGfx(showFlags ? GetFlagSprite(item->GetLangId()) : nullptr);
  }
  return index;
}

// Only the pending choice changes; nothing reaches the localization manager before confirm, which
// is why closing can discard it.
void UILanguagePanel::OnLanguageClick(UILanguageItem* /*item*/, const std::string& langId) {
  selectedLangId = langId;
  UpdateLanguageItems();
}

void UILanguagePanel::Signal_OnConfirmRelease() {
  LocalizationManager* texts = LocalizationManager::Instance();
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  // With nothing to change the panel closes as usual, and no waiting panel or text load is
  // started.
  if (texts == nullptr || selectedLangId == texts->SavedLangId()) {
    Signal_OnCloseRelease();
    return;
  }
  // Closed at once: while an exit animation runs the shell refuses every other
  // hide, and the waiting panel must be able to go as soon as the texts load.
  if (dynamic != nullptr) {
    dynamic->Hide(this, false);
    if (UIWaitingPanel* waiting = dynamic->Show<UIWaitingPanel>()) {
      waiting->Setup(LocalizationManager::Localized("language_change_wait"), true, 0);
    }
  }
  // Comes last so that the waiting panel is already up when the change begins. selectedLangId is
  // read after Hide, so the panel object must outlive its hiding.
  texts->ChangeLanguage(selectedLangId);
}

void UILanguagePanel::Signal_OnCloseRelease() {
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide(this, true);
}

void UILanguagePanel::OnBackButtonAction() { Signal_OnCloseRelease(); }

// Only scene references and offsets are visited; the entries, the choice and the flag setting are
// made at run time.
void UILanguagePanel::Fields(engine::FieldVisitor& v) {
  UIDynamicPanel::Fields(v);
  v.Field("flagStroke", flagStroke);
  v.Field("currentFlag", currentFlag);
  v.Field("textWithFlagOffset", textWithFlagOffset);
  v.Field("textWithoutFlagOffset", textWithoutFlagOffset);
  v.Field("tfCurrentLanguage", tfCurrentLanguage);
  v.Field("textContainer", textContainer);
  v.Field("LanguageItemTemplate", LanguageItemTemplate);
  v.Field("tfConfirm", tfConfirm);
  v.Field("scrollerContentRectTransform", scrollerContentRectTransform);
  v.Field("scrollerController", scrollerController);
}

const engine::MessageTable& UILanguagePanel::Messages() const {
  static const engine::MessageTable table(UIDynamicPanel::Messages(), {
      engine::Message("Signal_OnConfirmRelease", &UILanguagePanel::Signal_OnConfirmRelease),
      engine::Message("Signal_OnCloseRelease", &UILanguagePanel::Signal_OnCloseRelease),
      engine::Message("OnBackButtonAction", &UILanguagePanel::OnBackButtonAction),
  });
  return table;
}

ENGINE_REGISTER_TYPE(UILanguagePanel, UIDynamic::UIDynamicPanel);

/*
 * Shows one language as a label with an optional flag and reports taps to the panel that owns the
 * choice. Setup stores the panel and id and draws the entry; the panel then calls SetSelected on
 * its entries, which sets the mark. A tap changes nothing here by itself: it goes to the panel,
 * which marks the entries anew.
 */
#include "ui/panels/UILanguageItem.h"

#include "config/ConfigurationManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"
#include "ui/panels/UILanguagePanel.h"
#include "ui/shell/UIElement.h"

// Without a localization manager the text key itself is returned, and without a configuration the
// id, so a label still has something to show.
std::string UILanguageItem::LanguageName(const std::string& id) {
  if (id == LocalizationManager::kSystem) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts != nullptr ? texts->GetLocaleString("language_system_language") : "language_system_language";
  }
  const ConfigurationManager* config = ConfigurationManager::Get();
  return config != nullptr ? config->GetLanguageData(id, "languageName") : id;
}

void UILanguageItem::MoveTextBox(engine::ui::RectTransform* box, float x) {
  if (box == nullptr) return;
  engine::Vector2 position = box->anchoredPosition();
  position.x = x;
  box->SetAnchoredPosition(position);
}

namespace {

// No sprite hides both the stroke and the picture; the picture's old sprite is left in place while
// hidden.
void ShowFlag(engine::ui::Image* stroke, engine::ui::Image* flag, const std::shared_ptr<engine::Sprite>& sprite) {
  const bool shown = sprite != nullptr;
  if (stroke != nullptr) stroke->gameObject()->SetActive(shown);
  if (flag != nullptr) {
    flag->gameObject()->SetActive(shown);
    if (shown) flag->SetSprite(sprite);
  }
}

}  // namespace


// The id must be stored before RefreshGfx, which reads it for the label. The selected mark is not
// touched, so a reused entry keeps its old one until SetSelected.
void UILanguageItem::Setup(UILanguagePanel* panel, const std::string& id, std::shared_ptr<engine::Sprite> flag) {
  languagePanel = panel;
  langId = id;
  RefreshGfx(std::move(flag));
}

void UILanguageItem::RefreshGfx(std::shared_ptr<engine::Sprite> flag) {
  if (engine::ui::Text* label = tfLabel.get()) label->SetText(LanguageName(langId));
  ShowFlag(flagStroke.get(), flagImage.get(), flag);
  // The offset depends on the sprite, not on the panel's flag setting: a language without a
  // picture gets the position without a flag.
  MoveTextBox(textContainer.get(), flag != nullptr ? textWithFlagOffset : textWithoutFlagOffset);
}

// The result lets the panel find the chosen entry's index while it marks them all in one pass.
bool UILanguageItem::SetSelected(const std::string& selectedId) {
  selected = selectedId == langId;
  UpdateSelectedGfx();
  return selected;
}

void UILanguageItem::UpdateSelectedGfx() {
  if (engine::GameObject* go = selectedGo.get()) go->SetActive(selected);
  if (engine::ui::Text* label = tfLabel.get()) label->SetColor(selected ? selectedColor : defaultColor);
}

void UILanguageItem::Signal_OnClick() {
  // A tap on the entry already chosen is ignored, without a click sound.
  if (selected) return;
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
  if (UILanguagePanel* panel = languagePanel.get()) panel->OnLanguageClick(this, langId);
}

void UILanguageItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("selectedGo", selectedGo);
  v.Field("tfLabel", tfLabel);
  v.Field("textContainer", textContainer);
  v.Field("textWithFlagOffset", textWithFlagOffset);
  v.Field("textWithoutFlagOffset", textWithoutFlagOffset);
  v.Field("flagStroke", flagStroke);
  v.Field("flagImage", flagImage);
}

const engine::MessageTable& UILanguageItem::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {
      engine::Message("Signal_OnClick", &UILanguageItem::Signal_OnClick),
  });
  return table;
}

ENGINE_REGISTER_TYPE(UILanguageItem, engine::Component);

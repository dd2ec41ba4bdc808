#pragma once
// One entry of the language panel's list: the language's name and, when
// flags are on, its flag; tapping it selects it in the panel.

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UILanguagePanel;

class UILanguageItem : public engine::MonoBehaviour {
 public:
  static constexpr engine::Color defaultColor{1, 1, 1, 1};
  static constexpr engine::Color selectedColor{1, 1, 1, 1};

  // ---- scene data ----
  engine::Ref<engine::GameObject> selectedGo;
  engine::Ref<engine::ui::Text> tfLabel;
  engine::Ref<engine::ui::RectTransform> textContainer;
  float textWithFlagOffset = 0;
  float textWithoutFlagOffset = 0;
  engine::Ref<engine::ui::Image> flagStroke;
  engine::Ref<engine::ui::Image> flagImage;

  // "language_system_language" for "system", else the configuration's name of the language.
  static std::string LanguageName(const std::string& id);
  // Moves a text box to x, keeping its y.
  static void MoveTextBox(engine::ui::RectTransform* box, float x);

  void Setup(UILanguagePanel* panel, const std::string& id, std::shared_ptr<engine::Sprite> flag);
  void RefreshGfx(std::shared_ptr<engine::Sprite> flag);
  bool SetSelected(const std::string& selectedId);
  void UpdateSelectedGfx();
  const std::string& GetLangId() const { return langId; }
  bool IsSelected() const { return selected; }
  void Signal_OnClick();

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Ref<UILanguagePanel> languagePanel;
  bool selected = false;
  std::string langId;
};

#pragma once
// Chooses the game's language: "system" (follow the device) and every
// language of the configuration's table, a header with the choice, and a
// confirm button. Confirming another choice shows the waiting panel and asks
// the localization manager to switch; closing discards the choice.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/panels/UILanguageItem.h"
#include "ui/shell/UIDynamicPanel.h"
#include "ui/widgets/ScrollerController.h"

class UILanguagePanel : public UIDynamic::UIDynamicPanel {
 public:
  // ---- scene data ----
  engine::Ref<engine::ui::Image> flagStroke;
  engine::Ref<engine::ui::Image> currentFlag;
  float textWithFlagOffset = 0;
  float textWithoutFlagOffset = 0;
  engine::Ref<engine::ui::Text> tfCurrentLanguage;
  engine::Ref<engine::ui::RectTransform> textContainer;
  engine::Ref<UILanguageItem> LanguageItemTemplate;
  engine::Ref<engine::ui::Text> tfConfirm;
  engine::Ref<engine::ui::RectTransform> scrollerContentRectTransform;
  engine::Ref<ScrollerController> scrollerController;

  // ---- run time ----
  std::vector<engine::Ref<UILanguageItem>> languageItems;
  bool initialized = false;
  std::string selectedLangId;
  bool showFlags = true;

  void Show() override;
  std::shared_ptr<engine::Sprite> GetFlagSprite(const std::string& langId) const;
  int32_t UpdateLanguageItems();
  void OnLanguageClick(UILanguageItem* item, const std::string& langId);
  void Signal_OnConfirmRelease();
  void Signal_OnCloseRelease();
  void OnBackButtonAction();

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void BuildItems(const std::vector<std::string>& ids);
  void ShowHeader();
};

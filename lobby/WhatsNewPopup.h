#pragma once
// What is new in this version: the chosen rule's texts and header, and a
// continue button that plays the collect feedback, closes the popup and runs
// the rule's action after timed delays.

#include <functional>
#include <string>
#include <vector>

#include "config/WhatsNewData.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class WhatsNewPopup : public UIDynamic::UIDynamicPopup {
 public:
  static constexpr float POPUP_ANIMATION_EXIT_SECONDS = 0.35f;
  static constexpr float FADE_TO_BLACK_SECONDS = 0.3f;

  struct DelayedActionData {
    float secondsBeforeStarting = 0;
    std::function<void()> action;
  };

  engine::Ref<engine::GameObject> closeButton;
  engine::Ref<engine::GameObject> header;
  engine::Ref<engine::GameObject> body;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> update;
  engine::Ref<engine::ui::Text> description;
  engine::Ref<engine::ui::Text> continueText;
  engine::Ref<engine::GameObject> spaceUnderDescription;
  engine::Ref<engine::ui::Button> continueButton;
  engine::Ref<engine::ui::Button> bgButton;
  engine::Ref<engine::GameObject> collectParticles;
  // Names of the header element templates the rules may ask for.
  std::vector<std::string> headerTemplates;

  std::string updateTextLocaleId = "update_client_version";
  bool canClose = false;

  void Setup(const WhatsNew::WhatsNewConfigRulesData& rules);
  // Localized text of `localeId` with every "$" replaced by `valueToReplaceToSpecialChar`;
  // hides the component when the text is empty or the value is "0".
  static void SetText(engine::ui::Text* component, const std::string& localeId,
                      const std::string& valueToReplaceToSpecialChar = {});
  // True when the name was not listed yet.
  bool AddHeaderTemplate(const std::string& templateName);
  bool ActionRunning() const { return actionRunning_; }

  void OnExitAnimationEnded() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  static engine::Routine DelayedActionsCall(engine::Ref<WhatsNewPopup> popup, std::vector<DelayedActionData> actions);
  std::vector<DelayedActionData> BuildActions(const WhatsNew::WhatsNewConfigRulesData& rules,
                                              std::function<void()> continueAction);
  void CreateHeader(const WhatsNew::WhatsNewConfigRulesData& rules);

  bool actionRunning_ = false;
  // The routine runs on the popup itself (no active dynamic manager): a hide stops it.
  bool routineOnPopup_ = false;
};

#pragma once
// The welcome privacy page of the first lesson: what playing accepts, with
// links to the terms and the privacy policy. It stands apart from the consent
// flow and only reports what the player did.

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class UIPrivacyPolicyPanel : public UIDynamic::UIDynamicPanel {
 public:
  engine::Ref<engine::ui::Text> descUp, descDown, TermsConditions, PrivacyPolicy, descMiddle, descEnd;
  engine::Ref<engine::ui::RectTransform> desc1, desc2;

  void Show() override;
  void Hide(bool animate) override { UIDynamic::UIDynamicPanel::Hide(animate); }
  void ShowTermsAndConditions() { Signal_OnTermsAndConditionRelease(); }
  void ShowPrivacyPolicy() { Signal_OnPrivacyPolicyRelease(); }
  void Signal_OnTermsAndConditionRelease();
  void Signal_OnPrivacyPolicyRelease();
  void Signal_OnPlayButtonRelease();
  void OnExitAnimationEnded() override;

  // The blocks' scale for a language id: long Turkish and Russian texts shrink.
  static float TextScaleFor(const std::string& languageId);

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
};

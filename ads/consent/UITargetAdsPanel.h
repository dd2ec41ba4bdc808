#pragma once
// Asks for the targeted-adverts consent before a video, or to confirm its
// revocation from the options. The buttons only answer the consent flow; the
// panel leaves when the flow's answer handling dismisses it.

#include <cstdint>
#include <functional>

#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class UITargetAdsPanel : public UIScenePanel {
 public:
  // The options popup's switch, refreshed after a confirmed revocation; unbound, nothing.
  static inline std::function<void()> refreshOptionsTargetAds;

  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfDescr2, tfDescr3, tfPrivacyAndPolicy, tfBtnKeep, tfBtnNegative;
  engine::Ref<engine::GameObject> privacyAndPolicy, extraSpace;
  engine::Ref<engine::ui::RectTransform> rootRectTransform, normalContentRectTransform;
  engine::Ref<engine::ui::Image> btNegativeImg;
  engine::Color revokeColorBt{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Color agreeColorBt = engine::Color::white();
  engine::Ref<engine::Animator> anim;
  bool askingForRevoke = false;
  bool exiting = false;

  using UIScenePanel::OnShow;
  void OnShow(bool isRevokingConsent);
  void OnHide() override { UIScenePanel::OnHide(); }

  void Signal_OnBtOkRelease();
  void Signal_OnBtNegativeRelease();
  void Signal_OnBtCloseRelease();
  void Signal_OnPrivacyPolicyRelease();
  void OnBackButtonAction() { Signal_OnBtCloseRelease(); }
  void DismissPanel();

  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void Answer(bool adConsentIsGiven);
};

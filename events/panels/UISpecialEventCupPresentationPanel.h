#pragma once
// The full-screen presentation of one cup over the pages: an event's cup or a
// season badge's, in 3D, with the event's names and, for knockout cups, how
// often it was won. Opened by the interface root with the badge's id and quantity.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "events/ProfileBadgesHelper.h"
#include "events/cups/Cup3D.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
class AnimationClip;
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class LocalizedText;

class UISpecialEventCupPresentationPanel : public UIScenePanel,
                                           public ProfileBadgesHelper::IProfileBadgeHelperListener {
 public:
  static constexpr float minTime = 0.2f, delayTime = 0.5f, fadeTime = 0.3f;
  static int32_t pageExitId();

  engine::Ref<engine::Animator> anim;
  engine::Ref<LocalizedText> eventName, eventOtherName;
  engine::Ref<engine::Transform> cupContainer;
  std::shared_ptr<const engine::AnimationClip> clip;
  engine::Ref<engine::ui::Image> loading, topBar;
  std::vector<Cup3D::ExternalCupEffects> presentationDefaultEffects;
  engine::Ref<engine::GameObject> normalCupGradient, knockoutCupGradient, knockoutCupTotalObject;
  engine::Ref<engine::ui::Text> knockoutCupTotalText;

  std::optional<ProfileBadgesHelper::ProfileBadgeRamData> ramData;
  int32_t thisId = -1;
  engine::Ref<Cup3D> cup3d;
  std::optional<std::string> cup3dTemplate;
  bool exiting = false, cupShown = false;
  float time = 0;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void Update() override;
  void OnDisable() override;

  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  // The badge's display data is asked of the profile badges; without it the panel closes at once.
  void OnShow(int32_t eventID, int32_t quantity);
  void OnShow(int32_t eventID, const ProfileBadgesHelper::ProfileBadgeRamData& badge);
  void OnHide(bool force) { ClosePopupInternal(force); }
  void Signal_OnCloseRelease();
  void OnBackButtonAction();
  void ClosePopupInternal(bool force);
  void ShowCup(bool justStarted, bool isKnockoutCup);

  void OnCupRamDataReady(const ProfileBadgesHelper::CupRamData& cupRamData) override;
  void OnProfileBadgeRamDataReady(const ProfileBadgesHelper::ProfileBadgeRamData&) override {}

 private:
  static engine::Routine ShowCupDelayed(engine::Ref<UISpecialEventCupPresentationPanel> self, bool isKnockoutCup);
  void SetLoadingAlpha(float alpha);
  // Drops the cup and every hold the panel took.
  void Release();
  bool heldBadge_ = false;
  engine::RoutineHandle waitRoutine_;
};

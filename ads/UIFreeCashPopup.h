#pragma once
// The free-cash popup: the periodic free-coins bonus (or its countdown), the
// social sign-in bonus, and the video ladder the game server sent, one cell
// per prize, each unlocked by a rewarded video. The coins and the ladder
// belong to the game manager and the advert manager; this is their face.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPopup.h"

class MultiAspectTitle;
class ProgressiveRewardAdContent;

namespace engine {
class Animation;
namespace ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class UIFreeCashPopup : public UIDynamic::UIDynamicPopup {
 public:
  static inline bool FromShop = false;

  // What the popup asks of the pages above it; unbound, nothing happens.
  struct Hooks {
    FK_HOOKS_OF("UIFreeCashPopup::Hooks", Quillon::Core::Area::kAdverts);
    FK_HOOK(loginWithFacebook, void());
    // The main page's spin wheel, when the main page is the active page.
    FK_HOOK(spinAndWin, void());
    FK_HOOK(hideRewardBalloon, void());
    // Leaving for the shop: its daily offers' ladder cells read the ladder again.
    FK_HOOK(shopLadderCellsUpdate, void());
    // The analytics reports.
    FK_HOOK(popupShown, void());
    FK_HOOK(progressiveAction, void());
    FK_HOOK(progressiveSuggestionClosed, void());
    FK_HOOK(freeCoinsClick, void());
    FK_HOOK(facebookLogin, void());
  };
  static Hooks& hooks();

  static constexpr float timeOutDuration = 5.0f;
  static constexpr float kWaitingFadeSeconds = 0.2f;

  // ---- scene data ----
  engine::Ref<engine::GameObject> collectNowGo, timerGo, loginFbGo, watchVideoGo, freeCashTitleGO, freeCashContentGO,
      waitingGO;
  engine::Ref<engine::ui::CanvasGroup> waitingCanvasGroup;
  engine::Ref<engine::ui::Text> tfTitle, tfCollectTimer, tfCollectNowRewardAmount, tfCollectNow, tfLoginOnFb,
      tfLoginOnFbRewardAmount, tfWatchVideo, tfWatchVideoRewardAmount;
  engine::Ref<engine::Animation> videoIconAnimation;
  engine::Ref<engine::ui::RectTransform> sizeHandlerRectTransform, mainRectTransform;
  engine::Ref<MultiAspectTitle> freeCashTitle;
  engine::Ref<engine::GameObject> freeCashContentBg, cashIcon;
  engine::Ref<MultiAspectTitle> freeRewardsTitle;
  engine::Ref<engine::GameObject> freeRewardsContent, freeRewardsTimer;
  engine::Ref<engine::ui::Text> freeRewardsTimerDescription, freeRewardsTimerTime;
  engine::Ref<ProgressiveRewardAdContent> progressiveRewardTemplate;

  void Show() override;
  void Setup();
  void UpdateVideoAdsBtn(int32_t value);
  void HandleProgressiveRewardModule();
  void RefreshProgressiveRewards();
  bool InstantiateProgressiveRewards(bool refreshAnimation);
  void CollectProgressiveReward();
  void ProgressiveRewardSuccess();
  void ProgressiveRewardFail();
  void OnProgressiveRewardCollectAnimationEnded();
  void SendFreeCoinsAchievementEvent(int32_t amount);
  // The answer paid `paid` coins: shown, flown and reported as such.
  void OnFreeCoinsReceived(int32_t paid);
  engine::Routine WaitingAnimation();
  void UpdateCooldown();
  void OnBackButtonAction();
  void ManageBackButton() override { OnBackButtonAction(); }
  void Signal_OnCloseRelease();
  void Signal_OnCollectNowRelease();
  void Signal_OnLoginWithFacebookRelease();
  void Signal_OnWatchVideoRelease();
  void Signal_OnSpinAndWinRelease();
  void ClosePopupInternal() override;
  void Update() override;
  void OnExitAnimationEnded() override;

  bool initialized() const { return initialized_; }
  bool isCollectingReward() const { return isCollectingReward_; }
  const std::vector<engine::Ref<ProgressiveRewardAdContent>>& cells() const { return allProgressiveRewardAdContent_; }

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void PlainLayout();
  void HideAnimated();
  bool EnteringPlays() const;

  std::string collectInStr_;
  bool initialized_ = false;
  int32_t WatchVideoRewardAmount = -1;
  float prizeItemsRootHeight_ = -1.0f;
  bool isCollectingReward_ = false;
  float remainingForTimeOut_ = timeOutDuration;
  std::vector<engine::Ref<ProgressiveRewardAdContent>> allProgressiveRewardAdContent_;
  engine::RoutineHandle waiting_{};
};

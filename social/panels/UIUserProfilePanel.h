#pragma once
// The player's own profile over the lobby: the same header and statistics
// as another player's profile, filled at once from the player's record, with
// the currency bar, the achievements line and badge, and buttons to the
// balls, the achievements, the games platform's achievements and the clubs.

#include <cstdint>
#include <functional>
#include <string>

#include "core/Hook.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class UIUserDataContent;
class UIUserDataHeader;

class UIUserProfilePanel : public UIScenePanel {
 public:
  // What the profile reaches above itself; unbound, each does nothing.
  struct Hooks {
    FK_HOOKS_OF("UIUserProfilePanel::Hooks", Quillon::Core::Area::kFriends);
    // The shared currency bar under the placeholder (null: back where it was).
    FK_HOOK(showCurrencyBar, void(engine::ui::RectTransform* placeholder));
    // The hub page's balls panel on a ball.
    FK_HOOK(goToBallPage, void(int32_t ballId));
    FK_HOOK(openClubs, void());
    FK_HOOK_WAITING(gamesPlatformAchievements, Quillon::Core::Area::kPlatform, "the games platform's achievements screen (a native SDK)", void());
    // The lobby's footer bar hidden while the achievements menu covers the profile.
    FK_HOOK(hideLobbyFooter, void());
    // And shown again once the menu has gone.
    FK_HOOK(restoreLobbyFooter, void());
  };
  static Hooks& hooks();

  static inline bool panelStillOpened = false;
  static int32_t pageEnterId();
  static int32_t pageExitId();

  engine::Ref<UIUserDataContent> userDataContent;
  engine::Ref<UIUserDataHeader> userDataHeader;
  engine::Ref<engine::ui::RectTransform> currencyBarPlaceholder;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> achievementsBadgeGo, AchiGoogleButton, AchievementsButton, FooterBar;
  engine::Ref<engine::ui::Text> tfAchievementsLabel, tfAchievementsTotal, tfAchievementsBadgeValue;
  engine::Ref<engine::ui::Button> btBack;
  bool exiting = false;
  bool enteringAnimation = false;
  bool checkIfEnterFinished = false;

  using UIScenePanel::OnHide;
  void OnShow() override;
  void Signal_OnShow();
  // The interface root's close: forced from the root, else the back button.
  void Signal_OnBack(bool isForced) { Signal_OnBackRelease(isForced); }
  void Signal_OnBackRelease(bool forced);
  void Signal_OnBackButton() { Signal_OnBackRelease(false); }
  void OnBackButtonAction() { Signal_OnBackRelease(false); }
  void ClosePopupInternal(bool force);
  void RestoreBtns();
  void ActivateChildren() { RestoreBtns(); }
  void UpdateAchievementsBadge();
  void CenterAchievementsButton();
  void GoToBallPage(int32_t showBallAtBeginning);

  void Signal_OnBallsRelease();
  void Signal_OnAchiRelease();
  // The older name the scene used for the achievements button.
  void Signal_OnAchievementsClick() { Signal_OnAchiRelease(); }
  void Signal_OnAchievementsGooglePlayRelease();
  void Signal_OnJoinClubReleased();
  void Signal_OnClubInfoReleased();

  // The badge's number: the collectable rewards, 9 at most; 0 hides it.
  static int32_t CollectableBadge(int32_t collectable) { return collectable < 0 ? 0 : (collectable > 9 ? 9 : collectable); }
  // The achievements line: completed in yellow, then the total.
  static std::string AchievementsTotalText(int32_t completed, int32_t total);

  bool forcedClose = false;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  static engine::Routine ShowRoutine(engine::Ref<UIUserProfilePanel> self);
  void SetBackAndFooter(bool shown);
  bool renderingPaused_ = false;
};

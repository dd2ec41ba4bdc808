#pragma once
// Another player's profile: for a user id (asked of the game server) or for
// the last opponent (the opponent store's profile, made up on the device for
// a computer opponent). Each opening starts the wait afresh; an answer that
// does not come within 10 s of real time leaves the loading look.

#include <cstdint>
#include <functional>
#include <string>

#include "core/Hook.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "protocol/player.pb.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
}
class UICustomBalloon;
class UIUserDataContent;
class UIUserDataHeader;
struct ProfileClub;

class UIUserDataPanel : public UIScenePanel {
 public:
  static constexpr float kDataWaitSeconds = 10.0f;
  static constexpr const char* NOT_MET_REQUIREMENTS_ID = "clubs_no_requirements";
  static constexpr const char* CLUB_FULL_ID = "clubs_join_full";
  static constexpr const char* MAX_MEMBERS_ID = "clubs_max_member";
  static constexpr const char* LEVEL_TOO_LOW_ID = "clubs_reach_level";
  // The server's "club information not available" error.
  static constexpr int32_t kClubInfoNotAvailable = 9;

  struct Hooks {
    FK_HOOKS_OF("UIUserDataPanel::Hooks", Quillon::Core::Area::kFriends);
    // Asks the game server for a player's profile (even during a bot match).
    FK_HOOK(requestUserInfo, void(const std::string& userId));
    // The popup was filled; `madeUp` for a computer opponent's profile made on the device.
    FK_HOOK(filled, void(const UIUserDataPanel&, bool madeUp));
    // The club information panel of a club, marked as the player's own.
    FK_HOOK(showClubInfo, void(const std::string& clubId, bool ownClub, const std::string& regionId));
    // The career map stops (true) or resumes (false) dragging and taps under the popup.
    FK_HOOK(lockCareerMap, void(bool locked));
  };
  static Hooks& hooks();

  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  void OnShow(const std::string& user, bool hideNumber, bool forceSameClub, bool hidePerks);
  void OnHide() override;
  // The root's close: the popup's object goes at once after it.
  void Signal_OnClose(bool isForced) {
    Signal_OnCloseRelease(isForced);
    forcedClose = isForced;
    OnHide();
  }
  // The close button: a zoomed picture closes first, then the popup, which
  // plays its exit and goes when the exit has begun. Nothing while exiting.
  void Signal_OnCloseRelease(bool force = false);
  void OnBackButtonAction() { Signal_OnCloseRelease(false); }
  void ClosePopupInternal(bool force);
  void Update() override;
  static int32_t pageExitId();
  engine::Ref<engine::Animator> anim;
  bool exiting = false;
  bool enteringAnimation = false;

  // ---- club actions ----
  void Signal_OnClubInviteUserRelease();
  void Signal_OnClubJoinRequestRelease();
  void Signal_OnRequestJoinRelease();
  void Signal_OnClubInfoReleased();
  void Signal_OnClubKickRelease();
  void Signal_OnPromoteToCaptainRelease();
  void Signal_OnPromoteToViceCaptainRelease();
  void Signal_OnDemoteToMemberRelease();
  void RecievedClubInfoResponseForJoin(const ProfileClub& info);
  void ReceivedClubInfoResponseForRequestJoin(const ProfileClub& info);
  void OnRequestError(int32_t errorcode);
  // The confirmation's text: every "$" becomes the shown user's short name, as plain text.
  std::string ConfirmationText(const std::string& localisedText) const;
  // The club's first requirement holds for the player; a club with none is refused.
  static bool RequirementsMet(const ProfileClub& info);
  // The last feedback text put in the balloon.
  std::string lastFeedback;
  engine::Ref<UICustomBalloon> feedbackBalloon;
  // A successful user-info answer while the popup is shown.
  void OnDataReceived(const protocol::user_data& data);

  bool Filled() const { return filled_; }
  bool Waiting() const { return routineRunning_; }

  std::string userId;
  protocol::user_data userData;
  bool dataReceived = false;
  float requestTime = 0;
  bool hideNumbers = true;
  bool forceIsInSameClub = false;
  bool hidePerksInfo = false;
  bool forcedClose = false;
  engine::Ref<UIUserDataContent> userDataContent;
  engine::Ref<UIUserDataHeader> userDataHeader;

 private:
  static engine::Routine DataRoutine(UIUserDataPanel* self, uint64_t run);
  void Fill(bool opponent, bool madeUp);
  void OnEnable() override;
  void OnDisable() override;
  bool ClubInputAllowed() const;
  void Feedback(const std::string& text, bool localised, float seconds = -1.0f);
  void AskForClubInfo(bool join);
  void OnClubAnswer(const ProfileClub& info, bool join);
  void Confirm(const char* title, const char* text, std::function<void()> onYes);
  void LeaveMinorState();
  // The close button of the template, which passes no argument.
  void OnCloseButton() { Signal_OnCloseRelease(false); }
  std::function<void()> stopWatchingClubs_;
  bool awaitingClubInfo_ = false, awaitingForJoin_ = false;

  engine::RoutineHandle dataRoutine_{};
  bool routineRunning_ = false;
  bool careerMapLocked_ = false;
  bool filled_ = false;
  bool minorStateSet_ = false;
  // Hidden since the last opening: a second hide does nothing.
  bool hidden_ = false;
  uint64_t run_ = 0;
};

#pragma once
// A player without hands for the headless client: once the session is open
// it starts a match against the computer (a shooting race, or a duel) through
// the game controller, and swipes for both of its roles through the engine's
// touch input, as a finger would: the striker's swipe when the shot is being
// prepared, the keeper's when the opponent's ball is on its way. In a
// shooting race it aims each shot at a target, as a player out to win does;
// its other choices come from its own generator, seeded by the run, so a run
// can be repeated.
// It logs the match's steps and the result to the journey.
//
// With playTutorial it plays a new player's guided first session while it
// runs, as a player would: it swipes at the lesson's target and for the
// lesson's keeper, taps the lesson's continue button and the buttons the
// chain points at, plays the chain's bot matches and leaves their reward
// pages, and logs each state and step of the chain to the journey. Its own
// match (Race, Duel) waits until the chain is over; Lessons plays the chain,
// then spins the wheel, follows the special event's popups and collects the
// free cash. After its own match, once the special event it entered is being
// played, it plays the event's match too and logs how the event stands.
// Back on the main page after its match, what stands over it that no visit of
// its own opened is left by its own way out, else the back key
// (HeadlessPlayerPopups.cpp). A step that gives up is named in the journey,
// and the run fails on it (Verdict).

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

namespace Rerora {
struct TierData;
class GameplayManager;
}

class UIRewardPage;
class UIShopScrollerPage;

namespace freekick::app {

class HeadlessPlayer : public engine::MonoBehaviour {
 public:
  enum class Mode : int32_t { Race = 0, Duel = 1, Lessons = 2 };

  // Adds the player to the run (it lives across scenes).
  static HeadlessPlayer* Create(Mode mode, uint32_t seed);
  static HeadlessPlayer* Instance();

  Mode mode = Mode::Race;
  // Plays the guided first session while it runs (always, in Lessons).
  bool playTutorial = false;
  // Signed in through the social network: in Lessons, once the lobby is handed back, it
  // sends a friend a gift and collects the inbox (HeadlessPlayerFriends.cpp).
  bool visitFriends = false;
  // The shooting lesson's first shots that go wide of the target, as a new player's might.
  int32_t lessonMisses = 0;
  // Ends the run once the match is over and reported (and, with leaveReward,
  // once the reward page has been left).
  bool quitWhenDone = true;
  // After the match: waits on the reward page for its sequence, writes the
  // coins, experience and bag to the journey, and leaves by the back button.
  bool leaveReward = true;
  // In the shop it buys one cash pack with real money at the store, closes the
  // acquisition popup, then leaves.
  bool buyCashPack = false;
  // Game-clock seconds the reward page may take before the player gives up.
  float rewardTimeoutSeconds = 40.0f;
  // A repeatable match: the queue is entered on this frame (not whenever
  // sign-in and the stadium happen to be done), after the frame's updates,
  // and the engine's generator seeded with matchSeed as the match is asked
  // for, so that what happened before (answers arriving on whatever frame
  // the network allowed) leaves the match alone. Negative: as soon as the
  // session is open and the stadium is up.
  int32_t startFrame = -1;
  int32_t matchSeed = 0;
  // The match is the running special event's, as its progress page's play
  // button starts it (of a tier the event allows), not a tier of its own.
  bool eventMatch = false;
  // The striker turn (counted from 0) on which the player keeps its hands
  // still and lets the turn time run out; negative: none.
  int32_t skipStrikerTurn = -1;
  // A swipe taken from a script instead of the generator: `wait` seconds
  // after it may start (the striker's shot being prepared, the opponent's
  // ball leaving the foot), `move` in swipe units (x to the right, y up)
  // from the ball (striker) or the screen's centre (keeper), over `seconds`.
  // A zero move keeps the hands still for that turn.
  struct ScriptedSwipe {
    float wait = 0.5f;
    engine::Vector2 move{0, 1.5f};
    float seconds = 0.2f;
  };
  // By striker turn and by opponent's ball, counted from 0; past their end
  // the generator chooses.
  std::vector<ScriptedSwipe> strikerScript, keeperScript;
  // The frame the queue was entered on; -1 before.
  int32_t QueuedFrame() const { return queuedFrame_; }

  bool MatchStarted() const { return started_; }
  bool Done() const { return done_; }
  // The reward page was shown, its sequence ran and the main page came back.
  bool RewardLeft() const { return rewardLeft_; }
  bool RewardOver() const { return rewardOver_; }
  const std::string& Result() const { return result_; }
  // Swipes made as striker and as keeper, taken by the game or not.
  int32_t Swipes() const { return swipes_; }
  int32_t AimedShots() const { return aimedShots_; }
  int32_t KeeperSwipes() const { return keeperSwipes_; }
  // What the match made of them: the player's kicks and the keeper's dives.
  int32_t Shots() const { return shots_; }
  int32_t Dives() const { return dives_; }
  // The clips the strikers' models played for their kicks (anything but the
  // idles), by clip in the order first played, with how often: the player's
  // striker [0] and the opponent's [1].
  using ClipCounts = std::vector<std::pair<std::string, int32_t>>;
  const ClipCounts& KickClips(size_t side) const { return kickClips_[side]; }
  // The chain's steps the player has seen ("ShootingRaceTutorial 0", ...), and its matches played.
  const std::vector<std::string>& TutorialSteps() const { return tutorialSteps_; }
  int32_t TutorialMatches() const { return tutorialMatches_; }
  // The chain ran and is over (the player is left on the main page).
  bool TutorialOver() const { return tutorialOver_; }
  // The lobby is the player's own again: no guided chain runs, or, its free-kick match
  // played, it waits on the main page before the timed bags with no bag to show (the
  // loopback server awards none), and a new player's own visits after the chain are over.
  // True without a player.
  static bool LobbyHandedBack();

  // The steps of the plan that gave up, in order (each named in its journey line).
  const std::vector<std::string>& StepsGivenUp() const { return givenUp_; }
  // The run's exit code with the plan judged: a step given up fails the run (the journey names the steps),
  // also when --seconds stopped it first; a step still under way when the run stopped is no give-up. As
  // given without a player.
  static int32_t Verdict(int32_t exitCode);
  static constexpr int32_t kGivenUpExitCode = 3;

  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // The guided first session (HeadlessPlayerLessons.cpp); true while it has the player's hands.
  bool PlayLessons();
  // Looks at the event's start popup before it starts, enters the event its
  // popup offers, leaves its progress page and looks at its enter page
  // (HeadlessPlayerEvents.cpp); true while it has the player's hands.
  bool VisitEvent();
  bool LookAtStartPopup();
  // The event's entry view stands in front, or its visit is under way.
  bool EventEntryInFront();
  bool EnterAtTheEnterPage();
  bool ConfirmEntry();
  // After its own match: the running event's match, once the event is being
  // played (HeadlessPlayerEvents.cpp); true while it has the player's hands.
  bool PlayEventMatch();
  void EventMatchOver();
  // The knockout cup's stage: the badge opens the bracket, a look, then its play button.
  void PlayCupStage();
  float cupBracketWait_ = -1, cupStageWait_ = 0;
  bool cupBadgeTapped_ = false, cupPlayTapped_ = false;
  int32_t eventMatchStep_ = 0;
  // Since the badge was tapped for the entry, on the unscaled clock (-1: not tapped).
  float eventEntryWait_ = -1;
  // The entry's popup never came after the badge's tap.
  bool eventEntryOver_ = false;
  int32_t eventVisit_ = 0;
  float eventWait_ = 0;
  // When the event's progress page came, on eventWait_'s clock (-1: not yet).
  float eventPageSince_ = -1;
  bool eventStartPopupSeen_ = false;
  void FollowTutorialSteps();
  bool ContinueLesson();
  void ShootingLesson();
  void KeepingLesson();
  void LobbyLesson(const std::string& state);
  // The bag lessons (HeadlessPlayerBags.cpp): the slot's bag tapped, unlocked, waited
  // for and opened, its cards turned and the bag page left; true while they have the hands.
  bool BagLesson(const std::string& state);
  void OpenBagLesson();
  // A finger down at a screen point this frame, up the next.
  void TapAt(engine::Vector2 at);
  // Taps the object's centre as a finger would (down this frame, up the next); false when something covers it.
  bool TapObject(engine::GameObject* go, const std::string& what);
  // Lifts the finger of the last tap; false when none was held.
  bool ReleaseHeldTap();
  // A view looked at, then its button tapped once; another view starts a new look.
  struct ViewLook {
    engine::GameObject* view = nullptr;
    float seconds = 0;
    bool tapped = false;
  };
  // Looks at `view` for `lookSeconds`, then taps its `button` once (logging `onTap` when given); true while
  // it has the hands, at most `giveUpSeconds`, since a view that never goes is left to itself. No view
  // clears the look and gives the hands back.
  bool LookThenTap(ViewLook& look, engine::GameObject* view, const char* button, const std::string& what,
                   const std::string& onTap, float lookSeconds, float giveUpSeconds);
  void ResetMatch();
  void StartMatch();
  void StartEventMatch();
  void TourReward();
  void Queue(const Rerora::TierData& tier);
  void Play();
  // A swipe in flight: from, to, frames done and frames in all.
  struct Swipe {
    engine::Vector2 from{}, to{};
    int32_t frame = 0, frames = 1;
  };
  void Begin(engine::Vector2 from, engine::Vector2 to, float seconds);
  void Advance();
  void Record(const std::string& step);
  // Counts a kick clip each time a striker's model starts one.
  void WatchKickClips(Rerora::GameplayManager& gm);
  std::string DescribeKickClips() const;
  ClipCounts kickClips_[2];
  struct ClipSeen {
    std::string clip;
    float normalizedTime = 0;
  } clipSeen_[2];
  // A step of the plan that gave up: `line` goes to the journey, `step` to the run's verdict.
  void GiveUp(const std::string& step, const std::string& line);
  float Uniform(float a, float b);
  std::vector<std::string> givenUp_;
  // Whatever stands over the main page while the lobby is the player's and no visit of its own is under
  // way: a look, then its own close or back button, else the back key; one that stays is given up
  // (HeadlessPlayerPopups.cpp). True while it has the hands.
  bool MeetPopups();
  // What the player closed is logged once it has gone, wherever its hands are by then; each frame.
  void NoteCoverGone();
  // What covers the main page now (a popup, a panel, a dynamic element), or null.
  static engine::GameObject* MainPageCover();
  // On the main page, nothing over it, nothing on its way and the inputs on: a visit may start.
  static bool MainPageFree();
  // A visit of the player's own is between its first and its last step: what stands over the lobby is its.
  bool StepUnderWay() const;
  struct CoverMet {
    engine::Ref<engine::GameObject> cover;
    std::string name;
    float seconds = 0;
    // Looking, the button tapped, the back key pressed.
    int32_t stage = 0;
    float stageSince = 0;
    std::string closedBy;
    std::vector<std::string> tried;
    bool givenUp = false;
  };
  CoverMet coverMet_;
  // The frame of the player's last back key; -1: none to answer for.
  int32_t backKeyFrame_ = -1;
  // After the player's own match, the lobby's visits still to come wait this long for a free main page.
  float planWait_ = 0;

  std::mt19937 rng_;
  std::optional<Swipe> swipe_;
  float waitBeforeSwipe_ = -1;
  bool stageRequested_ = false;
  int32_t queuedFrame_ = -1;
  std::optional<int32_t> queueTier_;
  bool started_ = false;
  bool matchRunning_ = false;
  bool done_ = false;
  bool kept_ = false;
  bool online_ = false;
  int32_t strikerTurns_ = 0;
  int32_t lastStrikerTurn_ = -1;
  bool skipping_ = false;
  int32_t keeperTurns_ = 0;
  bool ballWasComing_ = false;
  float lastRemaining_ = -1;
  bool quitSent_ = false;
  int32_t extraTimes_ = 0;
  int32_t swipes_ = 0;
  // Race shots aimed at a target.
  int32_t aimedShots_ = 0;
  int32_t keeperSwipes_ = 0;
  int32_t shots_ = 0;
  int32_t dives_ = 0;
  // The player's turn machine as last seen, -1 (disabled) before the match.
  int32_t lastPlayerState_ = -1;
  std::string result_;
  float quitDelay_ = 1.0f;
  float rewardWait_ = 0.0f;
  float rewardShownAt_ = -1.0f;
  bool rewardSeen_ = false;
  bool rewardReported_ = false;
  // The opponent's profile from the reward page (HeadlessPlayerProfile.cpp); true while it has the hands.
  bool LookAtOpponentProfile(UIRewardPage& reward);
  int32_t profileStep_ = 0;
  float profileWait_ = 0;
  bool rewardLeft_ = false;
  bool rewardOver_ = false;
  // A promotion popup over the lobby is looked at, then closed by its close button; a close
  // that did not take is tapped again on the visual shown then, a bounded number of times
  // (HeadlessPlayerPromotions.cpp); true while it has the hands.
  bool ClosePromoPopup();
  // The full piggy bank's offer, which the lobby shows by itself: a look, then back.
  bool ClosePiggyBankOffer();
  // No promotion popup is shown or waits for the free lobby (bounded wait once the free cash is
  // collected), or the player gave up closing the one shown.
  bool PromoPopupsSettled() const;
  float promoSettleWait_ = 0;
  float promoPopupWait_ = 0;
  bool promoPopupCloseTapped_ = false;
  int32_t promoPopupTries_ = 0;
  bool promoPopupGivenUp_ = false;
  // A guest's sign-in invitation over the lobby is looked at, then declined by its close
  // button (HeadlessPlayerPromotions.cpp); true while it has the hands.
  bool DeclineSignInInvitation();
  float invitationWait_ = 0;
  bool invitationCloseTapped_ = false;
  bool invitationForced_ = false;
  // Back on the main page the player claims one completed daily mission through
  // the missions button and its popup.
  bool ClaimMission();
  // Once the match is over: opens the wheel from the main page and spins the free wheel once.
  bool SpinTheWheel();
  // The wheel's panel stands over the pages (the main page's offer of a free spin opens it).
  static bool WheelShown();
  static bool LessonsHandedBack();
  bool WheelVisited() const { return wheelVisit_ == kWheelVisitDone; }
  // After the wheel and the special event's popups: opens the free-cash popup from the
  // user panel, collects the free coins and watches the video ladder's first video
  // (HeadlessPlayerFreeCash.cpp).
  bool VisitFreeCash();
  bool FreeCashVisited() const { return freeCashVisit_ == kFreeCashVisitDone; }
  static constexpr int32_t kFreeCashVisitDone = 6;
  int32_t freeCashVisit_ = 0;
  float freeCashWait_ = 0;
  uint64_t freeCashCoins_ = 0;
  float consentLook_ = 0;
  static constexpr int32_t kWheelVisitDone = 7;
  int32_t wheelVisit_ = 0;
  float wheelWait_ = 0;
  float wheelOfferWait_ = 0;
  bool missionClaimAsked_ = false;
  // The player tapped the missions button: the popup that opens is its visit's.
  bool missionsOpened_ = false;
  bool missionPopupLeft_ = false;
  float missionPopupLook_ = 0;
  ViewLook piggyOfferLook_;
  float missionClaimWait_ = 0;
  // Then opens the achievements page from the profile, looks at it and leaves
  // (HeadlessPlayerAchievements.cpp); true while it has the hands.
  bool LookAtAchievements();
  static constexpr int32_t kAchievementsDone = 5;
  int32_t achievementsVisit_ = 0;
  float achievementsWait_ = 0;
  // Last, opens the shop by the footer's shop button, reports its offers, with
  // buyCashPack buys one cash pack, looks at it and closes it
  // (HeadlessPlayerShop.cpp); true while it has the hands.
  bool VisitShop();
  static constexpr int32_t kShopDone = 9;
  int32_t shopVisit_ = 0;
  float shopWait_ = 0;
  // The shop's purchase steps: the cash section reached, a pack tapped, its end, its popup left.
  int32_t BuyCashPack(UIShopScrollerPage& shop);
  std::string shopPack_;
  bool shopPurchaseSeen_ = false;
  // The cash before the pack was tapped: a validated pack adds to it.
  uint64_t shopCashBefore_ = 0;
  // The friends page: a gift sent from a friend's row, the inbox collected; true while it has the hands.
  bool VisitFriends();
  static constexpr int32_t kFriendsDone = 9;
  int32_t friendsVisit_ = 0;
  float friendsWait_ = 0;
  std::string giftFriendId_, giftFriendName_;
  bool giftFlowSeen_ = false;
  bool playTabTapped_ = false;
  uint64_t giftCoinsBefore_ = 0;
  int32_t giftsWaiting_ = 0;
  // After a finished week the lobby's leaderboard flow shows the prize panel, last week's
  // league board and the new league: each is looked at and left by its continue button
  // (HeadlessPlayerWeeks.cpp); true while they have the hands.
  bool CollectWeeklyPrizes();
  // The lobby's views (the weekly flow, the knockout prize, the piggy bank's offer) are not shown
  // while a match is played: the searches for them would find nothing.
  bool MatchBeingPlayed() const;
  // A won knockout stage's prize popup over the reward page: a look, then continue.
  bool CollectKnockoutPrize();
  ViewLook knockoutCollectLook_;
  ViewLook weeklyLook_;
  float weeklyGap_ = 0;
  // The guided first session.
  std::vector<std::string> tutorialSteps_;
  std::string lastTutorialStep_;
  bool tutorialSeen_ = false;
  bool tutorialOver_ = false;
  bool tutorialMatch_ = false;
  int32_t tutorialMatches_ = 0;
  bool tapHeld_ = false;
  float lessonWait_ = 0;
  int32_t lessonShots_ = 0;
  bool lessonBallFlying_ = false;
  int32_t tierTaps_ = 0;
  bool lobbyHandedBackLogged_ = false;
  // The bag lesson's bag page, from its first showing until it is left.
  bool bagPageSeen_ = false;
  bool bagOpenedLogged_ = false;
  float bagPageWait_ = 0;
};

}  // namespace freekick::app

#pragma once
// A player who pokes at everything: once the guided first session has handed
// the lobby back, it takes the headless player's hands and, for a set time,
// taps interactable elements at random, swipes in matches and presses back
// now and then, its choices drawn from its seed. Each step is logged as
// "[explore] ...". It watches for the shapes of a dead end and stops the run
// with exit code 1 on the first it meets, naming the page, what holds the
// inputs and its last steps:
// - the inputs stay off longer than the longest wait (InputsOff.h);
// - a page or popup stays on screen that long with no way out: no back or
//   close button to tap, and a back key that changes nothing;
// - an error or an exception is logged;
// - a balance goes negative, or differs at the end from the server's (read
//   by signing in again once the run's time is up), or a count the player
//   holds (a ticket, a bag, an item, a spin, a lucky shot, a ball's or a
//   stat's level or cards) does, or the season points do (once the season's
//   status the closing sign-in asks for has come), or the trickshots track's
//   points, the special event's lives or the lucky shot's circles won do
//   (each asked for again then, once the client held them: a track's or the
//   lucky shot's status had come, the event was played), or the trickshots
//   free entry does (once the server had told it, as the closing sign-in's
//   schedule tells it again);
// - a visible text is a localisation key (of the string table, or of its
//   shape) instead of its text;
// - a looping sound of a page or panel goes on once it is no longer shown.
// Otherwise the run ends with "[explore] N steps, P pages visited, 0 stuck".
//
// Each check and each disturbance has a switch by name (Switches()): a check
// is on, a disturbance on when the seed draws it; a run may keep any of them
// off. The disturbances are the store's bad days, through the desktop store:
// "store-refusals" (a purchase cancelled or declined), "store-holds" (the
// store's dialog held open past the client's time-out, then paid or
// cancelled) and "consume-fails" (a paid purchase's consume fails, so the
// store reports it again at the next sign-in); the device's: "pause-resume"
// (the game paused, as a phone backgrounding it, and resumed seconds later);
// and the player's: "social-sign-in" (the run's player signs in through the
// social network's stand-in, whose friends the loopback server knows, instead
// of as a guest, so that the friends' pages open; the start-up reads it).
// Each pause keeps a journal in the persistent folder until the resume: the
// saves the pause was asked to keep (what the store had to write then, and what
// it still had to write once the pause was delivered), the preference files
// (the engine's own among them) and the purchases paid at
// the store and not granted yet. A run started again after a kill while paused
// (scripts/explore's "kill-paused") reads it: a save the restart does not read
// back fails the run at once, naming it, and a purchase owed at the kill must be
// validated and granted before the run ends, or it fails naming its product.
//
// Beside them it answers what the server does once (the dev server's one-off
// bad days): a session closed because the account signed in elsewhere, or
// with a ban, must have every panel removed by force, leaving the notice on
// the login page and no wait, looping sound or matchmaking wait behind; the
// explorer then answers the notice and signs in again (as a guest, or through
// the social network when the run's player signed in that way), and the run
// goes on (a ban with no way back ends the run there, cleanly, saying so). A
// newer configuration version announced must be taken before the run ends.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "app/SilentControls.h"

namespace engine {
class GameObject;
}
class ServerConnection;

namespace freekick::app {

class Explorer : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefix = "[explore] ";

  // Adds the explorer to the run (it lives across scenes); `seconds` of exploring.
  // `off`: switches kept off whatever the seed draws.
  static Explorer* Create(uint32_t seed, double seconds, const std::set<std::string>& off = {});
  // Every switch's name, checks first.
  static const std::vector<std::string>& Switches();
  // The switches of what runs around the client, which a run may keep off too: the loopback
  // server's (freekick_devserver --faults-off) and scripts/explore's kill and restart.
  static const std::vector<std::string>& OutsideSwitches();
  bool On(const std::string& name) const { return on_.contains(name); }
  // Turns a switch on or off for the rest of the run.
  void Switch(const std::string& name, bool on);
  static Explorer* Instance();
  // The run's exit code: a run that stopped before the explorer was done failed.
  static int32_t Verdict(int32_t exitCode);

  // Real seconds the first session may take before it counts as stuck.
  double firstSessionLimit = 600;
  // Quiet seconds before the balances are compared, so that late answers are in.
  double settleSeconds = 10;
  // Seconds past those the balances wait for the answers of paying requests
  // and of the store's paid purchases still on their way. An answer the server
  // dropped never comes; the balances are read at the limit.
  double owedAnswersLimit = 20;
  // Seconds the store's dialog holds a purchase: past the client's time-out.
  double storeHoldSeconds = 35;
  // About how often the network drops under the connection away from the
  // screens it always drops under once, and the seconds the explorer keeps
  // its hands off while the page waits for its new session.
  double dropsEverySeconds = 90;
  double dropHandsOffSeconds = 20;
  // About how often the device pauses the game, and the longest pause.
  double pausesEverySeconds = 25;
  double longestPauseSeconds = 8;
  // Seconds a page's looping sound may go on once its page is gone.
  double loopAfterPageSeconds = 2;
  // Seconds the closing sign-in may take.
  double closingSignInLimit = 60;
  // Seconds the season's status, asked for by the closing sign-in, may take to come.
  double seasonStatusLimit = 30;
  // Seconds a status asked for once the closing sign-in is in (the trickshots
  // track's, the special event's) may take to come.
  double askedStatusLimit = 30;
  // Seconds the store's paid purchases, reported again at the closing sign-in,
  // may take to be validated and paid before the run ends (two validations in a row).
  double owedPurchasesLimit = 75;
  // Seconds after the server's forced removal before the screen is judged, and
  // the seconds the way back to a session may take.
  double forcedRemovalSeconds = 3;
  double signInAgainLimit = 60;
  // Seconds a newer configuration, announced, may take to be taken once the run's time is up.
  double configurationLimit = 60;

  bool Exploring() const { return phase_ == Phase::Exploring; }
  bool Finished() const { return phase_ == Phase::Done; }
  // What stopped the run, once it is stuck.
  const std::optional<std::string>& Stuck() const { return stuck_; }
  int32_t Steps() const { return steps_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // The device's turn between two frames (app/DeviceLoop), `deviceSeconds` of
  // its clock after the last: the pause the explorer's frame asked for comes
  // here, and a paused game is resumed here once its pause is over.
  void BetweenFrames(double deviceSeconds);

  // The screen as the player sees it: the page, then what stands over it.
  static std::string Screen();

  // Starts one of its swipes now, as its steps do in a match: a shot or a dive,
  // drawn from its seed; the next frames move the finger and lift it.
  void Swipe();

  // A status asked for by the explorer: true once it has come; stops listening
  // for it. Both empty when it cannot be asked for.
  struct Asking {
    std::function<bool()> came;
    std::function<void()> stop;
  };

 private:
  enum class Phase { FirstSession, Exploring, Settling, ClosingSignIn, OwedPurchases, Done };
  struct ErrorBox;
  struct SwipeInFlight {
    engine::Vector2 from{}, to{};
    int32_t frame = 0, frames = 1;
  };
  // While the striker's shot is being prepared, one shot in two is aimed at a
  // corner of the goal (random swipes rarely beat even the easiest keeper, and
  // an event's won round is only met by winning); false when none is drawn.
  bool AimedShot(SwipeInFlight& swipe);

  void BeginExploring();
  void Act();
  void Watch();
  void WatchWayOut();
  void CompareBalances();
  // Leaves a practice, which signs in again only once it is over.
  void LeavePractice();
  bool CompareCounts();
  // False once the season points differ; `done` is set once they are compared or cannot be.
  bool CompareSeasonPoints(bool& done);
  // A count the client holds only from a status of it, which it asks for only
  // now and then (the trickshots track's points, the special event's lives):
  // its status is asked for again once the closing sign-in is in, and the count
  // it then holds is compared with the one before. Without `ask`, the closing
  // sign-in's session state carries its status.
  struct AskedCount {
    const char* name;
    // The count now, when it can be compared; `after`: read once its status came.
    std::optional<int64_t> (*read)(bool after);
    Asking (*ask)();
    std::optional<int64_t> before;
    double askedAt = -1;
    Asking asking;
  };
  // False once the count differs; `done` as for the season points.
  bool CompareAsked(AskedCount& count, bool& done);
  void WatchTexts();
  void WatchLoops();
  void WatchConfiguration();
  // What the server's forced removal leaves behind, then the way back to a session.
  void AnswerForcedRemoval();
  std::optional<std::string> LeftBehind() const;
  void DisturbStore();
  // True while the page waits for the session the dropped connection's way back brings.
  bool DisturbConnection();
  // True once the device is to pause the game after this frame.
  bool DisturbDevice();
  void Pause();
  void Resume();
  // The pause's journal: kept while paused, read (and checked) by the next start.
  void KeepPauseJournal(const std::map<std::string, std::string>& savesBefore);
  void ReadPauseJournal();
  // The pages a run opened outlive a kill: the restarted run's reach is the whole run's.
  void ReadReach();
  void Visited(const std::string& name);
  // False once a frame took so long that the run failed.
  bool WatchFrameGap();
  // Which pages and popups of the interface the run opened, and which it never did.
  void LogReach() const;
  void FinishRun();
  void Fail(const std::string& what);
  void Step(const std::string& what);

  // The elements a finger could tap now (nothing covers their centre), in creation order.
  std::vector<engine::GameObject*> Tappable() const;
  // Taps `chosen` when given, else a control drawn at random; false when
  // nothing can be tapped. `why` leads the step's name of the tap.
  bool TapSomething(engine::GameObject* chosen = nullptr, const char* why = "");
  // The verdict of the tap being heard, if any; false once the run failed on it.
  bool HearTap();
  // "buy-twice": the taps that bought something are made again in the same
  // session, once their screens show again; true when it tapped.
  bool BuyAgain();
  // A full piggy bank's open button, where it shows, is tapped: only buying it
  // opens its page, and a random tap rarely falls on it. True when it tapped.
  bool OpenFullPiggyBank();
  // On the hub with nothing over it, an entry whose page the run has not opened yet (the
  // customise page, the emotes page) is tapped: the hub's panels hold most of its controls, and
  // a random tap there rarely falls on an entry. True when it tapped.
  bool OpenHubEntry();
  bool LookAtComingEvent();
  // A player-of-the-match promotion's prize claim, where the shop shows it, is
  // tapped: only it opens the reward picker (the shop opens on it when its
  // bubble shows, and a random tap rarely falls on it). True when it tapped,
  // or while the shop still brings the claim into sight.
  bool ClaimPomPrize();
  void PressBack();
  void AnswerAlert();
  void AdvanceSwipe();
  double Now() const;
  float Uniform(float a, float b);

  std::mt19937 rng_;
  uint32_t seed_ = 0;
  // The disturbances' own draws, apart from the steps'.
  std::mt19937 disturbRng_;
  std::set<std::string> on_;
  double heldSince_ = -1;
  // How each purchase held in the store's dialog ends, oldest first: paid (else
  // cancelled), and whether its consume then fails.
  std::deque<std::pair<bool, bool>> heldAnswers_;
  double lastUpdateAt_ = -1;
  // The connection dropped under a screen and the new session awaited; the
  // screens it dropped under once already, by name.
  bool dropping_ = false;
  double droppedAt_ = 0, nextDropAt_ = -1;
  int32_t sessionsBeforeDrop_ = 0;
  std::string droppedOn_;
  std::set<std::string> droppedUnder_;
  // The pause asked for by a frame, which the device makes between frames; the
  // pause's length and how long it has lasted, on the device's clock.
  bool pauseDue_ = false;
  bool paused_ = false;
  double pauseLength_ = 0, pausedFor_ = 0;
  // The wait for owed answers before the closing sign-in was told once.
  bool owedAnswersLogged_ = false;
  // The sign-ins made to settle the store's owed purchases before the balances are read.
  int32_t settleSignIns_ = 0;
  bool settlingSignIn_ = false;
  int32_t sessionsBeforeSettling_ = 0;
  double settleSignInAt_ = 0;
  double nextPauseAt_ = -1;
  // The purchases owed when the game was killed while paused, by token: product.
  std::map<std::string, std::string> owedAtKill_;
  double seconds_ = 0;
  Phase phase_ = Phase::FirstSession;
  double startedAt_ = 0;
  double phaseAt_ = 0;
  double nextStepAt_ = 0;
  double nextWatchAt_ = 0;
  int32_t steps_ = 0;
  std::set<std::string> visited_;
  bool reachUnkept_ = false;
  std::deque<std::string> lastSteps_;
  std::optional<std::string> stuck_;
  std::shared_ptr<ErrorBox> errors_;
  engine::Debug::Sink previousSink_;
  bool sinkInstalled_ = false;

  bool tapHeld_ = false;
  SilentControls silent_;
  struct Tap {
    std::string screen, control;
  };
  std::deque<Tap> recentTaps_;
  uint64_t coinsAtTap_ = 0, cashAtTap_ = 0;
  struct Buying {
    std::vector<Tap> taps;
    size_t next = 0;
    int32_t session = 0, attempts = 0;
  };
  std::optional<Buying> buying_;
  size_t boughtAgain_ = 0;
  double piggyTappedAt_ = -1;
  double hubTappedAt_ = -1;
  double comingBadgeTappedAt_ = -1;
  double pomClaimTappedAt_ = -1, pomClaimSeenAt_ = -1;
  std::optional<SwipeInFlight> swipe_;

  double inputsOffSince_ = -1;
  std::string watchedScreen_;
  double noWayOutSince_ = -1;
  // Per screen: whether the last back key pressed on it changed the screen.
  std::map<std::string, bool> backWorked_;
  std::optional<std::string> backPressedOn_;
  double backPressedAt_ = 0;

  uint64_t coinsBefore_ = 0, cashBefore_ = 0;
  // What the player holds, by name, before the closing sign-in.
  std::map<std::string, int64_t> countsBefore_;
  // The season points before the closing sign-in, while the season ran and had ranks to climb.
  std::optional<int64_t> seasonPointsBefore_;
  std::vector<AskedCount> asked_;
  // Per looping sound whose page is gone: since when.
  std::map<std::string, double> orphanLoopsSince_;
  // Sessions opened since the explorer came, counted to see the closing sign-in's.
  int32_t sessionsOpened_ = 0;
  int32_t sessionsBeforeClosing_ = 0;
  engine::Ref<ServerConnection> connection_;
  engine::EventToken sessionToken_ = 0;
  engine::EventToken disconnectToken_ = 0;

  // The server's forced removal being answered: the notice, then the sign-in again.
  enum class Forced { None, Notice, LoginPage, SigningIn };
  Forced forced_ = Forced::None;
  // The screen as the explorer last saw it, and as it stood when the session closed.
  std::string screenBefore_, upBeforeForced_;
  bool forcedByBan_ = false;
  double forcedAt_ = 0;
  int32_t sessionsBeforeForced_ = 0;
  // The newer configuration announced and not taken yet (0: none), and since when.
  int32_t configurationAnnounced_ = 0;
  double configurationAnnouncedAt_ = 0;
};

}  // namespace freekick::app

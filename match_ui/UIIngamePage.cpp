/*
 * Runs the in-match screen: it picks the groups each game type shows, resets scores and notices,
 * and answers pause, toggle and avatar events. Awake subscribes to the UIPage's enter and exit
 * events. The first OnShow runs PageInitialize once, and every show then rebuilds the page for the
 * current game type. The Setup methods adjust that layout for single modes, OnSetupNewShot clears
 * what belongs to one shot, and Update advances whichever countdowns and timers are marked as
 * running. Services outside the page are optional hooks, each tested before it is called.
 */
#include "match_ui/UIIngamePage.h"

#include <algorithm>
#include <cctype>

#include "config/records/CareerStageData.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "match/ball/BallBonus.h"
#include "match/control/FakeServer.h"
#include "match/control/TurnManager.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"
#include "match_ui/ingame/IngamePageParts.h"
#include "match_ui/ingame/SimpleNotificationArea.h"
#include "match/wall/WallManager.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "lobby/UIMainPage.h"
#include "platform/Utf8.h"
#include "presentation/CameraManager.h"

ENGINE_REGISTER_TYPE(UIIngamePage, engine::Component);

const std::array<engine::Color, 3> UIIngamePage::medalColors = {
    engine::Color{1.0f, 118.0f / 255, 56.0f / 255, 1.0f},
    engine::Color{164.0f / 255, 218.0f / 255, 1.0f, 1.0f},
    engine::Color{235.0f / 255, 236.0f / 255, 33.0f / 255, 1.0f},
};

namespace {

// The current page, filled by Awake or by Instance() and emptied by OnDestroy and the engine
// reset. As a function-local static it is built on first use, so the order in which static objects
// start does not matter.
engine::Ref<UIIngamePage>& Slot() {
  static engine::Ref<UIIngamePage> page;
  return page;
}

// The initialiser exists for its side effect: it registers the reset handler at start-up, and the
// comma expression yields the true that is stored. Hooks, clock overrides and the page reference
// are static, so without this they would carry over from one engine run to the next.
const bool kReset = (engine::OnEngineReset([] {
                       UIIngamePage::hooks() = {};
                       UIIngamePage::feintIndex = 0;
                       UIIngamePage::deviceSeconds = nullptr;
                       UIIngamePage::serverTimeMs = nullptr;
                       Slot() = {};
                     }),
                     true);

// The special moves the five feint labels name, in their order.
constexpr const char* kTrickNames[5] = {"stop_fake", "left_right", "panenka", "rabona", "look_feint"};

}  // namespace

namespace ingame {

// Empty outside career mode and while no game or stage is set, so callers must check the size
// before they index, as StarValue does. The result is a copy; changing it leaves the stage as it
// was.
std::vector<int32_t> StarThresholds() {
  const GameManager* game = GameManager::Instance();
  if (!GameManager::isInCareerMode || game == nullptr || !game->CurrentCareerStageData) return {};
  return game->CurrentCareerStageData->StarsDataList;
}

// Tolerates an index outside the list: with three entries, index 3 or -1 logs a warning and gives
// 0. The test for negative values comes before the cast, which would turn -1 into a huge size_t.
int32_t StarValue(int32_t index) {
  const std::vector<int32_t> stars = StarThresholds();
  if (index >= 0 && index < static_cast<int32_t>(stars.size())) return stars[static_cast<size_t>(index)];
  engine::Debug::LogWarning("UIIngamePage: the career stage has no star entry " + std::to_string(index) +
                            "; it reads as 0");
  return 0;
}

}  // namespace ingame

using namespace ingame;

UIIngamePage::Hooks& UIIngamePage::hooks() {
  static Hooks h;
  return h;
}

// The page's object stays inactive until its first show, so before it has
// woken the interface root's reference finds it.
UIIngamePage* UIIngamePage::Instance() {
  // A page found through the root is kept in the slot, so the search runs only until it succeeds.
  // The result is null while there is no root, no page object or no such component on it.
  if (UIIngamePage* page = Slot().get()) return page;
  const UIRoot* root = UIRoot::Instance();
  engine::GameObject* go = root != nullptr ? root->IngamePage.get() : nullptr;
  if (go == nullptr) return nullptr;
  Slot() = go->GetComponent<UIIngamePage>();
  return Slot().get();
}

// deviceSeconds, when set, replaces the engine's clock, which lets a caller control the time.
double UIIngamePage::DeviceNow() const {
  return deviceSeconds ? deviceSeconds() : engine::Time::realtimeSinceStartupAsDouble();
}

// An override wins over the player's server timestamp. Without either the time reads as 0, which a
// caller must not take for a real moment.
double UIIngamePage::ServerNow() const {
  if (serverTimeMs) return serverTimeMs();
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? static_cast<double>(player->currentServerUnixTimestamp()) : 0.0;
}

// The handlers capture this, so the tokens are kept for OnDestroy to take them off again. page_
// remembers which UIPage they belong to.
void UIIngamePage::Awake() {
  Slot() = this;
  page_ = gameObject()->GetComponent<UIPage>();
  if (UIPage* page = page_.get()) {
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { OnShow(entered); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* left) { OnExit(left); });
  }
}

// Removes the handlers that point at this object, before an event could call into a destroyed
// page. Both references are tested first: the UIPage or the root may be gone already, and root_
// stays empty if the page was never shown.
void UIIngamePage::OnDestroy() {
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
  if (UIRoot* root = root_.get()) {
    root->PlayerScoreChanged.Unsubscribe(playerScoreToken_);
    root->OpponentScoreChanged.Unsubscribe(opponentScoreToken_);
  }
  // Empties the slot only if it still holds this page; another page that woke in the meantime
  // keeps its place.
  if (Slot().get() == this) Slot().Reset();
}

void UIIngamePage::OnEnable() { SetShown(PointsNoticeOpponent, false); }

// Ends the opening countdown with the page. Left set, the flag would let Update go on stepping it
// after the next enable and would keep the pause button dead.
void UIIngamePage::OnDisable() {
  StopSound("fire_ball");
  countdownStarted = false;
}

// Runs once, guarded by pageInitialized in OnShow. A second run would subscribe again and
// overwrite the tokens, leaving the first pair of handlers with no way to remove them.
void UIIngamePage::PageInitialize() {
  SetShown(Page, true);
  SetShown(TimeNotice_3, false);
  SetShown(TimeNotice_2, false);
  SetShown(TimeNotice_1, false);
  if (UIRoot* root = UIRoot::Instance()) {
    root_ = root;
    playerScoreToken_ = root->PlayerScoreChanged.Subscribe(
        [this](const Rerora::Targets::TargetHit& hit) { OnPlayerScoreChanged(hit); });
    opponentScoreToken_ = root->OpponentScoreChanged.Subscribe(
        [this](Rerora::Targets::TargetBase* target, Rerora::Targets::TargetPart part) {
          // The handler takes a reference, so an event without a target is dropped here.
          if (target != nullptr) OnOpponentScoreChanged(*target, part);
        });
  }
  // The toggle only mirrors the wall's present state. Setting it without notification keeps this
  // from acting like a press by the player.
  if (const Rerora::GameplayManagerStateData* d = Match(); d != nullptr && d->wallManager)
    if (engine::ui::Toggle* barrier = barrierToggle.get()) barrier->SetIsOnWithoutNotify(d->wallManager->showWall);
  pageInitialized = true;
}

// Rebuilds the page on every show. The order matters: SetupIngamePage clears the scores before the
// texts are written from them, and the career part near the end comes after the general group
// switches, because it turns some of the medal groups on again.
void UIIngamePage::OnShow(UIPage* /*page*/) {
  if (hooks().seasonPassOnStartMatch) hooks().seasonPassOnStartMatch();
  if (!pageInitialized) PageInitialize();
  if (SimpleNotificationArea* area = opponentNotificationArea.get()) area->Reset();
  drawCount = 0;
  SetShown(FeintsToggleEffect, false);
  if (engine::GameObject* parent = GeneralNoticeParent.get())
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(parent->transform())) rect->SetAnchoredPosition({0, 55});
  SetShown(GeneralNotice, false);
  HidePlayerPointsNotice();
  SetShown(GoalNegative, false);
  SetShown(GoalPositive, false);
  SetMatchCameraEnabled(true);
  // The chosen feint is forgotten only where the feint toggles are on display; the toggles
  // themselves are switched off again further down in every case.
  if (Shown(feintsToggle)) {
    feintIndex = 0;
    SwitchAllFeintTogglesOff();
  }
  SetText(windLabel, Localized("career_intro_rules_wind"));
  if (UIBackgroundController* background = UIBackgroundController::Instance())
    background->SetState(UIBackgroundController::States::None);

  const GameManager::GameplayTypes gameplay = Gameplay();
  const bool practice = gameplay == GameManager::GameplayTypes::Practice;
  const bool penalty = gameplay == GameManager::GameplayTypes::Penaltykick;
  const bool miniGame = IsMiniGame();
  // Everything but the practice and the tutorial waits for the start countdown.
  SetShown(Page, practice || gameplay == GameManager::GameplayTypes::Tutorial);
  if (!practice && hooks().rateItOnNewMatchStarted) hooks().rateItOnNewMatchStarted();
  lastMaxPlScore = lastMaxOppScore = 0;
  UIMainPage::allowChangeBackground = true;

  SetupIngamePage();
  // A shoot-out has its own text for each side, true for the player and false for the opponent;
  // the other game types share one refresh.
  if (penalty) {
    UpdateTextsPK(true);
    UpdateTextsPK(false);
    UpdateTextsPKNew();
  } else {
    UpdateTexts();
  }
  SetText(tfPlayerName, "---");
  SetText(tfOppName, "---");
  flyerPointsPlayer = Localized("ingame_points_player");
  flyerPointsOpponent = Localized("ingame_points_opponent");
  // Bounded by the labels of the scene as well as by the five names, so a scene with fewer labels
  // is not read past its end.
  for (size_t i = 0; i < tfTricks.size() && i < 5; ++i)
    SetText(tfTricks[i], Localized(std::string("trick_") + kTrickNames[i]));
  const std::string supercharged = platform::Utf8::ToUpper(Localized("ingame_supercharged"));
  for (const auto* label : {&superChargedPlayerText, &superChargedOpponentText, &superChargedText})
    SetText(*label, supercharged);
  SetText(goldBonusText, platform::Utf8::ToUpper(Localized("ingame_magicball")));
  SetShown(practiceGo, practice);
  if (practice) {
    // Practice starts without a wall and with targets. showWall is cleared along with hiding the
    // wall, since it is the value PageInitialize copies into the toggle; both toggles are then set
    // silently to match.
    if (Rerora::GameplayManagerStateData* d = Match(); d != nullptr && d->wallManager) {
      d->wallManager->HideWall();
      d->wallManager->showWall = false;
    }
    if (engine::ui::Toggle* barrier = barrierToggle.get()) barrier->SetIsOnWithoutNotify(false);
    if (engine::ui::Toggle* targets = targetsToggle.get()) targets->SetIsOnWithoutNotify(true);
  }
  if (engine::ui::Image* opponent = avatarImageOpponent.get()) {
    const TurnManager* turns = TurnManager::Instance();
    // The opponent's own picture comes first, except in practice, then the default one. If neither
    // exists the image keeps the sprite it has.
    std::shared_ptr<engine::Sprite> sprite = !practice && turns != nullptr ? turns->OpponentAvatarSprite : nullptr;
    if (!sprite && PlayerData::defaultAvatarSprite) sprite = PlayerData::defaultAvatarSprite();
    if (sprite) opponent->SetSprite(sprite);
  }
  OnPlayerAvatarReceived();
  if (TurnManager* turns = TurnManager::Instance()) {
    SetShown(OpponentGroup, !practice && !miniGame);
    if (!practice) SetShown(PlayerGroup, true);
    shootingRaceTimeOutSndPlayed = false;
    useShootsTime = turns->SwapLogic() != TurnManager::TurnSwapLogic::OnlyPlayer;
    const PlayerData* player = PlayerData::Instance();
    std::string name = player != nullptr ? player->userData.diplay_name : std::string();
    // A guest's own frame says it is the player; a name-less one says so once.
    const ServerConnection* connection = ServerConnection::Instance();
    // All three must hold: the hook is set, it reports a guest, and the connection is up. An
    // offline guest therefore gets the plain name.
    const bool guestOnline = hooks().storedRealmIsGuest && hooks().storedRealmIsGuest() && connection != nullptr &&
                             connection->IsConnected();
    if (name.empty()) {
      name = Localized("profile_you");
    } else if (guestOnline) {
      name += Localized("profile_you");
    }
    SetText(tfPlayerName, name);
    SetText(tfOppName, turns->OpponentName());
  }
  hurryUpLoopSndPlaying = false;
  // Resets the turn timer and draws the first time bar, and also hides the notices of an earlier
  // shot.
  OnSetupNewShot();
  SetShown(matchResult, false);

  SetShown(miniGamesMedalsGroup, miniGame);
  SetShown(miniGamesScoreGroup, miniGame);
  SetShown(miniGamesUiContainer, miniGame);
  SetShown(penaltyMedalsGroup, penalty && GameManager::isInCareerMode);
  SetShown(playerScoreGroup, !miniGame);
  const Rerora::GameplayManagerStateData* d = Match();
  // Switches the arrow's parent, so whatever else hangs under that parent appears and disappears
  // with it. It shows only in mini-games whose data asks for wind.
  if (engine::GameObject* wind = windDirection.get(); wind != nullptr && wind->transform()->parent() != nullptr)
    wind->transform()->parent()->gameObject()->SetActive(miniGame && d != nullptr && d->miniGameData.useWind);
  SetShown(playerPenaltyGroup, penalty);
  SetShown(opponentPenaltyGroup, penalty);
  SetShown(playerScoreContainer, penalty);
  SetShown(opponentScoreContainer, penalty);
  SetShown(shotOppScoreBackground, !penalty);
  SetShown(shotPlayerScoreBackground, !penalty);
  // Hidden in a shoot-out and where the ball bonus is disabled. A match without a ball bonus
  // object counts as not disabled, so the display stays on.
  SetShown(thunderModeGO, !penalty && !(d != nullptr && d->ballBonus && d->ballBonus->disabled));
  SetShown(SuperCharged, false);
  SetShown(SuperChargedPlayer, false);
  SetShown(SuperChargedOpponent, false);
  SetShown(GoldBonus, false);
  SetShown(PlayerSwipeSpeedGo, false);
  SetShown(swipeSpeedOpp, false);

  shotIndex = shotIndexOpp = 0;
  shotResults = {};
  shotResultsOpp = {};
  lastMaxPlScore = lastMaxOppScore = overTimeScore = overTimeScoreOpp = 0;
  if (Rerora::GameplayManagerStateData* m = Match(); m != nullptr && m->playerShots) m->playerShots->trickIndex = 0;
  SwitchAllFeintTogglesOff();
  targetHitIndex = 0;
  // Remembers the wind display's resting place once. The zero vector means not taken yet, so a
  // later show does not store a place the display has since moved to.
  if (engine::GameObject* wind = windDirection.get(); wind != nullptr && wind->transform()->parent() != nullptr)
    if (windInitialPos == engine::Vector3{}) windInitialPos = wind->transform()->parent()->position();

  if (GameManager::isInCareerMode) {
    if (gameplay == GameManager::GameplayTypes::TargetRace) SetShown(miniGamesMedalsGroup, true);
    if (penalty) SetShown(penaltyMedalsGroup, true);
    const GameManager* game = GameManager::Instance();
    // Career matches that are not mini-games borrow the mini-game record to hold their goal. It is
    // replaced by a fresh one first, so no limits from an earlier stage remain, and then gets the
    // score belonging to the stage's stars.
    if (!miniGame && game != nullptr && game->CurrentCareerStageData) {
      if (Rerora::GameplayManagerStateData* m = Match()) {
        m->miniGameData = Rerora::MiniGameData{};
        m->miniGameData.completeScore = StarValue(StarIndexOfStars(game->CurrentCareerStageData->stars));
      }
      shownMedals = 0;
      UpdateMedals(MedalsOfStars(game->CurrentCareerStageData->stars));
      UpdateCareerExtra();
    }
  }
  ResetFeintsToggle();
  // The effect needs two things: the feint group switched on itself, and at least one child in it
  // switched on. An empty or hidden group shows no effect.
  bool anyFeint = false;
  if (engine::GameObject* feints = feintsToggle.get(); feints != nullptr && feints->activeSelf())
    for (engine::Transform* child : feints->transform()->children()) anyFeint = anyFeint || child->gameObject()->activeSelf();
  SetShown(FeintsToggleEffect, anyFeint);
}

void UIIngamePage::OnExit(UIPage* /*page*/) {
  // A finger may still be on a control when the page closes, and the release might then never be
  // reported. Clearing the flag keeps the player's input from staying marked as a touch on the
  // interface.
  if (Rerora::GameplayManagerStateData* d = Match(); d != nullptr && d->playerInputs) d->playerInputs->isTouchingUI = false;
  OnFinish();
  ResetFeintsToggle();
  SetShown(GeneralNotice, false);
  if (UIManager* pages = UIManager::Instance()) pages->PopPopup();
  SetMatchCameraEnabled(false);
  if (hooks().clearPointsNotices) hooks().clearPointsNotices();
}

// Prefers the camera manager of the match and falls back to the global one. With neither, or
// without a camera in it, nothing happens.
void UIIngamePage::SetMatchCameraEnabled(bool enabled) {
  const Rerora::GameplayManagerStateData* d = Match();
  Rerora::Cameras::CameraManager* cameras = d != nullptr && d->cameraManager ? d->cameraManager.get()
                                                                             : Rerora::Cameras::CameraManager::Instance();
  if (cameras != nullptr && cameras->cam) cameras->cam->SetEnabled(enabled);
}

// Hands the hit totals to the GameManager while they are still valid; the next show sets them to
// zero in SetupIngamePage.
void UIIngamePage::OnFinish() {
  SetShown(FeintsToggleEffect, false);
  if (GameManager* game = GameManager::Instance()) {
    game->PlayerHits = hitShot;
    game->OpponentHits = hitShotOpp;
  }
  UIRoot::RemoveWaitingMiniPanel();
  // The flag and the looping sound are ended together, so the loop does not play on after the page
  // and the flag does not claim a sound that has stopped.
  if (hurryUpLoopSndPlaying) {
    hurryUpLoopSndPlaying = false;
    StopSound("hurry_up");
  }
}

// Puts all per-match counters back. Dropping visibleHitShotOppDest matters for Update, which would
// otherwise go on writing the opponent's old running score over the new zero.
void UIIngamePage::SetupIngamePage() {
  hitShot = hitShotOpp = visibleHitShotOpp = 0;
  hitShotForBest = hitShotOppForBest = 0;
  visibleHitShotOppDest.reset();
  shotIndex = shotIndexOpp = 0;
  shotResults = {};
  shotResultsOpp = {};
  playerCurrScore.clear();
  oppCurrScore.clear();
  nextShotIsWinningShot = false;
  shownShotCount_ = 0;
  ClearRowImages();
}

// The result is a code, not a scale: 1 for a win, 2 for a draw, 0 for a loss. So 3 to 2 gives 1, 2
// to 2 gives 2 and 1 to 3 gives 0; testing it for non-zero would count a draw as a win.
int32_t UIIngamePage::CheckIWon() const {
  if (hitShot > hitShotOpp) return 1;
  return hitShot == hitShotOpp ? 2 : 0;
}

// Shows the time bar of whichever side is active. In the target race both bars show whatever is
// passed in, because both sides play at once. Does nothing without a GameManager.
void UIIngamePage::SetupPlayerFrames(bool bPlayerIsActive, bool bOpponentIsActive) {
  if (GameManager::Instance() == nullptr) return;
  const bool race = Gameplay() == GameManager::GameplayTypes::TargetRace;
  SetShown(PauseButton, true);
  SetShown(miniGamesMedalsGroup, false);
  SetShown(miniGamesUiContainer, false);
  SetShown(miniGamesScoreGroup, false);
  SetComponentShown(PlayerTimeFill, bPlayerIsActive || race);
  // The warning loop belongs to the player's bar, so it ends when that bar is hidden.
  if (!ComponentShown(PlayerTimeFill) && hurryUpLoopSndPlaying) {
    hurryUpLoopSndPlaying = false;
    StopSound("hurry_up");
  }
  // The player's bar was set above, so only the opponent's is switched here. For both sides the
  // alert is stopped and its image gets the normal colour back, so a new turn does not open in the
  // alert's tint.
  for (bool player : {true, false}) {
    if (!player) SetComponentShown(OpponentTimeFill, bOpponentIsActive || race);
    if (engine::Animation* clip = (player ? PlayerTimeAlertAnim : OpponentTimeAlertAnim).get()) clip->Stop();
    if (engine::ui::Graphic* image = (player ? PlayerTimeAlertAnimImage : OpponentTimeAlertAnimImage).get())
      image->SetColor(TimeFillColor);
  }
}

// The attacker's side gets the time bar, and the time display starts at 0. The loop repeats the
// alert reset, which also covers the case where SetupPlayerFrames returned early for lack of a
// GameManager.
void UIIngamePage::SetupFramesForAttackerDefender() {
  using Role = GameManager::AttackerDefenderRoleType;
  SetupPlayerFrames(PlayerRole() == Role::Attacker, OpponentRole() == Role::Attacker);
  UpdateTime_AttackerDefender(0);
  for (bool player : {true, false}) {
    if (engine::Animation* clip = (player ? PlayerTimeAlertAnim : OpponentTimeAlertAnim).get()) clip->Stop();
    if (engine::ui::Graphic* image = (player ? PlayerTimeAlertAnimImage : OpponentTimeAlertAnimImage).get())
      image->SetColor(TimeFillColor);
  }
}

void UIIngamePage::SetupFramesForPracticeShots() {
  SetComponentShown(PlayerTimeFill, false);
  SetShown(PlayerGroup, true);
  SetShown(OpponentGroup, false);
  // Pausing is offered here only during a hard tutorial; with no hook set, it counts as not being
  // in one.
  SetShown(PauseButton, hooks().isInHardTutorial && hooks().isInHardTutorial());
  SetShown(SwitchRoleButton, false);
  SetShown(miniGamesUiContainer, false);
  SetShown(miniGamesScoreGroup, false);
}

// A time limit takes precedence: if the data sets both limits, only the time group shows and the
// lives are not set up. With neither, those groups stay as they were, but the medals and the stage
// goal are still shown. LuckyShot leaves at once with nothing changed.
void UIIngamePage::SetupUiForTargetShootingMiniGame() {
  Rerora::GameplayManagerStateData* d = Match();
  if (d == nullptr || d->miniGameType == Rerora::MiniGameType::LuckyShot) return;
  Rerora::MiniGameData& data = d->miniGameData;
  if (data.useTimeLimit) {
    SetShown(miniGamesUiContainer, true);
    SetShown(miniGamesTimeGroup, true);
    SetShown(miniGamesScoreGroup, true);
    SetShown(miniGamesLifesGroup, false);
  } else if (data.useLifesLimit) {
    // Both counts are filled before UpdateLifes(0), so that refresh works from the full number of
    // lives.
    totalLifes = remainingLifes = data.lifesLimit;
    SetShown(miniGamesUiContainer, true);
    SetShown(miniGamesLifesGroup, true);
    SetShown(miniGamesScoreGroup, true);
    SetShown(miniGamesTimeGroup, false);
    UpdateLifes(0);
  }
  SetShown(miniGamesMedalsGroup, true);
  SetShown(miniGamesShotCountGroup, false);
  ShowStageGoal(data);
}

// Writes the goal into the caller's data as well as onto the page: data is the match's own record,
// so completeScore changes there too. Without a current stage the stars count as 0.
void UIIngamePage::ShowStageGoal(Rerora::MiniGameData& data) {
  const GameManager* game = GameManager::Instance();
  const int32_t stars = game != nullptr && game->CurrentCareerStageData ? game->CurrentCareerStageData->stars : 0;
  data.completeScore = StarValue(StarIndexOfStars(stars));
  SetGoalLabel(data.completeScore, StarIndexOfStars(stars));
  // Hides the object two levels above the score text, testing each level, since a label placed
  // higher in the scene has no such parent.
  if (engine::ui::Text* score = tfScoreValue.get())
    if (engine::Transform* parent = score->transform()->parent(); parent != nullptr && parent->parent() != nullptr)
      parent->parent()->gameObject()->SetActive(false);
  SetShown(OpponentGroup, false);
  shownMedals = 0;
  UpdateMedals(MedalsOfStars(stars));
}

// This mode is limited by shots, so the shot count takes the place of the time and lives groups.
// The goal and medals come from ShowStageGoal, as in the target shooting mode.
void UIIngamePage::SetupUiForRedBlueMiniGame() {
  Rerora::GameplayManagerStateData* d = Match();
  if (d == nullptr) return;
  SetShown(miniGamesUiContainer, true);
  SetShown(miniGamesShotCountGroup, true);
  SetShown(miniGamesScoreGroup, true);
  SetShown(miniGamesMedalsGroup, true);
  SetShown(miniGamesTimeGroup, false);
  SetShown(miniGamesLifesGroup, false);
  ShowStageGoal(d->miniGameData);
  UpdateShotCountGfx(0);
}

// OnSetupNewShot shows SwitchRoleButton in the tutorial, so the button stays hidden only until the
// next new shot is set up.
void UIIngamePage::SetupForTutorial() {
  SetShown(PlayerGroup, false);
  SetShown(OpponentGroup, false);
  SetShown(PauseButton, false);
  SetShown(SwitchRoleButton, false);
}

// Clears the notices of the last shot and decides again whether this game is timed. The turn timer
// is reset before the bar is drawn, or the bar would first show the time left over from the
// previous turn. Practice draws no bar here.
void UIIngamePage::OnSetupNewShot() {
  SetShown(btPause, true);
  SetShown(GeneralNotice, false);
  SetShown(GoalNegative, false);
  SetShown(GoalPositive, false);
  ShowTimeoutBar(false);
  SetShown(SwitchRoleButton, Gameplay() == GameManager::GameplayTypes::Tutorial);
  const GameManager* game = GameManager::Instance();
  useShootsTime = game != nullptr && game->CurrentGameplayRule() == GameManager::GameplayRuleTypes::Timed;
  wasQuickShot = false;
  TurnManager* turns = TurnManager::Instance();
  if (turns != nullptr) turns->ResetTurnTimer();
  // The bar takes the share of time left. A duration of 0 or less would make the division
  // meaningless, so it shows 0 instead.
  if (useShootsTime && turns != nullptr && Gameplay() != GameManager::GameplayTypes::Practice)
    UpdateTime_Shoots(turns->MatchDuration() > 0 ? turns->RemainingTime() / turns->MatchDuration() : 0.0f);
}

void UIIngamePage::DisableStuffForReward() {
  for (const auto& item : StuffToDisableInReward) SetShown(item, false);
}

void UIIngamePage::Update() {
  if (countdownStarted) StepOpeningCountdown();
  if (isInExtraTime) StepExtraCountdown();
  EndNoticeWithItsAnimation();
  // Runs the opponent's shown score toward its new value over one second. With hitShotOpp at 100
  // and a goal of 150, half a second in it shows 125. The clamp holds it at the goal afterwards,
  // and the texts are rewritten in each frame while a goal is set.
  if (visibleHitShotOppDest) {
    const float t = std::clamp(engine::Time::time() - visibleHitShotOppDestUpdateAt, 0.0f, 1.0f);
    // The shown value itself is truncated, so a run-down leaves the old score at once.
    visibleHitShotOpp = static_cast<int32_t>(static_cast<float>(hitShotOpp) +
                                             static_cast<float>(*visibleHitShotOppDest - hitShotOpp) * t);
    UpdateTexts();
  }
  if (const TurnManager* turns = TurnManager::Instance(); turns != nullptr && useShootsTime)
    UpdateTime_Shoots(turns->MatchDuration() > 0 ? turns->RemainingTime() / turns->MatchDuration() : 0.0f);
  // Silences the loop once the opponent has left. The flag stays set here; SetupPlayerFrames or
  // OnFinish clears it.
  if (hurryUpLoopSndPlaying)
    if (const ServerConnection* connection = ServerConnection::Instance(); connection != nullptr && connection->OpponentDisconnect)
      StopSound("hurry_up");
}

// Ignored during the opening countdown, before even the click sound, so the match cannot be paused
// before it starts.
void UIIngamePage::Signal_BtPauseRelease() {
  if (countdownStarted) return;
  PlaySound("click");
  if (hooks().showPausePopup) hooks().showPausePopup();
}

bool UIIngamePage::isPauseButtonActive() const { return Shown(PauseButton); }

// Tells the player's input that a finger is on a control, so the touch can be told apart from a
// swipe at the ball. It needs both the press and the release, as the flag keeps its last value.
void UIIngamePage::Signal_OnToggleInUse(bool pressed) {
  if (Rerora::GameplayManagerStateData* d = Match(); d != nullptr && d->playerInputs) d->playerInputs->isTouchingUI = pressed;
}

// Can run before any avatar has arrived: OnShow calls it too, and it then uses the default
// picture. With no picture at all the image is left as it is.
void UIIngamePage::OnPlayerAvatarReceived() {
  engine::ui::Image* image = avatarImage.get();
  if (image == nullptr) return;
  const PlayerData* player = PlayerData::Instance();
  std::shared_ptr<engine::Sprite> sprite = player != nullptr ? player->userData.avatar : nullptr;
  if (!sprite && PlayerData::defaultAvatarSprite) sprite = PlayerData::defaultAvatarSprite();
  if (sprite) image->SetSprite(sprite);
}

void UIIngamePage::OnApplicationPause(bool paused) {
  // Only going to the background counts, not coming back, and only while the page is visible.
  if (!paused || !gameObject()->activeInHierarchy()) return;
  // A multiplayer match goes on while the app is away: no pause there.
  const ServerConnection* connection = ServerConnection::Instance();
  if (connection != nullptr && connection->CurrentState() == ClientState::Playing) return;
  if (hooks().showPausePopup) hooks().showPausePopup();
}

// Gives the visitor each member under a fixed name, the base class's fields first. The names are
// data: they match the members letter for letter, SlowColorLigt included, and renaming a member in
// code does not change its key.
void UIIngamePage::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("Page", Page);
  v.Field("miniGamesUiContainer", miniGamesUiContainer);
  v.Field("miniGamesLifesGroup", miniGamesLifesGroup);
  v.Field("miniGamesTimeGroup", miniGamesTimeGroup);
  v.Field("miniGamesShotCountGroup", miniGamesShotCountGroup);
  v.Field("miniGamesScoreGroup", miniGamesScoreGroup);
  v.Field("miniGamesMedalsGroup", miniGamesMedalsGroup);
  v.Field("penaltyMedalsGroup", penaltyMedalsGroup);
  v.Field("windPlaceHolder", windPlaceHolder);
  v.Field("windDirection", windDirection);
  v.Field("windSpeed", windSpeed);
  v.Field("windLabel", windLabel);
  v.Field("tfPlayerName", tfPlayerName);
  v.Field("tfScoreValue", tfScoreValue);
  v.Field("tfOppName", tfOppName);
  v.Field("tfOppScoreValue", tfOppScoreValue);
  v.Field("tfShotCount", tfShotCount);
  v.Field("avatarImage", avatarImage);
  v.Field("avatarImageOpponent", avatarImageOpponent);
  v.Field("practiceGo", practiceGo);
  v.Field("barrierToggle", barrierToggle);
  v.Field("targetsToggle", targetsToggle);
  v.Field("TimeFillColor", TimeFillColor);
  v.Field("PlayerGroup", PlayerGroup);
  v.Field("OpponentGroup", OpponentGroup);
  v.Field("matchResult", matchResult);
  v.Field("thunderProgressFill", thunderProgressFill);
  v.Field("thunderProgressBack", thunderProgressBack);
  v.Field("playerScoreContainer", playerScoreContainer);
  v.Field("opponentScoreContainer", opponentScoreContainer);
  v.Field("feintsToggle", feintsToggle);
  v.Field("FeintsToggleEffect", FeintsToggleEffect);
  v.Field("PlayerTimeFill", PlayerTimeFill);
  v.Field("PlayerTimeAlertAnim", PlayerTimeAlertAnim);
  v.Field("PlayerTimeAlertAnimImage", PlayerTimeAlertAnimImage);
  v.Field("OpponentTimeFill", OpponentTimeFill);
  v.Field("OpponentTimeAlertAnim", OpponentTimeAlertAnim);
  v.Field("OpponentTimeAlertAnimImage", OpponentTimeAlertAnimImage);
  v.Field("PauseButton", PauseButton);
  v.Field("btPause", btPause);
  v.Field("SwitchRoleButton", SwitchRoleButton);
  v.Field("StuffToDisableInReward", StuffToDisableInReward);
  v.Field("DefaultColorOutline", DefaultColorOutline);
  v.Field("NegativeColorOutline", NegativeColorOutline);
  v.Field("PositiveColorOutline", PositiveColorOutline);
  v.Field("GeneralNoticeOutline", GeneralNoticeOutline);
  v.Field("GoalPositive", GoalPositive);
  v.Field("GoalNegative", GoalNegative);
  v.Field("SuperCharged", SuperCharged);
  v.Field("SuperChargedPlayer", SuperChargedPlayer);
  v.Field("SuperChargedOpponent", SuperChargedOpponent);
  v.Field("GoldBonus", GoldBonus);
  v.Field("PlayerSwipeSpeedGo", PlayerSwipeSpeedGo);
  v.Field("thunderEffect", thunderEffect);
  v.Field("swipeSpeedOpp", swipeSpeedOpp);
  v.Field("swipeSpeed", swipeSpeed);
  v.Field("swipeForce", swipeForce);
  v.Field("swipeForceArrow", swipeForceArrow);
  v.Field("SwipeForceIcon", SwipeForceIcon);
  v.Field("SlowColor", SlowColor);
  v.Field("MediumColor", MediumColor);
  v.Field("FastColor", FastColor);
  v.Field("SlowColorLigt", SlowColorLigt);
  v.Field("MediumColorLight", MediumColorLight);
  v.Field("FastColorLight", FastColorLight);
  v.Field("PointsNoticeOpponent", PointsNoticeOpponent);
  v.Field("PointsNoticeOpponentTextPoints", PointsNoticeOpponentTextPoints);
  v.Field("superChargedPlayerText", superChargedPlayerText);
  v.Field("superChargedOpponentText", superChargedOpponentText);
  v.Field("superChargedText", superChargedText);
  v.Field("goldBonusText", goldBonusText);
  v.Field("TimeNotice_3", TimeNotice_3);
  v.Field("TimeNotice_2", TimeNotice_2);
  v.Field("TimeNotice_1", TimeNotice_1);
  v.Field("opponentNotificationArea", opponentNotificationArea);
  v.Field("playerPenaltyGroup", playerPenaltyGroup);
  v.Field("opponentPenaltyGroup", opponentPenaltyGroup);
  v.Field("playerScoreGroup", playerScoreGroup);
  v.Field("opponentScoreGroup", opponentScoreGroup);
  v.Field("shotPlayerScoreBackground", shotPlayerScoreBackground);
  v.Field("shotOppScoreBackground", shotOppScoreBackground);
  v.Field("thunderModeGO", thunderModeGO);
  v.Field("tfTricks", tfTricks);
  v.Field("GeneralNotice", GeneralNotice);
  v.Field("GeneralNoticeParent", GeneralNoticeParent);
  v.Field("GeneralNoticeAnimator", GeneralNoticeAnimator);
}

// Lets these methods be called by name, with the base class's table behind them. It is static, so
// it is built once and shared by all pages. The strings are the names senders use; changing one
// causes no build error, but the message no longer finds its method.
const engine::MessageTable& UIIngamePage::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_BtPauseRelease", &UIIngamePage::Signal_BtPauseRelease),
       engine::Message("Signal_ToggleFeint", &UIIngamePage::Signal_ToggleFeint),
       engine::Message("Signal_OnToggleInUse", &UIIngamePage::Signal_OnToggleInUse),
       engine::Message("OnPlayerAvatarReceived", &UIIngamePage::OnPlayerAvatarReceived),
       engine::Message("OnReleasePracticeDistance", &UIIngamePage::OnReleasePracticeDistance),
       engine::Message("OnReleasePracticePosition", &UIIngamePage::OnReleasePracticePosition),
       engine::Message("OnTogglePracticeWall", &UIIngamePage::OnTogglePracticeWall),
       engine::Message("OnTogglePracticeTargets", &UIIngamePage::OnTogglePracticeTargets)});
  return table;
}

// The in-match page as the client reaches it. The match controller calls it
// through GameMatchServices and the game controller through
// GameControllerServices (their page calls are defined here); the connection
// through its services; the ball through its notices. The page's own hooks
// reach the configuration, the tutorial and the match.

#include "app/IngamePageBindings.h"

#include <optional>
#include <string>
#include <vector>

#include "app/GameControllerServices.h"
#include "app/GameMatchServices.h"
#include "app/Subsystems.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Selectable.h"
#include "match/ball/BallBonus.h"
#include "match/ball/BallEffects.h"
#include "match/control/GameplayManager.h"
#include "match/control/GameplayManagerStateData.h"
#include "match/control/Rerora.h"
#include "match/striker/PlayerShots.h"
#include "match_ui/UIIngamePage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/ingame/ScorePlusContainer.h"
#include "config/ReroraABTests.h"
#include "controller/TutorialManager.h"
#include "engine/PlayerPrefs.h"
#include "login/ReroraLoginDataPersistence.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/session.pb.h"
#include "minigames/TargetBase.h"
#include "net/ServerConnectionServices.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/CrowdManager.h"
#include "protocol/lifecycle.pb.h"
#include "ui/ReroraBackButton.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

// Asked for at each call instead of being captured in the hooks, so the bindings can be made
// before a page exists and follow whichever page is current. Null is an ordinary answer here, and
// callers test for it.
UIIngamePage* Page() { return UIIngamePage::Instance(); }

// Points into the manager's own state, so changes made through it reach the running match. Use it
// within the call and do not store it, since it is good only as long as that manager; without a
// manager it is null.
Rerora::GameplayManagerStateData* Match() {
  Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
  return gm != nullptr ? &gm->GetStateData() : nullptr;
}

// Writes into the page's shared hooks, so one call serves whichever page runs them later. Each
// hook looks up its managers when it runs and copes with their absence by doing nothing or by
// giving a neutral value.
void BindPageHooks(UnwiredList& /*waiting*/) {
  UIIngamePage::Hooks& h = UIIngamePage::hooks();
  h.targetPoints = [](Rerora::Targets::TargetType type, Rerora::Targets::TargetPart part) -> std::optional<int32_t> {
    return Rerora::GameplayManager::Services().TargetPoints(type, part);
  };
  // Falls back to 5 when the game, the configuration or the tier is missing, and also when the
  // tier's own value is zero or negative. A tier with 7 gives 7, one with 0 gives 5.
  h.pointsToWin = [] {
    const GameManager* game = GameManager::Instance();
    const ConfigurationManager* config = ConfigurationManager::Instance();
    const auto tier = game != nullptr && config != nullptr ? config->GetTierData(game->CurrentTierId) : nullptr;
    return tier != nullptr && tier->pointsToWin > 0 ? tier->pointsToWin : 5;
  };
  h.tutorialStateDone = [](const std::string& state) { return TutorialManager::GetStateDone(state); };
  h.isInHardTutorial = [] { return TutorialManager::IsInHardTutorial(); };
  // Whistle and crowd are independent: if one manager is missing, the other still plays its part.
  h.startWhistle = [] {
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("single_whistle", 0.5f);
    if (Rerora::CrowdManager* crowd = Rerora::CrowdManager::Get()) crowd->OnGameStarted();
  };
  h.drawCrowdSounds = [] {
    if (GameAudioManager* audio = GameAudioManager::Instance()) {
      audio->PlayGoalPostUuuhSoundFK();
      audio->PlayExultSound(true);
    }
  };
  // The floating points of target hits, in the match scene.
  h.showPlayerPointsNotice = [](int32_t points, int32_t extra, const Rerora::Targets::TargetHit& hit) {
    if (ScorePlusContainer* pop = ScorePlusContainer::Find()) pop->ShowPlayerPointsNotice(points, extra, hit, "", false);
  };
  h.showMultiplePlayerPointsNotice = [](int32_t points, int32_t extra, const Rerora::Targets::TargetHit& hit, float life) {
    if (ScorePlusContainer* pop = ScorePlusContainer::Find()) pop->ShowMultiplePlayerPointsNotice(points, extra, hit, life);
  };
  h.hidePlayerPointsNotice = [] {
    if (auto* pop = ScorePlusContainer::FindExisting()) pop->HidePlayerPointsNotice();
  };
  h.clearPointsNotices = [] {
    if (auto* pop = ScorePlusContainer::FindExisting()) pop->ClearInstantiated();
  };
  // The thunder bonus by the fire level of each side's shots (the shared fire-mode table).
  h.thunderExtraPoints = [](bool isPlayer) {
    // The table is read one below the fire level, so ballFire 3 takes entry 2. With no match
    // running, or no shots object for that side, the bonus is 0.
    const Rerora::GameplayManagerStateData* d = Match();
    const auto* shots = d == nullptr ? nullptr : (isPlayer ? d->playerShots.get() : d->otherPlayerShots.get());
    return shots != nullptr ? Rerora::Rerora::GetFireModeConfig(shots->ballFire - 1).extraPoints : 0;
  };
  h.addThunder = [](bool isPlayer, bool inner) {
    // Adds to the bar of the side that hit, with the inner or the outer amount. Without a match or
    // that side's bonus object the hit leaves no thunder.
    Rerora::GameplayManagerStateData* d = Match();
    Rerora::Ball::BallBonus* bonus = d == nullptr ? nullptr : (isPlayer ? d->ballBonus.get() : d->otherBallBonus.get());
    if (bonus != nullptr)
      bonus->AddThunderProgress(static_cast<float>(inner ? Rerora::Rerora::innerTargetThunderAmount
                                                         : Rerora::Rerora::outerTargetThunderAmount));
  };
  h.setStartThunderProgress = [] {
    Rerora::GameplayManagerStateData* d = Match();
    if (d == nullptr) return;
    // Each side starts from its own fire level, with the same one-below index as the extra points.
    // The progress is set, not added, so whatever the bar held before is replaced. A side lacking
    // its shots or its bonus is skipped without stopping the other.
    for (const bool isPlayer : {true, false}) {
      const auto* shots = isPlayer ? d->playerShots.get() : d->otherPlayerShots.get();
      Rerora::Ball::BallBonus* bonus = isPlayer ? d->ballBonus.get() : d->otherBallBonus.get();
      if (shots != nullptr && bonus != nullptr)
        bonus->SetThunderProgress(Rerora::Rerora::GetFireModeConfig(shots->ballFire - 1).startProgress);
    }
  };
  // The realm the last sign-in stored (its backup when the shared copy is gone).
  h.storedRealmIsGuest = [] {
    using Persistence = ReroraRyLoginFlow::ReroraLoginDataPersistence;
    // Only an empty shared string sends the lookup to the backup; a stored text that does not
    // parse is not looked up again.
    std::string realm = RYPlayerPref::PlayerPrefWrapper::GetSharedString(Persistence::realmID, "");
    if (realm.empty()) realm = engine::PlayerPrefs::GetString(Persistence::backupRealm, "");
    // With both strings empty or unreadable there may be no number at all. The test on parsed then
    // answers "not a guest" and keeps the dereference after it from touching an empty optional.
    const std::optional<int32_t> parsed = Persistence::ParseRealm(realm);
    return parsed && *parsed == protocol::create_session::Guest;
  };
}

// Most hooks here are plain assignments, but the three at the end wrap the handler already in
// place. Whoever sets those handlers must do so before this runs: a later plain assignment would
// drop the page's share. Running this twice would wrap twice, and one match start would then call
// ShowTimeCountdown two times.
void BindConnection(UnwiredList& /*waiting*/) {
  using S = net::ServerConnectionServices;
  S::ingameCountdownRunning = [] {
    const UIIngamePage* page = Page();
    return page != nullptr && page->IsCountdownActive();
  };
  S::updateTimeoutBar = [](float fraction) {
    if (UIIngamePage* page = Page()) page->UpdateTimeoutBar(fraction);
  };
  S::showTimeoutNotice = [] {
    if (UIIngamePage* page = Page()) page->ShowTimeoutNotice();
  };
  S::hideTimeoutNotice = [] {
    if (UIIngamePage* page = Page()) page->HideTimeoutNotice();
  };
  S::showExtraTimeNotice = [] {
    if (UIIngamePage* page = Page()) page->ShowExtraTimeNotice();
  };
  S::hideExtraTimeNotice = [] {
    if (UIIngamePage* page = Page()) page->HideExtraTimeNotice();
  };
  S::showTimeCountdownForExtraTime = [](double beginUnixMs) {
    if (UIIngamePage* page = Page()) page->ShowTimeCountdownForExtraTime(beginUnixMs);
  };
  // Sets the two counts only; the refresh of texts and goalkeeper marks belongs to
  // updateTurnScores.
  S::setIngameHits = [](int32_t player, int32_t opponent) {
    if (UIIngamePage* page = Page()) {
      page->SetPlayerHits(player);
      page->SetOpponentHits(opponent);
    }
  };
  S::updateTurnScores = [](int32_t player, int32_t opponent, const std::vector<int32_t>& playerShots,
                           const std::vector<int32_t>& opponentShots) {
    UIIngamePage* page = Page();
    if (page == nullptr) return;
    // Both counts go in before UpdateTexts, so a text drawn from them shows the new turn's score
    // and not the one before.
    page->SetPlayerHits(player);
    page->SetOpponentHits(opponent);
    page->UpdateTexts();
    page->UpdateGKUiFromServer(playerShots, opponentShots);
  };
  S::onPageNextTurn = [] {
    if (UIIngamePage* page = Page()) page->OnNextTurn();
  };
  // The match starts on the page, with its countdown; the feints come with the pairing.
  auto startGameplay = S::startMultiplayerGameplay;
  // The earlier handler runs first, and the countdown is shown only after it has returned. The
  // copy is captured by value, because the name S::startMultiplayerGameplay refers to this wrapper
  // from here on, and calling it inside would recurse without end.
  S::startMultiplayerGameplay = [startGameplay](bool isStartingPlayer) {
    if (startGameplay) startGameplay(isStartingPlayer);
    if (UIIngamePage* page = Page()) page->ShowTimeCountdown();
  };
  auto started = S::onGameStarted;
  S::onGameStarted = [started](const protocol::game_started& data, float delay) {
    // Here the page comes first, unlike in the other two wrappers: the delay is already on the
    // page when the earlier handler runs, so anything that handler sets off can read it.
    if (UIIngamePage* page = Page()) page->SecondsToWait = delay;
    if (started) started(data, delay);
  };
  auto starting = S::onGameStarting;
  S::onGameStarting = [starting](const protocol::game_starting& data, bool fakeServer) {
    // Called before the list is looked at, so a start without tricks still reaches the earlier
    // handler. An empty list then leaves the page's feints as they are instead of preparing an
    // empty set.
    if (starting) starting(data, fakeServer);
    if (data.tricks_list_size() == 0) return;
    if (UIIngamePage* page = Page()) page->PrepareFeints({data.tricks_list().begin(), data.tricks_list().end()});
  };
}

void BindCards(UnwiredList& waiting) {
  UIMatchMakingPage::Hooks& h = UIMatchMakingPage::hooks();
  // Without the tests object the group is an empty string, so callers have to accept that as "no
  // group known".
  h.abGroup = [](const std::string& test) {
    const ReroraABTests* tests = ReroraABTests::Instance();
    return tests != nullptr ? tests->GetGroupForAbTest(test) : std::string();
  };
  // The badge hook is bound with the equipment (EquipmentBindings.cpp).
  (void)waiting;
}

void BindMatchAndBall() {
  GameManager::setupFramesForAttackerDefender = [] {
    if (UIIngamePage* page = Page()) page->SetupFramesForAttackerDefender();
  };
  // With no page there is no pause button to press, so the answer is false.
  ReroraBackButton::hooks().isIngamePauseButtonActive = [] {
    const UIIngamePage* page = Page();
    return page != nullptr && page->isPauseButtonActive();
  };
  using Rerora::Ball::BallBonus;
  BallBonus::Hooks::showGoldNotice = [] {
    if (UIIngamePage* page = Page()) page->ShowGoldBonus();
  };
  BallBonus::Hooks::showSuperChargedNotice = [] {
    if (UIIngamePage* page = Page()) page->ShowSuperCharged();
  };
  // The page has the player's thunder bar only; each side has its supercharged badge.
  BallBonus::Hooks::findPageWidgets = [](bool isPlayer, BallBonus::PageWidgets& widgets) {
    // False means "no thunder bar", not "nothing filled in". The opponent's call gets its
    // supercharged badge and still returns false, and so does the player's when the page has no
    // bar. Only a missing page leaves the widgets untouched.
    const UIIngamePage* page = Page();
    if (page == nullptr) return false;
    widgets.thunderModeIndicator = isPlayer ? page->SuperChargedPlayer : page->SuperChargedOpponent;
    if (!isPlayer || !page->thunderProgressFill) return false;
    widgets.thunderProgressUi = page->thunderProgressFill;
    // The bar's root and its fill are the same object on this page, so hiding the one hides the
    // other.
    widgets.thunderProgressFill = page->thunderProgressFill;
    widgets.thunderProgressUiBack = page->thunderProgressBack;
    widgets.thunderActiveEffectUi = page->thunderEffect;
    widgets.activeThunderModeBarColor = UIIngamePage::activeThunderModeBarColor;
    widgets.ghostThunderModeBarColor = UIIngamePage::ghostThunderModeBarColor;
    return true;
  };
  // Reads the flag and leaves it set; resetting it is the job of the hook below, so the two have
  // to be used as a pair.
  Rerora::Ball::BallEffects::Hooks::nextShotIsWinningShot = [] {
    const UIIngamePage* page = Page();
    return page != nullptr && page->nextShotIsWinningShot;
  };
  // Cleared at the start of each shot's goal effects, so a winning explosion plays only for the shot it was set for.
  Rerora::Ball::BallEffects::Hooks::clearNextShotIsWinningShot = [] {
    if (UIIngamePage* page = Page()) page->nextShotIsWinningShot = false;
  };
}

}  // namespace

// The four groups write to separate hooks, so their order among themselves does not matter. What
// matters is when this is called: after the connection's own start handlers are in place, since
// BindConnection wraps them, and only once.
void BindIngamePage(UnwiredList& waiting) {
  BindPageHooks(waiting);
  BindConnection(waiting);
  BindMatchAndBall();
  BindCards(waiting);
}

// ---------------------------------------------------------------- the match controller's page calls

int32_t GameMatchServices::IngamePlayerHits() {
  // A missing page reads as 0 hits, which a caller cannot tell from a player who has not scored.
  const UIIngamePage* page = Page();
  return page != nullptr ? page->PlayerHits() : 0;
}

void GameMatchServices::SetIngameOpponentHits(int32_t hits) {
  if (UIIngamePage* page = Page()) page->SetOpponentHits(hits);
}

// The time group's label shows the whole seconds left; its "TimeFilled" image, when the group has one, the share left.
void GameMatchServices::ShowMiniGameTime(int32_t seconds, float fill) {
  UIIngamePage* page = Page();
  // Without a page or its time group nothing is shown. Past this point label and image are handled
  // separately, so a group with only one of them still shows that one.
  engine::GameObject* group = page != nullptr ? page->miniGamesTimeGroup.get() : nullptr;
  if (group == nullptr) return;
  if (auto* label = group->GetComponentInChildren<engine::ui::Text>(true)) label->SetText(std::to_string(seconds));
  if (engine::Transform* filled = group->transform()->Find("TimeFilled")) {
    if (auto* image = filled->GetComponent<engine::ui::Image>()) image->SetFillAmount(fill);
  }
}

void GameMatchServices::ShowSwipeSpeedGauge(const Rerora::SwipeSpeedGauge& gauge) {
  if (UIIngamePage* page = Page()) page->ShowSwipeSpeedGauge(gauge);
}

void GameMatchServices::HideSwipeSpeedGauge() {
  if (UIIngamePage* page = Page()) page->HideSwipeSpeedGauge();
}

// The practice wall follows the page's barrier switch.
bool GameMatchServices::PracticeBarrierSwitchOn() {
  // A page without the switch counts as switched off, so the wall needs a toggle that is there and
  // on.
  const UIIngamePage* page = Page();
  const engine::ui::Toggle* toggle = page != nullptr ? page->barrierToggle.get() : nullptr;
  return toggle != nullptr && toggle->isOn();
}

void GameMatchServices::ResetFeintToggles() {
  if (UIIngamePage* page = Page()) page->ResetFeintsToggle();
}

void GameMatchServices::SetVisibleHitShotOppDest(bool visible, int32_t value) {
  if (UIIngamePage* page = Page()) page->SetVisibleHitShotOppDest(visible, value);
}

void GameMatchServices::StartTimeCountdown() {
  if (UIIngamePage* page = Page()) page->ShowTimeCountdown();
}

void GameMatchServices::SetupUiForTargetShootingMiniGame() {
  if (UIIngamePage* page = Page()) page->SetupUiForTargetShootingMiniGame();
}

void GameMatchServices::SetupUiForRedBlueMiniGame() {
  if (UIIngamePage* page = Page()) page->SetupUiForRedBlueMiniGame();
}

void GameMatchServices::ShowWind(float acceleration, int32_t angle, bool animated) {
  if (UIIngamePage* page = Page()) page->UpdateWindUi(acceleration, static_cast<float>(angle), animated);
}

// The type travels as a plain number and the cast does not check it, so callers must pass a value
// of TargetType.
void GameMatchServices::OnOpponentScoreChanged(int32_t targetType, int32_t totalPoints, int32_t shotPoints) {
  if (UIIngamePage* page = Page())
    page->OnOpponentScoreChanged(static_cast<Rerora::Targets::TargetType>(targetType), totalPoints, shotPoints);
}

void GameMatchServices::ShowOpponentNotice(const std::string& key) {
  if (UIIngamePage* page = Page()) page->ShowOpponentNotificationArea(key);
}

bool GameMatchServices::IsUiBlockingSwipes() {
  // Two separate reasons block a swipe: the page's countdown, or a popup in front. The popup is
  // asked about even when there is no page, so a dialog blocks swipes by itself. With neither page
  // nor UI manager, swipes pass.
  const UIIngamePage* page = Page();
  if (page != nullptr && page->IsCountdownActive()) return true;
  UIManager* pages = UIManager::Instance();
  return pages != nullptr && pages->FrontPopup() != nullptr;
}

void GameMatchServices::SetFeintToggleOnChangeTurn(bool visible) {
  if (UIIngamePage* page = Page()) page->SetFeintToggleOnChangeTurn(visible);
}

// A shorthand for callers that know only good or bad news: it picks between two notice types and
// fixes the speed at 1. ShowGeneralNotice takes the type and speed from the caller.
void GameMatchServices::ShowNotice(const std::string& key, bool negative) {
  if (UIIngamePage* page = Page())
    page->ShowGeneralNotice(key, negative ? UIIngamePage::GeneralNoticeTypes::Negative
                                          : UIIngamePage::GeneralNoticeTypes::Default, 1.0f);
}

void GameMatchServices::ShowGoalNotice(bool opponent) {
  if (UIIngamePage* page = Page()) page->ShowGoalNotice(opponent);
}

void GameMatchServices::ShowGKMistakeNotice(const std::string& info) {
  if (UIIngamePage* page = Page()) page->ShowGKMistakeNotice(info);
}

// Touches the page's display only. The number itself is kept in the match's state and changed by
// UpdateShotCount, so a shot that should both count and show needs the two calls.
void GameMatchServices::UpdateShotCountGfx(int32_t delta) {
  if (UIIngamePage* page = Page()) page->UpdateShotCountGfx(delta);
}

void GameMatchServices::UpdateShotCount(int32_t delta) {
  // Works on the match's data and needs no page, unlike its neighbours. The delta is added as it
  // comes, so 5 shots with a delta of -1 become 4; without a running match the call has no effect.
  if (Rerora::GameplayManagerStateData* d = Match()) d->miniGameData.redBlueConfig.shotCount += delta;
}

void GameMatchServices::OnPenaltyShotMiss(bool isPlayer) {
  if (UIIngamePage* page = Page()) page->OnPenaltyShotMiss(isPlayer);
}

void GameMatchServices::UpdateLifes(int32_t delta) {
  if (UIIngamePage* page = Page()) page->UpdateLifes(delta);
}

// The type must be the number of a GeneralNoticeTypes value, since the cast passes on whatever it
// is given.
void GameMatchServices::ShowGeneralNotice(const std::string& key, int32_t type, float speed) {
  if (UIIngamePage* page = Page()) page->ShowGeneralNotice(key, static_cast<UIIngamePage::GeneralNoticeTypes>(type), speed);
}

void GameMatchServices::HideIngamePointsNotice() {
  if (UIIngamePage* page = Page()) page->HidePlayerPointsNotice();
}

void GameMatchServices::OnIngameSetupNewShot() {
  if (UIIngamePage* page = Page()) page->OnSetupNewShot();
}

bool GameMatchServices::IngameCountdownRunning() {
  // Gives the same answer as the connection's ingameCountdownRunning hook. IsUiBlockingSwipes
  // makes this test as well, so a change in what counts as a running countdown concerns all three.
  const UIIngamePage* page = Page();
  return page != nullptr && page->IsCountdownActive();
}

// ---------------------------------------------------------------- the game controller's page calls

void GameControllerServices::IngameSetupFramesForPracticeShots() {
  if (UIIngamePage* page = Page()) page->SetupFramesForPracticeShots();
}

void GameControllerServices::IngameSetupFramesForShots() {
  if (UIIngamePage* page = Page()) page->SetupFramesForShots();
}

void GameControllerServices::IngameHideNotices() {
  if (UIIngamePage* page = Page()) page->HideNotices();
}

void GameControllerServices::IngameDisableStuffForReward() {
  if (UIIngamePage* page = Page()) page->DisableStuffForReward();
}

// The game controller's twin of GameMatchServices::ShowGeneralNotice, with the same rule for the
// number passed as kind.
void GameControllerServices::IngameShowGeneralNotice(const std::string& key, int32_t kind, float speed) {
  if (UIIngamePage* page = Page()) page->ShowGeneralNotice(key, static_cast<UIIngamePage::GeneralNoticeTypes>(kind), speed);
}

void GameControllerServices::IngameSetGeneralNoticeParentY(float y) {
  UIIngamePage* page = Page();
  engine::GameObject* parent = page != nullptr ? page->GeneralNoticeParent.get() : nullptr;
  if (parent == nullptr) return;
  // Only a RectTransform has an anchored position. If the parent carries a plain transform the
  // cast gives null and the notice stays where it is.
  if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(parent->transform())) {
    // Read, changed and written back so that x is kept: from (120, -40), a y of 200 gives (120,
    // 200). The local copy alone moves nothing; SetAnchoredPosition does.
    engine::Vector2 at = rect->anchoredPosition();
    at.y = y;
    rect->SetAnchoredPosition(at);
  }
}

}  // namespace freekick::app

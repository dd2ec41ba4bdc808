// The reward page's rematch, its balloons, and playing the same thing again.

#include <cstdint>
#include <string>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/records/CareerStageData.h"
#include "config/records/TierData.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "career/tiers/UITiersPage.h"
#include "controller/GameManager.h"
#include "core/PendingLoad.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/math/Random.h"
#include "engine/animation/Animation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "events/SpecialEventsManager.h"
#include "match/chat/ChatManager.h"
#include "match/chat/UIChatMenu.h"
#include "match_ui/UIMatchMakingPage.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/StageGraphicManager.h"
#include "match_ui/UIRewardPage.h"
#include "social/PlayWithFriendsManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace {

void Sound(const std::string& name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

// The stadium load of a mini-game played again.
PendingLoad& PlayAgainLoad() {
  // Shared by the play-again methods below: the button begins a load, the stage's callback ends
  // it, and GiveUpPlayAgainLoad drops it.
  static PendingLoad pending;
  return pending;
}
// The comma expression exists to register the handler during start-up; the bool itself carries no
// information. Resetting the engine forgets a pending load, so it cannot start a game in the next
// session.
const bool kPlayAgainReset = (engine::OnEngineReset([] { PlayAgainLoad() = {}; }), true);

void Show(const engine::Ref<engine::GameObject>& go, bool visible) {
  if (engine::GameObject* g = go.get()) g->SetActive(visible);
}

// Without the tests object this is false, and the balloons use the layout below the panels.
bool StatsLayout() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr && tests->IsInGroupsForAbTest("stats_in_mm", {"B", "C"});
}

// Matters only when StatsLayout is false, because PlaceAndPlayBalloon looks at the stats layout
// first.
bool NewRematchLayout() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr && tests->IsInGroupsForAbTest("new_rematch", {"A", "B"});
}

// Without player data the answer is no, even for a fee of 0.
bool CanAfford(int32_t fee) {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && player->CanAfford(PlayerData::CurrencyType::SoftCurrency, fee);
}

// True only in career mode and when the hook reports no lives left; without the hook the career
// does not stop the player.
bool NoCareerLife() {
  const auto& outOfLives = UIRewardPage::hooks().careerOutOfLives;
  return GameManager::isInCareerMode && outOfLives && outOfLives();
}

// Both statics are set before the popup is pushed, so they are in place when the shop opens.
void OpenCoinsShop() {
  UIShopScrollerPage::areaToBeShownAtStartup = "Coins";
  UIShopScrollerPage::shopOpenedFromFooter = false;
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
}

}  // namespace

// In career mode the stage's fee comes first; without a stage the tier's fee is used, and with
// neither the match costs 0.
int32_t UIRewardPage::FeeOfSameMatch() const {
  const GameManager* game = GameManager::Instance();
  if (game == nullptr) return 0;
  if (GameManager::isInCareerMode && game->CurrentCareerStageData) return game->CurrentCareerStageData->entryFee();
  return game->CurrentTierData ? game->CurrentTierData->entryFee : 0;
}

// The flag makes later calls do nothing, so the bar is switched on once however often the shop is
// opened.
void UIRewardPage::EnableCurrencyBar() {
  if (currencyBarEnabled) return;
  currencyBarEnabled = true;
  if (CurrencyBarManager* bar = CurrencyBarManager::Get()) bar->SetUpdateInterfaceEnabled(true)->SetLerpingActiveForBoth(true);
}

// Handles a press and also the page's own retry after the shop. With 100 coins and a fee of 250,
// the first call sets rematchInsufficientFounds and opens the shop. On the next call, 5000 coins
// send the request, while 100 coins clear the flag and end the wait.
void UIRewardPage::Signal_OnRematchRelease() {
  Sound("click");
  if (NoCareerLife()) {
    UIRoot::ShowCareerRefillPanel(false);
    return;
  }
  // One request per opening: a second press while the first stands sends nothing and plays no
  // second balloon.
  if (rematchPlayerRequested) return;
  const int32_t fee = FeeOfSameMatch();
  // Has to come before the shop is opened further down. Otherwise a player who closed the shop
  // without buying would be sent straight back to it.
  if (rematchInsufficientFounds && !CanAfford(fee)) {
    // Back from the shop without the coins: the player gave up.
    rematchInsufficientFounds = false;
    return;
  }
  if (CanAfford(fee)) {
    rematchInsufficientFounds = false;
    rematchPlayerRequested = true;
    if (ChatManager* chat = ChatManager::Get()) chat->NotifyPlayerRematchRequested();
    PlayBalloon(balloonPlayerRematchAnim.get(), true);
    ServerConnection* connection = ServerConnection::Instance();
    const bool opponentGone = connection == nullptr || connection->OpponentDisconnect;
    // In these cases nobody can accept, so nothing is sent and a refusal is played instead.
    // botMatch is asked beside BotEnabled because the static switch is cleared when the page is
    // left, while botMatch keeps its value.
    if (rematchOpponentRefused || opponentGone || botMatch || GameManager::BotEnabled) {
      // Gives a wait between 0.5 and 1.35 seconds, so the refusal does not come at the instant of
      // the press.
      const float delay = 0.5f + engine::Random::Range(0.0f, 0.85f);
      // A refusal still waiting is stopped first, so that two routines do not both play the
      // balloon.
      if (refuseBalloonRoutine.valid()) StopRoutine(refuseBalloonRoutine);
      refuseBalloonRoutine = StartRoutine(ShowOpponentRefuseRematchBalloon(delay));
    } else {
      if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) analytics->OnMatchMakingRematch();
      rematchStartRequested = true;
      // connection is not null here, because a missing connection already counts as opponentGone.
      connection->SendRematchRequest();
    }
    Show(playAgainGo, false);
    Show(rematchGo, false);
    // This button is disabled rather than hidden. The search includes inactive children, so it is
    // found even while its object is off.
    if (engine::GameObject* go = newRematchGo.get())
      if (engine::ui::Button* button = go->GetComponentInChildren<engine::ui::Button>(true)) button->SetInteractable(false);
    Show(shareGo, false);
    return;
  }
  // Set before the offer or the shop opens, so the next call knows the player has already been
  // there.
  rematchInsufficientFounds = true;
  // The out-of-coins offer takes the place of the shop: when it opens, neither the currency bar
  // nor the shop is brought up.
  if (TryToTriggerOutOfCoins()) return;
  EnableCurrencyBar();
  OpenCoinsShop();
}

// Returns true only when the hook reports that an offer was opened. Career matches are ruled out
// before anything is logged or asked.
bool UIRewardPage::TryToTriggerOutOfCoins() {
  if (GameManager::isInCareerMode) return false;
  const PlayerData* player = PlayerData::Instance();
  const ReroraABTests* tests = ReroraABTests::Instance();
  const GameManager* game = GameManager::Instance();
  engine::Debug::Log("### <color=red>TryToTriggerOutOfCoins</color> => Level:" +
                     std::to_string(player != nullptr ? player->userData.level() : 0) + "; Abtest:" +
                     (tests != nullptr && tests->IsAbTestActive("out_of_coins") ? "True" : "False") + "," +
                     (tests != nullptr ? tests->GetGroupForAbTest("out_of_coins") : std::string()) +
                     "; ClientVersion:" + std::to_string(ConfigurationManager::Instance() != nullptr ? ConfigurationManager::Instance()->currentClientVersion : -1) +
                     ", Coins:" + std::to_string(player != nullptr ? player->userData.softCurrency : 0));
  // Without tier data the hook is asked with 0.
  const int32_t tierId = game != nullptr && game->CurrentTierData ? game->CurrentTierData->id : 0;
  return hooks().tryToTriggerOutOfCoins && hooks().tryToTriggerOutOfCoins(tierId);
}

// Shows a "wants to play" balloon for one of the two sides, after clearing that side's chat in the
// stats layout.
void UIRewardPage::PlayBalloon(engine::Animation* balloon, bool player) {
  if (balloon == nullptr) return;
  SpecialEventsManager* events = GameManager::isInSpecialEventMode ? SpecialEventsManager::Instance() : nullptr;
  // What counts is an event that is still running. If the mode is on but the event has ended, the
  // balloon shows as in an ordinary match.
  if (events != nullptr && events->HasActiveEvent()) return;
  // The object is made active before the clip is started, because an animation on an inactive
  // object does not play.
  balloon->gameObject()->SetActive(true);
  if (player) Sound("baloon_want_to_play");
  if (StatsLayout()) {
    if (UIChatMenu* menu = chatMenu.get()) {
      if (player)
        menu->ClearPlayerChat();
      else
        menu->ClearOpponentChat();
    }
  }
  PlaceAndPlayBalloon(*balloon, true);
  if (!player) Sound("baloon_rematch_yes");
}

// Moves the root the balloons share to the anchor of the current layout, then plays the matching
// clip from its start. The stats layout wins over the new rematch layout. A missing root or anchor
// leaves the position as it is, but the clip still plays.
void UIRewardPage::PlaceAndPlayBalloon(engine::Animation& balloon, bool sampleFirst) {
  // Over the stats the balloons stand above the panels, else below them.
  const bool up = StatsLayout();
  engine::ui::RectTransform* anchor =
      up ? balloonPositionUp.get() : NewRematchLayout() ? balloonLower.get() : balloonPositionDown.get();
  const std::string clip = up ? "balloon_show" : "balloon_show_reverse";
  if (engine::ui::RectTransform* root = balloonRoot.get(); root != nullptr && anchor != nullptr)
    root->SetAnchoredPosition(anchor->anchoredPosition());
  // The same balloon can be shown more than once, so the clip is put back to its beginning before
  // it plays.
  if (engine::AnimationState* state = balloon.GetState(clip)) state->SetNormalizedTime(0.0f);
  if (sampleFirst) balloon.Sample();
  balloon.Play(clip);
}

engine::Routine UIRewardPage::ShowOpponentRefuseRematchBalloon(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  // The opponent's request is hidden before the refusal appears, as the two contradict each other.
  if (engine::Animation* asked = balloonOpponentRematchAnim.get()) asked->gameObject()->SetActive(false);
  // Once the delay is over the handle is dropped, so a later request does not try to stop a
  // routine that has nothing left to wait for.
  refuseBalloonRoutine = {};
  engine::Animation* balloon = balloonOpponentRefusedAnim.get();
  if (balloon == nullptr) co_return;
  balloon->gameObject()->SetActive(true);
  if (StatsLayout())
    if (UIChatMenu* menu = chatMenu.get()) menu->ClearOpponentChat();
  PlaceAndPlayBalloon(*balloon, false);
  Sound("baloon_rematch_no");
  engine::Debug::Log("[RewardPage] the opponent refused the rematch");
}

void UIRewardPage::OnRematchOpponentRequested() {
  rematchOpponentRequested = true;
  PlayBalloon(balloonOpponentRematchAnim.get(), false);
}

// The refusal is played at once only if the player has already asked. Otherwise it is just
// remembered, and a later press on rematch finds rematchOpponentRefused set, sends nothing and
// plays the refusal after its usual delay.
void UIRewardPage::OnRematchOpponentRefused() {
  if (rematchPlayerRequested) {
    if (refuseBalloonRoutine.valid()) StopRoutine(refuseBalloonRoutine);
    refuseBalloonRoutine = StartRoutine(ShowOpponentRefuseRematchBalloon(0.0f));
  }
  rematchOpponentRequested = false;
  rematchOpponentRefused = true;
  if (engine::Animation* asked = balloonOpponentRematchAnim.get()) asked->gameObject()->SetActive(false);
}

void UIRewardPage::HidePlayerRematch() {
  if (engine::Animation* balloon = balloonPlayerRematchAnim.get()) balloon->gameObject()->SetActive(false);
}

// Covers both things the opponent can have said, the request and the refusal.
void UIRewardPage::HideOpponentRematch() {
  if (engine::Animation* balloon = balloonOpponentRematchAnim.get()) balloon->gameObject()->SetActive(false);
  if (engine::Animation* balloon = balloonOpponentRefusedAnim.get()) balloon->gameObject()->SetActive(false);
}

// Blacks out the screen, loads the stage and lets the load's callback start the mini-game. Between
// the two the load can be given up, and then the callback does nothing.
void UIRewardPage::Signal_OnPlayAgainRelease() {
  Sound("click");
  if (NoCareerLife()) {
    UIRoot::ShowCareerRefillPanel(false);
    return;
  }
  Sound("click");
  // Tells the leaving page that a replay follows, which keeps the opponent's looks loaded.
  careerRetryRequested = true;
  Show(playAgainGo, false);
  Show(rematchGo, false);
  if (engine::GameObject* go = newRematchGo.get())
    if (engine::ui::Button* button = go->GetComponentInChildren<engine::ui::Button>(true)) button->SetInteractable(false);
  Show(shareGo, false);
  UIFader::FadeToBlack(0.0f, 0.0f);
  if (GameManager* game = GameManager::Instance()) {
    game->SetGameplayTypeForOffgame(GameManager::GameplayTypes::Practice);
    game->CurrentTierId = 1;
  }
  std::string stage = "Stage_02";
  // A special event may put another stage in place of the default one.
  if (const EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get())
    stage = visuals->ComputeStageOverrides(stage, false);
  StageGraphicManager* stages = StageGraphicManager::Instance();
  if (stages == nullptr) {
    // Without a stage manager the mini-game plays where it is, out of the black.
    StartGamePlay();
    UIFader::FadeToTransparent(0.4f, 0.1f);
    return;
  }
  // The page may be gone by the time the stage is in.
  const engine::Ref<UIRewardPage> self(this);
  // The ticket ties the callback to this one load. If the load was given up or the engine was
  // reset meanwhile, End refuses the ticket and the game is not started.
  const uint64_t ticket = PlayAgainLoad().Begin();
  stages->LoadStage(stage, true, true, [self, ticket] {
    if (!PlayAgainLoad().End(ticket)) return;  // given up: the session is gone
    if (UIRewardPage* page = self.get()) page->StartGamePlay();
  });
}

// Returns false and changes nothing when no load is pending. Otherwise it lifts the black screen
// the button put up and drops the career stage, without which StartGamePlay returns at its first
// check.
bool UIRewardPage::GiveUpPlayAgainLoad() {
  if (!PlayAgainLoad().GiveUp()) return false;
  UIFader::FadeToTransparent(0.4f, 0.0f);
  if (GameManager* game = GameManager::Instance()) game->CurrentCareerStageData.reset();
  return true;
}

void UIRewardPage::StartGamePlay() {
  GameManager* game = GameManager::Instance();
  if (game == nullptr || !game->CurrentCareerStageData) return;
  game->IsOffgame = false;
  // A career mini-game has no tier record of its own, so one is built here from the stage's data,
  // just for this start.
  Rerora::TierData tier;
  tier.gameplayType = GameManager::GameplayTypes::MiniGame;
  tier.miniGameData = game->CurrentCareerStageData->minigameData;
  tier.miniGameType = tier.miniGameData.minigameType;
  // As when the career panel starts the stage: the player is in a match again.
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SetCurrentState(ClientState::Playing);
  game->StartGameplay(tier, 1);
  UIManager::GoToPage("IngamePage");
}

void UIRewardPage::Signal_OnCareerTryAgainRelease() {
  careerRetryRequested = true;
  careerTriedAgain = true;
  Sound("click");
  GameManager* game = GameManager::Instance();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // Runs before the check below, so the career is updated even when the game manager or the
  // configuration is missing.
  if (const auto& update = hooks().careerUpdateAfterMatch) update(false);
  if (game == nullptr || config == nullptr) return;
  // An id the configuration does not know yields no tier, and then no game starts.
  if (std::shared_ptr<Rerora::TierData> tier = config->GetTierData(game->CurrentTierId)) game->StartGameplay(*tier, 1);
}

void UIRewardPage::Signal_MMPlayAgain() {
  if (!UIRoot::InputsEnabled()) return;
  GameManager* game = GameManager::Instance();
  if (game == nullptr || !game->CurrentTierData) return;
  // A copy, so the fee, id and stage used below stay the same even if the current tier changes on
  // the way.
  const Rerora::TierData tier = *game->CurrentTierData;
  if (!CanAfford(tier.entryFee)) {
    // A shop already in front says so itself rather than opening a second one.
    UIManager* pages = UIManager::Instance();
    UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    // Looks at the popup in front; no page manager, no popup and a popup of another kind all lead
    // to the shop being opened here.
    if (UIShopPopup* shop = front != nullptr ? front->GetComponent<UIShopPopup>() : nullptr) {
      shop->OnNotEnoughSoftCurrency();
    } else {
      OpenCoinsShop();
    }
    return;
  }
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) {
    const UITiersPage* tiers = engine::FindObjectOfType<UITiersPage>();
    const engine::ui::Toggle* toggle = tiers != nullptr ? tiers->stadiumToggle.get() : nullptr;
    // The toggle counts as on only if it exists, is visible, is enabled and is switched on.
    analytics->OnGamePreStart(toggle != nullptr && toggle->gameObject()->activeInHierarchy() && toggle->enabled() &&
                              toggle->isOn());
  }
  Sound("click");
  // A tier match follows, so the mark of a friend challenge must not carry over into it.
  PlayWithFriendsManager::Instance().ChallengeActive = false;
  game->CurrentTierId = tier.id;
  // The stage's name and whether it comes from an outside package are handed over through statics,
  // so both must be set before StartGameplay.
  UIMatchMakingPage::StageToLoad = tier.stageName;
  UIMatchMakingPage::StageIsExternal = tier.package != Rerora::StagePackage::Local;
  game->StartGameplay(tier, tier.id);
  UITiersPage::GoneInPlaying = true;
}

void UIRewardPage::Signal_OnNextMatchRelease() {
  Sound("click");
  GameManager* game = GameManager::Instance();
  if (game == nullptr) return;
  // The same rule as for the page's title: type 1 is the race, and missing tier data counts as not
  // a race.
  const bool race = game->CurrentTierData && static_cast<int32_t>(game->CurrentTierData->gameplayType) == 1;
  game->StartSpecialEventGame(race);
}

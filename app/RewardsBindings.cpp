/*
 * Fills the static callback slots of the network layer, the pages and the player data with lambdas
 * that pass each message or question on to a reward manager. The lambdas look their manager up
 * when they are called, so binding can come before the managers exist; a call that finds none does
 * nothing or gives a neutral answer. Session data enters through the numbered prize steps, later
 * server answers through the feature slots. The opponent hooks wrap the handlers already in their
 * slots, so those handlers have to be bound first.
 */
#include "app/RewardsBindings.h"

#include <string>
#include <vector>

#include "app/Subsystems.h"
#include "lobby/UIMainPage.h"
#include "match/control/TurnManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/tutorial/GoalkeepingTutorial.h"
#include "controller/TutorialManager.h"
#include "net/FeatureServices.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "rewards/BoostsHandler.h"
#include "rewards/LevelPerceptionManager.h"
#include "rewards/TimedBagManager.h"
#include "match_ui/UIRewardPage.h"
#include "rewards/WelcomeBonusManager.h"
#include "rewards/panels/UIAcquisitionFeedbackPopup.h"
#include "minigames/LuckyShotManager.h"
#include "promotions/ReroraPromoEvents.h"
#include "rewards/medals/MedalAnimationHandler.h"
#include "rewards/page/UIRewardElements.h"
#include "career/core/CareerManager.h"
#include "social/OtherUserDataStorage.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "protocol/botmatch.pb.h"
#include "protocol/prizes.pb.h"
#include "protocol/session_state.pb.h"

namespace freekick::app {

namespace {

using F = net::FeatureServices;
using S = net::ServerConnectionServices;

// Runs one numbered step of the session's prize area. Repeated message fields are copied into
// temporary lists for the managers, and a step number not listed here is ignored.
void PrizeSessionSteps(const net::SessionStep& s) {
  switch (s.step) {
    case 49:
      if (TimedBagManager* bags = TimedBagManager::Instance())
        bags->OnSessionState({s.data.user_timed_bags().begin(), s.data.user_timed_bags().end()});
      break;
    case 61:
      if (BoostsHandler* boosts = BoostsHandler::Instance())
        boosts->OnSessionStateReceived({s.data.available_boosts().begin(), s.data.available_boosts().end()});
      break;
    case 93:
      // This step reads nothing from the message; it makes the handler look over the boosts it
      // already has.
      if (BoostsHandler* boosts = BoostsHandler::Instance()) boosts->CheckBoosts();
      break;
    case 88:
      // A null pointer tells the manager that the session carried no welcome bonus, which a
      // default-valued message could not. Otherwise the pointer leads into the session message
      // itself, not to a copy.
      WelcomeBonusManager::Instance().Initialize(s.data.has_welcome_bonus_data() ? &s.data.welcome_bonus_data() : nullptr);
      break;
    default:
      break;
  }
}

// Gives null unless the active page is named "MainPage" and also carries the UIMainPage component,
// so callers need one null check for every way the page can be absent.
UIMainPage* ActiveMainPage() {
  if (UIManager::ActivePageName() != "MainPage") return nullptr;
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  return page != nullptr ? page->GetComponent<UIMainPage>() : nullptr;
}

void BindTimedBags(UnwiredList& /*waiting*/) {
  S::onTimedBagInfo = [](const protocol::timed_bag_info& info) {
    if (TimedBagManager* bags = TimedBagManager::Instance()) bags->OnTimedBagInfo(info);
  };
  F::startTimedBagResponse = [](const protocol::start_timed_bag_for_slot_response& answer) {
    if (TimedBagManager* bags = TimedBagManager::Instance()) bags->receivedStartTimedBagResponse(answer);
  };
  F::removeSelectedTimedBag = [] {
    if (TimedBagManager* bags = TimedBagManager::Instance()) bags->RemoveBagInSlot(bags->currentSelectedBag);
  };
  // Takes a snapshot of the selected bag for the network side. An empty result covers no manager,
  // no selection and a selected bag without data; the last must be ruled out because the maximum
  // price is read through that data.
  F::selectedTimedBag = []() -> std::optional<net::SelectedTimedBag> {
    const TimedBagManager* bags = TimedBagManager::Instance();
    if (bags == nullptr || !bags->currentSelectedBag || !bags->currentSelectedBag->data) return std::nullopt;
    const TimedBag& bag = *bags->currentSelectedBag;
    net::SelectedTimedBag selected;
    selected.waiting = bag.state == TimedBag::TimedBagState::Waiting;
    // This price is asked of the manager, while the maximum price, the state and the slot come
    // from the selected bag.
    selected.currentOpeningPrice = bags->CurrentOpeningPrice();
    selected.maxPriceToOpen = bag.data->MaxPriceToOpen();
    selected.slot = bag.slotId;
    return selected;
  };
  F::stopTimedBagTimer = [] {
    if (TimedBagManager* bags = TimedBagManager::Instance()) bags->stopTimer();
  };
  F::openSelectedTimedBag = [] {
    if (TimedBagManager* bags = TimedBagManager::Instance()) bags->openBag();
  };
  F::selectTimedBagInSlot = [](int32_t slot) {
    TimedBagManager* bags = TimedBagManager::Instance();
    // Slots count from zero here, so four slots accept 0 to 3. The negative test has to come
    // before the cast, which would turn -1 into a huge unsigned index.
    if (bags == nullptr || slot < 0 || static_cast<size_t>(slot) >= bags->BagsSlots.size()) return false;
    const std::shared_ptr<TimedBag>& bag = bags->BagsSlots[static_cast<size_t>(slot)];
    // An empty slot, or a bag without data, is refused and the earlier selection stays as it was.
    // A true result therefore means that selectedTimedBag finds both a bag and its data.
    if (!bag || !bag->data) return false;
    bags->currentSelectedBag = bag;
    return true;
  };
  F::timedBagAdvertReward = [] {
    if (TimedBagManager* bags = TimedBagManager::Instance()) bags->OnVideoAdsReward();
  };
  F::timedBagsReduced = [](const std::vector<protocol::user_timed_bag>& list) {
    TimedBagManager* bags = TimedBagManager::Instance();
    if (bags == nullptr) return;
    // The new list goes in before the bar is rebuilt, since a bar drawn first would show the old
    // slots. The rebuild hook may be unset, so it is tested before the call.
    bags->Initialize(list, true);
    if (TimedBagManager::hooks().rebuildMainPageBar) TimedBagManager::hooks().rebuildMainPageBar();
  };

  TimedBagManager::Hooks& hooks = TimedBagManager::hooks();
  hooks.hideMainPageLoading = [] {
    // Does nothing when the player has moved on to another page, as ActiveMainPage then gives
    // null.
    if (UIMainPage* page = ActiveMainPage()) page->ToggleLoading(false);
  };
}

// An acquisition popup during a lucky shot tells the lucky shot instead of opening its bag.
void BindAcquisitionFeedback() {
  UIAcquisitionFeedbackPopup::Hooks& hooks = UIAcquisitionFeedbackPopup::hooks();
  hooks.luckyShotChallengeOnGoing = [] {
    const LuckyShotManager* luckyShot = LuckyShotManager::Instance();
    // Without a lucky shot manager the answer is false, the same as when no challenge is running.
    return luckyShot != nullptr && luckyShot->ChallengeOnGoing;
  };
  hooks.luckyShotPrizesCollected = [](bool isBag, BagData::BagCategory category) {
    if (LuckyShotManager* luckyShot = LuckyShotManager::Instance())
      luckyShot->OnPrizesCollected(isBag, static_cast<int32_t>(category));
  };
  hooks.shownOrClosed = [](bool shown) { ReroraPromoEvents::TriggerAcquisitionPopupEvent(shown); };
}

void BindBoosts() {
  F::boosterResponse = [](const protocol::booster_response& answer) {
    if (BoostsHandler* boosts = BoostsHandler::Instance()) boosts->OnBoostResponseReceived(answer);
  };
  F::boosterUpdate = [](const protocol::booster_update& update) {
    if (BoostsHandler* boosts = BoostsHandler::Instance()) boosts->OnBoostUpdateReceived(update);
  };
  // Lets the player data ask about a product without knowing the boosts handler. While there is no
  // handler, no product counts as a boost.
  PlayerData::productIsBoost = [](int32_t productId) {
    const BoostsHandler* boosts = BoostsHandler::Instance();
    return boosts != nullptr && boosts->ProductIsBoost(productId);
  };
}

// The opponent's perceived level is decided as the match starts: after the
// opponent record is made and before the turn manager shows its level.
void BindPerceivedLevels(UnwiredList& /*waiting*/) {
  // The handler already in the slot is copied now and called first below. One assigned to the slot
  // after this point would replace the whole chain, perceived levels included.
  auto recordOpponent = S::onOpponentChosen;
  S::onOpponentChosen = [recordOpponent](const S::OpponentChosen& chosen) {
    if (recordOpponent) recordOpponent(chosen);
    // The opponent is already recorded by now; for a fake server, or without a load stage, just
    // the perceived level is left alone.
    if (chosen.fakeServer || !UIMatchMakingPage::LoadStage()) return;
    LevelPerceptionManager* perception = LevelPerceptionManager::Instance();
    if (perception == nullptr) return;
    const OtherUserDataStorage& opponent = OtherUserDataStorage::Instance();
    const std::string realId = opponent.GetRealOpponentId();
    // An opponent with a fake avatar keeps no remembered level. For others both levels are handed
    // over, with 0 for the player when there is no player data. For example, a level 26 player
    // meeting a level 20 opponent gets a variation of -3 on record.
    if (opponent.CurrentOpponentHasFakeAvatar()) {
      perception->RemovePlayer(realId);
    } else {
      const PlayerData* player = PlayerData::Instance();
      perception->OnMatchWithPlayer(realId, opponent.GetOpponentLevel(),
                                    player != nullptr ? player->userData.level() : 0);
    }
    // Asked after the record has been updated or removed, because the answer depends on it: level
    // 20 with a variation of -3 is shown as 17. Asked earlier, it would give the level from before
    // this match.
    if (TurnManager* turns = TurnManager::Instance())
      turns->SetVisibleOpponentLevel(perception->GetVisiblePlayerLevel(turns->RealOpponentId(), turns->OpponentLevel()));
  };
  auto prepareBot = S::prepareBotOpponent;
  // For a bot the earlier handler runs first, and the opponent's id is read after it. Whatever was
  // remembered under that id is dropped.
  S::prepareBotOpponent = [prepareBot](const protocol::bot_match_start& data, int32_t levelLock) {
    if (prepareBot) prepareBot(data, levelLock);
    if (LevelPerceptionManager* perception = LevelPerceptionManager::Instance())
      perception->RemovePlayer(OtherUserDataStorage::Instance().GetRealOpponentId());
  };
  // The matchmaking page's cards show the level the player remembers.
  UIMatchMakingPage::hooks().visibleLevel = [](const std::string& playerId, int32_t level) {
    // Without a manager the card shows the level it was given, unchanged.
    const LevelPerceptionManager* perception = LevelPerceptionManager::Instance();
    return perception != nullptr ? perception->GetVisiblePlayerLevel(playerId, level) : level;
  };
}

// The page's two medal handlers sit in the reward elements' multiplayer and
// single-player areas.
MedalAnimationHandler* MedalsOf(UIRewardPage& page, bool multiplayer) {
  // Missing elements, a missing area and an area without a handler all give null, which the
  // callers take as nothing to play or stop.
  const UIRewardElements* elements = page.rewardElements.get();
  if (elements == nullptr) return nullptr;
  engine::GameObject* area = (multiplayer ? elements->multiplayerGo : elements->singleplayerGo).get();
  return area != nullptr ? area->GetComponentInChildren<MedalAnimationHandler>(true) : nullptr;
}

// The current stage's thresholds, bronze first.
MedalAnimationHandler::StarsList CurrentStageStars() {
  // The list stays empty when there is no career manager or the current stage is not found.
  MedalAnimationHandler::StarsList stars;
  const CareerManager* career = CareerManager::Instance();
  const auto stage = career != nullptr ? career->FindStage(career->GetCurrentStageId()) : nullptr;
  if (stage == nullptr) return stars;
  // The position in the stage's list decides the star type, so the list's order matters. Values
  // 10, 20, 30 and 40 give types 0, 1 and 2 with 10, 20 and 30; the fourth is left out, and a
  // shorter list gives fewer stars.
  for (size_t i = 0; i < stage->StarsDataList.size() && i < 3; ++i) {
    CareerManager::CareerStarsData star;
    star.type = static_cast<CareerManager::CareerStarsType>(i);
    star.value = stage->StarsDataList[i];
    stars.push_back(star);
  }
  return stars;
}

void BindMedals() {
  UIRewardPage::Hooks& page = UIRewardPage::hooks();
  // Multiplayer goes straight to the medals after the given delay, unlike the single-player call,
  // which plays the background first.
  page.playMultiplayerMedals = [](UIRewardPage& rewards, int32_t oldStars, int32_t starsWon, float delay) {
    if (MedalAnimationHandler* medals = MedalsOf(rewards, true)) medals->PlayMedalsAnimation(oldStars, starsWon, delay);
  };
  page.playSingleplayerMedals = [](UIRewardPage& rewards, int32_t oldStars, int32_t starsWon) {
    MedalAnimationHandler* medals = MedalsOf(rewards, false);
    if (medals == nullptr) return;
    const MedalAnimationHandler::StarsList stars = CurrentStageStars();
    medals->Initialize(oldStars, starsWon, &stars);
    // With autoPlay on, the medals follow by themselves once the background animation has run its
    // time. Without it the handler would need another call to go on.
    medals->autoPlay = true;
    medals->PlayBackgroundAnimation();
  };
  page.stopMedals = [](UIRewardPage& rewards) {
    // The hook is not told which area was playing, so both are stopped; an area without a handler
    // is skipped.
    for (bool multiplayer : {true, false}) {
      if (MedalAnimationHandler* medals = MedalsOf(rewards, multiplayer)) medals->Stop();
    }
  };
}

}  // namespace

// Run this after the match's own opponent handlers are in their slots, because BindPerceivedLevels
// wraps what it finds there. The other slots are simply overwritten.
void BindRewards(UnwiredList& waiting) {
  S::OnSession(net::SessionArea::Prizes) = PrizeSessionSteps;
  BindTimedBags(waiting);
  BindBoosts();
  BindAcquisitionFeedback();
  BindPerceivedLevels(waiting);
  BindMedals();
  // Also true when tutorials are switched off altogether, so that nothing waits for a tutorial
  // that will not run.
  EventCustomVisualHandler::hooks().timedBagsTutorialDone = [] {
    return !TutorialManager::TUTORIAL || TutorialManager::GetStateDone("TimedBagsTutorial");
  };
}

}  // namespace freekick::app

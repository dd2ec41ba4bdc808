/*
 * Supplies the reward page, bag page, footer, level notices and timed bag panels with answers and
 * actions from career, events, adverts, season pass and lobby code. BindLayerRewards runs eight
 * binders that assign lambdas to hooks; managers and pages are looked up when a hook is called,
 * and a missing one gives a fallback answer or no action. Some answers are optionals, which keep
 * "cannot say" apart from a real false or zero. Binding again overwrites the hooks and renews the
 * one event subscription.
 */
#include "app/LayerRewardsBindings.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "ads/ReroraVideoAds.h"
#include "ads/UIFreeCashPopup.h"
#include "ads/ui/UIFreeCashButton.h"
#include "career/core/CareerManager.h"
#include "career/panels/UICareerTierPanel.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "events/SpecialEventsManager.h"
#include "events/notices/SpecialEventTicketItem.h"
#include "lobby/FooterBar.h"
#include "lobby/FooterManager.h"
#include "lobby/UIMainPage.h"
#include "promotions/ReroraPromoEvents.h"
#include "rewards/PrizeEventServices.h"
#include "match_ui/UIRewardPage.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/levelup/RewardPageNotice.h"
#include "rewards/panels/UIInfoTimedBagsPanel.h"
#include "rewards/panels/UIMinigamesPanel.h"
#include "rewards/steps/ShowBag.h"
#include "rewards/timedbags/UITimedBagsBar.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

void BindCareerLives() {
  UIRewardPage::Hooks& page = UIRewardPage::hooks();
  page.careerOutOfLives = [] {
    const CareerManager* career = CareerManager::Instance();
    // Health 0 gives true and Health 1 gives false; with infinite matches active, Health 0 gives
    // false too. No career manager also gives false.
    return career != nullptr && career->Health < 1 && !career->IsInfiniteMatchesActive();
  };
  page.careerUpdateAfterMatch = [](bool updateProgressStatus) {
    if (CareerManager* career = CareerManager::Instance()) career->UpdateCareerDataAfterMatch(updateProgressStatus);
  };
}

// Without an events manager the facts read as no active event and zero tickets.
void BindSpecialEventFacts() {
  PrizeEventServices::Hooks& events = PrizeEventServices::hooks();
  events.hasActiveEvent = [] {
    SpecialEventsManager* manager = SpecialEventsManager::Instance();
    return manager != nullptr && manager->HasActiveEvent();
  };
  events.ticketsQuantity = [] {
    SpecialEventsManager* manager = SpecialEventsManager::Instance();
    return manager != nullptr ? manager->GetTicketsQuantity() : 0;
  };
}

// The bag page plays the events' ticket view and hides the lobby's footer.
void BindOpenBagPage() {
  UIOpenBagPage::Hooks& page = UIOpenBagPage::hooks();
  page.hideFooter = [] {
    if (FooterManager* footer = FooterManager::Instance()) footer->HideBar();
  };
  page.returnedToRewardPage = [] { UIRewardPage::justReturned = true; };
  page.closeCareerStagePanel = [] {
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* panel = root != nullptr ? root->careerTierPanel.get() : nullptr;
    // The close handler runs only for a panel active in the hierarchy, so one that is already
    // hidden is not closed again.
    if (panel == nullptr || !panel->activeInHierarchy()) return;
    if (auto* stage = panel->GetComponent<UICareerTierPanel>()) stage->Signal_OnBtCloseRelease();
  };
  page.enteredOpenBagPage = [] { ReroraPromoEvents::TriggerEnterOpenBagPageEvent(); };
  page.leftOpenBagPage = [] { ReroraPromoEvents::TriggerLeaveOpenBagPageEvent(); };
  page.takeFreeCashFromShop = [] {
    // Reads and clears the flag in one step: if it was set, the first call returns true and the
    // next false, until it is set again.
    const bool fromShop = UIFreeCashPopup::FromShop;
    UIFreeCashPopup::FromShop = false;
    return fromShop;
  };
  page.ticketOf = [](engine::GameObject& object) {
    return engine::Ref<SpecialEventTicketItem>(object.GetComponent<SpecialEventTicketItem>());
  };
  page.placeTicket = [](SpecialEventTicketItem& ticket, engine::Transform* place, engine::Vector3 startDir,
                        std::function<void()> landed) {
    ticket.InitPos(place, startDir);
    // Replaces the callback left by an earlier placing; landed is moved because the lambda holds
    // its own copy.
    ticket.onAnimationFinish = std::move(landed);
  };
  page.showTicket = [](SpecialEventTicketItem& ticket) { ticket.OnShow(); };
  page.tapTicket = [](SpecialEventTicketItem& ticket) { ticket.OnTicketClick(); };
  page.releaseTicket = [](SpecialEventTicketItem& ticket, engine::Vector3 towards) { ticket.Release(towards); };
  page.ticketFacts = [](const SpecialEventTicketItem& ticket) {
    // The facts are copied at the moment of the call; canHide and finished do not follow the
    // ticket afterwards, so the page has to ask again to see a change.
    UIOpenBagPage::Hooks::TicketFacts facts;
    facts.object = ticket.gameObject();
    facts.canHide = ticket.canHide;
    facts.finished = ticket.finished;
    return facts;
  };
}

// The reward's bag flies into the footer's home button.
void BindFooterHome() {
  ShowBag::hooks().footerHomeButton = [] {
    ShowBag::HomeButton home;
    const FooterManager* footer = FooterManager::Instance();
    // With no manager or no bar, the HomeButton goes back with glow and icon at their initial
    // values.
    if (footer == nullptr || !footer->Footer) return home;
    home.glow = footer->Footer->HomeGlow.get();
    home.icon = footer->Footer->HomeIcon.get();
    return home;
  };
}

UIMainPage* ActiveMainPage() {
  engine::GameObject* page = RewardPageNotice::ActivePageObject();
  return page != nullptr ? page->GetComponent<UIMainPage>() : nullptr;
}

void BindPageNotices() {
  RewardPageNotice::Hooks& notice = RewardPageNotice::hooks();
  notice.activePageIsMainPage = [] { return ActiveMainPage() != nullptr; };
  notice.mainPageLevelChanges = [](int32_t newLevel) {
    if (UIMainPage* main = ActiveMainPage()) main->CheckPlayerLevelChanges(newLevel);
  };
  notice.levelUpCompleted = [] {
    engine::GameObject* page = RewardPageNotice::ActivePageObject();
    UIRewardPage* rewards = page != nullptr ? page->GetComponent<UIRewardPage>() : nullptr;
    // False tells the caller that the active page is not a reward page and OnLevelUpCompleted was
    // not called.
    if (rewards == nullptr) return false;
    rewards->OnLevelUpCompleted();
    return true;
  };
}

// The reward page while it is the active page.
UIRewardPage* ActiveRewardPage() {
  // The name is checked first, so the search for the object is made only when the reward page is
  // active.
  if (UIManager::ActivePageName() != "RewardPage") return nullptr;
  return engine::FindObjectOfType<UIRewardPage>();
}

void BindTimedBagSlots() {
  UITimedBagsBar::Hooks& slots = UITimedBagsBar::hooks();
  slots.rewardPageLoading = []() -> std::optional<bool> {
    const UIRewardPage* reward = ActiveRewardPage();
    // Three answers are possible: no value when there is no active reward page, false when its
    // loading background is missing or inactive, true when the background is active.
    if (reward == nullptr) return std::nullopt;
    return reward->loadingBG && reward->loadingBG->activeSelf();
  };
  slots.showRewardPageLoading = [] {
    if (UIRewardPage* reward = ActiveRewardPage()) reward->ToggleLoading(true);
  };
}

void BindTimedBagPanel() {
  UIInfoTimedBagsPanel::Hooks& panel = UIInfoTimedBagsPanel::hooks();
  panel.bagVideo = []() -> std::optional<UIInfoTimedBagsPanel::BagVideo> {
    const ReroraVideoAds* ads = ReroraVideoAds::Instance();
    // No value means there is no ads object, which the panel can tell apart from a video that is
    // not offered or not ready.
    if (ads == nullptr) return std::nullopt;
    UIInfoTimedBagsPanel::BagVideo video;
    video.offered = ads->ShouldShowVideoButtonForBag();
    video.ready = ads->IsVideoAdReadyForBag();
    video.cooldown = ads->VideoAdForBagCooldown();
    return video;
  };
  panel.requestBagVideo = [](bool shortenCountdown) {
    ReroraVideoAds* ads = ReroraVideoAds::Instance();
    if (ads == nullptr) return;
    // One hook serves two adverts: the flag picks the id for shortening the countdown or the one
    // for opening the bag.
    ads->RequestVideoAds(shortenCountdown ? ReroraVideoAds::accelleratorTimedBagAdId : ReroraVideoAds::openTimedBagAdId);
  };
  panel.seasonPassActive = [] {
    const CorvellSeasonPassManager* pass = CorvellSeasonPassManager::Get();
    return pass != nullptr && pass->State == RYSeasonPass::SeasonManager::SeasonState::ACTIVE;
  };
  panel.seasonTimeLeft = []() -> std::optional<float> {
    CorvellSeasonPassManager* pass = CorvellSeasonPassManager::Get();
    if (pass == nullptr) return std::nullopt;
    const float left = pass->GetElapsedTimer();
    // A negative timer becomes no value, while zero still counts as a time: 12.5 gives 12.5, 0
    // gives 0, -1 gives nothing.
    return left >= 0 ? std::optional<float>(left) : std::nullopt;
  };
}

void BindMiniGamesPanel() {
  UIMinigamesPanel::hooks().setupFreeCashButton = [](engine::MonoBehaviour& button, engine::GameObject* panel,
                                                     bool online) {
    auto* freeCash = dynamic_cast<UIFreeCashButton*>(&button);
    if (freeCash == nullptr) return;
    freeCash->Setup(panel);
    // Applied after Setup, so the online state is written last; an unset button reference is
    // skipped.
    if (freeCash->button) freeCash->button->SetInteractable(online);
  };
  // Wired again at each binding (the listing binds too): one subscription at a time.
  static engine::EventToken entered = 0;
  // On the first binding the token is still 0. Later bindings drop the subscription stored last
  // time before adding a new one; without that, three bindings would send three events for one
  // mini game entered.
  UIMinigamesPanel::OnMiniGameEntered().Unsubscribe(entered);
  entered = UIMinigamesPanel::OnMiniGameEntered().Subscribe(
      [](const std::string& miniGame) { ReroraPromoEvents::TriggerEnterMiniGameEvent(miniGame); });
}

}  // namespace

void BindLayerRewards(UnwiredList& /*waiting*/) {
  BindCareerLives();
  BindSpecialEventFacts();
  BindOpenBagPage();
  BindFooterHome();
  BindPageNotices();
  BindTimedBagSlots();
  BindTimedBagPanel();
  BindMiniGamesPanel();
}

}  // namespace freekick::app

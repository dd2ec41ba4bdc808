/*
 * Fills static hook slots of the connection services, pages, popups and profile header with
 * lambdas that reach the special events manager, the badges manager and page navigation. Server
 * statuses are converted to the manager's own types and handed over; pages then read the active
 * event back from the manager on each call, so no copy of it is kept here. Managers are looked up
 * when a hook runs, not when it is bound, and a missing one gives an empty result or no action.
 * Binding therefore needs none of them to exist yet. The state kept here is the list of badge
 * holders for open prize popups.
 */
#include "app/SpecialEventsBindings.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Subsystems.h"
#include "config/ConfigurationManager.h"
#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/BadgesManager.h"
#include "events/badges/UISpecialEventBadgeBase.h"
#include "engine/GameObject.h"
#include "lobby/UIMainPage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "events/VisibleEventState.h"
#include "app/JourneyLog.h"
#include "events/CustomViewManager.h"
#include "events/panels/UISpecialEventEnterPopup.h"
#include "events/panels/UISpecialEventProgressPanel.h"
#include "events/cups/UISpecialEventCupCollectPopup.h"
#include "events/cups/UISpecialEventCupRewardPage.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "economy/UIShopPopup.h"
#include "match_ui/UIRewardPage.h"
#include "social/profile/UIUserDataHeader.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/panels/UIGenericPrizePopup.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/UIRoot.h"
#include "ui/WaitHandover.h"
#include "ui/shell/UIManager.h"
#include "net/FeatureServices.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "protocol/events.pb.h"
#include "protocol/player.pb.h"

namespace freekick::app {

namespace {

using F = net::FeatureServices;

// Copies field by field, so a field added to the status reaches the manager only once it is copied
// here too. Two names differ between the sides: freeTicketAvailable fills freeTicketAvalable, and
// knockoutCupMetadata fills matchesMetadata.
EventProgressData ProgressOf(const net::SpecialEventStatus& s) {
  EventProgressData p;
  p.isPlaying = s.isPlaying;
  p.stageId = s.stageId;
  p.lifesRemaining = s.lifesRemaining;
  p.freeTicketAvalable = s.freeTicketAvailable;
  p.allowedTierIds = s.allowedTierIds;
  p.customFee = s.customFee;
  p.customPrize = s.customPrize;
  p.maxStageReached = s.maxStageReached;
  p.lastStageReached = s.lastStageReached;
  p.attemptCount = s.attemptCount;
  p.rewardCollectedCounters = s.rewardCollectedCounters;
  p.playerStartLevel = s.playerStartLevel;
  p.vipRewardCollectedCounters = s.vipRewardCollectedCounters;
  p.matchesMetadata = s.knockoutCupMetadata;
  return p;
}

EventCountdowns CountdownsOf(const net::SpecialEventStatus& s) {
  // The values are matched by position, not by name, so this order has to follow the members of
  // EventCountdowns. Two swapped countdowns could still compile and would only show as wrong
  // timers.
  return EventCountdowns{s.secsToComingSoon, s.secsToStart, s.secsToEnd, s.secsToEndSession, s.secsToUIEnd,
                         s.secsToLastContinue};
}

// May be null, so each caller tests the result before using it.
SpecialEventsManager* Events() { return SpecialEventsManager::Instance(); }

// The visible active event, or null.
std::shared_ptr<ActiveEventState> Active() {
  // With false the manager leaves out an event it holds but has not announced yet; with true it
  // would return that one as well.
  SpecialEventsManager* events = Events();
  return events != nullptr ? events->GetActiveEvent(false) : nullptr;
}

// The active event is passed with progress, countdowns and the refill flag, the next event with
// its id and countdowns only, and the visible event with its id and remaining seconds.
void BindStatus() {
  F::hasVisibleActiveEvent = [] {
    SpecialEventsManager* events = Events();
    return events != nullptr && events->HasActiveEvent();
  };
  F::dropPendingEvent = [] {
    if (SpecialEventsManager* events = Events()) events->DropPendingEvent();
  };
  F::endPendingEvent = [] {
    if (SpecialEventsManager* events = Events()) events->EndPendingEvent();
  };
  F::setActiveEvent = [](const net::SpecialEventStatus& status) {
    // A push's handle is kept for a pass purchase; the session's lists carry none.
    if (!status.dHandle.empty()) VipTournamentHandler::dHandle = status.dHandle;
    if (SpecialEventsManager* events = Events()) {
      // The id goes along here because this call chooses which event becomes the active one.
      events->SetActiveEvent(status.eventId, ProgressOf(status), CountdownsOf(status), status.canRefill);
    }
  };
  F::updateActiveEvent = [](const net::SpecialEventStatus& status) {
    // An empty handle leaves the stored one alone, so a later status without a handle does not
    // wipe the one an earlier push brought.
    if (!status.dHandle.empty()) VipTournamentHandler::dHandle = status.dHandle;
    if (SpecialEventsManager* events = Events()) {
      // No id is passed, unlike in setActiveEvent: the new progress and countdowns go to whichever
      // event the manager already holds.
      events->UpdateActiveEvent(ProgressOf(status), CountdownsOf(status), status.canRefill);
    }
  };
  F::unsetActiveEvent = [] {
    if (SpecialEventsManager* events = Events()) events->UnsetActiveEvent();
  };
  F::setNextEvent = [](const net::SpecialEventStatus& status) {
    if (SpecialEventsManager* events = Events()) events->SetNextEvent(status.eventId, CountdownsOf(status));
  };
  F::unsetNextEvent = [] {
    if (SpecialEventsManager* events = Events()) events->UnsetNextEvent();
  };
  F::setVisibleEvent = [](int32_t id, float secs) {
    // The cast cuts off the fraction, so 599.9 seconds become 599.
    if (SpecialEventsManager* events = Events()) events->SetVisibleEvent(id, static_cast<int64_t>(secs));
  };
  F::unsetVisibleEvent = [] {
    if (SpecialEventsManager* events = Events()) events->UnsetVisibleEvent();
  };
  // The active event's stage prizes are read ahead, so its pages find them at once.
  F::cacheActiveEventLoopPrizes = [] {
    ConfigurationManager* config = ConfigurationManager::Instance();
    const std::shared_ptr<ActiveEventState> active = Active();
    // There is nothing to read ahead without a configuration, a visible active event and its
    // description, so the hook quietly does nothing.
    if (config == nullptr || active == nullptr || active->thisEvent == nullptr) return;
    for (const auto& [key, stage] : active->thisEvent->stages) {
      // Stages without a reward id are passed over, as the id is the key for the lookup. The call
      // is made for what the configuration then has at hand; any result is ignored here.
      if (!stage->rewardId.empty()) config->GetAllPossibleSpecialEventLoopPrizes(stage->rewardId);
    }
  };
}

void BindMatchesAndRewards() {
  // Gives the stage's position within the cup, which is found from the current stage id through
  // the event's description. Other kinds of event, and a cup without progress, give no value.
  F::knockoutCupStagePosition = []() -> std::optional<uint32_t> {
    SpecialEventsManager* events = Events();
    if (events == nullptr || !events->ActiveEventIsKnockoutCup()) return std::nullopt;
    const std::shared_ptr<ActiveEventState> active = Active();
    if (active == nullptr || !active->currentProgress) return std::nullopt;
    const auto stage = active->thisEvent->GetStageById(active->currentProgress->currentStageId);
    // A negative position has to be turned away before the cast: -1 would become 4294967295 as a
    // uint32_t.
    if (stage == nullptr || stage->stagePosition < 0) return std::nullopt;
    return static_cast<uint32_t>(stage->stagePosition);
  };
  // Hands out a pointer instead of a copy, so a change made through it changes the list it points
  // to. It is null without a manager.
  F::knockoutCupMatches = []() -> std::vector<protocol::cup_event_knockout_metadata>* {
    SpecialEventsManager* events = Events();
    return events != nullptr ? events->GetMatchesMetadata() : nullptr;
  };
  // The flag is only raised here, never lowered, so it stays up until other code clears it.
  F::setReceivedSpecialEventReward = [] { GameManager::receivedSpecialEventReward = true; };
  F::cupReward = [](const std::vector<BagsProduct>& cup) {
    if (SpecialEventsManager* events = Events()) events->SetCupReward(cup);
  };
  F::vipReward = [](const net::ProductUpdates& vip) {
    if (SpecialEventsManager* events = Events()) events->SetVipReward(vip);
  };
  // Gives the stage id, not the position that knockoutCupStagePosition gives. A value comes back
  // only when the game is in event mode, the event is being played and it has progress; an active
  // event alone is not enough.
  net::ServerConnectionServices::specialEventStage = []() -> std::optional<int32_t> {
    if (!GameManager::isInSpecialEventMode) return std::nullopt;
    const std::shared_ptr<ActiveEventState> active = Active();
    if (active == nullptr || !active->IsPlaying() || !active->currentProgress) return std::nullopt;
    return active->currentProgress->currentStageId;
  };
}

// Searches anew on every call, so no stale page is held; the result is null when no main page is
// found.
UIMainPage* MainPage() { return engine::FindObjectOfType<UIMainPage>(); }

// Does nothing when the Journey object or its log component is absent, so steps can be recorded
// without checking first. Tests match these texts by prefix, so a changed wording can break them.
void Journey(const std::string& step) {
  if (engine::GameObject* go = engine::GameObject::Find("Journey")) {
    if (auto* journey = go->GetComponent<JourneyLog>()) journey->Record(step);
  }
}

// An entry asked for the progress page: the server's update has come.
void BindProgressPage() {
  F::showEventProgressPageIfAsked = [] {
    // The request counts once. It is cleared before the checks below, so if no page can be opened
    // the next update does not try again on its own.
    if (!UISpecialEventEnterPopup::ShouldShowProgressPage) return;
    // The event update that brings this call has ended the entry's wait already.
    UISpecialEventEnterPopup::ShouldShowProgressPage = false;
    // The crowd greets the player into the event, whichever page then shows it.
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("menu_career_crowd", false);
    const std::shared_ptr<ActiveEventState> active = Active();
    if (active == nullptr || active->thisEvent == nullptr) return;
    const std::string page = CustomViewManager::GetSpecialEventProgressPageName(active->thisEvent->customEventTag.value_or(""));
    UIManager* pages = UIManager::Instance();
    // The page is looked up before going there: when the name is empty or the page is not found,
    // the player stays where they are, although the sound has been started and the request is used
    // up.
    if (page.empty() || pages == nullptr || pages->GetPage(page) == nullptr) return;
    UIManager::GoToPage(page);
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(page, false);
    Journey("special event " + std::to_string(active->thisEventId) + " progress page");
  };
}

// The running event's art, once a view brought it into memory.
std::shared_ptr<SpecialEventDataSO> ActiveEventArt() {
  // Works from the active event only, so an event that is merely visible gives no art. The
  // returned shared pointer keeps the art alive for as long as the caller holds it.
  SpecialEventsManager* events = Events();
  const std::shared_ptr<ActiveEventState> active = Active();
  if (events == nullptr || active == nullptr) return nullptr;
  const auto art = events->GetEventRamData(active->thisEventId, nullptr);
  // An entry can exist before its data can be used, so its mere presence is not enough; callers
  // get null until the state is InRam.
  if (!art || art->dataState != SpecialEventsManager::RamDataState::InRam) return nullptr;
  return art->data;
}

// The match-making card and the reward page's logo of the running event.
void BindMatchMakingCard() {
  UIMatchMakingPage::hooks().eventCard = []() -> std::optional<UIMatchMakingPage::EventCard> {
    const std::shared_ptr<SpecialEventDataSO> art = ActiveEventArt();
    // No value tells the page that there is no event card to show, either because no event is
    // active or because its art is not in memory yet.
    if (art == nullptr) return std::nullopt;
    return UIMatchMakingPage::EventCard{art->Logo, art->LogoBgColor, art->eventUIEffect};
  };
  UIRewardPage::hooks().eventArt = []() -> std::optional<UIRewardPage::EventArt> {
    const std::shared_ptr<SpecialEventDataSO> art = ActiveEventArt();
    if (art == nullptr) return std::nullopt;
    const std::shared_ptr<ActiveEventState> active = Active();
    // ActiveEventArt gives art only when there is an active event, so active is not null at this
    // point. Its description can still be missing, and then the tag stays empty.
    const std::string tag = active->thisEvent != nullptr ? active->thisEvent->customEventTag.value_or("") : "";
    return UIRewardPage::EventArt{art->Logo, art->LogoBgColor, art->eventUIEffect, tag};
  };
  UIRewardPage::hooks().eventMatchWon = [] {
    if (SpecialEventsManager* events = Events()) events->SetLastGameAsWon();
  };
}

void BindBadge() {
  // Both badge hooks act on the main page found at that moment; when there is none, the call is
  // dropped and not repeated later.
  F::configureMainPageEventBadge = [] {
    if (UIMainPage* page = MainPage()) page->ConfigureSpecialEventBadge(true);
  };
  UISpecialEventBadgeBase::hooks().setBadgeReady = [] {
    if (UIMainPage* page = MainPage()) page->SetSpecialEventBadgeReady();
  };
}

// The art of cups won in earlier events stays reachable for the profile and the cups shelf.
// Holds a season badge for one prize popup and tells the popup when its art arrives.
class PrizePopupBadgeHolder : public BadgesManager::IBadgeBundleListener {
 public:
  explicit PrizePopupBadgeHolder(UIGenericPrizePopup& popup) : popup(&popup) {}
  void OnBadgeLoaded(std::shared_ptr<BadgeBundleData> data) override {
    // The popup may be gone by the time its art arrives, so the reference is read and tested here,
    // not when the load was requested. A load that brings no data is dropped as well.
    if (UIGenericPrizePopup* shown = popup.get(); shown != nullptr && data) shown->OnBadgeLoaded(data->Id, data->sprite);
  }
  engine::Ref<UIGenericPrizePopup> popup;
};

// The holders sit behind unique pointers because the badges manager is given their raw addresses.
// Growing or shrinking the vector moves the pointers but leaves the holders themselves in place.
std::vector<std::unique_ptr<PrizePopupBadgeHolder>>& PrizePopupBadgeHolders() {
  static std::vector<std::unique_ptr<PrizePopupBadgeHolder>> holders;
  return holders;
}

// A popup is recognised by its address and has at most one holder, so asking again gives the same
// listener. With create false the search adds nothing, which lets the freeing hook tell that a
// popup holds no badge.
PrizePopupBadgeHolder* PrizePopupBadgeHolderOf(UIGenericPrizePopup& popup, bool create) {
  auto& holders = PrizePopupBadgeHolders();
  for (const auto& holder : holders)
    if (holder->popup.get() == &popup) return holder.get();
  if (!create) return nullptr;
  holders.push_back(std::make_unique<PrizePopupBadgeHolder>(popup));
  return holders.back().get();
}

void BindPrizePopupBadges() {
  UIGenericPrizePopup::hooks().holdBadgeSprite = [](UIGenericPrizePopup& popup,
                                                    int32_t badgeId) -> std::shared_ptr<engine::Sprite> {
    BadgesManager* badges = BadgesManager::Get();
    if (badges == nullptr) return nullptr;
    // When the data are there already, the sprite is returned straight away. Otherwise the popup
    // gets null now and the sprite later through OnBadgeLoaded, so it has to cope with both.
    const std::shared_ptr<BadgeBundleData> data =
        badges->GetBadgeBundleData(badgeId, PrizePopupBadgeHolderOf(popup, true), false);
    return data ? data->sprite : nullptr;
  };
  UIGenericPrizePopup::hooks().freeBadgeSprite = [](UIGenericPrizePopup& popup, int32_t badgeId) {
    PrizePopupBadgeHolder* holder = PrizePopupBadgeHolderOf(popup, false);
    if (holder == nullptr) return;
    // The manager has to let go of the holder before the erase below destroys it; in the opposite
    // order this call would be given a dangling pointer.
    if (BadgesManager* badges = BadgesManager::Get()) badges->FreeBadgeSprite(badgeId, holder);
    // Freed, the manager no longer knows the holder.
    auto& holders = PrizePopupBadgeHolders();
    holders.erase(std::remove_if(holders.begin(), holders.end(), [holder](const auto& h) { return h.get() == holder; }),
                  holders.end());
  };
}

void BindOwnedCups() {
  // A cup product in a profile names the event that awards it.
  UIUserDataHeader::hooks().eventOfCup = [](int32_t productId) -> std::optional<UIUserDataHeader::Known> {
    SpecialEventsManager* events = Events();
    const auto event = events != nullptr ? events->GetEventFromCupItemId(productId) : nullptr;
    // A product that no event awards gives no value, which is also the answer when there is no
    // manager.
    if (event == nullptr) return std::nullopt;
    // The date is passed as whole seconds since the Unix epoch, and the last value is true only
    // for an event tagged knockout_cup.
    return UIUserDataHeader::Known{event->id, event->referenceDate.ToUnixTimeSeconds(),
                                   event->customEventTag.value_or("") == "knockout_cup"};
  };
  // A season badge product in a profile, dated by its description.
  UIUserDataHeader::hooks().seasonBadge = [](int32_t productId) -> std::optional<UIUserDataHeader::Known> {
    const BadgesManager* badges = BadgesManager::Get();
    // The product is tested first, so a description is looked up only for season pass badges and
    // other products end with no value.
    const auto* badge = badges != nullptr && PlayerData::ProductIsSeasonPassBadge(productId)
                            ? badges->GetBadgeDescription(productId)
                            : nullptr;
    if (badge == nullptr) return std::nullopt;
    // The last value marks knockout cups, so for a badge it is false.
    return UIUserDataHeader::Known{badge->id, badge->referenceDate.ToUnixTimeSeconds(), false};
  };
  PlayerData::hooks().ownedCupsDownloadable = [] {
    if (SpecialEventsManager* events = Events()) events->SetOwnedCupsAsDownlodable();
  };
}


// Back from a bag the event's progress page opened: to the event's progress
// while it is played, else to its entry while it can still be entered.
// False when no such view opens.
bool BackToCupEvent() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<ActiveEventState> e = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  // An event that is over or has not begun has no view to return to, and the caller then picks
  // another page.
  if (e == nullptr || e->thisEvent == nullptr || !e->IsInOngoingState(false)) return false;
  const std::string tag = e->thisEvent->customEventTag.value_or("");
  GameManager* controller = GameManager::Instance();
  UIManager* pages = UIManager::Instance();
  // A played event goes straight to its progress page; the entry views further down are for a
  // player who is not in the event at the moment.
  if (e->isPlaying) {
    const std::string progress = CustomViewManager::GetSpecialEventProgressPageName(tag);
    if (progress.empty()) return false;
    if (controller != nullptr) controller->OnChangingToPage(progress, false);
    UIManager::GoToPage(progress);
    return true;
  }
  // A finished event cannot be entered a second time unless it is endless.
  if (e->IsCompleted() && !e->IsEndless()) return false;
  // Inputs go off only once a view is there to turn them on again.
  const std::string popup = CustomViewManager::GetSpecialEventEnterPopupName(tag);
  // An entry popup takes precedence over an entry page. If the tag names a popup that cannot be
  // found, the answer is false and the page is not tried instead.
  if (!popup.empty()) {
    if (pages == nullptr || pages->GetPopup(popup) == nullptr) return false;
    WaitHandover::Start(UISpecialEventEnterPopup::kOpeningWait, WaitHandover::kOpeningDeadline);
    pages->PushPopup(popup);
    return true;
  }
  const std::string enter = CustomViewManager::GetSpecialEventEnterPageName(tag);
  if (enter.empty()) return false;
  // The same name is first tried as a dynamic element and only then as an ordinary page, so an
  // element wins when both exist.
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic != nullptr && dynamic->ElementExists(enter)) {
    WaitHandover::Start(UISpecialEventEnterPopup::kOpeningWait, WaitHandover::kOpeningDeadline);
    dynamic->ShowElement(enter);
    return true;
  }
  if (pages == nullptr || pages->GetPage(enter) == nullptr) return false;
  WaitHandover::Start(UISpecialEventEnterPopup::kOpeningWait, WaitHandover::kOpeningDeadline);
  UIManager::GoToPage(enter);
  return true;
}

// Reaches the page through the UI root instead of by page name; null when the root, its object or
// the component is missing.
UISpecialEventCupRewardPage* CupRewardPage() {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* go = root != nullptr ? root->SpecialEventCupReward.get() : nullptr;
  return go != nullptr ? go->GetComponent<UISpecialEventCupRewardPage>() : nullptr;
}

// A stage won on the progress bar: the cup reward page takes its prizes, through
// the stage's collect popup where the event's art asks for one. True when the
// popup opened and so answers for the event's playing state.
bool HandOverStagePrize(int32_t position, const std::optional<std::vector<SpecialEventReward>>& rewards,
                        bool shouldReceiveCup, bool /*usePrev*/) {
  SpecialEventsManager* events = Events();
  const std::shared_ptr<ActiveEventState> active = Active();
  if (events == nullptr || active == nullptr || active->thisEvent == nullptr) return false;
  std::shared_ptr<SpecialEventStageDescription> stage;
  // The map's key is not the position, so each stage is compared by its own stagePosition. The
  // loop runs to the end, so if two stages shared a position the last one would be taken.
  for (const auto& [key, s] : active->thisEvent->stages) {
    if (s != nullptr && s->stagePosition == position) stage = s;
  }
  if (stage == nullptr) return false;
  const auto art = events->GetEventRamData(active->thisEventId, nullptr);
  // Without art the answer is no, and the prizes take the direct way to the reward page.
  const bool collectPopup = art && art->data != nullptr && art->data->showCollectPopup;
  UISpecialEventCupRewardPage* page = CupRewardPage();
  // Captures by reference, which holds because it is called only inside this function, once on
  // either path. Without a reward page it does nothing.
  const auto handOver = [&] {
    if (page != nullptr) {
      page->SetData(active->GetLastCupReward(), stage->cup, shouldReceiveCup, rewards,
                    active->GetLastVipReward());
    }
  };
  if (collectPopup) {
    // Set before the popup is pushed, so the stage is already there when the popup opens.
    UISpecialEventCupCollectPopup::stageDescription = stage;
    UIRewardPage::CanUnloadBundles = false;
    const std::string name = CustomViewManager::GetSpecialEventCollectPopupName(active->thisEvent->customEventTag.value_or(""));
    UIManager* pages = UIManager::Instance();
    // Only a popup that opened answers for the playing state; a cup without
    // one (the knockout's) leaves it to the bar.
    const bool pushed = !name.empty() && pages != nullptr && pages->GetPopup(name) != nullptr;
    if (pushed) pages->PushPopup(name);
    // Runs whether or not the popup opened, so the reward page has its prizes in both cases.
    handOver();
    Journey("special event " + std::to_string(active->thisEventId) + " stage " + std::to_string(position) + " won");
    // When art asks for a popup but the tag names none, this is false: the reward page has been
    // filled, yet the progress bar still settles the playing state.
    return pushed;
  }
  handOver();
  // Passing false lifts the pause on the bundle managers before the reward page is opened.
  Quillon::RYAssetBundles::RYAssetBundlesControl::PauseAllAssetBundleManagers(false);
  UIManager::GoToPage(UISpecialEventCupRewardPage::kPageName);
  UIShopPopup::SelectedBagCategory = 1;
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("OpenBagPage", false);
  // No popup was opened on this path, so the playing state is left to the progress bar.
  return false;
}

void BindBagReturn() {
  UIOpenBagPage::hooks().backToCupEvent = [] {
    // Nothing of the event opens: the main page rather than a bag page with no way out.
    if (!BackToCupEvent()) UIManager::GoToPage("MainPage");
  };
}
}  // namespace

// Icons of the event's own art: the running event's extra data, else the
// visible event's; a running event without extra data does not fall back.
static void BindEventArt() {
  UIData::hooks().eventArt = []() -> std::optional<UIData::EventArt> {
    SpecialEventsManager* events = SpecialEventsManager::Instance();
    if (events == nullptr) return std::nullopt;
    std::shared_ptr<SpecialEventDescription> description;
    bool running = false;
    // The visible event is considered only when no active event with a description exists.
    if (const auto active = events->GetActiveEvent(false); active != nullptr && active->thisEvent != nullptr) {
      description = active->thisEvent;
      running = true;
    } else if (const auto visible = events->GetVisibleEvent(); visible != nullptr && visible->thisEvent != nullptr) {
      description = visible->thisEvent;
    }
    if (description == nullptr) return std::nullopt;
    std::shared_ptr<SpecialEventExtraDataSO> extra;
    // Both tests matter: the lookup has to succeed and also has to deliver an object, since its
    // sprites are read right after.
    if (!events->GetExtraDataIfPresent(description->extraDataPackageName.value_or(""), extra) || extra == nullptr) {
      return std::nullopt;
    }
    // The running flag tells the caller whether the icons belong to the active event or to one
    // that is only visible.
    return UIData::EventArt{extra->ticket, extra->cupSprite, extra->GetSpriteById("FK_MultipleTicket_icon"), running};
  };
}

// Each hook slot is filled by just one of these calls and binding reads no event state, so their
// order does not matter.
void BindSpecialEvents(UnwiredList& /*waiting*/) {
  BindEventArt();
  BindStatus();
  BindMatchesAndRewards();
  BindBadge();
  BindProgressPage();
  BindMatchMakingCard();
  BindOwnedCups();
  BindPrizePopupBadges();
  BindBagReturn();
  UISpecialEventProgressPanel::hooks().handOverStagePrize = HandOverStagePrize;
  // Event badges wait while last week's awards and leagues are shown.
  UISpecialEventBadgeBase::hooks().leaderboardFlowExecuting = [] {
    const UIMainPage* page = engine::FindObjectOfType<UIMainPage>();
    // Without a main page the flow counts as not running, so badges are not held back.
    return page != nullptr && page->LeaderboardFlowRunning();
  };
}

}  // namespace freekick::app

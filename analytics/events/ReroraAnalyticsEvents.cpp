/*
 * Turns page changes, visits, app pauses and session arrivals into analytics events. Page handlers
 * move one shared last page and drive visit records through start, pause, resume and end; the end
 * handler fills in where the player went and sends the record. A new session state sends what was
 * booked for it, then the reminders, then closes open visits through those same end handlers.
 * Start must run before saved visits can be reported, and OnDestroy undoes its subscriptions. Page
 * names come from hooks, so a handler's result depends on what the hook answers at that moment.
 */
#include "analytics/events/ReroraAnalyticsEvents.h"

#include "analytics/builders/MatchEvents.h"
#include "analytics/builders/ProgressionEvents.h"
#include "analytics/builders/PromoSystemEvents.h"
#include "engine/Debug.h"
#include "analytics/builders/SessionEvents.h"
#include "analytics/builders/SocialEvents.h"
#include "analytics/builders/VisitEvents.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "services/PluginsUtils.h"
#include "services/notifications/LocalNotifications.h"

namespace {

namespace Events = Services::Analytics::Events;
using Prefs = RYPlayerPref::PlayerPrefWrapper;


// With no PlayerData instance the id is empty, which IsUserChanged reads as unknown.
std::string SignedInUserId() {
  PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.id : std::string();
}

// The reminder list belongs to another player, or either id is unknown yet.
bool IsUserChanged() {
  const std::string userId = SignedInUserId();
  const std::string& listUser = LocalNotificationsPersistence::UserId();
  // Two empty ids compare equal, so emptiness is tested first: "" against "" counts as changed,
  // while "7" against "7" does not.
  return userId.empty() || listUser.empty() || userId != listUser;
}

}  // namespace

// The function-local static is built on the first call, so hooks can be installed before an
// instance of this class exists.
ReroraAnalyticsEvents::Hooks& ReroraAnalyticsEvents::hooks() {
  static Hooks h;
  return h;
}

// An unset hook gives an empty string; calling an empty std::function would throw
// std::bad_function_call.
std::string ReroraAnalyticsEvents::Ask(const std::function<std::string()>& hook) {
  return hook ? hook() : std::string();
}

void ReroraAnalyticsEvents::Awake() {
  Manager<ReroraAnalyticsEvents>::Awake();
  // Visits and the last page live in this object, so it has to outlast the scene it was created
  // in.
  engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void ReroraAnalyticsEvents::Start() {
  // Visits saved by a pause that never came back are reported once the
  // user's preferences are in, in this order.
  userLoadedToken_ = Prefs::OnUserDataLoaded().Subscribe([this] {
    careerData.OnUserDataLoaded();
    luckyShotSessionData.OnUserDataLoaded();
    leaderboardData.OnUserDataLoaded();
    clubData.OnUserDataLoaded();
    trickshotPageSessionData.OnUserDataLoaded();
  });
  // Each hook returns the function that undoes its subscription, kept for OnDestroy. The hooks are
  // looked at only here, so one installed after Start does not subscribe this instance.
  if (hooks().subscribeAchievements) unsubscribeAchievements_ = hooks().subscribeAchievements(*this);
  if (hooks().subscribeDeals) unsubscribeDeals_ = hooks().subscribeDeals(*this);
  // shopVisit receives the address of a sibling member, so both must stay in the same living
  // object.
  shopVisit.SetDealsRandomItemsReplacementHelper(&dealsRandomItemReplacements);
}

void ReroraAnalyticsEvents::OnDestroy() {
  // The callback captures this, so it must be removed before the object goes. A token of 0 means
  // there is no subscription.
  if (userLoadedToken_ != 0) Prefs::OnUserDataLoaded().Unsubscribe(userLoadedToken_);
  userLoadedToken_ = 0;
  // Empty when the matching hook was not set in Start. Clearing it after the call keeps a second
  // OnDestroy from unsubscribing twice.
  if (unsubscribeAchievements_) unsubscribeAchievements_();
  unsubscribeAchievements_ = nullptr;
  if (unsubscribeDeals_) unsubscribeDeals_();
  unsubscribeDeals_ = nullptr;
  Manager<ReroraAnalyticsEvents>::OnDestroy();
}

void ReroraAnalyticsEvents::UpdateLastPage(const std::string& newLastPage) {
  // The flag is used up by the next call, whatever page it names: after IgnoreNextUpdateLastPage,
  // a call with "MainPage" changes nothing and the one after it applies again.
  if (ignoreNextUpdateLastPage_) {
    ignoreNextUpdateLastPage_ = false;
    return;
  }
  if (lastPage_ != newLastPage) lastPage_ = newLastPage;
}

void ReroraAnalyticsEvents::OnSessionStateReceived() {
  // Stays true from the first session state on, so attribution that arrives later is sent at once
  // instead of being booked.
  sessionStateSeen_ = true;
  sessionEvents_.clear();
  // Runs before the first Send so that this session's events follow the stamping.
  if (hooks().stampIds) hooks().stampIds();
  Events::ClientInitEvent::Send();
  sessionEvents_.push_back("client_init");
  // "client_init" has just carried it.
  PluginsUtils::SetStartedFromNotification(std::nullopt, std::nullopt);
  // The two booked events go out once each: the flag is dropped after sending, so the next session
  // state does not repeat them.
  if (bookAdjustAttributionEventAtNextSessionState) {
    Events::UaTrackerEvent::Send();
    sessionEvents_.push_back("ua_tracker");
    bookAdjustAttributionEventAtNextSessionState = false;
  }
  if (bookFacebookLoginEventAtNextSessionState) {
    Events::FacebookLoginEvent::Send(fbLoginPlacement);
    sessionEvents_.push_back("facebook_login");
    fbLoginPlacement.clear();
    bookFacebookLoginEventAtNextSessionState = false;
  }
  PostLocalNotificationScheduleEvents();
  EndRunningVisits();
}

void ReroraAnalyticsEvents::OnAdjustAttributionReceived() {
  // Before the first session state the event is only booked, and OnSessionStateReceived sends it.
  // One sent directly here is not added to LastSessionEvents.
  if (sessionStateSeen_) {
    Events::UaTrackerEvent::Send();
  } else {
    bookAdjustAttributionEventAtNextSessionState = true;
  }
}

void ReroraAnalyticsEvents::PostLocalNotificationScheduleEvents() {
  // Returning before the clear keeps the list for a later session when its data is not loaded yet.
  if (!LocalNotificationsPersistence::IsDataReady()) return;
  // Local wall-clock seconds, as the reminders were stored.
  const int64_t now =
      LocalNotificationsPersistence::Seconds(Vel_LocalNotifications::LocalNotificationsManager::LocalNow());
  if (LocalNotificationsPersistence::Notifications().empty()) return;
  if (!IsUserChanged()) {
    for (const auto& notification : LocalNotificationsPersistence::Notifications()) {
      // Only reminders whose time has passed count, and the event carries the delay in seconds:
      // scheduled at 1000 with now at 1060 sends 60. One due exactly now is not reported.
      if (notification.ScheduleTimestamp < now) {
        Events::ReceivedLocalNotificationEvent::Send(notification.MessageId, now - notification.ScheduleTimestamp);
        sessionEvents_.push_back("received_local_notification");
      }
    }
  }
  // The whole list goes, including reminders not yet due and those of a changed user, which were
  // skipped above without an event. Saving afterwards keeps the stored list in step.
  LocalNotificationsPersistence::ClearNotifications();
  LocalNotificationsPersistence::SaveIfDataReady();
}

void ReroraAnalyticsEvents::EndRunningVisits() {
  // The two arrays and the loop bound of 5 go together by index, so a new visit type must be added
  // to each. The states are read before any visit is ended below; with just a club visit open,
  // only "clubs_visit" is listed.
  const char* names[] = {"career_visit", "lucky_shot_session", "leaderboard_visit", "clubs_visit",
                         "street_tricks_page_visit"};
  const bool running[] = {careerData.IsVisitStarted(),
                          luckyShotSessionData.IsVisitStarted() || luckyShotSessionData.IsVisitPreStarted(),
                          leaderboardData.IsVisitStarted(), clubData.IsVisitStarted(),
                          trickshotPageSessionData.IsVisitStarted()};
  for (size_t i = 0; i < 5; ++i) {
    if (running[i]) sessionEvents_.push_back(names[i]);
  }
  if (careerData.IsVisitStarted()) OnUICareerPageExit();
  if (luckyShotSessionData.IsVisitStarted() || luckyShotSessionData.IsVisitPreStarted()) {
    // A session that is only pre-started passes true, so it is begun first and has a visit to end.
    // A started one passes false and is not begun again.
    OnLuckyShotSessionEnd(!luckyShotSessionData.IsVisitStarted());
  }
  // Forced because the visit may be paused, and an ordinary exit leaves a paused visit open.
  if (leaderboardData.IsVisitStarted()) OnLeaderboardExit(true);
  if (clubData.IsVisitStarted()) OnClubPageExit(Ask(hooks().activePageName));
  if (trickshotPageSessionData.IsVisitStarted()) OnTrickshotsPageExit(true, false);
}

void ReroraAnalyticsEvents::OnApplicationPause(bool paused) {
  HandlePauseVisitEvent(careerData, paused);
  HandlePauseVisitEvent(leaderboardData, paused);
  HandlePauseVisitEvent(luckyShotSessionData, paused);
  HandlePauseVisitEvent(clubData, paused);
  HandlePauseVisitEvent(trickshotPageSessionData, paused);
  // HandlePauseVisitEvent skips visits that have not started, so a lucky shot that is only
  // pre-started is saved and cleared here.
  if (luckyShotSessionData.IsVisitPreStarted() && !luckyShotSessionData.IsVisitStarted()) {
    if (paused) {
      luckyShotSessionData.SaveState();
    } else {
      luckyShotSessionData.ResetSavedState();
    }
  }
}

// Keeps two reasons for a pause apart: the player left the page, or the app went to the
// background. If the page had already paused the visit, KeepVisitPaused is set, and returning to
// the app clears that mark but leaves the visit paused until the page resumes it. Otherwise the
// app's own pause is undone on return.
void ReroraAnalyticsEvents::HandlePauseVisitEvent(ReroraAnalytics::EventsData::VisitData& visit, bool paused) {
  if (paused) {
    if (!visit.IsVisitStarted()) return;
    if (visit.IsVisitPaused()) {
      visit.KeepVisitPaused = true;
    } else {
      visit.PauseVisit();
    }
    // Saved after the pause, so the stored copy holds the paused state.
    visit.SaveState();
    return;
  }
  if (!visit.IsVisitStarted()) return;
  if (visit.IsVisitPaused()) {
    if (visit.KeepVisitPaused) {
      visit.KeepVisitPaused = false;
    } else {
      visit.ResumeVisit();
    }
  }
  // The visit lives on in memory and will be reported from there, so the saved copy is dropped;
  // left in place, it could be reported again at the next start.
  visit.ResetSavedState();
}

// ---- promotions ----

void ReroraAnalyticsEvents::OnPromotionEvent(const std::string& eventName,
                                             const std::vector<std::pair<std::string, std::string>>& parameters) {
  if (eventName.empty()) return;
  // SendByName returns false for a name it has no event for; that is logged, while an empty name
  // is ignored silently.
  if (!Events::PromoSystemEvents::SendByName(eventName, parameters)) {
    engine::Debug::LogError("!!!Missing event for " + eventName + "!!!");
  }
}

// ---- customisation ----

void ReroraAnalyticsEvents::OnUICustomizationEnter(const std::string& category) {
  // Moving between categories closes the previous one first, so each gets its own event. Going
  // from "MainPage" to "HubPage" and on to "BallsPage" sends the hub record at the second step,
  // and the balls record is entered from "HubPage". OnEnter therefore has to read lastPage_ before
  // UpdateLastPage replaces it.
  OnLeavingCustomization();
  customization.OnEnter(lastPage_, category);
  UpdateLastPage(category);
  if (category == "EmotesPage") OnEmotesPreviewEnter("EmotesPage");
}

void ReroraAnalyticsEvents::OnUICustomizationExit() { OnLeavingCustomization(); }

void ReroraAnalyticsEvents::OnLeavingCustomization() {
  // Reached both on entering another category and on exit, so it does nothing when no category is
  // open. Clear comes last because Send reads the record.
  if (!customization.isInCustomization) return;
  customization.OnExit();
  Events::CharacterCustomisationEvent::Send(customization);
  customization.Clear();
}

// ---- career ----

void ReroraAnalyticsEvents::OnUICareerPageEnter() {
  UpdateLastPage("CareerPage");
  // Coming back to a paused visit continues it and keeps its first placement.
  if (careerData.IsVisitPaused()) {
    careerData.ResumeVisit();
    return;
  }
  careerData.Placement = Ask(hooks().previousPageName);
  careerData.StartVisit();
}

void ReroraAnalyticsEvents::OnUICareerPageExit() { OnUICareerPageExit(Ask(hooks().nextPageName)); }

void ReroraAnalyticsEvents::OnUICareerPageExit(const std::string& endPoint) {
  // A paused visit passes this test too, so it is ended and reported without being resumed.
  if (!careerData.IsVisitStarted()) return;
  careerData.EndVisit();
  careerData.Endpoint = endPoint;
  Events::CareerVisitEvent::Send(careerData);
}

// ---- leaderboard ----

void ReroraAnalyticsEvents::OnLeaderboardPreEnter(const std::string& placement) {
  // Must come before OnLeaderboardEnter, which sets no placement itself. An open visit, even a
  // paused one, keeps the placement it began with.
  if (!leaderboardData.IsVisitStarted()) leaderboardData.Placement = placement;
}

void ReroraAnalyticsEvents::OnLeaderboardEnter() {
  UpdateLastPage("LeaderboardPage");
  if (leaderboardData.IsVisitPaused()) {
    OnLeaderboardComeBack();
  } else if (!leaderboardData.IsVisitStarted()) {
    leaderboardData.StartVisit();
  }
}

void ReroraAnalyticsEvents::OnLeaderboardComeBack() {
  if (!leaderboardData.IsVisitPaused()) return;
  leaderboardData.ResumeVisit();
  // The mark is cleared along with the pause, so a later return to the app does not take this
  // visit for one the page had paused.
  leaderboardData.KeepVisitPaused = false;
}

void ReroraAnalyticsEvents::OnLeaderboardLeave() {
  if (leaderboardData.IsVisitStarted()) leaderboardData.PauseVisit();
}

void ReroraAnalyticsEvents::OnLeaderboardExit(bool forceExit) {
  OnLeaderboardExit(Ask(hooks().nextPageName), forceExit);
}

void ReroraAnalyticsEvents::OnLeaderboardExit(const std::string& endPoint, bool forceExit) {
  // An ordinary exit ends only a visit that is running; a paused one stays open for
  // OnLeaderboardComeBack unless forceExit is set.
  const bool running = leaderboardData.IsVisitStarted() && !leaderboardData.IsVisitPaused();
  if (!running && !forceExit) return;
  leaderboardData.EndVisit();
  leaderboardData.Endpoint = endPoint;
  Events::LeaderboardVisitEvent::Send(leaderboardData);
}

// ---- clubs ----

void ReroraAnalyticsEvents::OnClubPageEnter(const std::string& section) {
  if (clubData.IsVisitPaused()) {
    OnClubPageComeBack();
    return;
  }
  if (clubData.IsVisitStarted()) return;
  // Read before UpdateLastPage, otherwise the club page would be recorded as its own placement. A
  // resumed visit returns earlier and changes neither the last page nor the section.
  clubData.Placement = lastPage_;
  UpdateLastPage(Ask(hooks().activePageName));
  clubData.Section = section;
  clubData.StartVisit();
}

void ReroraAnalyticsEvents::OnClubPageLeave() {
  if (clubData.IsVisitStarted()) clubData.PauseVisit();
}

// Uses the page active now as the end point, where the career and leaderboard exits ask for the
// next page.
void ReroraAnalyticsEvents::OnClubPageExit() { OnClubPageExit(Ask(hooks().activePageName)); }

void ReroraAnalyticsEvents::OnClubPageExit(const std::string& endPoint) {
  if (!clubData.IsVisitStarted()) return;
  clubData.EndVisit();
  clubData.EndPoint = endPoint;
  Events::ClubVisitEvent::Send(clubData);
}

// ---- lucky shot ----

void ReroraAnalyticsEvents::OnLuckyShotSessionBegin() {
  if (luckyShotSessionData.IsVisitPaused()) {
    luckyShotSessionData.ResumeVisit();
  } else {
    luckyShotSessionData.StartVisit();
  }
}

void ReroraAnalyticsEvents::OnLuckyShotSessionPause() {
  if (luckyShotSessionData.IsVisitStarted()) luckyShotSessionData.PauseVisit();
}

void ReroraAnalyticsEvents::OnLuckyShotSessionEnd(bool forceStart) {
  // Begin starts a visit that was only pre-started and resumes a paused one, so the check below
  // finds something to end.
  if (forceStart) OnLuckyShotSessionBegin();
  if (!luckyShotSessionData.IsVisitStarted()) return;
  luckyShotSessionData.EndVisit();
  Events::LuckyShotSessionEvent::Send(luckyShotSessionData);
  // The visit's length is read after EndVisit, so both events describe the finished session.
  Events::FrameplayEvent::Send(luckyShotSessionData.VisitTimeSeconds(), Events::FrameplayEvent::EventType::LUCKY_SHOT,
                               std::string());
}

// ---- street-tricks page ----

void ReroraAnalyticsEvents::OnTrickshotsPageEnter() {
  UpdateLastPage("TrickshotsPage");
  if (trickshotPageSessionData.IsVisitPaused()) {
    OnTrickshotsPageComeBack();
  } else if (!trickshotPageSessionData.IsVisitStarted()) {
    trickshotPageSessionData.StartVisit();
  }
}

void ReroraAnalyticsEvents::OnTrickshotsPageComeBack() {
  if (!trickshotPageSessionData.IsVisitPaused()) return;
  trickshotPageSessionData.ResumeVisit();
  trickshotPageSessionData.KeepVisitPaused = false;
}

void ReroraAnalyticsEvents::OnTrickshotsPageLeave() {
  if (trickshotPageSessionData.IsVisitStarted()) trickshotPageSessionData.PauseVisit();
}

void ReroraAnalyticsEvents::OnTrickshotsPageExit(bool forceExit, bool goingInBagsPage) {
  // Going to the bags page counts as a break, not an end, and wins over forceExit: the visit is
  // paused and OnTrickshotsPageEnter resumes it.
  if (goingInBagsPage) {
    OnTrickshotsPageLeave();
    return;
  }
  const bool running = trickshotPageSessionData.IsVisitStarted() && !trickshotPageSessionData.IsVisitPaused();
  // forceExit also closes a paused visit, which EndRunningVisits needs at a new session.
  if (!running && !forceExit) return;
  trickshotPageSessionData.EndVisit();
  Events::TrickshotVisitEvent::Send(trickshotPageSessionData);
}

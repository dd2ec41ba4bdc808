/*
 * Connects the game's features to the ReroraAnalyticsEvents hub by filling their hooks with
 * callbacks that look the hub up when they run. BindAnalyticsHub installs these hooks and the
 * session handler, and StartAnalyticsHub creates the hub; a report made while there is no hub is
 * dropped. On a session, HubSteps stores the user and session ids in a shared place before it
 * tells the hub, because the stampIds hook reads them from there. The GameControllerServices
 * methods are a second way in, called directly by the game and forwarding to the same hub.
 */
#include "app/AnalyticsHubBindings.h"

#include <memory>
#include <optional>
#include <string>

#include "analytics/ReroraAdjust.h"
#include "analytics/ReroraFirebase.h"
#include "analytics/ReroraHalvard.h"
#include "analytics/builders/EventsSwitch.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "controller/GameManager.h"
#include "ui/EmotePreviewReports.h"
#include "analytics/records/RecordFacts.h"
#include "app/GameControllerServices.h"
#include "app/JourneyLog.h"
#include "app/Subsystems.h"
#include "analytics/builders/BuilderFacts.h"
#include "career/core/CareerManager.h"
#include "career/core/CareerRanksHandler.h"
#include "clubs/CorvellClubManager.h"
#include "config/records/Achievement.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/emotes/EmoteSystem.h"
#include "missions/AchievementsManager.h"
#include "net/FeatureServices.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraPom.h"
#include "promotions/ReroraPromoEvents.h"
#include "career/tiers/UITiersPage.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "economy/UICurrencyBar.h"
#include "economy/ZeviveDoVari.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "lobby/FooterManager.h"
#include "lobby/UIHubPage.h"
#include "lobby/UIUserPanel.h"
#include "lobby/UIOptionsPopup.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "platform/DesktopMobileAnalyticsSdk.h"
#include "protocol/session_state.pb.h"
#include "ranks/UILeaderboardPage.h"
#include "rewards/bags/UIReceiveCardPage.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace freekick::app {

namespace {

using S = net::ServerConnectionServices;

// Both ids are kept as text, the form SetGlobalParameters is given; the session's number is
// converted when it is stored.
struct SessionIds {
  std::string userId;
  std::string sessionId;
};

SessionIds& sessionIds() {
  static SessionIds ids;
  return ids;
}

// The ids of the profile the last session state carried; empty before the first.
std::string GetSessionId() { return sessionIds().sessionId; }
std::string GetUserId() { return sessionIds().userId; }

// A null page gives an empty name, so callers can pass on whatever the UI manager returns.
std::string PageName(UIPage* page) { return page != nullptr ? page->name() : std::string(); }

// The step is dropped when the scene has no JourneyLog.
void Journey(const std::string& step) {
  if (JourneyLog* journey = engine::FindObjectOfType<JourneyLog>()) journey->Record(step);
}

// Each type gets a leading comma because the result is appended to a text that already ends in
// client_init, which is also why that type is left out. The list client_init, a, b gives ", a, b",
// and client_init alone gives an empty string.
std::string Joined(const std::vector<std::string>& types) {
  std::string out;
  for (const std::string& type : types) {
    if (type == "client_init") continue;
    out += ", " + type;
  }
  return out;
}

// Acts on two steps of a session: 99 passes on the club id and 30 announces the session itself.
// Any other step is ignored.
void HubSteps(const net::SessionStep& s) {
  ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
  if (s.step == 99) {
    if (hub != nullptr) hub->OnClubEnabled(s.data.club_id());
    return;
  }
  if (s.step != 30) return;
  if (hub != nullptr) {
    // This must come before OnSessionStateReceived: stampIds hands out whatever is stored here, so
    // with the order reversed a stamp made during that call would carry the previous session's
    // ids, or empty ones.
    sessionIds() = {s.data.user_id(), std::to_string(s.data.session_id())};
    hub->OnSessionStateReceived();
  }
  // The mobile analytics hears of each session right after the hub.
  if (ReroraFirebase* mobile = ReroraFirebase::Instance()) mobile->OnSessionStateReceived();
  // The check is repeated because the mobile analytics is told even without a hub, while the
  // journey line below needs the hub's list of events.
  if (hub == nullptr) return;
  // Asked after the hub has been told, so the hub sees the session whether or not analytics is on;
  // the answer just picks the journey line.
  if (!Services::Analytics::Events::AnalyticsOn()) {
    Journey("analytics hub: session seen, analytics off");
    return;
  }
  Journey("analytics hub: session stamped, queued client_init" + Joined(hub->LastSessionEvents()));
}

// Wraps a report so that it can be stored in a hook of any signature returning nothing. The hub is
// looked up on each call and not captured, so a hook may be bound before the hub exists and stays
// valid if the hub is replaced. The arguments are passed on as named values, not moved.
template <class F>
auto WithHub(F f) {
  return [f](auto&&... args) {
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) f(*hub, args...);
  };
}

// Emotes, trails, achievements, ranks and promotion prizes reported by their features.
void BindProgressionReports() {
  namespace E = Services::Analytics::Events;
  // Without a career manager the count is 0, not an absent value.
  E::builderFacts().careerStars = [] {
    const CareerManager* career = CareerManager::Instance();
    return career != nullptr ? career->GetPlayerStars() : 0;
  };
  // An unknown emote gives no name at all. For a known one there are two answers: each type other
  // than Victory is reported as "MatchMaking".
  E::builderFacts().emoteTypeName = [](int32_t emoteId) -> std::optional<std::string> {
    const std::optional<EmoteConfigData> emote = EmoteSystem::Instance().GetEmoteConfigData(emoteId);
    if (!emote) return std::nullopt;
    return emote->type == EmoteSystem::EmoteType::Victory ? "Victory" : "MatchMaking";
  };
  // No value means there is no promotion manager to ask, which keeps that case apart from an offer
  // with 0 seconds left.
  E::builderFacts().offerRemainingSeconds = [](const std::string& promoId) -> std::optional<double> {
    const Quillon::PromoSystem::PromoManager* promotions = Quillon::PromoSystem::PromoManager::Instance();
    if (promotions == nullptr) return std::nullopt;
    return promotions->GetActiveOfferRemainingTime(promoId).TotalSeconds();
  };

  // Subscribes the hub to both achievement events and returns the function that undoes it. The
  // handlers hold the hub by reference, so that function has to run before the hub goes away.
  ReroraAnalyticsEvents::hooks().subscribeAchievements = [](ReroraAnalyticsEvents& hub) -> std::function<void()> {
    AchievementsManager& achievements = AchievementsManager::Instance();
    const engine::EventToken levelled = achievements.OnAchievementLeveledUp.Subscribe(
        [&hub](const AchievementEventArgs& args) { hub.OnAchievementCompleted(&args); });
    const engine::EventToken collected = achievements.OnAchievementRewardCollected.Subscribe(
        [&hub](const AchievementEventArgs& args) { hub.OnAchievementCollected(&args); });
    // The tokens are copied into the undo function because they are locals here; the manager is
    // fetched again when it runs.
    return [levelled, collected] {
      AchievementsManager& current = AchievementsManager::Instance();
      current.OnAchievementLeveledUp.Unsubscribe(levelled);
      current.OnAchievementRewardCollected.Unsubscribe(collected);
    };
  };

  EmotePreviewReports::shown =
      WithHub([](ReroraAnalyticsEvents& h, const std::string& placement) { h.OnEmotesPreviewEnter(placement); });
  // The order is swapped on the way: the hook gives the emote id first, while the hub takes the
  // page first.
  net::FeatureServices::emoteCollected = WithHub([](ReroraAnalyticsEvents& h, int32_t emoteId, const std::string& page) {
    h.OnEmoteCollected(page, emoteId);
  });
  CorvellSeasonPassManager::hooks().rankUpReport =
      WithHub([](ReroraAnalyticsEvents& h, const std::string& seasonId, int32_t rank) { h.OnSeasonRankUp(seasonId, rank); });
  CareerRanksHandler::hooks().rankUpReport =
      WithHub([](ReroraAnalyticsEvents& h, int32_t rank, const std::string& prizeKind, int32_t prizeRank) {
        h.OnCareerRankUp(rank, prizeKind, prizeRank);
      });
  ReroraPom::hooks().rewardRedeemed =
      WithHub([](ReroraAnalyticsEvents& h, const std::string& promoId) { h.OnPomRewardRedeemed(promoId); });
  // Only trails are reported; a goal effect or an item the sheet lacks is not.
  PlayerData::onBallCustomizationAcquired = WithHub([](ReroraAnalyticsEvents& h, int32_t itemId) {
    const BallsCustomizationDataManager* items = BallsCustomizationDataManager::Get();
    // The id is checked against the list before the item is fetched, so the lookup below runs just
    // for ids the list has.
    if (items == nullptr || !items->IsIdInItemList(itemId)) return;
    const auto item = items->GetBallCustomizationItemById(itemId);
    h.OnBallCustomizationAcquired(item.id, static_cast<int32_t>(item.type));
  });
}

}  // namespace

void BindAnalyticsHub(UnwiredList& /*waiting*/) {
  // This is an assignment, so binding again replaces the handler and a session is not reported
  // twice.
  S::OnSession(net::SessionArea::Analytics) = HubSteps;
  // Each start of the client gets a fresh SDK, as a new process would.
  platform::MobileAnalyticsSdk::SetCurrent(std::make_shared<platform::DesktopMobileAnalyticsSdk>());
  ZeviveDoVari::hooks().purchaseTracked = [](const std::string& productId, double price, const std::string& currency) {
    if (ReroraFirebase* mobile = ReroraFirebase::Instance()) mobile->TrackPurchase(productId, price, currency);
  };
  // Both conditions are needed. StartAnalytics starts the hub before it configures the adapter and
  // adds its component, so in between the hub exists while analytics still counts as off.
  Services::Analytics::Events::analyticsOn() = [] {
    return ReroraHalvard::IsConfigured() && ReroraHalvard::Instance() != nullptr;
  };

  ReroraAnalyticsEvents::Hooks& hub = ReroraAnalyticsEvents::hooks();
  // The ids are read when the hub asks for a stamp, not when the hook is bound, so each stamp
  // carries the latest stored session.
  hub.stampIds = [] {
    if (ReroraHalvard* analytics = ReroraHalvard::Instance())
      analytics->SetGlobalParameters(GetUserId(), GetSessionId());
  };
  // Without a UI manager this name and the next one are empty, so the hub gets a usable string
  // during start-up as well.
  hub.previousPageName = [] {
    UIManager* pages = UIManager::Instance();
    return pages != nullptr ? pages->PreviousPageName() : std::string();
  };
  hub.nextPageName = [] {
    UIManager* pages = UIManager::Instance();
    return pages != nullptr ? PageName(pages->NextPage()) : std::string();
  };
  hub.activePageName = [] { return UIManager::ActivePageName(); };
  // A missing club manager counts as locked.
  hub.clubFeatureUnlocked = [] {
    const CorvellClubManager* clubs = CorvellClubManager::Get();
    return clubs != nullptr && clubs->ClubFeatureStatus == RYClubs::StatusType::Unlocked;
  };

  // Taken from the player data, not from the session ids used for stamping, so the two sources are
  // filled separately. It is empty while there is no PlayerData.
  ReroraAnalytics::EventsData::facts().userId = [] {
    const PlayerData* player = PlayerData::Instance();
    return player != nullptr ? player->userData.id : std::string();
  };

  ReroraAdjust::Instance().onAttributionReceived = WithHub([](ReroraAnalyticsEvents& h) {
    h.OnAdjustAttributionReceived();
  });

  UILeaderboardPage::Hooks& board = UILeaderboardPage::hooks();
  // The visit is opened before its category is reported, so that the first category falls inside
  // it.
  board.visitShown = WithHub([](ReroraAnalyticsEvents& h, const std::string& category) {
    h.OnLeaderboardEnter();
    h.OnLeaderboardChangeCategory(category);
  });
  board.visitCategory =
      WithHub([](ReroraAnalyticsEvents& h, const std::string& category) { h.OnLeaderboardChangeCategory(category); });
  board.visitHidden = WithHub([](ReroraAnalyticsEvents& h) { h.OnLeaderboardExit(false); });
  // Leaving for a named page uses the overload that takes the destination; a board that is merely
  // hidden has none to give.
  board.visitLeftFor = [](const std::string& page) {
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnLeaderboardExit(page, false);
  };

  // The hub page is where the career, the lucky shot and the street tricks
  // are left to, and the first of the customisation pages.
  UIHubPage::hooks().report = WithHub([](ReroraAnalyticsEvents& h, const std::string& what, const std::string& page) {
    // Entering closes the career, lucky shot and trick visits before it opens the customisation
    // one, so the visits do not overlap. Whatever is not "enter" is taken as an exit.
    if (what == "enter") {
      h.OnUICareerPageExit();
      h.OnLuckyShotSessionEnd(false);
      h.OnTrickshotsPageExit(false, false);
      h.OnUICustomizationEnter(page);
    } else {
      h.OnUICustomizationExit();
    }
  });

  // The footer's and the user panel's buttons.
  FooterManager::hooks().report = WithHub([](ReroraAnalyticsEvents& h, const std::string& what, const std::string& detail) {
    // A name that matches none of the three is ignored. The shop report carries no origin, so
    // detail goes unused there.
    if (what == "leaderboard") h.OnLeaderboardPreEnter(detail);
    if (what == "clubs") h.OnClubPageEnter(detail);
    if (what == "shop") h.OnFooterButtonSendingToShop();
  });
  // The panel sends no detail, so the leaderboard's origin is fixed here as "MainPage".
  UIUserPanel::hooks().report = WithHub([](ReroraAnalyticsEvents& h, const std::string& what) {
    if (what == "leaderboard") h.OnLeaderboardPreEnter("MainPage");
    if (what == "free_coins_popup") h.OnUIFreeCoinsPopupEnter();
    if (what == "free_coins_shop") h.OnFreeCoinsButtonSendingToShop();
  });

  ClubPagesHooks& clubPages = ClubPagesHooks::Get();
  clubPages.visitComeBack = WithHub([](ReroraAnalyticsEvents& h) { h.OnClubPageComeBack(); });
  clubPages.visitEnter = WithHub([](ReroraAnalyticsEvents& h, const std::string& section) { h.OnClubPageEnter(section); });
  clubPages.visitExit = WithHub([](ReroraAnalyticsEvents& h, const std::string& endPoint) { h.OnClubPageExit(endPoint); });

  // A "+" of the currency bar opens the shop over the page: time away from its visit.
  UICurrencyBar::hooks().sendingToShop = WithHub([](ReroraAnalyticsEvents& h) {
    h.OnCurrencyButtonSendingToShop();
    // The career page is told just in career mode, whereas the three other pages are told on each
    // press, whichever of them is open.
    if (GameManager::isInCareerMode) h.OnUICareerPageLeave();
    h.OnLeaderboardLeave();
    h.OnClubPageLeave();
    h.OnTrickshotsPageLeave();
  });

  BindProgressionReports();

  UIReceiveCardPage::hooks().backPressed = WithHub([](ReroraAnalyticsEvents& h) { h.IgnoreNextUpdateLastPage(); });
  // Not wrapped in WithHub, because the promotion event has to go out even when there is no hub.
  UITiersPage::hooks().pageEntered = [](int32_t gameplayType) {
    ReroraPromoEvents::TriggerTierSelectorShownEvent(static_cast<Rerora::GameplayTypes>(gameplayType));
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnUITiersPageEnter();
  };

  // Two visits share this hook: "options" is the popup's, and any other value is reported as
  // entering the main page.
  UIOptionsPopup::hooks().report = WithHub([](ReroraAnalyticsEvents& h, const std::string& visit) {
    if (visit == "options") {
      h.OnUIOptionsPopupEnter();
    } else {
      h.OnUIMainPageEnter();
    }
  });
}

// A match started in career mode or a career prize entry pressed: time away
// from the career page.
void GameControllerServices::AnalyticsOnUICareerPageLeave() {
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnUICareerPageLeave();
}

// Expands to a single if without its semicolon, so each use must stand as its own statement; an
// else written after it would belong to the macro's if. The arguments are evaluated just when
// there is a hub.
#define FREEKICK_HUB_CALL(Call, ...) \
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->Call(__VA_ARGS__)

void GameControllerServices::AnalyticsOnUICareerPageEnter() { FREEKICK_HUB_CALL(OnUICareerPageEnter); }
void GameControllerServices::AnalyticsOnUICareerPageComeBack() { FREEKICK_HUB_CALL(OnUICareerPageComeBack); }
// The shop's way back shows the page it covered again: the map left for
// itself goes on with its visit, which the enter resumes.
void GameControllerServices::AnalyticsOnUICareerPageExit() {
  // Returning early leaves the visit open for the next enter to resume. Without a UI manager the
  // exit is reported as usual.
  if (const UIManager* pages = UIManager::Instance(); pages != nullptr && pages->LeavingForItself()) return;
  FREEKICK_HUB_CALL(OnUICareerPageExit);
}
void GameControllerServices::AnalyticsOnLuckyShotSessionPreBegin() { FREEKICK_HUB_CALL(OnLuckyShotSessionPreBegin); }
void GameControllerServices::AnalyticsOnLuckyShotSessionBegin() { FREEKICK_HUB_CALL(OnLuckyShotSessionBegin); }
void GameControllerServices::AnalyticsOnLuckyShotSessionPause() { FREEKICK_HUB_CALL(OnLuckyShotSessionPause); }
void GameControllerServices::AnalyticsOnLuckyShotSessionResume() { FREEKICK_HUB_CALL(OnLuckyShotSessionResume); }
void GameControllerServices::AnalyticsOnLuckyShotSessionEnd(bool forceStart) {
  FREEKICK_HUB_CALL(OnLuckyShotSessionEnd, forceStart);
}
void GameControllerServices::AnalyticsOnTrickshotsPageEnter() { FREEKICK_HUB_CALL(OnTrickshotsPageEnter); }
void GameControllerServices::AnalyticsOnTrickshotsPageComeBack() { FREEKICK_HUB_CALL(OnTrickshotsPageComeBack); }
void GameControllerServices::AnalyticsOnTrickshotsPageExit(bool goingInBagsPage) {
  // The first flag is fixed to false, as in the hub page's own report of this exit; the caller
  // decides just the second one.
  FREEKICK_HUB_CALL(OnTrickshotsPageExit, false, goingInBagsPage);
}

void GameControllerServices::AnalyticsOnCareerLevelUp(int32_t stageId) { FREEKICK_HUB_CALL(OnCareerLevelUp, stageId); }

void GameControllerServices::AnalyticsOnUICustomizationEnter(const std::string& category) {
  FREEKICK_HUB_CALL(OnUICustomizationEnter, category);
}
void GameControllerServices::AnalyticsOnEmoteSeen(int32_t emoteId) { FREEKICK_HUB_CALL(OnEmoteSeen, emoteId); }
void GameControllerServices::AnalyticsOnEmotesPreviewExit() { FREEKICK_HUB_CALL(OnEmotesPreviewExit); }

#undef FREEKICK_HUB_CALL

void StartAnalyticsHub() {
  // A second call does nothing while a hub exists, so a repeated start does not add another one
  // that would report each event twice.
  if (ReroraAnalyticsEvents::Instance() != nullptr) return;
  engine::GameObject* holder = engine::GameObject::Create("ReroraAnalyticsEvents");
  // The holder outlives scene changes, so the hub and the visits it is following are not lost when
  // a scene is loaded.
  engine::SceneManager::DontDestroyOnLoad(holder);
  holder->AddComponent<ReroraAnalyticsEvents>();
}

}  // namespace freekick::app

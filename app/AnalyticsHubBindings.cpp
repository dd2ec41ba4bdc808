#include "app/AnalyticsHubBindings.h"

#include <memory>
#include <string>

#include "analytics/ReroraAdjust.h"
#include "analytics/ReroraFirebase.h"
#include "analytics/ReroraHalvard.h"
#include "analytics/builders/EventsSwitch.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "analytics/records/RecordFacts.h"
#include "app/GameControllerServices.h"
#include "app/JourneyLog.h"
#include "app/Subsystems.h"
#include "clubs/CorvellClubManager.h"
#include "economy/ZeviveDoVari.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "lobby/UIHubPage.h"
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

struct SessionIds {
  std::string userId;
  std::string sessionId;
};

SessionIds& sessionIds() {
  static SessionIds ids;
  return ids;
}

std::string PageName(UIPage* page) { return page != nullptr ? page->name() : std::string(); }

void Journey(const std::string& step) {
  if (JourneyLog* journey = engine::FindObjectOfType<JourneyLog>()) journey->Record(step);
}

std::string Joined(const std::vector<std::string>& types) {
  std::string out;
  for (const std::string& type : types) {
    if (type == "client_init") continue;
    out += ", " + type;
  }
  return out;
}

void HubSteps(const net::SessionStep& s) {
  ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
  if (s.step == 99) {
    if (hub != nullptr) hub->OnClubEnabled(s.data.club_id());
    return;
  }
  if (s.step != 30) return;
  if (hub != nullptr) {
    sessionIds() = {s.data.user_id(), std::to_string(s.data.session_id())};
    hub->OnSessionStateReceived();
  }
  // The mobile analytics hears of each session right after the hub.
  if (ReroraFirebase* mobile = ReroraFirebase::Instance()) mobile->OnSessionStateReceived();
  if (hub == nullptr) return;
  if (!Services::Analytics::Events::AnalyticsOn()) {
    Journey("analytics hub: session seen, analytics off");
    return;
  }
  Journey("analytics hub: session stamped, queued client_init" + Joined(hub->LastSessionEvents()));
}

template <class F>
auto WithHub(F f) {
  return [f](auto&&... args) {
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) f(*hub, args...);
  };
}

}  // namespace

void BindAnalyticsHub(UnwiredList& /*waiting*/) {
  S::OnSession(net::SessionArea::Analytics) = HubSteps;
  // Each start of the client gets a fresh SDK, as a new process would.
  platform::MobileAnalyticsSdk::SetCurrent(std::make_shared<platform::DesktopMobileAnalyticsSdk>());
  ZeviveDoVari::hooks().purchaseTracked = [](const std::string& productId, double price, const std::string& currency) {
    if (ReroraFirebase* mobile = ReroraFirebase::Instance()) mobile->TrackPurchase(productId, price, currency);
  };
  Services::Analytics::Events::analyticsOn() = [] {
    return ReroraHalvard::IsConfigured() && ReroraHalvard::Instance() != nullptr;
  };

  ReroraAnalyticsEvents::Hooks& hub = ReroraAnalyticsEvents::hooks();
  hub.stampIds = [] {
    if (ReroraHalvard* analytics = ReroraHalvard::Instance())
      analytics->SetGlobalParameters(sessionIds().userId, sessionIds().sessionId);
  };
  hub.previousPageName = [] {
    UIManager* pages = UIManager::Instance();
    return pages != nullptr ? pages->PreviousPageName() : std::string();
  };
  hub.nextPageName = [] {
    UIManager* pages = UIManager::Instance();
    return pages != nullptr ? PageName(pages->NextPage()) : std::string();
  };
  hub.activePageName = [] { return UIManager::ActivePageName(); };
  hub.clubFeatureUnlocked = [] {
    const CorvellClubManager* clubs = CorvellClubManager::Get();
    return clubs != nullptr && clubs->ClubFeatureStatus == RYClubs::StatusType::Unlocked;
  };

  ReroraAnalytics::EventsData::facts().userId = [] {
    const PlayerData* player = PlayerData::Instance();
    return player != nullptr ? player->userData.id : std::string();
  };

  ReroraAdjust::Instance().onAttributionReceived = WithHub([](ReroraAnalyticsEvents& h) {
    h.OnAdjustAttributionReceived();
  });

  UILeaderboardPage::Hooks& board = UILeaderboardPage::hooks();
  board.visitShown = WithHub([](ReroraAnalyticsEvents& h, const std::string& category) {
    h.OnLeaderboardEnter();
    h.OnLeaderboardChangeCategory(category);
  });
  board.visitCategory =
      WithHub([](ReroraAnalyticsEvents& h, const std::string& category) { h.OnLeaderboardChangeCategory(category); });
  board.visitHidden = WithHub([](ReroraAnalyticsEvents& h) { h.OnLeaderboardExit(false); });

  // The hub page is where the career, the lucky shot and the street tricks
  // are left to, and the first of the customisation pages.
  UIHubPage::hooks().report = WithHub([](ReroraAnalyticsEvents& h, const std::string& what, const std::string& page) {
    if (what == "enter") {
      h.OnUICareerPageExit();
      h.OnLuckyShotSessionEnd(false);
      h.OnTrickshotsPageExit(false, false);
      h.OnUICustomizationEnter(page);
    } else {
      h.OnUICustomizationExit();
    }
  });

  UIReceiveCardPage::hooks().backPressed = WithHub([](ReroraAnalyticsEvents& h) { h.IgnoreNextUpdateLastPage(); });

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

void StartAnalyticsHub() {
  if (ReroraAnalyticsEvents::Instance() != nullptr) return;
  engine::GameObject* holder = engine::GameObject::Create("ReroraAnalyticsEvents");
  engine::SceneManager::DontDestroyOnLoad(holder);
  holder->AddComponent<ReroraAnalyticsEvents>();
}

}  // namespace freekick::app

/*
 * Joins the country competition's manager and end page to the game server by filling callback
 * slots. Requests leave through the manager's hooks to the server connection; answers come back
 * through the feature services' slots to the manager, and the award's answer also to the end page.
 * Session steps set shared static values or pass on to the connection. The manager, connection and
 * configuration are looked up inside each callback, so binding does not need them to exist yet.
 */
#include "app/CountryCompetitionBindings.h"

#include <optional>
#include <string>

#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "events/UIWCEndRewardPage.h"
#include "events/WclTopContributorItem.h"
#include "events/WclManager.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace freekick::app {

namespace {

using F = net::FeatureServices;

WclManager* Wcl() { return WclManager::Instance(); }

// With no connection a request is dropped here: nothing queues it or tells the caller.
void BindRequests() {
  auto& h = WclManager::hooks();
  h.requestLeaderboard = [] {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->SeasonalLeaderboardRequest();
  };
  h.requestCountry = [](const std::string& country) {
    if (ServerConnection* connection = ServerConnection::Instance()) {
      connection->SeasonalLeaderboardTopContributorsRequest(country);
    }
  };
  h.requestAward = [] {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->SpecialEventAwardRequest();
  };
  // Read at each call, so a configuration that arrives after binding still counts. The default
  // serves both a missing configuration and, as the lookup's fallback, a missing parameter.
  UIWCEndRewardPage::awardTimeout = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->GetGeneralParameter("wclAwardTimeout", UIWCEndRewardPage::kDefaultAwardTimeout)
                             : UIWCEndRewardPage::kDefaultAwardTimeout;
  };
  h.requestTimeout = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->GetGeneralParameter("wclRequestTimeout", WclManager::kDefaultRequestTimeout)
                             : WclManager::kDefaultRequestTimeout;
  };
}

void BindAnswers() {
  F::seasonalLeaderboard = [](const protocol::seasonal_leaderboard_response& answer) {
    if (WclManager* wcl = Wcl()) wcl->OnLeaderboardReceived(answer);
  };
  F::countryLeaderboard = [](const protocol::seasonal_leaderboard_country_result& answer) {
    if (WclManager* wcl = Wcl()) wcl->OnCountryLeaderboardReceived(answer);
  };
  // The manager takes the award before the page does. The page is found through the active one, so
  // an answer that comes after the player has left it reaches the manager alone.
  F::seasonalAward = [](const protocol::seasonal_leaderboard_result& answer) {
    if (WclManager* wcl = Wcl()) wcl->OnRewardReceived(answer);
    UIManager* pages = UIManager::Instance();
    UIPage* active = pages != nullptr ? pages->ActivePage() : nullptr;
    if (auto* end = active != nullptr ? active->GetComponent<UIWCEndRewardPage>() : nullptr) end->OnRewardResponse(answer);
  };
  F::seasonalLeaderboardsEnded = [](const protocol::seasonal_leaderboard_result& result) {
    if (WclManager* wcl = Wcl()) wcl->OnLeaderboardsEnded(result);
  };
  // Each session state: the interval restarts and an answer the last session owed is not waited for.
  F::competitionRequestTimerReset = [] {
    if (WclManager* wcl = Wcl()) {
      wcl->ForceResetRequestTimer();
      wcl->OnSessionState();
    }
  };
  F::setServerScoreboard = [](const std::string& id) {
    if (WclManager* wcl = Wcl()) wcl->serverScoreboard = id;
  };
}

void BindSessionSteps() {
  // Steps 54 and 84 are used up here; any other step goes to the connection with its data.
  net::ServerConnectionServices::OnSession(net::SessionArea::Cups) = [](const net::SessionStep& step) {
    // 54: the contributors' rank cap (the knockout cup's server props wait for its views).
    if (step.step == 54) {
      const ServerConnection* connection = ServerConnection::Instance();
      // Empty both without a connection and without a cap sent; either way the last cap stays,
      // with no warning. A cap of 50 is taken, 0 or -1 is logged and dropped.
      const std::optional<int32_t> cap = connection != nullptr ? connection->CurrentServerProps().scoreboardMaxRank : std::nullopt;
      // A cap below 1 would show every rank as "0+": keep the last one.
      if (cap && *cap > 0) {
        WclTopContributorItem::MAX_VISUALIZABLE_RANK = *cap;
      } else if (cap) {
        engine::Debug::LogWarning("scoreboard_max_rank " + std::to_string(*cap) + " ignored: a cap must be positive");
      }
      return;
    }
    if (step.step == 84) {
      // The flag is static and outlives the page, so a new session has to clear it.
      UIWCEndRewardPage::AwardConsumed = false;
      return;
    }
    if (ServerConnection* connection = ServerConnection::Instance()) {
      connection->ApplyCompetitionSessionSteps(step.data, step.step);
    }
  };
}

}  // namespace

void BindCountryCompetition(UnwiredList& /*waiting*/) {
  BindRequests();
  BindAnswers();
  BindSessionSteps();
  // A static flag, kept even while no manager exists.
  UIWaitConnectionPanel::mainPageLoaded = [](bool loaded) { WclManager::MainPageLoaded = loaded; };
}

}  // namespace freekick::app

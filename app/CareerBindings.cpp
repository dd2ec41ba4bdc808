#include "app/CareerBindings.h"

#include <set>
#include <string>

#include "career/core/CareerManager.h"
#include "career/tiers/TiersAndStadiumsDownloadsManager.h"
#include "engine/Debug.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "protocol/req.pb.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

using S = net::ServerConnectionServices;

void CareerSessionSteps(const net::SessionStep& s) {
  CareerManager* career = CareerManager::Instance();
  if (career == nullptr) return;
  switch (s.step) {
    case 46:
      career->SetCareerAlreadyUnlocked(s.data.career_unlocked());
      break;
    case 56:
      career->SetupCareerStatus(&s.data.career_status());
      break;
    default:
      break;
  }
}

// A status that came during a match waits until the player is off the match,
// reward and map pages and the connection is up.
bool CanApplyKeptStatus() {
  static const std::set<std::string> kBusyPages = {"WaitPage", "MatchMakingPage", "IngamePage", "RewardPage",
                                                   "Career3DPage"};
  if (UIManager::Instance() == nullptr) return false;
  if (kBusyPages.count(UIManager::ActivePageName())) return false;
  const ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr || connection->CurrentState() == ClientState::Connecting) return false;
  return connection->ClientIsConnected() && !S::GetLoginData().offlineMode;
}

}  // namespace

void BindCareer(UnwiredList& /*waiting*/) {
  S::OnSession(net::SessionArea::Career) = CareerSessionSteps;
  net::FeatureServices::careerStatus = [](const protocol::career_status_data& status) {
    CareerManager* career = CareerManager::Instance();
    if (career == nullptr) {
      engine::Debug::LogWarning("[ServerConnection] career status without a career controller; ignored");
      return;
    }
    career->CareerStatusUpdateReceived(status);
  };
  S::setCareerWaitingUpdateStatus = [] {
    if (CareerManager* career = CareerManager::Instance()) career->waitingUpdateStatus = true;
  };
  CareerManager::canApplyKeptStatus = CanApplyKeptStatus;
  CareerManager::mainPageActive = [] {
    return UIManager::Instance() != nullptr && UIManager::ActivePageName() == "MainPage";
  };
  StadiumPersonalization::hooks().declareBundles = [](const std::vector<std::string>& bundleNames) {
    if (TiersAndStadiumsDownloadsManager* downloads = TiersAndStadiumsDownloadsManager::Get())
      downloads->DeclareBundles(bundleNames, true);
  };
}


}  // namespace freekick::app

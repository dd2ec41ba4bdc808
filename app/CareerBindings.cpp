#include "app/CareerBindings.h"

#include "app/GameControllerServices.h"
#include "app/Subsystems.h"

#include <set>
#include <string>

#include "career/core/CareerManager.h"
#include "career/core/CareerRanksHandler.h"
#include "config/records/TierData.h"
#include "career/tiers/TiersAndStadiumsDownloadsManager.h"
#include "career/tiers/UITiersPage.h"
#include "economy/CurrencyBarManager.h"
#include "engine/ui/RectTransform.h"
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
    case 96:
      // Each connection asks for the rank track again.
      career->careerRanksHandler().ResetServerStatus();
      break;
    case 70:
      career->OnUserChanged();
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

void BindCareer(UnwiredList& waiting) {
  S::OnSession(net::SessionArea::Career) = CareerSessionSteps;
  net::FeatureServices::careerStatus = [](const protocol::career_status_data& status) {
    CareerManager* career = CareerManager::Instance();
    if (career == nullptr) {
      engine::Debug::LogWarning("[ServerConnection] career status without a career controller; ignored");
      return;
    }
    career->CareerStatusUpdateReceived(status);
  };
  net::FeatureServices::careerReward = [](const protocol::career_reward& reward) {
    if (CareerManager* career = CareerManager::Instance()) career->CareerRewardReceived(reward);
  };
  net::FeatureServices::careerFriendsProgress = [](const protocol::career_friends_progress& progress) {
    if (CareerManager* career = CareerManager::Instance()) career->OnCareerFriendsProgressReceived(&progress);
  };
  // The tiers page and its cards: what they ask of areas not built yet.
  // The shared bar moves onto the page; its "+" buttons work only online.
  UITiersPage::hooks().showCurrencyBar = [](engine::ui::RectTransform* placeholder, bool online) {
    if (CurrencyBarManager* bar = CurrencyBarManager::GetOrCreate())
      bar->ShowCurrencyBar(placeholder != nullptr ? placeholder->transform() : nullptr, true)->SetButtonActiveForBoth(online);
  };
  waiting.Hook("UITiersPage::footer", Needs(by::kLobby, "the tiers page as the footer bar's click handler (FooterManager::Setup and HideBar exist; the page is not yet a footer handler)"));
  waiting.Hook("UITiersPage::pageEntered",
               Needs(by::kAnalytics, "ReroraPromoEvents::TriggerTierSelectorShownEvent and OnUITiersPageEnter"));
  waiting.Hook("SetTierText::lastRequestedTierPromotion", Needs(by::kPromotions, "ReroraTierPromotions"));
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


// ---- the game controller's career traffic ----

// The controller reports only abandoned stages here, which earn no stars.
void GameControllerServices::SendCareerSPEnded(bool won, int32_t stageId) {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendCareerSPEnded(won ? 1 : 0, stageId);
}

void GameControllerServices::SendCareerInfiniteMatchesRequest() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendCareerInfiniteMatchesRequest();
}

// A special event's match starts only on a tier whose pictures and stadium are loaded.
bool GameControllerServices::IsTierReadyOnDevice(const Rerora::TierData& tier) { return tier.IsTierRedyOnDevice(); }

void GameControllerServices::SendCareerRefillRequest() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendCareerRefillRequest();
}

}  // namespace freekick::app

#include "app/CareerBindings.h"

#include "app/GameControllerServices.h"
#include "app/Subsystems.h"
#include "lobby/FooterBar.h"
#include "lobby/FooterManager.h"

#include <set>
#include <string>

#include "analytics/ReroraAdjust.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "career/core/CareerManager.h"
#include "career/core/CareerRanksHandler.h"
#include "config/records/TierData.h"
#include "career/tiers/TiersAndStadiumsDownloadsManager.h"
#include "career/tiers/UIChallengeTiersPage.h"
#include "career/tiers/UITiersPage.h"
#include "economy/CurrencyBarManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "protocol/req.pb.h"
#include "social/friends/UIFriendOnlineNotice.h"
#include "engine/Application.h"
#include "controller/GameManager.h"
#include "social/PlayWithFriendsManager.h"
#include "ui/ReroraBackButton.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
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

// A friend-online notice's challenge: in a match it goes out at the tier
// being played; off the pitch the player picks the tier on the challenge page.
void ChallengeFromOnlineNotice(const protocol::friend_info& friendInfo) {
  GameManager* game = GameManager::Instance();
  if (game != nullptr && !game->IsOffgame) {
    PlayWithFriendsManager::Instance().SendMatchWithFriendsRequest(friendInfo.user_id(), game->CurrentTierId);
    return;
  }
  if (!friendInfo.challengeable()) {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (UIFeedbackMessage* message = dynamic != nullptr ? dynamic->Show<UIFeedbackMessage>() : nullptr)
      message->Setup(UIDynamic::LocalizedText("friend_not_challengeable_title"),
                     UIDynamic::LocalizedText("friend_not_challengeable_descr"), 1.0f, nullptr, false, false,
                     "menu_continue");
    return;
  }
  const ServerConnection* connection = ServerConnection::Instance();
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable ||
      connection == nullptr || !connection->CanSendRequest()) {
    if (game != nullptr) game->OnNetworkNotReachable();
    return;
  }
  if (UIManager* pages = UIManager::Instance()) pages->PopPopup();
  UIRoot::RemoveAllPanelsForChallenge();
  if (game != nullptr) game->ChallengingFromOnlineNotif = true;
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) {
    analytics->OnUIFacebookChallengeClick("challenge_a_friend");
    analytics->OnFacebookFriendStatusNotificationClick();
  }
  if (ReroraAdjust* adjust = ReroraAdjust::Started()) adjust->OnPlayWithFriendChallengeSent();
  const std::string active = UIManager::ActivePageName();
  UIChallengeTiersPage::ShowForFriend(friendInfo, active.empty() || active == "OpenBagPage" ? std::string("MainPage") : active);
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
  // The lobby's footer bar goes with the tiers page, which takes its clicks.
  UITiersPage::hooks().footer = [](bool shown) {
    FooterManager* footer = FooterManager::Instance();
    if (footer == nullptr) return;
    if (!shown) {
      footer->HideBar();
      return;
    }
    const UIRoot* root = UIRoot::Instance();
    footer->Setup(root != nullptr ? root->TiersPage.get() : nullptr, FooterBar::FooterStatus::otherPage);
  };
  // The back key on a tiers page turns a card back from its information first.
  ReroraBackButton::hooks().closeTierInfo = [](engine::GameObject* page) {
    if (page == nullptr) return false;
    const auto closeOn = [](auto* tiers) {
      if (tiers == nullptr || !tiers->ActualTiersInfoIsActive()) return false;
      tiers->CloseActualTiersInfo();
      return true;
    };
    return closeOn(page->GetComponent<UITiersPage>()) || closeOn(page->GetComponent<UIChallengeTiersPage>());
  };
  // A friend-online notice's challenge: the challenge page, back to the page it came over.
  UIFriendOnlineNotice::hooks().challenge = ChallengeFromOnlineNotice;
  S::setCareerWaitingUpdateStatus = [] {
    if (CareerManager* career = CareerManager::Instance()) career->WaitingUpdateStatus = true;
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

void GameControllerServices::RemovePendingMinigameMatch() {
  if (ServerConnection* connection = ServerConnection::Instance())
    connection->RemovePendingMatch(ServerConnection::PendingMatch::Minigame);
}

void GameControllerServices::SendEquippedItems() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendEquippedItems();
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

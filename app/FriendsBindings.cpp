#include "app/FriendsBindings.h"

#include <string>

#include "app/Subsystems.h"
#include "career/core/CareerManager.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/TutorialManager.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "lobby/FooterManager.h"
#include "lobby/UIOptionsPopup.h"
#include "match/chat/ChatManager.h"
#include "match/control/GameplayManager.h"
#include "match/control/TurnManager.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/req.pb.h"
#include "rewards/LevelPerceptionManager.h"
#include "services/notifications/NotificationsManager.h"
#include "social/OtherUserDataStorage.h"
#include "social/PlayWithFriendsManager.h"
#include "social/ReroraFacebook.h"
#include "social/friends/UIFriendOnlineNotice.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

using Friends = PlayWithFriendsManager;
using ReroraNotification::NotificationsManager;
using ReroraNotification::NotificationType;

bool Shown(const engine::Ref<engine::GameObject>& go) { return go.get() != nullptr && go->activeInHierarchy(); }

// What keeps friend notices off the screen besides the page.
bool InterfaceHoldsNotices() {
  UIRoot* root = UIRoot::Instance();
  if (root == nullptr || UIRoot::AvoidChallenges()) return true;
  const PlayerData* player = PlayerData::Instance();
  if (player != nullptr && player->loginData.offlineMode) return true;
  if (Shown(root->waitConnectionPanelGo) || Shown(root->WaitingDownloadPopup)) return true;
  if (TutorialManager::IsInState("ShootingRaceTutorial") || TutorialManager::IsInState("GoalkeepingTutorial")) return true;
  const GameManager* game = GameManager::Instance();
  if (game != nullptr && game->IsInCutScene) return true;
  const Rerora::GameplayManager* gameplay = Rerora::GameplayManager::Get();
  const TurnManager* turns = TurnManager::Instance();
  if (game != nullptr && gameplay != nullptr && turns != nullptr && gameplay->IsGameStarted() && game->IsGameplayWithTime() &&
      turns->RemainingTime() < 10.0f) {
    return true;
  }
  return false;
}

void RemoveChallengeNotices() {
  if (NotificationsManager* queue = NotificationsManager::Instance()) queue->RemoveNotificationsOfType(NotificationType::FriendChallange);
}

void FriendsSessionSteps(const net::SessionStep& step) {
  Friends& friends = Friends::Instance();
  switch (step.step) {
    case 38:
      OtherUserDataStorage::Instance().Clear();
      break;
    case 70:
      if (!step.userChanged) break;
      RemoveChallengeNotices();
      friends.ClearFriendsList();
      friends.ResetPlayWithFriendsData();
      break;
    case 79:
      friends.SendFriendsRequest();
      RemoveChallengeNotices();
      break;
    default:
      break;
  }
}

void BindManager() {
  Friends::Hooks& h = Friends::hooks();
  h.sendRequest = [](const protocol::req& r) {
    ServerConnection* connection = ServerConnection::Instance();
    return connection != nullptr && connection->SendRequest(r, false, true);
  };
  h.gameTime = [] { return TimeManager::time(); };
  h.activePage = [] { return UIManager::ActivePageName(); };
  h.isOffgame = [] {
    const GameManager* game = GameManager::Instance();
    return game == nullptr || game->IsOffgame;
  };
  h.interfaceHoldsNotices = InterfaceHoldsNotices;
  h.friendsNewsEnabled = [] { return GameManager::ReceiveFriendsOnlineStatusEnabled; };
  h.socialLoggedIn = [] {
    const ReroraFacebook* facebook = ReroraFacebook::Instance();
    return facebook != nullptr && facebook->IsLoggedIn();
  };
  h.activity = []() -> const protocol::friends_activity* {
    const ServerConnection* connection = ServerConnection::Instance();
    return connection != nullptr ? connection->FriendsActivityData.get() : nullptr;
  };
  h.clearActivity = [] {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->FriendsActivityData.reset();
  };
  h.friendsOnlineChanged = [] {
    if (FooterManager* footer = FooterManager::Instance()) footer->RequestUpdate();
  };
  h.saveUserStore = [] { RYPlayerPref::PlayerPrefWrapper::SaveUserData(); };

  UIFriendOnlineNotice::hooks().showSeconds = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->GetGeneralParameter("challengePopupDisappear", 2.0f) : 2.0f;
  };
}

}  // namespace

void BindFriends(UnwiredList& waiting) {
  BindManager();
  net::ServerConnectionServices::OnSession(net::SessionArea::Friends) = FriendsSessionSteps;

  using F = net::FeatureServices;
  F::friendOnline = [](const protocol::friend_online& data, bool recentlyOnline) {
    Friends::Instance().FriendOnline(data, recentlyOnline);
  };
  F::friendsActivityReceived = [] {
    Friends::Instance().CheckForFriendRecentlyOnlineNotif();
    Friends::Instance().SaveFriendsRecentlyOnlineByPlayerPrefs();
  };

  FooterManager::hooks().friendsOnline = [] { return Friends::Instance().GetFriendsOnlineNumber(); };
  UIOptionsPopup::hooks().removeAllFriendOnlineNotices = [] { Friends::Instance().RemoveAllFriendOnlineNotices(); };
  const auto isFriend = [](const std::string& userId) { return Friends::Instance().IsFriend(userId); };
  LevelPerceptionManager::isFriend = isFriend;
  CareerManager::isFriend = isFriend;
  ChatManager::Hooks::isFriend = isFriend;

  waiting.Hook("PlayWithFriendsManager::Hooks::careerMapAcceptsTaps",
               Needs(by::kCareerMap, "whether a panel is open over the career map"));
  waiting.Hook("PlayWithFriendsManager::Hooks::invitableFriends",
               Needs(by::kPlatform, "the social network's invitable contacts"));
  waiting.Hook("PlayWithFriendsManager::Hooks::friendsListReceived", Needs(by::kFriends, "GiftsManager::OnFriendsListReceived"));
  waiting.Hook("UIFriendOnlineNotice::Hooks::challenge", Needs(by::kFriends, "the challenge tiers page from a notice"));
  waiting.Hook("UIFriendOnlineNotice::Hooks::report", Needs(by::kAnalytics, "the friend-status notice events"));
}

}  // namespace freekick::app

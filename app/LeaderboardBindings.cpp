#include "app/LeaderboardBindings.h"

#include <string>
#include <utility>

#include "app/Subsystems.h"
#include "lobby/FooterBar.h"
#include "lobby/FooterManager.h"
#include "net/LeaderboardServices.h"
#include "protocol/friends.pb.h"
#include "ranks/UILeaderboardPage.h"
#include "social/PlayWithFriendsManager.h"

namespace freekick::app {

void BindLeaderboardPage(UnwiredList& waiting) {
  net::LeaderboardServices::hooks().friendList = [](const std::vector<protocol::friend_info>& friends) {
    PlayWithFriendsManager::Instance().FriendsResponseReceived(friends);
  };
  UILeaderboardPage::Hooks& page = UILeaderboardPage::hooks();
  page.footer = [](engine::GameObject* shown, bool show) {
    FooterManager* footer = FooterManager::Instance();
    if (footer == nullptr) return;
    if (show) footer->Setup(shown, FooterBar::FooterStatus::leaderboard);
    else footer->HideBar();
  };
  const std::pair<const char*, std::string> waitingHooks[] = {
      {"socialLoginInvite", Needs(by::kFriends, "UIRoot::ShowFacebookInviteLoginPanel")},
      {"requestFriendsPermission", Needs(by::kPlatform, "ReroraFacebook::RequestPermission(\"user_friends\")")},
  };
  for (const auto& [hook, needs] : waitingHooks) waiting.Hook(std::string("UILeaderboardPage::Hooks::") + hook, needs);
  waiting.StandIn("UILeaderboardPage footer clicks",
               Needs(by::kLobby, "the page as the footer bar's click handler (FooterHandlerInterface lives above it)"));
  waiting.StandIn("UILeaderboardItem challenge",
               Needs(by::kFriends, "GameManager::ChallengingFriendInfo, UIChallengeTiersPage::backTo and the tiers page"));
}

}  // namespace freekick::app

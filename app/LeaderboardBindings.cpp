/*
 * Connects the leaderboard page and its prize panel to the friends manager, the journey log, the
 * footer and the clubs page. The hooks look up the log, footer, game manager and dynamic manager
 * when called, and skip whichever is missing.
 */
#include "app/LeaderboardBindings.h"

#include <string>
#include <utility>

#include "app/JourneyLog.h"
#include "app/Subsystems.h"
#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include "lobby/FooterBar.h"
#include "lobby/FooterManager.h"
#include "net/LeaderboardServices.h"
#include "protocol/friends.pb.h"
#include "ranks/UICompetitionPrizePanel.h"
#include "ranks/UILeaderboardPage.h"
#include "social/PlayWithFriendsManager.h"
#include "ui/shell/UIDynamicManager.h"

namespace freekick::app {

void BindLeaderboardPage(UnwiredList& /*waiting*/) {
  net::LeaderboardServices::hooks().friendList = [](const std::vector<protocol::friend_info>& friends) {
    PlayWithFriendsManager::Instance().FriendsResponseReceived(friends);
  };
  UICompetitionPrizePanel::hooks().collected = [](int64_t coins, int64_t cash) {
    JourneyLog* journey = engine::FindObjectOfType<JourneyLog>();
    if (journey == nullptr) return;
    std::string paid;
    if (coins > 0) paid = "+" + std::to_string(coins) + " coins";
    // The separator depends on whether coins were written: 5000 and 20 give "+5000 coins, +20
    // cash", 0 and 20 give "+20 cash", and 0 and 0 are logged as "nothing".
    if (cash > 0) paid += (paid.empty() ? "+" : ", +") + std::to_string(cash) + " cash";
    journey->Record("weekly prizes collected: " + (paid.empty() ? std::string("nothing") : paid));
  };
  UILeaderboardPage::Hooks& page = UILeaderboardPage::hooks();
  page.footer = [](engine::GameObject* shown, bool show) {
    FooterManager* footer = FooterManager::Instance();
    if (footer == nullptr) return;
    if (show) footer->Setup(shown, FooterBar::FooterStatus::leaderboard);
    else footer->HideBar();
  };
  page.openClubs = [] {
    // The two managers are tested separately, so either step runs without the other.
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("ClubsPage", false);
    if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->ShowElement("UIClubPage");
  };
}

}  // namespace freekick::app

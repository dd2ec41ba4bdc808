// The shipped client after a weekly competition: a returning player whose
// session carries last week's league award (fifth in league 0, 5,000 coins,
// moved up to league 1) reaches the main page, where the leaderboard flow
// shows the prize panel, pays the award once, shows last week's league board
// and the move to the new league, and then lets the lobby go on.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "ui/shell/UIElement.h"
#include "lobby/UIMainPage.h"
#include "persistence/PlayerData.h"
#include "ranks/LeagueListAdapter.h"
#include "ranks/UICompetitionPrizePanel.h"
#include "ranks/UILeaderboardItem.h"
#include "ranks/UILeaderboardLastResults.h"
#include "ranks/UILeagueWeeklyResultsItem.h"
#include "ranks/UILeagueWeeklyResultsPopup.h"
#include "downloads/SpriteCacheManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "ranks/UIWeeklyCompetition.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "testing/ClientFixture.h"
#include "testing/devserver/DevServerSession.h"
#include "app/HeadlessPlayer.h"
#include "app/PageSnapshots.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/ScrollerController.h"

namespace {

using freekick::testing::ClientFixture;
using protocol::leaderboard_award;
using protocol::leaderboard_result;
using protocol::req;

constexpr const char* kUser = "u-leagues";
constexpr uint64_t kServerCoins = 12000;  // the award included, as the server counts it
constexpr uint32_t kAward = 5000;

class LeaguesJourneyTest : public ClientFixture {
 protected:
  // Last week's league board of 30 with the player fifth; `more` adds to the session.
  void LastWeekPlayer(const std::string& group, const std::function<void(protocol::session_state&)>& more = {}) {
    ReturningGuest(kUser, "leagues-token", 20, [group, more](protocol::session_state& data) {
      JoinAbTest(data, "new_leagues", group);
      data.set_user_coins(kServerCoins);
      data.set_competition_id(8);
      data.set_seconds_to_competition_end(3 * 24 * 3600);
      protocol::leaderboard_result_info_list* info = data.mutable_leaderboard_result_data();
      info->set_winnings(kAward);
      leaderboard_result* league = info->add_leaderboards();
      league->set_type(leaderboard_result::LeagueT);
      league->set_rank(5);
      league->set_league(0);
      for (int32_t band = 0; band < 4; ++band) {
        leaderboard_award* award = league->add_award();
        award->set_type(leaderboard_award::Coins);
        award->set_amount(kAward);
      }
      for (uint32_t rank = 1; rank <= 30; ++rank) {
        protocol::leaderboard_entry* e = league->add_top_players();
        e->set_user_id(rank == 5 ? kUser : "lw-" + std::to_string(rank));
        e->set_display_name(rank == 5 ? "You" : "Player " + std::to_string(rank));
        e->set_rank(rank);
        e->set_league(0);
        e->set_country_code("ES");
      }
      data.mutable_new_league_info_data()->set_prev_league(0);
      data.mutable_new_league_info_data()->set_current_league(1);
      if (more) more(data);
    });
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() != req::UserInfoRequest) return;
      req answer = freekick::testing::UserInfoAnswer(request.user_info_request_data(), 20);
      answer.mutable_user_info_response_data()->mutable_user_data()->set_league(1);
      replies.push_back(answer);
    });
  }

  static UICompetitionPrizePanel* PrizePanel() {
    UICompetitionPrizePanel* panel = engine::FindObjectOfType<UICompetitionPrizePanel>();
    return panel != nullptr && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
  }
  static UILeaderboardLastResults* LastWeekPanel() {
    UILeaderboardLastResults* panel = engine::FindObjectOfType<UILeaderboardLastResults>();
    return panel != nullptr && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
  }
  static UILeagueWeeklyResultsPopup* WeeklyResults() {
    UILeagueWeeklyResultsPopup* popup = engine::FindObjectOfType<UILeagueWeeklyResultsPopup>();
    return popup != nullptr && popup->gameObject()->activeInHierarchy() ? popup : nullptr;
  }
  static bool FlowRunning() {
    const UIMainPage* page = engine::FindObjectOfType<UIMainPage>();
    return page != nullptr && page->LeaderboardFlowRunning();
  }
  static uint64_t Coins() { return PlayerData::Instance()->userData.softCurrency; }

  // From the main page to the prize panel, with the award off the wallet.
  void ToThePrizePanel() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return PrizePanel() != nullptr; }));
    EXPECT_TRUE(FlowRunning());
    EXPECT_EQ(Coins(), kServerCoins - kAward);
    EXPECT_FALSE(GameManager::CompetitionAwardResultList.has_value()) << "the flow consumes the list";
    ASSERT_TRUE(RunUntil([] { return PlayerData::Instance()->userData.league == 1u; }))
        << "user info asked " << peer_->CountOf(req::UserInfoRequest) << " times";
  }

  // The last-week board and the weekly results, then the flow's end.
  void ThroughTheLeagues(bool markers) {
    ASSERT_TRUE(RunUntil([] { return LastWeekPanel() != nullptr && !LastWeekPanel()->fillingScroller; }));
    UILeaderboardLastResults* board = LastWeekPanel();
    ASSERT_FALSE(board->noResults);
    // Thirty rows, and in group "A" the bronze league's promotion bar after the tenth.
    EXPECT_EQ(board->scrollerEntries.size(), markers ? 31u : 30u);
    EXPECT_EQ(!board->scrollerEntries[10].has_user_id(), markers);
    EXPECT_EQ(board->playerLeaderboardItemOnScrollerIdx, 4);
    board->Signal_OnCloseRelease();

    ASSERT_TRUE(RunUntil([] { return WeeklyResults() != nullptr; }));
    UILeagueWeeklyResultsPopup* results = WeeklyResults();
    EXPECT_EQ(results->previousLeagueIndex, 0);
    EXPECT_EQ(results->newLeagueIndex, 1);
    EXPECT_TRUE(results->descriptionTwoLine->activeSelf()) << "promoted";
    ASSERT_NE(results->listAdapter.get(), nullptr);
    EXPECT_EQ(results->listAdapter->currentState, LeagueListAdapter::promotionState::promoted);
    RunSeconds(3.5);  // the marker leaves league 0 and reaches league 1
    EXPECT_TRUE(results->listAdapter->enabled());
    results->Signal_OnContinueRelease();
    ASSERT_TRUE(RunUntil([] { return !FlowRunning(); }));
    EXPECT_EQ(WeeklyResults(), nullptr);
  }
};

TEST_F(LeaguesJourneyTest, TheFlowPaysLastWeeksAwardOnceAndShowsTheNewLeague) {
  LastWeekPlayer("A");
  ToThePrizePanel();
  UICompetitionPrizePanel* panel = PrizePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->leagueGo->activeSelf());
  EXPECT_FALSE(panel->worldGo->activeSelf());

  // The server's balance arrives while the award waits: it is held.
  protocol::req coins;
  coins.set_type(req::UserInfoUpdate);
  coins.mutable_user_info_update_data()->set_type(protocol::user_info_update::Coins);
  coins.mutable_user_info_update_data()->set_final_amount(kServerCoins + 300);
  protocol::RequiredFields::FillDefaults(coins);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), coins));
  ASSERT_TRUE(RunUntil([] { return !GameManager::userInfoUpdateDataDelayed.empty(); }));
  EXPECT_EQ(Coins(), kServerCoins - kAward);

  // The shared bar exists once any page has shown it; the lobby then carries it.
  CurrencyBarManager* bars = CurrencyBarManager::GetOrCreate();
  ASSERT_NE(bars, nullptr);
  if (!bars->HasCurrencyBar()) bars->ShowCurrencyBar(nullptr, false);
  UICurrencyBar* bar = bars->CurrencyBar();
  ASSERT_NE(bar, nullptr);
  bar->SetLerpingSoftCurrencyEnabled(false);
  bar->SetLerpingHardCurrencyEnabled(false);
  panel->Signal_OnContinueRelease();
  EXPECT_TRUE(Reached("weekly prizes collected: +5000 coins"));
  // The lobby's bar counts the coins up; the cash stays as it is.
  EXPECT_TRUE(bar->LerpingSoftCurrencyEnabled);
  EXPECT_FALSE(bar->LerpingHardCurrencyEnabled);
  // The collect effect plays under the button's place, made from the panel's own template.
  auto* fx = panel->collectFxPlaceholder->GetComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(fx, nullptr);
  EXPECT_NE(fx, panel->collectFxTemplate.get());
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_EQ(fx->transform()->parent(), panel->collectFxPlaceholder->transform());
  // Paid, then the held update sets the server's figure.
  EXPECT_EQ(Coins(), kServerCoins + 300);
  EXPECT_TRUE(GameManager::userInfoUpdateDataDelayed.empty());
  panel->OnForcedRemove();  // a later removal pays nothing more
  EXPECT_EQ(Coins(), kServerCoins + 300);

  ThroughTheLeagues(true);
  EXPECT_EQ(Coins(), kServerCoins + 300);

  // The lobby's ranking button is live, with the count-down to the week's end.
  const UIMainPage* page = engine::FindObjectOfType<UIMainPage>();
  ASSERT_NE(page->weeklyCompetition.get(), nullptr);
  const UIWeeklyCompetition* ranking = page->weeklyCompetition.get();
  EXPECT_TRUE(ranking->isOn);
  EXPECT_TRUE(ranking->button->IsInteractable());
  EXPECT_EQ(ranking->tfLabel->text(), "Ranking");
  EXPECT_TRUE(ranking->tfTimer->gameObject()->activeSelf());
  EXPECT_FALSE(ranking->tfTimer->text().empty());
  EXPECT_FALSE(ranking->competitionEnded);
  EXPECT_NE(ranking->tfTimer->text(), "Competition ended");
}

TEST_F(LeaguesJourneyTest, OutsideGroupATheFlowStillEnds) {
  LastWeekPlayer("Control");
  ToThePrizePanel();
  PrizePanel()->Signal_OnContinueRelease();
  EXPECT_EQ(Coins(), kServerCoins);
  ThroughTheLeagues(false);
}

// The stream breaks while the prize panel waits: the lobby signs in again and
// the new session's wallet is the server's, the award in it. The panel still
// collects, but the hold it gave back went with the old session.
TEST_F(LeaguesJourneyTest, ASessionWhileThePanelWaitsLeavesTheWalletAtTheServersFigure) {
  LastWeekPlayer("A");
  ToThePrizePanel();
  UICompetitionPrizePanel* panel = PrizePanel();
  ASSERT_NE(panel, nullptr);
  // The server has delivered the results: the new session does not list them.
  ReturningGuest(kUser, "leagues-token", 20, [](protocol::session_state& data) {
    JoinAbTest(data, "new_leagues", "A");
    data.set_user_coins(kServerCoins);
    data.set_competition_id(8);
    data.set_seconds_to_competition_end(3 * 24 * 3600);
  });
  const int32_t before = peer_->Connections();
  peer_->CloseOnNextRequest();
  ASSERT_TRUE(RunUntil([&] { return peer_->Connections() > before; }, 1800));
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && UIManager::ActivePageName() == "MainPage"; }, 1800));
  RunSeconds(0.5);
  ASSERT_EQ(PrizePanel(), panel) << "the panel stays up through the sign-in";
  EXPECT_EQ(Coins(), kServerCoins);
  panel->Signal_OnContinueRelease();
  EXPECT_TRUE(Reached("weekly prizes collected: nothing"));
  EXPECT_EQ(Coins(), kServerCoins);
  EXPECT_EQ(GameManager::CompetitionAwardsOwed.coins, 0);
}

// Last week's board scrolls: the rows go round to the entries in view, the
// player's own row stays pinned to the edge it left by, and the scroll bar
// shows only when the board is longer than the screen.
TEST_F(LeaguesJourneyTest, LastWeeksBoardScrollsWithThePlayersRowPinned) {
  struct Case {
    int32_t players;
    bool bar;
    float right;
  };
  for (const Case c : {Case{30, true, -28.0f}, Case{5, false, -18.0f}}) {
    SCOPED_TRACE(c.players);
    if (c.players != 30) {
      TearDown();
      SetUp();
    }
    const int32_t players = c.players;
    LastWeekPlayer("Control", [players](protocol::session_state& data) {
      auto* top = data.mutable_leaderboard_result_data()->mutable_leaderboards(0)->mutable_top_players();
      top->DeleteSubrange(players, top->size() - players);
    });
    ToThePrizePanel();
    PrizePanel()->Signal_OnContinueRelease();
    ASSERT_TRUE(RunUntil([] { return LastWeekPanel() != nullptr && !LastWeekPanel()->fillingScroller; }));
    UILeaderboardLastResults* board = LastWeekPanel();
    ASSERT_EQ(board->scrollerEntries.size(), static_cast<size_t>(players));
    ASSERT_NE(board->scrollerController.get(), nullptr);
    EXPECT_EQ(board->howManyItemsOnScreen, 6.0f);
    EXPECT_EQ(board->scrollBar->activeSelf(), c.bar);
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(board->scrollerController->gameObject())->offsetMax().x, c.right);
    ASSERT_NE(board->playerLeaderboardItem.get(), nullptr);
    EXPECT_EQ(board->playerLeaderboardItem->GetRankPosition(), 5u);
    RunSeconds(0.2);
    // The first rank's row stands at the top of the list, whole.
    auto topOf = [](const engine::GameObject* go) {
      engine::Vector3 corners[4];
      engine::ui::RectTransform::Of(go)->GetWorldCorners(corners);
      return corners[1].y;
    };
    const engine::GameObject* first = nullptr;
    for (const auto& row : board->rows)
      if (row && row->activeSelf() && row->GetComponent<UILeaderboardItem>()->GetRankPosition() == 1u) first = row.get();
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(topOf(first), topOf(board->scrollerController->gameObject()), 0.5f);
    // Fifth of the board, on screen: neither edge holds it.
    EXPECT_FALSE(board->playerLeaderboardItemParent->gameObject()->activeSelf());
    EXPECT_FALSE(board->playerLeaderboardItemTopParent->gameObject()->activeSelf());
    if (players < 30) continue;

    auto shownRanks = [board] {
      std::vector<uint32_t> ranks;
      for (const auto& row : board->rows) {
        if (!row || !row->activeSelf()) continue;
        if (const auto* item = row->GetComponent<UILeaderboardItem>()) ranks.push_back(item->GetRankPosition());
      }
      std::sort(ranks.begin(), ranks.end());
      return ranks;
    };
    // The last entry centred: the rows around it are last week's last ranks.
    board->scrollerController->SetScrollActualItemIdx(29);
    RunSeconds(0.5);
    const std::vector<uint32_t> ranks = shownRanks();
    for (const uint32_t rank : {27u, 28u, 29u, 30u})
      EXPECT_NE(std::find(ranks.begin(), ranks.end(), rank), ranks.end()) << rank << " in " << ::testing::PrintToString(ranks);
    EXPECT_EQ(std::find(ranks.begin(), ranks.end(), 5u), ranks.end());
    // The player's row went off the top: it is pinned there.
    EXPECT_TRUE(board->playerLeaderboardItemTopParent->gameObject()->activeSelf());
    EXPECT_FALSE(board->playerLeaderboardItemParent->gameObject()->activeSelf());
    board->scrollerController->SetScrollActualItemIdx(0);
    RunSeconds(0.5);
    EXPECT_FALSE(board->playerLeaderboardItemTopParent->gameObject()->activeSelf());
    const std::vector<uint32_t> back = shownRanks();
    EXPECT_NE(std::find(back.begin(), back.end(), 1u), back.end());
  }
}

// Whether a friends result counts follows the configuration (the packaged
// one shows the friends board); the connection's own suite drives it off.
TEST_F(LeaguesJourneyTest, AFriendsCashAwardFollowsTheFriendsBoardsSetting) {
  LastWeekPlayer("A", [](protocol::session_state& data) {
    leaderboard_result* friends = data.mutable_leaderboard_result_data()->add_leaderboards();
    friends->set_type(leaderboard_result::FriendsT);
    friends->set_rank(1);
    for (int32_t band = 0; band < 4; ++band) {
      leaderboard_award* award = friends->add_award();
      award->set_type(leaderboard_award::Cash);
      award->set_amount(50);
    }
    data.set_user_bucks(70);
  });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return PrizePanel() != nullptr; }));
  UICompetitionPrizePanel* panel = PrizePanel();
  const bool friendsOn = ParsedConfiguration()->IsLeaderboardFriendsEnabled();
  EXPECT_EQ(panel->friendsGo->activeSelf(), friendsOn);
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, friendsOn ? 20u : 70u);
  panel->Signal_OnContinueRelease();
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, 70u);
}

// The panel greets with the player's picture, and takes a picture that
// arrives while it shows; its set-up plays the panel's sounds.
TEST_F(LeaguesJourneyTest, ThePrizePanelShowsThePlayersPictureAndPlaysItsSounds) {
  LastWeekPlayer("A");
  auto first = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  ASSERT_TRUE(StartClient());
  // The sounds as they reach the audio manager, from the shipped binding on.
  auto heard = std::make_shared<std::vector<std::string>>();
  auto play = UIDynamic::UIElement::playSound;
  UIDynamic::UIElement::playSound = [heard, play](const std::string& sound, bool inPause) {
    heard->push_back(sound);
    if (play) play(sound, inPause);
  };
  const std::vector<std::string>& sounds = *heard;
  // The session's profile clears the picture as it arrives: set it after that.
  ASSERT_TRUE(RunUntil([] { return PlayerData::Instance() != nullptr && !PlayerData::Instance()->userData.id.empty(); }));
  PlayerData::Instance()->userData.avatar = first;
  ASSERT_TRUE(RunUntil([] { return PrizePanel() != nullptr; }));
  UICompetitionPrizePanel* panel = PrizePanel();
  // The guest's default picture may have come meanwhile: whichever the profile holds.
  ASSERT_NE(PlayerData::Instance()->userData.avatar, nullptr);
  EXPECT_EQ(panel->avatarImage->sprite(), PlayerData::Instance()->userData.avatar);
  // The entrance plays "menu_panel"; the set-up plays it again with the congratulations.
  const auto congratulations = std::find(sounds.begin(), sounds.end(), "menu_congratulation_panel");
  ASSERT_NE(congratulations, sounds.end());
  EXPECT_EQ(std::count(sounds.begin(), congratulations, "menu_panel"), 2);

  auto arrived = engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 8), engine::Rect{0, 0, 8, 8});
  PlayerData::Instance()->OnImageReceived(arrived, "https://avatars.test/u-leagues.png");
  EXPECT_EQ(panel->avatarImage->sprite(), arrived);
  UIDynamic::UIElement::playSound = play;
}

// The marker that moves between the leagues carries the player's own
// picture, asked once of the sprite cache under the profile's address.
TEST_F(LeaguesJourneyTest, TheWeeklyResultsMarkerShowsThePlayersPicture) {
  LastWeekPlayer("A");
  ToThePrizePanel();
  auto picture = std::make_shared<engine::Texture2D>(64, 64);  // tiny pictures count as missing
  auto asked = std::make_shared<std::vector<std::string>>();
  // The image host stands in: every address answers with the same picture.
  SpriteCacheManager::SetImageRequest([picture, asked](const std::string& url, int32_t,
                                                       std::function<void(std::shared_ptr<engine::Texture2D>)> onTexture,
                                                       std::function<void()>) {
    asked->push_back(url);
    onTexture(picture);
  });
  PrizePanel()->Signal_OnContinueRelease();
  ASSERT_TRUE(RunUntil([] { return LastWeekPanel() != nullptr && !LastWeekPanel()->fillingScroller; }));
  LastWeekPanel()->Signal_OnCloseRelease();
  ASSERT_TRUE(RunUntil([] { return WeeklyResults() != nullptr; }));
  RunSeconds(0.2);

  std::vector<UILeagueWeeklyResultsItem*> rows = engine::FindObjectsOfType<UILeagueWeeklyResultsItem>();
  ASSERT_FALSE(rows.empty());
  for (const UILeagueWeeklyResultsItem* row : rows) {
    ASSERT_NE(row->avatarIcon.get(), nullptr);
    ASSERT_NE(row->avatarIcon->sprite(), nullptr) << row->leagueTitle->text();
    EXPECT_EQ(row->avatarIcon->sprite()->texture(), picture) << row->leagueTitle->text();
    EXPECT_FALSE(row->avatarUrl.empty());
  }
  // One download for every row: the cache keeps the address.
  EXPECT_EQ(std::count(asked->begin(), asked->end(), rows.front()->avatarUrl), 1);
}

// The snapshot of the weekly results waits for the marker's move: taken while the marker still
// stood on last week's league, it said "promoted" beside the league the player left.
TEST_F(LeaguesJourneyTest, TheWeeklyResultsArePicturedOnceTheMarkerHasMoved) {
  LastWeekPlayer("A");
  ToThePrizePanel();
  const std::filesystem::path own(persistentPath());
  const std::filesystem::path folder = own.parent_path() / (own.filename().string() + "-pictures");
  std::filesystem::create_directories(folder);
  freekick::app::PageSnapshots pictures(folder);
  const std::filesystem::path picture = pictures.FileOf("LeagueWeeklyResultsPopup");
  PrizePanel()->Signal_OnContinueRelease();
  ASSERT_TRUE(RunUntil([&] {
    pictures.AfterFrame();
    return LastWeekPanel() != nullptr && !LastWeekPanel()->fillingScroller;
  }));
  LastWeekPanel()->Signal_OnCloseRelease();
  bool movedWhenPictured = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        pictures.AfterFrame();
        if (!std::filesystem::exists(picture)) return false;
        movedWhenPictured = WeeklyResults() != nullptr && WeeklyResults()->listAdapter->enabled();
        return true;
      },
      600));
  EXPECT_TRUE(movedWhenPictured) << "pictured with the marker on its way";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// The loopback dev server's finished week, as scripts/run meets it: the
// headless player leaves each view of the flow by its continue button, the
// award is paid once and the wallet ends as the server counts it.
TEST_F(LeaguesJourneyTest, TheHeadlessPlayerCollectsTheDevServersFinishedWeekOnce) {
  freekick::testing::Wallet server(static_cast<int64_t>(kServerCoins), 0);
  ReturningGuest(kUser, "leagues-token", 20,
                 [&server](protocol::session_state& data) { freekick::testing::DevServerFinishedWeek(data, server); });
  peer_->SetResponder([](const req& request, std::vector<req>& replies) {
    if (request.type() != req::UserInfoRequest) return;
    req answer = freekick::testing::UserInfoAnswer(request.user_info_request_data(), 20);
    answer.mutable_user_info_response_data()->mutable_user_data()->set_league(freekick::testing::kDevServerWeekLeague);
    replies.push_back(answer);
  });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return PrizePanel() != nullptr; }));
  EXPECT_EQ(Coins(), kServerCoins) << "the award waits for its panel";
  // Stopped here, the run would find the award owed to the player, not missing.
  EXPECT_EQ(GameManager::CompetitionAwardsOwed.coins, static_cast<int64_t>(freekick::testing::kDevServerWeekAward));
  EXPECT_EQ(static_cast<int64_t>(Coins()) + GameManager::CompetitionAwardsOwed.coins, server.Coins());
  freekick::app::HeadlessPlayer::Create(freekick::app::HeadlessPlayer::Mode::Race, 1);
  ASSERT_TRUE(RunUntil([] { return Reached("new league shown: from league 0 to league 1"); }, 8000))
      << ::testing::PrintToString(Journey()->Steps());
  EXPECT_TRUE(Reached("weekly prizes collected: +500 coins"));
  EXPECT_TRUE(Reached("last week's league board left (31 rows)"));
  ASSERT_TRUE(RunUntil([] { return !FlowRunning(); }));
  EXPECT_EQ(WeeklyResults(), nullptr);
  EXPECT_EQ(Coins(), static_cast<uint64_t>(server.Coins()));
  EXPECT_EQ(GameManager::CompetitionAwardsOwed.coins, 0);
}

}  // namespace

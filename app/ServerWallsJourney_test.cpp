// The walls the game server decides, in the shipped client against the
// loopback server: a duel shows the wall its start brings (and takes the
// start's target window), and a race shows the wall of its updates once the
// striker moves on to the next spot.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessPlayer.h"
#include "config/records/TierData.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/control/GameplayManager.h"
#include "match/striker/PlayerShots.h"
#include "minigames/TargetsManager.h"
#include "match/wall/WallManager.h"
#include "net/ServerConnection.h"
#include "protocol/RequiredFields.h"
#include "testing/ClientFixture.h"
#include "testing/PersonMatchAnswers.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::app::HeadlessPlayer;
using freekick::testing::ClientFixture;
using protocol::req;
using WallPosition = Rerora::WallManager::WallPosition;

// The players list holds one flag per wall player in order, 1 for standing and 0 for hidden, so
// {1, 0, 1, 0, 1} leaves the first, third and fifth up. FillDefaults comes last, when the fields
// chosen here are already set.
protocol::wall_configuration Wall(int32_t position, const std::vector<int32_t>& players) {
  protocol::wall_configuration w;
  w.set_position(position);
  for (int32_t p : players) w.add_configuration(p);
  protocol::RequiredFields::FillDefaults(w);
  return w;
}

class ServerWallsJourneyTest : public ClientFixture {
 protected:
  // The peer's own session answer is switched off because Answer() builds one with coins and a
  // user id. Both settings come before SignIn() starts the client, so its first request already
  // meets this responder.
  void SetUp() override {
    ClientFixture::SetUp();
    peer_->SetAnswerCreateSession(false);
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) { Answer(request, replies); });
  }

  // A guest with coins; the queue pairs at once with a person; the field
  // ready starts the match with the player first, the start's wall and a
  // target window.
  void Answer(const req& request, std::vector<req>& replies) {
    // Taken before match_ gets its turn, so the start that goes out is this one, with the test's
    // wall and target window.
    if (request.type() == req::FieldReady) {
      req started;
      started.set_type(req::GameStarted);
      protocol::game_started* g = started.mutable_game_started_data();
      g->set_starting_player_id("player");
      // Read when the field is ready, so a test has to set startWall_ before its match begins.
      // Left empty, as in the race test, the start gets no wall here.
      if (startWall_) *g->mutable_walls() = *startWall_;
      g->set_target_window(0.25);
      protocol::RequiredFields::FillDefaults(*g);
      replies.push_back(started);
      return;
    }
    // A request match_ answers goes no further. Of the rest only CreateSession gets a reply; the
    // others leave the list as it is.
    if (match_.Answer(request, replies)) return;
    if (request.type() != req::CreateSession) return;
    req reply;
    reply.set_type(req::SessionState);
    reply.mutable_session_state_data()->set_authentication_token("walls-journey-token");
    reply.mutable_session_state_data()->set_user_coins(5000);
    reply.mutable_session_state_data()->set_user_id("walls-player");
    replies.push_back(reply);
  }

  // Waits for the parsed configuration and the game manager as well as the session, because
  // FirstTier() and the tests use both without a null check.
  void SignIn() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] {
      const ServerConnection* c = ServerConnection::Instance();
      return c != nullptr && c->SessionStateArrived() && c->CurrentState() == ClientState::Offgame &&
             ParsedConfiguration() != nullptr && GameManager::Instance() != nullptr;
    }));
  }

  // Gives the first tier of this kind in the map's order that is present and not marked as coming
  // soon, or null, which the tests assert against. The pointer shares the configuration's own
  // object, so a change made through it changes the tier itself.
  static std::shared_ptr<Rerora::TierData> FirstTier(GameManager::GameplayTypes kind) {
    for (const auto& [id, candidate] : ParsedConfiguration()->tiersData)
      if (candidate && candidate->gameplayType == kind && !candidate->isComingSoon) return candidate;
    return nullptr;
  }

  // Connection, gameplay and page all have to agree, so a test does not go on while one of them
  // lags behind. The null checks let RunUntil poll this before the gameplay manager exists.
  static bool Playing() {
    const ServerConnection* c = ServerConnection::Instance();
    const Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
    return c != nullptr && c->IsMultiplayerMatchPlaying() && gm != nullptr && gm->IsGameStarted() &&
           UIManager::ActivePageName() == "IngamePage";
  }

  static Rerora::WallManager* Walls() { return Rerora::WallManager::Get(); }
  // False also when there is no wall manager or no wall transform yet, so a false result alone
  // does not prove that a wall was hidden.
  static bool WallShown() {
    const Rerora::WallManager* walls = Walls();
    return walls != nullptr && walls->wallTransform && walls->wallTransform->gameObject()->activeSelf();
  }
  // Which of the five players stand, first player first.
  static std::vector<int32_t> Standing() {
    // Follows the child order of the wall's transform, so the result compares directly with the
    // flags given to Wall(). It stays empty without a wall, which can never equal a list of five.
    std::vector<int32_t> out;
    const Rerora::WallManager* walls = Walls();
    if (walls == nullptr || !walls->wallTransform) return out;
    for (int32_t i = 0; i < walls->wallTransform->childCount(); ++i)
      out.push_back(walls->wallTransform->GetChild(i)->gameObject()->activeSelf() ? 1 : 0);
    return out;
  }

  freekick::testing::PersonMatchAnswers match_{"walls-match", 41};
  std::optional<protocol::wall_configuration> startWall_;
};

// Follows one wall from message to scene: position 2 has to arrive as WallPosition::Right, and the
// five flags as the active state of the five children.
TEST_F(ServerWallsJourneyTest, ADuelShowsTheWallItsStartBringsAndTakesItsTargetWindow) {
  startWall_ = Wall(2, {1, 0, 1, 0, 1});
  SignIn();
  const std::shared_ptr<Rerora::TierData> tier = FirstTier(GameManager::GameplayTypes::Penaltykick);
  ASSERT_NE(tier, nullptr);
  GameManager* game = GameManager::Instance();
  game->CurrentTierId = tier->id;
  game->StartGameplay(*tier, tier->id);
  ASSERT_TRUE(RunUntil(Playing, 6000));
  // Gives the client a little more time after the match counts as playing before the wall is read.
  RunSeconds(0.2);

  ASSERT_TRUE(WallShown());
  EXPECT_EQ(Walls()->lastWallPosition, WallPosition::Right);
  EXPECT_EQ(Standing(), (std::vector<int32_t>{1, 0, 1, 0, 1}));
  const Rerora::Targets::TargetsManager* targets = Rerora::Targets::TargetsManager::Get();
  ASSERT_NE(targets, nullptr);
  EXPECT_FLOAT_EQ(targets->currentTargetWindowTime, 0.25f);
}

TEST_F(ServerWallsJourneyTest, ARaceShowsTheWallOfItsUpdatesOnceTheStrikerMovesOn) {
  SignIn();
  // The configuration gives this race a wall.
  const std::shared_ptr<Rerora::TierData> tier = FirstTier(GameManager::GameplayTypes::TargetRace);
  ASSERT_NE(tier, nullptr);
  // Changed on the shared tier before the match starts, so the race has walls whatever rate the
  // configuration gave it.
  tier->wallsRate = Rerora::Rate::Always;
  HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Race, 4);
  player->quitWhenDone = false;
  // The first shot waits until the server's updates are in.
  HeadlessPlayer::ScriptedSwipe shot;
  shot.wait = 1.5f;
  player->strikerScript = {shot};
  ASSERT_TRUE(RunUntil(Playing, 6000));
  // No wall was put in the start, so one seen later must come from the updates pushed below.
  EXPECT_FALSE(WallShown());

  // The first update gives a wall; the next moves the striker on with another.
  req first;
  first.set_type(req::UpdateState);
  first.mutable_update_state_data()->set_move_player(false);
  *first.mutable_update_state_data()->mutable_walls() = Wall(0, {0, 1, 1, 1, 0});
  protocol::RequiredFields::FillDefaults(first);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), first));
  // The copy keeps the type and the filled defaults; only the move flag and the wall differ from
  // the first update.
  req moved = first;
  moved.mutable_update_state_data()->set_move_player(true);
  *moved.mutable_update_state_data()->mutable_walls() = Wall(2, {1, 1, 0, 1, 1});
  ASSERT_TRUE(peer_->Push(peer_->Connections(), moved));
  // The first update carried position 0, so a 2 here shows that the second has been taken in. The
  // connection then holds the new wall while the scene still shows none.
  ASSERT_TRUE(RunUntil([] { return ServerConnection::Instance()->wallData.position == 2; }));
  // Kept until the striker stands on the next spot.
  EXPECT_EQ(player->Swipes(), 0);
  EXPECT_FALSE(WallShown());

  // d refers to the live state, while spot is a copy taken before the move. Reading startPosition
  // through d again later therefore gives the new place to compare with the old one.
  const Rerora::GameplayManagerStateData& d = Rerora::GameplayManager::Get()->GetStateData();
  const engine::Vector3 spot = d.playerShots->startPosition;
  // Waits for both, since the swipe shows that the striker got to shoot and the wall has to be up
  // by then as well.
  ASSERT_TRUE(RunUntil([player] { return player->Swipes() >= 1 && WallShown(); }, 1200));
  EXPECT_FALSE(d.playerShots->startPosition.ExactlyEquals(spot));
  EXPECT_EQ(d.playerShots->NeedToMove, 0);
  // The wall shown is the second update's, at position 2 with the third player missing, not the
  // first update's {0, 1, 1, 1, 0} at position 0.
  EXPECT_EQ(Walls()->lastWallPosition, WallPosition::Right);
  EXPECT_EQ(Standing(), (std::vector<int32_t>{1, 1, 0, 1, 1}));
}

}  // namespace

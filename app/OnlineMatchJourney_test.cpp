// Two players meet on the loopback game server: two client processes, each
// started as the app starts (its own folder, a new guest), queue for the same
// tier; the matchmaking pairs them and both reach the synchronised start with
// the server's seed, one seat each and opposite roles.
//
// The clients are forked before the server starts any thread; each hears the
// server's address on a pipe and writes what it reached on another.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/CompositionRoot.h"
#include "app/HeadlessPlayer.h"
#include "match/ball/BallPhysics.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "match/control/GameplayManager.h"
#include "match/striker/PlayerShots.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "testing/BundlePacker.h"
#include "testing/ChildProcess.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"
#include "testing/GameServerTestPeer.h"
#include "testing/HttpTestHost.h"
#include "testing/Matchmaker.h"
#include "testing/TestCertificates.h"
#include "match_ui/UIMatchMakingPage.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

using freekick::testing::Matchmaker;
using protocol::req;

// What a client reached, one line: "seed seat role clockStartMs" or "failed: why".
struct Outcome {
  bool ok = false;
  int32_t seed = 0;
  int32_t seat = -1;
  int32_t role = -1;
  double clockStartMs = 0;
  std::string text;
};

Outcome Parse(const std::string& line) {
  Outcome out;
  out.text = line;
  std::istringstream in(line);
  std::string first;
  in >> first;
  if (first != "reached") return out;
  in >> out.seed >> out.seat >> out.role >> out.clockStartMs;
  out.ok = !in.fail();
  return out;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Reads one line, waiting at most `timeout` of real time.
std::string ReadLine(int fd, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string line;
  char c = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (::poll(&p, 1, static_cast<int>(std::max<int64_t>(left.count(), 1))) <= 0) continue;
    if (::read(fd, &c, 1) != 1) break;
    if (c == '\n') return line;
    line.push_back(c);
  }
  return line;
}

// What the matchmaking page did, for a client that did not start.
std::string MatchMakingState() {
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  if (page == nullptr) return "no active page";
  const UIMatchMakingPage* matchmaking = page->GetComponent<UIMatchMakingPage>();
  if (matchmaking == nullptr) return "no matchmaking component";
  const Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
  return "field ready sent " + std::to_string(matchmaking->fieldReadySent) + ", stadium " +
         (gm != nullptr ? "loaded" : "missing") + ", seed " +
         (gm != nullptr ? std::to_string(const_cast<Rerora::GameplayManager*>(gm)->GetStateData().randomSeed) : "-");
}

// The client process: the app's own start-up against the given server, a
// queue request for the tier, then frames until the match has started.
std::string RunClient(const std::string& address) {
  std::istringstream in(address);
  uint16_t port = 0;
  std::string ca, content;
  in >> port >> ca >> content;
  if (in.fail()) return "failed: no server address";

  EngineHarness harness;
  freekick::app::ClientOptions options;
  options.gameServer = ServerConnection::LaunchEndpoint{"localhost", port, ca};
  options.contentHost = content;
  if (!freekick::app::CompositionRoot::Start(options)) return "failed: the app did not start";

  auto runUntil = [&harness](const std::function<bool()>& condition, int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
      if (condition()) return true;
      harness.Step(EngineHarness::kDefaultFrame);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return condition();
  };
  const bool ready = runUntil(
      [] {
        const ServerConnection* c = ServerConnection::Instance();
        const ConfigurationManager* config = ConfigurationManager::Instance();
        return c != nullptr && c->SessionStateArrived() && c->CurrentState() == ClientState::Offgame &&
               config != nullptr && config->dataReady && GameManager::Instance() != nullptr;
      },
      20000);
  if (!ready) return "failed: no session";

  // The first duel tier, the same for both clients.
  std::shared_ptr<Rerora::TierData> tier;
  for (const auto& [id, candidate] : ConfigurationManager::Instance()->tiersData) {
    if (candidate && candidate->gameplayType == GameManager::GameplayTypes::Penaltykick && !candidate->isComingSoon) {
      tier = candidate;
      break;
    }
  }
  if (!tier) return "failed: no duel tier";
  GameManager* game = GameManager::Instance();
  game->CurrentTierId = tier->id;
  game->StartGameplay(*tier, tier->id);

  if (!runUntil([] { return ServerConnection::Instance()->IsMultiplayerMatchPlaying(); }, 20000)) {
    return "failed: no start (state " + std::to_string(static_cast<int32_t>(ServerConnection::Instance()->CurrentState())) +
           ", page " + UIManager::ActivePageName() + ", " + MatchMakingState() + ")";
  }
  const Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
  if (gm == nullptr) return "failed: no match controller";
  const Rerora::GameplayManagerStateData& d = const_cast<Rerora::GameplayManager*>(gm)->GetStateData();
  const int32_t seat = d.playerShots ? d.playerShots->playerId : -1;
  // The real moment (the machine's clock, which both clients share) at which the match clock read zero.
  const double clockStart =
      static_cast<double>(platform::DateTime::UtcNow().ToUnixTimeMilliseconds()) - d.matchTime.ElapsedMilliseconds();
  std::ostringstream out;
  out.precision(15);
  out << "reached " << d.randomSeed << ' ' << seat << ' ' << static_cast<int32_t>(game->PlayerAttackerDefenderRole)
      << ' ' << clockStart;
  return out.str();
}

// The loopback server's answers: the matchmaking, and a new guest "player-N" for connection N.
void Serve(Matchmaker& matchmaker, int32_t connection, const req& request, std::vector<req>& replies) {
  if (matchmaker.Answer(connection, request, replies)) return;
  if (request.type() != req::CreateSession) return;
  const std::string id = "player-" + std::to_string(connection);
  req reply;
  reply.set_type(req::SessionState);
  protocol::session_state* session = reply.mutable_session_state_data();
  session->set_user_id(id);
  session->set_user_display_name("Guest" + std::to_string(connection));
  session->set_authentication_token("token-" + id);
  session->set_user_coins(5000);
  replies.push_back(reply);
  matchmaker.Identify(connection, {id, "Guest" + std::to_string(connection), 3, 85});
}

struct Child {
  pid_t pid = -1;
  int toChild = -1;
  int fromChild = -1;
};

// Closes the pipes and ends a client that is still running.
void Reap(Child (&clients)[2]) {
  for (Child& c : clients) {
    ::close(c.toChild);
    ::close(c.fromChild);
    int status = 0;
    if (::waitpid(c.pid, &status, WNOHANG) == 0) {
      ::kill(c.pid, SIGKILL);
      ::waitpid(c.pid, &status, 0);
    }
  }
}

// A client process that reads its line, runs `run` on it and writes back what it reached.
Child Fork(std::string (*run)(const std::string&) = RunClient) {
  int down[2], up[2];
  if (::pipe(down) != 0 || ::pipe(up) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(down[1]);
    ::close(up[0]);
    const std::string address = ReadLine(down[0], std::chrono::seconds(60));
    std::string result;
    try {
      result = run(address);
    } catch (const std::exception& e) {
      result = std::string("failed: ") + e.what();
    }
    WriteAll(up[1], result + "\n");
    ::_exit(0);
  }
  ::close(down[0]);
  ::close(up[1]);
  return {pid, down[1], up[0]};
}

// A forked child keeps only the thread that forked it: a shared pool or a
// lock that an earlier test of this program left with its threads would
// never run or be released there, and the client would wait for ever. When
// this process has threads already, the test runs again in a fresh process
// of its own and forks its clients from there.
constexpr const char* kFreshProcessEnv = "FREEKICK_ONLINE_MATCH_FRESH_PROCESS";

bool HasOtherThreads() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8)) > 1;
  }
  return true;
}

// Runs the current test in a fresh process when forking here is not safe; true when it did.
bool RanInFreshProcess() {
  if (std::getenv(kFreshProcessEnv) != nullptr || !HasOtherThreads()) return false;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  EXPECT_EQ(freekick::testing::RunTestInChildProcess(std::string(test->test_suite_name()) + "." + test->name(),
                                                     kFreshProcessEnv, "1"),
            0);
  return true;
}

TEST(OnlineMatchJourneyTest, TwoClientsMeetAndStartTogetherFromTheServersSeed) {
  if (RanInFreshProcess()) return;
  // Before any thread of this process exists.
  Child clients[2] = {Fork(), Fork()};
  for (const Child& c : clients) ASSERT_GT(c.pid, 0);

  std::vector<Outcome> outcomes;
  std::vector<Matchmaker::Pairing> pairings;
  size_t fieldReadies = 0;
  {
    freekick::testing::TestCertificates certificates;
    freekick::testing::GameServerTestPeer server(certificates.Good());
    Matchmaker::Options options;
    options.partnerWait = std::chrono::seconds(60);
    options.fieldReadyWait = std::chrono::seconds(60);
    Matchmaker matchmaker(options, [&server](int32_t to, req message) { server.Push(to, std::move(message)); },
                          [] { return 424242; });
    server.SetAnswerCreateSession(false);
    server.SetOnDisconnected([&matchmaker](int32_t connection) { matchmaker.Disconnected(connection); });
    server.SetConnectionResponder([&matchmaker](int32_t connection, const req& request, std::vector<req>& replies) {
      Serve(matchmaker, connection, request, replies);
    });

    // The content host announces the packaged configuration and holds empty bundle categories.
    const freekick::testing::ContentFolder content;
    freekick::testing::HttpTestHost host(content.Path());

    const std::string address =
        std::to_string(server.Port()) + " " + certificates.CaFile().string() + " " + host.BaseUrl() + "\n";
    for (const Child& c : clients) WriteAll(c.toChild, address);
    for (const Child& c : clients) outcomes.push_back(Parse(ReadLine(c.fromChild, std::chrono::seconds(240))));
    pairings = matchmaker.Pairings();
    fieldReadies = server.CountOf(req::FieldReady);
    server.Stop();  // its connections call into the matchmaker, which leaves scope first
  }
  Reap(clients);

  ASSERT_EQ(outcomes.size(), 2u);
  for (const Outcome& o : outcomes)
    ASSERT_TRUE(o.ok) << o.text << " (pairings " << pairings.size()
                      << (pairings.empty() ? "" : pairings[0].started ? ", started" : ", not started") << ", field ready "
                      << fieldReadies << ")";
  ASSERT_EQ(pairings.size(), 1u);
  EXPECT_TRUE(pairings[0].started);
  // The server's seed in both, one seat each, one attacks while the other defends.
  EXPECT_EQ(outcomes[0].seed, 424242);
  EXPECT_EQ(outcomes[1].seed, 424242);
  EXPECT_EQ(outcomes[0].seat + outcomes[1].seat, 1);
  EXPECT_NE(outcomes[0].seat, outcomes[1].seat);
  EXPECT_NE(outcomes[0].role, outcomes[1].role);
  // How far apart the two match clocks started depends on each process's
  // frame timing, so it is printed here, not asserted.
  std::cout << "match clocks started " << std::abs(outcomes[0].clockStartMs - outcomes[1].clockStartMs)
            << " ms apart\n";
}


// ---------------------------------------------------------------- a whole match

// What a playing client reached: "played USER STATUS OWN OPP PAGE STATE SHOTS REPLAYS",
// SHOTS and REPLAYS its own balls' and the opponent's replayed balls' ends,
// one letter each: 'g' a goal, 's' kept by the keeper, 'm' wide or over.
struct Played {
  bool ok = false;
  std::string user, page, shots, replays, text;
  int32_t status = -9, own = -1, opponent = -1, state = -9;
};

Played ParsePlayed(const std::string& line) {
  Played out;
  out.text = line;
  std::istringstream in(line);
  std::string first;
  in >> first;
  if (first != "played") return out;
  in >> out.user >> out.status >> out.own >> out.opponent >> out.page >> out.state >> out.shots >> out.replays;
  out.ok = !in.fail();
  if (out.shots == "-") out.shots.clear();
  if (out.replays == "-") out.replays.clear();
  return out;
}

char BallEnd(const Rerora::Ball::BallPhysics& ball) { return ball.isGoal ? 'g' : ball.gkCollided ? 's' : 'm'; }

using Swipe = freekick::app::HeadlessPlayer::ScriptedSwipe;
constexpr Swipe kStill{0, {0, 0}, 0};

// The two players' swipes, by turn, and the ends their balls must have.
// The first client shoots inside the posts, wide of the keeper, who stands
// still, and lets its second shot's time run out; it dives for the second
// client's first ball at a fixed time after the ball leaves, which comes
// straight at it. The second client then shoots far wide, then inside a post.
// Who shoots first is the server's choice, so the match may be decided
// before the second client's last shot.
struct Script {
  uint32_t seed;
  std::vector<Swipe> striker, keeper;
  std::string ends;
};
const Script kScripts[2] = {
    {17,
     {{0.5f, {-0.35f, 1.5f}, 0.2f}, kStill, {0.5f, {0.25f, 1.5f}, 0.2f}},
     {{0.7f, {0, 1.2f}, 0.1f}, kStill, kStill},
     "gg"},
    {29,
     {{0.5f, {0, 1.5f}, 0.2f}, {0.5f, {1.2f, 1.5f}, 0.2f}, {0.5f, {-0.35f, 1.5f}, 0.2f}},
     {kStill, kStill, kStill},
     "smg"},
};

// The client process of a whole match: the app's own start-up, then the
// headless player queues for the duel and swipes for both roles from its
// script, frames paced to real time (both devices share the server's
// clock), until the results leave it on the reward page. Each ball's end is
// noted.
std::string RunPlayer(const std::string& line) {
  std::istringstream in(line);
  uint16_t port = 0;
  std::string ca, content;
  size_t which = 0;
  in >> port >> ca >> content >> which;
  if (in.fail() || which >= std::size(kScripts)) return "failed: no server address";
  const Script& script = kScripts[which];

  EngineHarness harness;
  freekick::app::ClientOptions options;
  options.gameServer = ServerConnection::LaunchEndpoint{"localhost", port, ca};
  options.contentHost = content;
  if (!freekick::app::CompositionRoot::Start(options)) return "failed: the app did not start";
  freekick::app::HeadlessPlayer* player =
      freekick::app::HeadlessPlayer::Create(freekick::app::HeadlessPlayer::Mode::Duel, script.seed);
  player->quitWhenDone = false;
  player->strikerScript = script.striker;
  player->keeperScript = script.keeper;

  std::string shots, replays;
  std::ostringstream notes;
  bool ownFlying = false, otherFlying = false;
  const auto frame = std::chrono::microseconds(16667);
  auto next = std::chrono::steady_clock::now();
  const auto deadline = next + std::chrono::seconds(150);
  while (!player->Done() && std::chrono::steady_clock::now() < deadline) {
    harness.Step(EngineHarness::kDefaultFrame);
    if (Rerora::GameplayManager* gm = Rerora::GameplayManager::Get()) {
      const Rerora::GameplayManagerStateData& d = gm->GetStateData();
      const bool own = d.ballPhysics && d.ballPhysics->physicsEnabled;
      const bool other = d.otherBallPhysics && d.otherBallPhysics->physicsEnabled;
      if (ownFlying && !own) {
        shots += BallEnd(*d.ballPhysics);
        // Where it went, for a table that no longer gives its ends.
        const engine::Vector3 at = d.playerShots->lastShot.finalTarget;
        notes << " shot(" << at.x << "," << at.y << ")";
      }
      if (otherFlying && !other) replays += BallEnd(*d.otherBallPhysics);
      ownFlying = own;
      otherFlying = other;
    }
    next += frame;
    std::this_thread::sleep_until(next);
  }
  if (!player->Done()) {
    return "failed: no end (page " + UIManager::ActivePageName() + ", state " +
           std::to_string(static_cast<int32_t>(ServerConnection::Instance()->CurrentState())) + ", shots " +
           std::to_string(player->Swipes()) + ", dives " + std::to_string(player->KeeperSwipes()) + ", turn " +
           std::to_string(ServerConnection::Instance()->CurrentTurn()) + ")";
  }
  const ServerConnection::EndGameResult& end = ServerConnection::Instance()->CurrentEndGameStatus;
  std::ostringstream out;
  out << "played " << PlayerData::Instance()->userData.id << ' ' << static_cast<int32_t>(end.status) << ' '
      << end.playerScore << ' ' << end.opponentScore << ' ' << UIManager::ActivePageName() << ' '
      << static_cast<int32_t>(ServerConnection::Instance()->CurrentState()) << ' ' << (shots.empty() ? "-" : shots)
      << ' ' << (replays.empty() ? "-" : replays) << notes.str();
  return out.str();
}

// Each ball ends as the script has it, the other device's replay of it ends
// the same way (a goal, a save, a miss) and the shooter reported it so; one
// turn_end per device and turn (the skipped shot's as a time-out), and both
// end on the reward page with the server's final score in their own view.
TEST(OnlineMatchJourneyTest, TwoClientsPlayAWholeDuelAndAgreeOnEveryShotAndTheScore) {
  if (RanInFreshProcess()) return;
  Child clients[2] = {Fork(RunPlayer), Fork(RunPlayer)};
  for (const Child& c : clients) ASSERT_GT(c.pid, 0);

  std::vector<Played> played;
  std::vector<Matchmaker::MatchLog> matches;
  std::vector<Matchmaker::Pairing> pairings;
  std::map<std::string, std::vector<int32_t>> turnEndsOf;
  {
    freekick::testing::TestCertificates certificates;
    freekick::testing::GameServerTestPeer server(certificates.Good());
    Matchmaker::Options options;
    options.partnerWait = std::chrono::seconds(60);
    options.fieldReadyWait = std::chrono::seconds(60);
    options.turnTimeoutMs = 5000;
    options.pointsToWin = 3;
    Matchmaker matchmaker(options, [&server](int32_t to, req message) { server.Push(to, std::move(message)); },
                          [] { return 424242; });
    std::mutex turnEndsMutex;
    server.SetAnswerCreateSession(false);
    server.SetOnDisconnected([&matchmaker](int32_t connection) { matchmaker.Disconnected(connection); });
    server.SetConnectionResponder([&](int32_t connection, const req& request, std::vector<req>& replies) {
      const std::string id = "player-" + std::to_string(connection);
      if (request.type() == req::TurnEnd) {
        std::lock_guard lock(turnEndsMutex);
        turnEndsOf[id].push_back(request.turn_end_data().type());
      }
      Serve(matchmaker, connection, request, replies);
    });
    std::atomic<bool> ticking{true};
    std::thread ticker([&] {
      while (ticking.load()) {
        matchmaker.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });

    // The content host announces the packaged configuration and holds empty bundle categories.
    const freekick::testing::ContentFolder content;
    freekick::testing::HttpTestHost host(content.Path());

    const std::string address = std::to_string(server.Port()) + " " + certificates.CaFile().string() + " " + host.BaseUrl();
    for (size_t i = 0; i < std::size(clients); ++i) WriteAll(clients[i].toChild, address + " " + std::to_string(i) + "\n");
    for (const Child& c : clients) played.push_back(ParsePlayed(ReadLine(c.fromChild, std::chrono::seconds(260))));
    ticking = false;
    ticker.join();
    matches = matchmaker.Matches();
    pairings = matchmaker.Pairings();
    server.Stop();  // its connections call into the matchmaker, which leaves scope first
  }
  Reap(clients);

  for (const Matchmaker::MatchLog& m : matches) {
    std::cout << "server: " << m.matchId << " " << m.score[0] << "-" << m.score[1] << ", shots " << m.shots[0] << "/"
              << m.shots[1] << ", turns " << m.turns << ", outcomes";
    for (const auto& [seat, scored] : m.outcomes) std::cout << ' ' << seat << (scored ? "+" : "-");
    std::cout << ", turn ends";
    for (const auto& [a, b] : m.turnEnds) std::cout << ' ' << a << '/' << b;
    std::cout << "\n";
  }
  ASSERT_EQ(played.size(), 2u);
  for (const Played& p : played) ASSERT_TRUE(p.ok) << p.text;
  ASSERT_EQ(matches.size(), 1u);
  ASSERT_EQ(pairings.size(), 1u);
  const Matchmaker::MatchLog& match = matches[0];
  EXPECT_TRUE(match.over);
  // Seats: the pairing's first connection sits in seat 0.
  const std::string seatUser[2] = {"player-" + std::to_string(pairings[0].first),
                                   "player-" + std::to_string(pairings[0].second)};
  for (const Played& p : played) {
    SCOPED_TRACE(p.text);
    const int32_t seat = p.user == seatUser[0] ? 0 : 1;
    ASSERT_TRUE(p.user == seatUser[seat]);
    // The final score as the server's GameOver gave it, in the device's own view.
    EXPECT_EQ(p.own, match.score[seat]);
    EXPECT_EQ(p.opponent, match.score[1 - seat]);
    EXPECT_EQ(p.page, "RewardPage");
    EXPECT_EQ(p.state, static_cast<int32_t>(ClientState::Offgame));
    // One turn_end per turn from each device.
    EXPECT_EQ(turnEndsOf[p.user].size(), static_cast<size_t>(match.turns));
  }
  // The two mirror each other.
  EXPECT_EQ(played[0].own, played[1].opponent);
  EXPECT_EQ(played[0].status == 0, played[1].status == 1 || (played[0].status == 2 && played[1].status == 2));
  // Each ball ended as the table has it: goals, a save and a miss.
  for (size_t i = 0; i < played.size(); ++i) {
    EXPECT_GE(played[i].shots.size(), 2u) << played[i].text;
    EXPECT_EQ(played[i].shots, kScripts[i].ends.substr(0, played[i].shots.size())) << played[i].text;
  }
  // Every shot as its shooter reported it is what the other device's replay saw.
  std::string reported[2];
  for (const auto& [seat, scored] : match.outcomes) reported[seat] += scored ? '1' : '0';
  for (const Played& p : played) {
    const int32_t seat = p.user == seatUser[0] ? 0 : 1;
    const Played& other = played[&p == &played[0] ? 1 : 0];
    std::string goals = p.shots;
    std::replace_if(goals.begin(), goals.end(), [](char c) { return c != 'g'; }, '0');
    std::replace(goals.begin(), goals.end(), 'g', '1');
    EXPECT_EQ(goals, reported[seat]) << p.user << "'s own balls";
    EXPECT_EQ(other.replays, p.shots) << p.user << "'s shots as the other replayed them";
  }
  // The skipped shot went as a time-out.
  bool timedOut = false;
  for (const auto& [a, b] : match.turnEnds) timedOut = timedOut || a == protocol::turn_end::Timeout ||
                                                       b == protocol::turn_end::Timeout;
  EXPECT_TRUE(timedOut);
  std::cout << "match " << match.score[0] << "-" << match.score[1] << " in " << match.turns << " turns; "
            << played[0].text << " | " << played[1].text << "\n";
}

}  // namespace

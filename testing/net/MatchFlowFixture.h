#pragma once
// A connection with its session open and a match running against the
// loopback game server, for the tests of the match flow: the hooks record
// what the match, the pages and the fader are told, each with the game time
// of the call. Header only.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Time.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "protocol/RequiredFields.h"
#include "testing/net/OpenSessionFixture.h"

class MatchFlowFixture : public OpenSessionFixture {
 protected:
  using S = net::ServerConnectionServices;
  using req = protocol::req;

  void SetUp() override {
    OpenSessionFixture::SetUp();
    player = CreateWith<PlayerData>("PlayerData");
    player->userData.id = "me-1";
    PlayerData::utcNow = [this] { return platform::DateTime::FromUnixTimeMilliseconds(static_cast<int64_t>(wallMs)); };
    player->SyncClientAndServerTime(static_cast<uint64_t>(wallMs));
    S::currentGameplay = [this] { return gameplay; };
    S::playerRole = [this] { return role; };
    S::botEnabled = [this] { return bots; };
    S::activePageName = [this] { return page; };
    S::gameClockDeltaTime = [] { return engine::Time::deltaTime(); };
    S::ballsInPlay = [this] { return balls; };
    S::updateTimeoutBar = [this](float f) { bar.push_back(f); };
    S::showTimeoutNotice = [this] { Note("timeout notice"); };
    S::fadeToBlack = [this](float s) { Note("fade to black " + std::to_string(s)); };
    S::fadeToTransparent = [this](float s) { Note("fade to transparent " + std::to_string(s)); };
    S::nextTurn = [this](bool swap, bool) { Note(swap ? "swap roles" : "keep roles"); };
    S::extendMatchTime = [this](int32_t extra, std::optional<float> together) {
      extended.emplace_back(extra, together);
    };
    S::fakeServerReceive = [this](const req& r, bool) { toFake.push_back(r); };
    sc->SetCurrentState(ClientState::Playing);
    sc->SetMultiplayerMatchPlaying(true);
    // Round trips measured on a loaded machine would lengthen the start's
    // synchronisation wait past the frames a test plays: no time passes for pings.
    sc->SetPingClock([] { return 1000.0; });
    // A test plays many seconds in a fraction of a real one, while the peer's
    // pongs come in real time: on a loaded machine ten pings could go
    // unanswered and drop the connection mid-match. The ping time-out has
    // tests of its own.
    S::maxPingInactivityTime = [] { return 1000; };
  }
  void TearDown() override {
    PlayerData::utcNow = nullptr;
    OpenSessionFixture::TearDown();
  }

  // The game_started of a match with turns of `turnMs`.
  void Started(int32_t turnMs = 10000) {
    protocol::game_started g;
    g.set_turn_timeout(turnMs);
    protocol::RequiredFields::FillDefaults(g);
    sc->GameStartedReceived(g);
    // Past the start's synchronisation wait: the match runs.
    Play(0.6);
  }
  void Note(const std::string& what) { calls.emplace_back(engine::Time::timeAsDouble(), what); }
  // The game time of the first call named `what`; none when it was not made.
  std::optional<double> TimeOf(const std::string& what) const {
    for (const auto& [t, w] : calls)
      if (w == what) return t;
    return std::nullopt;
  }
  // Frames of game time, the server clock moving along.
  void Play(double seconds, double dt = kFrame) {
    for (double done = 0; done < seconds - 1e-9; done += dt) {
      wallMs += dt * 1000;
      Step(dt);
    }
  }
  // The requests of `type` the server has, once at least `expected` are there
  // and what else was on its way has settled.
  std::vector<req> Sent(req::type_enum type, size_t expected = 0) {
    if (expected > 0) StepUntil([&] { return CountOf(type) >= expected; }, 3000);
    StepUntil([] { return false; }, 30);
    return SentOf(type);
  }

  PlayerData* player = nullptr;
  double wallMs = 1'700'000'000'000.0;
  int32_t gameplay = 2;  // the penalty duel
  int32_t role = 0;      // attacker
  bool bots = false;
  std::string page = "IngamePage";
  S::BallsInPlay balls;
  std::vector<float> bar;
  std::vector<std::pair<double, std::string>> calls;
  std::vector<std::pair<int32_t, std::optional<float>>> extended;
  std::vector<req> toFake;
};

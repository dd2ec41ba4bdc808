// freekick: the headless client. Starts through the composition root (which
// binds the subsystems and loads scene 0 of the packaged build order) and runs
// frames at the target frame rate from a real clock until a time or frame
// limit, or until the game asks to quit. --window shows the frames in a
// desktop window and takes the mouse as a finger. --unwired lists what still waits.

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/ClientWindow.h"
#include "app/CompositionRoot.h"
#include "app/DeviceLoop.h"
#include "app/Explorer.h"
#include "app/HeadlessPlayer.h"
#include "app/LobbySnapshotTour.h"
#include "app/CharacterBindings.h"
#include "app/PageSnapshots.h"
#include "app/QuitSignals.h"
#include "app/IngamePageSnapshotTour.h"
#include "app/ShotSnapshots.h"
#include "controller/GameManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/ScreenCapture.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"

namespace {

// Picks the persistent folder used when --persistent is not given, taking the first of three
// places that can be named. A variable that is set but empty counts as unset, so an empty
// XDG_DATA_HOME falls through to HOME instead of giving a path relative to the working directory.
// Nothing is created here; main makes the folder later.
std::string DefaultPersistentDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return (std::filesystem::path(xdg) / "freekick").string();
  }
  // With HOME=/home/player and no XDG_DATA_HOME the result is /home/player/.local/share/freekick.
  if (const char* home = std::getenv("HOME"); home && *home) {
    return (std::filesystem::path(home) / ".local" / "share" / "freekick").string();
  }
  return (std::filesystem::temp_directory_path() / "freekick").string();
}

}  // namespace

// Settles everything that can be refused before the engine exists: options first, then the log
// sink, the folders and the window. Status 2 is an option value refused by the checks written out
// here, 1 a setup step that failed, 0 a plain --unwired listing. A parse that stops returns
// CLI11's own code, and a finished run returns the verdict worked out at the end.
int main(int argc, char** argv) {
  CLI::App cli{"freekick: headless game client"};
  // Optional, so that "not given" (no limit) stays apart from 0, which ends the loop before its
  // first frame.
  std::optional<double> seconds;
  std::optional<int64_t> frames;
  std::string dataDir = FREEKICK_DEFAULT_DATA_DIR;
  std::string persistentDir = DefaultPersistentDir();
  cli.add_option("--seconds", seconds, "Stop after this many seconds of real time")->check(CLI::NonNegativeNumber);
  cli.add_option("--frames", frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  // CLI11 applies a check to values given on the command line, so the built-in default folder does
  // not pass through this one.
  cli.add_option("--data", dataDir, "Packaged data folder")->check(CLI::ExistingDirectory);
  cli.add_option("--persistent", persistentDir, "Persistent data folder (created if missing)");
  std::string snapshotsDir;
  cli.add_option("--snapshots", snapshotsDir, "Save a PNG of each page, popup and panel the first time it is shown, in this folder");
  std::string gameServer;
  std::string gameServerCa;
  cli.add_option("--game-server", gameServer, "Game server HOST:PORT to use instead of the scene's (a developer's server)");
  cli.add_option("--game-server-ca", gameServerCa, "CA file trusted for that server besides the system store")
      ->check(CLI::ExistingFile);
  std::string contentHost;
  cli.add_option("--content-host", contentHost,
                 "Content host base address (configuration and bundles) instead of the build's (a developer's host)");
  std::string botMatch;
  cli.add_option("--bot-match", botMatch, "Play a match against the computer once signed in: race or duel")
      ->check(CLI::IsMember({"race", "duel"}));
  uint32_t playerSeed = 1;
  cli.add_option("--player-seed", playerSeed, "Seed of the headless player's swipes");
  std::string analyticsSettings;
  cli.add_option("--analytics-settings", analyticsSettings,
                 "JSON file with the analytics collector's address and keys (readable by the user only)");
  int32_t androidApiLevel = 0;
  cli.add_option("--android-api-level", androidApiLevel,
                 "Android interface level the desktop plays; 21 or more rates through the in-app review")
      ->check(CLI::NonNegativeNumber);
  std::string appLink;
  cli.add_option("--app-link", appLink, "The link the game is opened with, as a device would pass it (a reward link)");
  // Having a value is what turns exploring on, so 0 is a usable seed.
  std::optional<uint32_t> exploreSeed;
  cli.add_option("--explore", exploreSeed,
                 "After the first session, tap, swipe and press back at random from this seed for --seconds (600 by "
                 "default), and fail at the first dead end");
  std::string exploreOff;
  cli.add_option("--explore-off", exploreOff,
                 "With --explore: the checks and disturbances kept off whatever the seed draws, by name, comma "
                 "separated (counts, table-keys, key-shapes, loops, silent-controls, store-refusals, store-holds, consume-fails, "
                 "pause-resume, connection-drops, buy-twice, social-sign-in; the loopback server's answers-twice, "
                 "prizes-twice, signed-in-elsewhere, banned, newer-configuration and its scenarios piggy-fills, deals-twice, "
                 "pushes-twice, configurations-again, knockout-cup, career-prizes, week-over, country-competition, "
                 "season-badge; scripts/explore's kill-restart, kill-paused)");
  bool social = false;
  cli.add_flag("--social", social,
               "Sign in through the social network's desktop stand-in instead of as a guest; once the lobby is "
               "handed back the headless player sends a friend a gift and collects its inbox");
  bool window = false;
  cli.add_flag("--window", window,
               "Show the client in a desktop window: the mouse is a finger, Escape the back key, closing it quits");
  bool unwired = false;
  cli.add_flag("--unwired", unwired, "List the hooks, service calls, stand-ins, pages and steps that wait for their subsystem, and exit");
  CLI11_PARSE(cli, argc, argv);

  // Answered before any folder, window or engine is made, so the listing leaves nothing behind on
  // disk.
  if (unwired) {
    std::fputs(freekick::app::CompositionRoot::Waiting().Format().c_str(), stdout);
    return 0;
  }

  freekick::app::ClientOptions options;
  if (!botMatch.empty()) options.botMatch = botMatch;
  // Nobody's hands are on a headless client: a new player's lessons are played for them.
  options.playTutorial = !window;
  options.playerSeed = playerSeed;
  options.socialSignIn = social;
  if (!gameServer.empty()) {
    // The last colon splits host from port, so a host may hold colons itself. For "localhost:7000"
    // the colon is at 9: the host is the first 9 characters and the digits start at 10.
    const size_t colon = gameServer.rfind(':');
    int32_t port = 0;
    if (colon != std::string::npos && colon > 0) {
      const char* first = gameServer.data() + colon + 1;
      const char* last = gameServer.data() + gameServer.size();
      auto [end, ec] = std::from_chars(first, last, port);
      // A port must be digits to the very end: "70x" stops short of the end, an empty port does
      // not parse and a huge one overflows. Each becomes 0, which the range check below refuses
      // together with negative numbers and a missing colon.
      if (ec != std::errc() || end != last) port = 0;
    }
    if (port <= 0 || port > 65535) {
      std::fprintf(stderr, "freekick: --game-server wants HOST:PORT, got %s\n", gameServer.c_str());
      return 2;
    }
    options.gameServer = ServerConnection::LaunchEndpoint{gameServer.substr(0, colon), port, gameServerCa};
  } else if (!gameServerCa.empty()) {
    // A CA file alone would have no effect, as it travels only inside the launch endpoint, so it
    // is refused rather than ignored.
    std::fprintf(stderr, "freekick: --game-server-ca needs --game-server\n");
    return 2;
  }
  options.contentHost = contentHost;
  options.analyticsSettings = analyticsSettings;
  // From the environment, not the command line: other users can read a process's arguments.
  if (const char* token = std::getenv("FREEKICK_ATTRIBUTION_APP_TOKEN")) options.attributionAppToken = token;
  options.androidApiLevel = androidApiLevel;
  options.appLink = appLink;
  if (exploreSeed) {
    options.exploreSeed = exploreSeed;
    // The explorer's time starts once the first session is over, and it ends the run itself.
    options.exploreSeconds = seconds.value_or(600);
    // Cleared only after the value has been handed to the explorer; left set, the loop's own limit
    // would also count the time of the first session. A --frames limit stays in force.
    seconds.reset();
    // The accepted names are the explorer's own switches plus the outside ones, so that a mistyped
    // name stops the run instead of silently leaving a check on.
    std::vector<std::string> known = freekick::app::Explorer::Switches();
    const std::vector<std::string>& server = freekick::app::Explorer::OutsideSwitches();
    known.insert(known.end(), server.begin(), server.end());
    // Walks the comma-separated names. In "counts,loops" (12 characters) the first comma is at 6,
    // giving "counts"; the next search finds none and is capped at 12, giving "loops", and from
    // becomes 13, which ends the walk. Because from may equal the size, a trailing comma yields an
    // empty name. Names are compared exactly, so a space after a comma makes one unknown.
    for (size_t from = 0; from <= exploreOff.size() && !exploreOff.empty();) {
      const size_t comma = std::min(exploreOff.find(',', from), exploreOff.size());
      const std::string name = exploreOff.substr(from, comma - from);
      if (std::find(known.begin(), known.end(), name) == known.end()) {
        std::fprintf(stderr, "freekick: --explore-off names no check or disturbance: %s\n", name.c_str());
        return 2;
      }
      options.exploreOff.insert(name);
      from = comma + 1;
    }
  }

  engine::Debug::SetSink([](engine::LogLevel level, const std::string& message) {
    std::fprintf(level == engine::LogLevel::Log ? stdout : stderr, "[%s] %s\n", engine::ToString(level),
                 message.c_str());
    // Flushed at each message, so that lines reach a pipe or file as they are logged and not when
    // a buffer fills.
    std::fflush(level == engine::LogLevel::Log ? stdout : stderr);
  });

  std::error_code ec;
  std::filesystem::create_directories(persistentDir, ec);
  // A folder that already exists is no error here.
  if (ec) {
    std::fprintf(stderr, "freekick: cannot create persistent folder %s: %s\n", persistentDir.c_str(),
                 ec.message().c_str());
    return 1;
  }

  // Also serves as the flag for the rest of main: it holds a value exactly when --snapshots named
  // a folder.
  std::optional<freekick::app::PageSnapshots> snapshots;
  if (!snapshotsDir.empty()) {
    std::filesystem::create_directories(snapshotsDir, ec);
    if (ec || !std::filesystem::is_directory(snapshotsDir)) {
      std::fprintf(stderr, "freekick: cannot create snapshot folder %s\n", snapshotsDir.c_str());
      return 1;
    }
    snapshots.emplace(snapshotsDir);
    // The pictures are compressed and written beside the frames, not in them.
    engine::ui::ScreenCapture::StartWriter();
    freekick::app::CharactersDressedWatch::snapshotFolder = snapshotsDir;
  }

  freekick::app::QuitSignals::Install();

  // Stays null without --window, which the loop tests around each tick. Declared outside the
  // engine's block, so the window outlives the engine.
  std::unique_ptr<freekick::app::ClientWindow> shown;
  if (window) {
    std::string error;
    shown = freekick::app::ClientWindow::Open(freekick::app::ClientWindow::kDefaultWidth,
                                              freekick::app::ClientWindow::kDefaultHeight, &error);
    if (shown == nullptr) {
      std::fprintf(stderr, "freekick: cannot open a window: %s\n", error.c_str());
      return 1;
    }
  }

  // Declared outside the block because the engine is destroyed at its closing brace, and the
  // status is returned after that. The log sink is reset later still, so messages logged during
  // that destruction reach it.
  int exitCode = 0;
  {
    engine::EngineConfig config;
    config.persistentDataPath = persistentDir;
    config.dataPath = dataDir;
    engine::Engine eng(config);
    engine::Debug::Log(fmt::format("freekick: data {} persistent {}", dataDir, persistentDir));
    if (!freekick::app::CompositionRoot::Start(options)) return 1;
    // The lobby's tour waits until a new player's lessons have handed the lobby back; once it
    // has taken its last picture the run is over.
    bool lobbyTourStarted = false;
    if (snapshots && options.botMatch) freekick::app::StartIngamePageSnapshotTour(snapshotsDir);
    if (snapshots) freekick::app::StartShotSnapshots(snapshotsDir);

    using Clock = std::chrono::steady_clock;
    // start stays fixed for the --seconds limit, while last moves on with each pass to give the
    // tick its elapsed time.
    const auto start = Clock::now();
    auto last = start;
    int64_t frameCount = 0;
    while (!freekick::app::QuitSignals::Requested() && !engine::Application::quitRequested()) {
      // Both limits are tested before the frame, so --frames 3 runs passes 0, 1 and 2. A pass
      // counts even when the game is paused.
      if (frames && frameCount >= *frames) break;
      const auto now = Clock::now();
      if (seconds && std::chrono::duration<double>(now - start).count() >= *seconds) break;

      if (shown) shown->BeforeFrame();
      // A paused game runs no frames until it is resumed.
      freekick::app::DeviceLoop::Tick(eng, std::chrono::duration<double>(now - last).count());
      if (shown) shown->AfterFrame();
      // Runs at most once, and not in a bot match, which has its own tour started before the loop.
      if (snapshots && !options.botMatch && !lobbyTourStarted && freekick::app::HeadlessPlayer::LobbyHandedBack()) {
        lobbyTourStarted = true;
        freekick::app::StartLobbySnapshotTour(snapshotsDir);
      }
      // Skipped when a quit has already been asked for, so that the 0 here is not requested on top
      // of another exit code.
      if (lobbyTourStarted && !engine::Application::quitRequested() && freekick::app::LobbySnapshotTourDone())
        engine::Application::Quit(0);
      // Takes the time read at the top of this pass, so the frame's work and the sleep both count
      // in the next tick's elapsed time.
      last = now;
      ++frameCount;
      if (snapshots) {
        snapshots->AfterFrame();
        engine::ui::ScreenCapture::ReportWrites();
      }

      // Until the game sets a target, pace like a phone would rather than spin.
      const int32_t target = engine::Application::targetFrameRate();
      const int32_t fps = target > 0 ? target : 60;
      // Measured from the start of the pass, so work is part of the frame: at 60 frames a second,
      // 5 ms of work leaves about 11.7 ms of sleep. If the moment has passed, sleep_until returns
      // at once, and the next pass starts from a fresh reading, so lateness is not made up with a
      // burst of frames.
      const auto next = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      std::this_thread::sleep_until(next);
    }
    if (snapshots) {
      // Comes before FinishWrites, so that a picture taken in this last call is still among the
      // writes being finished.
      snapshots->AfterFrame(true);
      engine::ui::ScreenCapture::FinishWrites();
      engine::Debug::Log(fmt::format("freekick: {} snapshots in {}", snapshots->count(), snapshotsDir));
    }
    // scripts/run holds this against the loopback server's wallet for the player.
    if (const PlayerData* player = PlayerData::Instance()) {
      // Awards not collected yet are in the server's figure already.
      const GameManager::OwedAwards owed = GameManager::CompetitionAwardsOwed;
      // The two figures are logged apart so they can be added: 1200 coins with 50 owed matches
      // 1250 at the server. Without a player record no line is logged.
      engine::Debug::Log(fmt::format("[wallet] client {} coins {} cash, owed {} coins {} cash", player->userData.softCurrency,
                                     player->userData.hardCurrency, owed.coins, owed.cash));
    }
    // The explorer judges its own runs; otherwise a step of the headless player's plan given up fails the run.
    const int32_t played = options.exploreSeed ? engine::Application::exitCode()
                                               : freekick::app::HeadlessPlayer::Verdict(engine::Application::exitCode());
    engine::Debug::Log(fmt::format("freekick: stopping after {} frames", frameCount));
    eng.ApplicationQuit();
    exitCode = freekick::app::Explorer::Verdict(played);
  }
  engine::Debug::ResetSink();
  return exitCode;
}

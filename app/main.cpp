// freekick: the headless client. Starts through the composition root (which
// binds the subsystems and loads scene 0 of the packaged build order) and runs
// frames at the target frame rate from a real clock until a time or frame
// limit, or until the game asks to quit. --unwired lists what still waits.

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/CompositionRoot.h"
#include "app/HeadlessPlayer.h"
#include "app/LobbySnapshotTour.h"
#include "app/IngamePageSnapshotTour.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenCapture.h"
#include "net/ServerConnection.h"
#include "match_ui/UIIngamePage.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"

namespace {

std::atomic<bool> interrupted{false};

void OnSignal(int) { interrupted = true; }

std::string DefaultPersistentDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return (std::filesystem::path(xdg) / "freekick").string();
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return (std::filesystem::path(home) / ".local" / "share" / "freekick").string();
  }
  return (std::filesystem::temp_directory_path() / "freekick").string();
}

// --snapshots: a PNG of each page and popup the first time it is shown, once
// it has stayed on screen long enough for its entry animation to settle (or
// at the end of the run, if that comes first).
class PageSnapshots {
 public:
  static constexpr double kSettleSeconds = 0.5;

  explicit PageSnapshots(std::filesystem::path dir) : dir_(std::move(dir)) {}

  void AfterFrame(bool last = false) {
    const double now = engine::Time::unscaledTime();
    std::set<std::string> shown;
    for (const std::string& name : ShownNow()) {
      if (taken_.count(name) != 0) continue;
      if (!last && StillEntering(name)) continue;
      shown.insert(name);
      auto it = since_.emplace(name, now).first;
      if (last || now - it->second >= kSettleSeconds) Take(name);
    }
    // One that left before settling starts over when it comes back.
    for (auto it = since_.begin(); it != since_.end();) it = shown.count(it->first) ? std::next(it) : since_.erase(it);
  }
  size_t count() const { return taken_.size(); }

 private:
  static bool Visible(const engine::GameObject* go) { return go != nullptr && go->activeInHierarchy(); }

  // The in-match page's own entry is its start countdown: the page is taken once it shows.
  static bool StillEntering(const std::string& name) {
    const UIIngamePage* ingame = name == "IngamePage" ? UIIngamePage::Instance() : nullptr;
    return ingame != nullptr && (ingame->IsCountdownActive() || !Visible(ingame->Page.get()));
  }

  // Names of the pages and popups on screen now.
  static std::vector<std::string> ShownNow() {
    std::vector<std::string> names;
    if (UIManager* pages = UIManager::Instance()) {
      // Before the first page the manager answers with a stand-in page on its own object: not a page to show.
      UIPage* page = pages->ActivePage();
      if (page && page->gameObject() != pages->gameObject() && Visible(page->gameObject())) {
        names.push_back(page->gameObject()->name());
      }
      for (const auto& popup : pages->PopupStack()) {
        if (popup && Visible(popup->gameObject())) names.push_back(popup->gameObject()->name());
      }
    }
    if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
      for (UIDynamic::UIElement* element : dynamic->ElementStack()) {
        engine::ui::Canvas* canvas = element ? element->canvas.get() : nullptr;
        if (element && Visible(element->gameObject()) && (canvas == nullptr || canvas->enabled())) {
          names.push_back(element->gameObject()->name());
        }
      }
    }
    return names;
  }

  // Object names come from data: only plain characters reach the file name.
  static std::string FileNameOf(const std::string& name) {
    std::string out;
    for (char c : name) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
      out += plain ? c : '_';
    }
    return (out.empty() ? std::string("page") : out.substr(0, 100)) + ".png";
  }

  void Take(const std::string& name) {
    taken_.insert(name);
    const std::string file = (dir_ / FileNameOf(name)).string();
    if (engine::ui::ScreenCapture::CaptureScreenshot(file)) engine::Debug::Log("freekick: snapshot of " + name + ": " + file);
  }

  std::filesystem::path dir_;
  std::set<std::string> taken_;
  std::map<std::string, double> since_;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"freekick: headless game client"};
  std::optional<double> seconds;
  std::optional<int64_t> frames;
  std::string dataDir = FREEKICK_DEFAULT_DATA_DIR;
  std::string persistentDir = DefaultPersistentDir();
  cli.add_option("--seconds", seconds, "Stop after this many seconds of real time")->check(CLI::NonNegativeNumber);
  cli.add_option("--frames", frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--data", dataDir, "Packaged data folder")->check(CLI::ExistingDirectory);
  cli.add_option("--persistent", persistentDir, "Persistent data folder (created if missing)");
  std::string snapshotsDir;
  cli.add_option("--snapshots", snapshotsDir, "Save a PNG of each page and popup the first time it is shown, in this folder");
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
  bool unwired = false;
  cli.add_flag("--unwired", unwired, "List the hooks, stand-ins, pages and steps that wait for their subsystem, and exit");
  CLI11_PARSE(cli, argc, argv);

  if (unwired) {
    std::fputs(freekick::app::CompositionRoot::Waiting().Format().c_str(), stdout);
    return 0;
  }

  freekick::app::ClientOptions options;
  if (!botMatch.empty()) options.botMatch = botMatch;
  // Nobody's hands are on a headless client: a new player's lessons are played for them.
  options.playTutorial = true;
  options.playerSeed = playerSeed;
  if (!gameServer.empty()) {
    const size_t colon = gameServer.rfind(':');
    int32_t port = 0;
    if (colon != std::string::npos && colon > 0) {
      const char* first = gameServer.data() + colon + 1;
      const char* last = gameServer.data() + gameServer.size();
      auto [end, ec] = std::from_chars(first, last, port);
      if (ec != std::errc() || end != last) port = 0;
    }
    if (port <= 0 || port > 65535) {
      std::fprintf(stderr, "freekick: --game-server wants HOST:PORT, got %s\n", gameServer.c_str());
      return 2;
    }
    options.gameServer = ServerConnection::LaunchEndpoint{gameServer.substr(0, colon), port, gameServerCa};
  } else if (!gameServerCa.empty()) {
    std::fprintf(stderr, "freekick: --game-server-ca needs --game-server\n");
    return 2;
  }
  options.contentHost = contentHost;

  engine::Debug::SetSink([](engine::LogLevel level, const std::string& message) {
    std::fprintf(level == engine::LogLevel::Log ? stdout : stderr, "[%s] %s\n", engine::ToString(level),
                 message.c_str());
    std::fflush(level == engine::LogLevel::Log ? stdout : stderr);
  });

  std::error_code ec;
  std::filesystem::create_directories(persistentDir, ec);
  if (ec) {
    std::fprintf(stderr, "freekick: cannot create persistent folder %s: %s\n", persistentDir.c_str(),
                 ec.message().c_str());
    return 1;
  }

  std::optional<PageSnapshots> snapshots;
  if (!snapshotsDir.empty()) {
    std::filesystem::create_directories(snapshotsDir, ec);
    if (ec || !std::filesystem::is_directory(snapshotsDir)) {
      std::fprintf(stderr, "freekick: cannot create snapshot folder %s\n", snapshotsDir.c_str());
      return 1;
    }
    snapshots.emplace(snapshotsDir);
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  int exitCode = 0;
  {
    engine::EngineConfig config;
    config.persistentDataPath = persistentDir;
    config.dataPath = dataDir;
    engine::Engine eng(config);
    engine::Debug::Log(fmt::format("freekick: data {} persistent {}", dataDir, persistentDir));
    if (!freekick::app::CompositionRoot::Start(options)) return 1;
    // The lobby's tour waits until a new player's lessons have handed the lobby back.
    bool lobbyTourStarted = false;
    if (snapshots && options.botMatch) freekick::app::StartIngamePageSnapshotTour(snapshotsDir);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    int64_t frameCount = 0;
    while (!interrupted && !engine::Application::quitRequested()) {
      if (frames && frameCount >= *frames) break;
      const auto now = Clock::now();
      if (seconds && std::chrono::duration<double>(now - start).count() >= *seconds) break;

      eng.Step(std::chrono::duration<double>(now - last).count());
      if (snapshots && !options.botMatch && !lobbyTourStarted && freekick::app::HeadlessPlayer::LobbyHandedBack()) {
        lobbyTourStarted = true;
        freekick::app::StartLobbySnapshotTour(snapshotsDir);
      }
      last = now;
      ++frameCount;
      if (snapshots) snapshots->AfterFrame();

      // Until the game sets a target, pace like a phone would rather than spin.
      const int32_t target = engine::Application::targetFrameRate();
      const int32_t fps = target > 0 ? target : 60;
      const auto next = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      std::this_thread::sleep_until(next);
    }
    if (snapshots) {
      snapshots->AfterFrame(true);
      engine::Debug::Log(fmt::format("freekick: {} snapshots in {}", snapshots->count(), snapshotsDir));
    }
    engine::Debug::Log(fmt::format("freekick: stopping after {} frames", frameCount));
    eng.ApplicationQuit();
    exitCode = engine::Application::exitCode();
  }
  engine::Debug::ResetSink();
  return exitCode;
}

#pragma once
// The one place that shows how the subsystems of the client are connected.
// Lower areas (the connection, the configuration, the interface shell, the
// start-up, the match controller) call upward only through hooks; the root
// binds each hook whose other side exists, one block per subsystem, and
// records beside it what still waits (see UnwiredList). The app and the flow
// tests both start through Start.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analytics/attribution/AdjustManager.h"
#include "app/UnwiredList.h"
#include "net/ServerConnection.h"

namespace freekick::app {

// What a run takes from outside the packaged data.
struct ClientOptions {
  // A game server chosen at launch (a developer's, or a loopback one).
  std::optional<ServerConnection::LaunchEndpoint> gameServer;
  // Base address of the content host (configuration, bundles); empty keeps the build's own.
  std::string contentHost;
  // A CA trusted for the content host besides the system store.
  std::string contentHostCa;
  // A headless player who plays a match against the computer: "race" or "duel".
  std::optional<std::string> botMatch;
  // The headless player's own seed, so a run can be repeated.
  uint32_t playerSeed = 1;
  // The headless player plays a new player's guided first session (before its match, if any).
  bool playTutorial = false;
  // Signs in through the social network's SDK (its desktop stand-in) instead of as a guest, as on
  // a device whose player did so last; the headless player then sends a gift and collects the inbox.
  bool socialSignIn = false;
  // A file with the analytics collector's address and keys; empty leaves analytics off.
  std::string analyticsSettings;
  // The attribution service's app token and event-token table; empty keeps reports on the device.
  std::string attributionAppToken;
  std::vector<Vel_AdJust::AdjustManager::EventTokenData> attributionTokens;
  // The Android interface level the desktop plays (0: none); from 21 the
  // rating prompt goes through the in-app review.
  int32_t androidApiLevel = 0;
  // The link the application was opened with; a marketing link may carry a reward token.
  std::string appLink;
  // After the first session an explorer taps, swipes and backs at random from this seed
  // for exploreSeconds, and stops the run at the first dead end it meets.
  std::optional<uint32_t> exploreSeed;
  double exploreSeconds = 600;
  // The explorer's checks and disturbances kept off whatever its seed draws (Explorer::Switches()).
  std::set<std::string> exploreOff;
};

class CompositionRoot {
 public:
  // Binds every hook whose other side exists. Hooks are reset with the
  // engine, so this runs once per engine, before the first scene loads.
  static void Bind();

  // What the bindings leave waiting, grouped as they are bound.
  static UnwiredList Waiting();

  // Binds, applies the options, loads the first scene of the build order
  // and adds the journey log. False when that scene cannot be loaded.
  static bool Start(const ClientOptions& options);

  // The pages the interface scene holds as empty templates: named by the
  // game, built by no issue yet.
  struct EmptyPage {
    const char* name;
    const char* waitsFor;
  };
  static const std::vector<EmptyPage>& EmptyPages();

  // Every service call of the game controller (GameManagerServices), whether
  // GameControllerServices answers it, and what the others wait for.
  struct ServiceCall {
    const char* name;
    bool answered;
    // Empty for the calls meant to be answered.
    std::string waitsFor;
  };
  static const std::vector<ServiceCall>& ControllerCalls();

 private:
  static void Wire(UnwiredList& waiting);
};

}  // namespace freekick::app

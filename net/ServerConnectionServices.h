#pragma once
// What the server connection asks of areas that plug into it from outside
// (game controller, match control and fake server, configuration and build
// configuration, the player record). Each hook has a default that does the
// least the connection relies on, so it runs on its own; the owning area
// replaces it at start-up. Main thread only. Reset when the engine is torn down.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "protocol/req.pb.h"
#include "protocol/session.pb.h"

namespace net {

// The stored credentials of the signed-in player.
struct LoginData {
  protocol::create_session::realm_enum realm = protocol::create_session::Guest;
  std::optional<std::string> push_notification_token;
  std::optional<std::string> authentication_token;
  std::optional<std::string> alternate_token;
  std::optional<std::string> username;
  std::optional<std::string> password;
  std::optional<std::string> refresh_token;
  bool offlineMode = false;
};

// What the player is told when the connection gives up and sends them to the
// login page: the network-error panel of that kind.
enum class LoginPageNotice : int32_t { NoNetwork, ServerProblems };

struct ServerConnectionServices {
  // ---- game controller ----
  // A bot match runs with the in-process fake server. Default: off.
  static inline std::function<bool()> botEnabled;
  // The offline practice mode is the current gameplay. Default: no.
  static inline std::function<bool()> isInPracticeGameplay;
  static inline std::function<bool()> isInCareerMode;
  // Resets to an empty tier's gameplay before a connection starts.
  static inline std::function<void()> resetGameplay;
  // Abandons a running match and, with doLogin, signs in again.
  static inline std::function<void(bool forced, bool doLogin)> onConnectionLost;
  static inline std::function<void(const std::string& page, bool immediately)> onChangingToPage;

  // ---- match control ----
  // The fake server answers a request of a bot match.
  static inline std::function<void(const protocol::req& request, bool isBot)> fakeServerReceive;
  // The match controller's reaction to a lost connection.
  static inline std::function<void()> gameplayOnDisconnected;

  // ---- configuration ----
  // Pings without an answer before the connection counts as lost. Default 10.
  static inline std::function<int32_t()> maxPingInactivityTime;
  // Pings without an answer before a match shows the connection-problems notice. Default 3.
  static inline std::function<int32_t()> minPingInactivityTime;
  // An integer general parameter; the default value when there is none.
  static inline std::function<int32_t(const std::string& name, int32_t defaultValue)> generalParameterInt;
  // Builds the build-configuration items.
  static inline std::function<void()> setupBuildConfigs;
  // The category name that the build configuration's server item selects;
  // nothing when it carries a custom override. Default: "Live".
  static inline std::function<std::optional<std::string>()> buildServerCategoryKey;

  // ---- connection screens ----
  // The network-error panel and then the login page. Default: the login flow's.
  static inline std::function<void(LoginPageNotice notice)> goToLoginPage;
  // The wait panel: the connection is up, or no connection attempt is left.
  // Default: the panel of the interface.
  static inline std::function<void()> waitPanelConnectionDone;
  static inline std::function<void()> waitPanelConnectionFailed;

  // ---- player record ----
  static inline std::function<LoginData()> loginData;
  static inline std::function<std::optional<protocol::locale_info>()> localeInfo;
  // First name held by the Apple sign-in, empty when none.
  static inline std::function<std::string()> appleFirstName;

  // Helpers that apply the defaults when a hook is not set.
  static bool BotEnabled();
  static bool IsInPracticeGameplay();
  static bool IsInCareerMode();
  static void ResetGameplay();
  static void OnConnectionLost(bool forced, bool doLogin);
  static void OnChangingToPage(const std::string& page, bool immediately);
  static void FakeServerReceive(const protocol::req& request, bool isBot);
  static void GameplayOnDisconnected();
  static int32_t MaxPingInactivityTime();
  static int32_t MinPingInactivityTime();
  static int32_t GeneralParameterInt(const std::string& name, int32_t defaultValue);
  static void SetupBuildConfigs();
  static std::optional<std::string> BuildServerCategoryKey();
  static void GoToLoginPage(LoginPageNotice notice);
  static void WaitPanelConnectionDone();
  static void WaitPanelConnectionFailed();
  static LoginData GetLoginData();
  static bool IsOfflineMode();
  static std::optional<protocol::locale_info> LocaleInfo();
  static std::string AppleFirstName();

  static void ResetAll();
};

}  // namespace net

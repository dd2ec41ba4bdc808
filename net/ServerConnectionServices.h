#pragma once
// What the server connection asks of the areas above it (game controller,
// match control and fake server, match pages, configuration and build
// configuration, login flow, interface, player record). The connection sits
// below all of them, so it reaches them only through these hooks; the
// composition root binds each one whose other side exists. Unbound, a hook
// does the least the connection relies on, so the connection runs on its own
// (and its tests bind what they watch). Main thread only. Reset when the
// engine is torn down.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/ServerData.h"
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

// What a session state brings for the configuration: the player's A/B test
// groups and key-value groups, and the leaderboard prize sheet to use.
struct SessionGroups {
  std::vector<std::pair<std::string, std::string>> abTests;    // (test id, group)
  std::vector<std::pair<std::string, std::string>> keyValues;  // (key id, group)
  std::string leaderboardTag;                                   // empty: the default sheet
};

// What the player is told when the connection gives up and sends them to the
// login page: the network-error panel of that kind.
enum class LoginPageNotice : int32_t { NoNetwork, ServerProblems };

struct ServerConnectionServices {
  using Realm = protocol::create_session::realm_enum;

  // ---- game controller ----
  // A bot match runs with the in-process fake server. Default: off.
  static inline std::function<bool()> botEnabled;
  // The offline practice mode is the current gameplay. Default: no.
  static inline std::function<bool()> isInPracticeGameplay;
  static inline std::function<bool()> isInCareerMode;
  // Resets to an empty tier's gameplay before a connection starts.
  static inline std::function<void()> resetGameplay;
  // Abandons a running match and, with doLogin, signs in again. Default: nothing.
  static inline std::function<void(bool forced, bool doLogin)> onConnectionLost;
  static inline std::function<void(const std::string& page, bool immediately)> onChangingToPage;

  // ---- match control ----
  // The fake server answers a request of a bot match.
  static inline std::function<void(const protocol::req& request, bool isBot)> fakeServerReceive;
  // The match controller's reaction to a lost connection.
  static inline std::function<void()> gameplayOnDisconnected;

  // ---- match pages ----
  // The hard tutorial runs (it keeps reconnecting on its own). Default: no.
  static inline std::function<bool()> isInHardTutorial;

  // ---- configuration ----
  // Pings without an answer before the connection counts as lost. Default 10.
  static inline std::function<int32_t()> maxPingInactivityTime;
  // Pings without an answer before a match shows the connection-problems notice. Default 3.
  static inline std::function<int32_t()> minPingInactivityTime;
  // An integer general parameter; the default value when there is none.
  static inline std::function<int32_t(const std::string& name, int32_t defaultValue)> generalParameterInt;
  // Builds the build-configuration items from the server list.
  static inline std::function<void(const std::vector<ServerData>& serverList)> setupBuildConfigs;
  // The category name that the build configuration's server item selects;
  // nothing when it carries a custom override. Default: "Live".
  static inline std::function<std::optional<std::string>()> buildServerCategoryKey;
  // A session state arrived: the configuration takes the session's groups and
  // parses again what depends on them. Default: nothing.
  static inline std::function<void(const SessionGroups& groups)> onSessionGroups;

  // ---- login flow ----
  // Signs in again with the last used identity. Default: nothing.
  static inline std::function<void(bool forceDisconnectionOnInternetNotReachable)> loginWithLastUsedCredentials;
  // Aborts the running login flow.
  static inline std::function<void()> abortLogin;
  // Forgets the login that was to run at the next session state.
  static inline std::function<void()> clearDeferredLogin;
  // Starts the login that was to run at the next session state, if any.
  static inline std::function<void()> startDeferredLogin;
  // The endpoint changed: the stored sessions belong to the old one.
  static inline std::function<void()> onHostChanged;
  // A session opened: the login flow stores it under the realm that was sent.
  static inline std::function<void(const protocol::session_state& session, std::optional<Realm> realmSent)>
      recordSession;
  // The server refused the stored credentials of `realm`; the login flow
  // forgets them and signs in again.
  static inline std::function<void(Realm realm)> onIncorrectLogin;
  // The server closed the session because the account signed in elsewhere.
  static inline std::function<void()> onLoggedInElsewhere;
  static inline std::function<void()> signOutFromIdSourceNetworks;
  // A link opens the connection as the guest being linked.
  static inline std::function<void()> forceSaveGuestRealm;

  // ---- interface ----
  // The active page's name; empty when none. Default: empty.
  static inline std::function<std::string()> activePageName;
  static inline std::function<void(const std::string& page)> goToPage;
  // The network-error panel and then the login page.
  static inline std::function<void(LoginPageNotice notice)> goToLoginPage;
  static inline std::function<bool()> isNetworkErrorShown;
  // The wait panel: the connection is up, or no connection attempt is left.
  static inline std::function<void()> waitPanelConnectionDone;
  static inline std::function<void()> waitPanelConnectionFailed;
  // The small notice of a match with connection problems.
  static inline std::function<void(const std::string& text, int32_t priority)> showWaitingMiniPanel;
  static inline std::function<void(const std::string& text)> removeWaitingMiniPanel;
  // Hides every panel that needs the server.
  static inline std::function<void()> removePanelsOfflineMode;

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
  static bool IsInHardTutorial();
  static int32_t MaxPingInactivityTime();
  static int32_t MinPingInactivityTime();
  static int32_t GeneralParameterInt(const std::string& name, int32_t defaultValue);
  static void SetupBuildConfigs(const std::vector<ServerData>& serverList);
  static std::optional<std::string> BuildServerCategoryKey();
  static void OnSessionGroups(const SessionGroups& groups);
  static void LoginWithLastUsedCredentials(bool forceDisconnectionOnInternetNotReachable);
  static void AbortLogin();
  static void ClearDeferredLogin();
  static void StartDeferredLogin();
  static void OnHostChanged();
  static void RecordSession(const protocol::session_state& session, std::optional<Realm> realmSent);
  static void OnIncorrectLogin(Realm realm);
  static void OnLoggedInElsewhere();
  static void SignOutFromIdSourceNetworks();
  static void ForceSaveGuestRealm();
  static std::string ActivePageName();
  static void GoToPage(const std::string& page);
  static void GoToLoginPage(LoginPageNotice notice);
  static bool IsNetworkErrorShown();
  static void WaitPanelConnectionDone();
  static void WaitPanelConnectionFailed();
  static void ShowWaitingMiniPanel(const std::string& text, int32_t priority);
  static void RemoveWaitingMiniPanel(const std::string& text);
  static void RemovePanelsOfflineMode();
  static LoginData GetLoginData();
  static bool IsOfflineMode();
  static std::optional<protocol::locale_info> LocaleInfo();
  static std::string AppleFirstName();

  static void ResetAll();
};

}  // namespace net

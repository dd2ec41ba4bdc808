#pragma once
// The full-screen panel shown while the game signs in and loads. The
// situation and the options wish are class-wide: the opener sets them before
// the panel shows. The connection reports to it through the class-wide
// operations, which skip a panel that is not there.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "ui/UINetworkError.h"
#include "ui/panels/UIScenePanel.h"

class UIWaitConnectionPanel : public UIScenePanel {
 public:
  enum class ConnectionSituation : int32_t { None = -1, Facebook = 0, Guest = 1, FakeLogin = 2, Google = 3, Apple = 4 };

  static constexpr const char* kLoadPlayerDataKey = "waiting_loading_player_data";

  static ConnectionSituation connectionSituation();
  static void SetConnectionSituation(ConnectionSituation value);
  static bool shouldGoToOptionsPageWhenClosing();
  static void SetShouldGoToOptionsPageWhenClosing(bool value);

  // The registry's panel; none before the interface scene exists.
  static UIWaitConnectionPanel* Current();

  // The login flow's give-up to the login page; the interface sits below the
  // login flow, so the composition root binds it. Unbound, nobody is sent.
  static inline std::function<void(UINetworkError::NetworkErrorTypes error)> goToLoginPage;

  // The connection is up: the panel now waits for the player data.
  static void OnConnectionToServerDone();
  // No connection attempt is left: the panel goes and the player lands on the
  // login page with the server-problems panel (unless one is shown already,
  // or the player is practising offline).
  static void OnConnectionFailed();

  // The player's own user info arrived ("OnPlayerDataReceived" broadcast).
  void OnPlayerDataReceived();

  const std::string& Title() const;

  bool comingFromLogin = false;

  // ---- scene data ----
  engine::Ref<engine::ui::Text> tfWaitConnectionTitle;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void SetTitle(const std::string& text);

  // The title when the scene gives no label to show it in.
  std::string title_;
};

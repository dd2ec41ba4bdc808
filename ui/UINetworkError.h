#pragma once
// The network-error panel: shown when the connection gives up or the device is
// offline, with retry, continue and practise offline, and during a planned
// outage the notice's texts and end time. The kind shown is class-wide: the
// registry sets it before the panel shows.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "ui/panels/UIScenePanel.h"

class UINetworkError : public UIScenePanel {
 public:
  enum class NetworkErrorTypes : int32_t {
    NONE = 0,
    NO_NETWORK = 1,
    SERVER_PROBLEMS = 2,
    NETWORK_NOT_REACHABLE = 3,
    MANUAL_DISCONNECT = 4,
  };

  static NetworkErrorTypes NetworkErrorType();
  static void SetNetworkErrorType(NetworkErrorTypes type);

  // What the buttons hand over to the login flow above the interface.
  static inline std::function<void()> retry;
  static inline std::function<void()> practiceOffline;
  // The device's UTC clock as Unix seconds (tests set it).
  static inline std::function<int64_t()> utcNowSeconds;

  void OnShow() override;
  void OnDisable() override;
  void Signal_OnRetryRelease();
  void Signal_OnContinueRelease();
  void Signal_OnPracticeOfflineRelease();
  void OnBackButtonAction();
  // Laid out from the notice (the routine has waited for it, when needed).
  void ShowInternal();
  // Seconds left of the outage at `nowUtcSeconds`; none without an end time.
  static std::optional<int64_t> OutageSecondsLeft(int64_t endTimestamp, int64_t nowUtcSeconds);

  // ---- scene data ----
  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfRetryLabel, tfPracticeOfflineLabel, tfContinueLabel, countDownText;
  engine::Ref<engine::GameObject> btRetry, btPracticeOffline, btContinue, countDown, content;
  engine::Ref<engine::Animator> anim;
  bool exiting = false;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine LoadNoticeAndShow();
  bool Accepts();
  engine::RoutineHandle loading_;
};

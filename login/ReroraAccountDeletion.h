#pragma once
// The account-deletion flow as far as the player sees it: a deletion is asked
// for, confirmed, registered with a deadline and may be cancelled until then.
// Talking to the consent service waits for that area (hooks below); a
// request counts as registered only once the status fetch confirms a deadline,
// else the player is told it failed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"

namespace Services {

class ReroraAccountDeletion {
 public:
  struct Hooks {
    // Asks the consent service to delete the user.
    std::function<void()> deleteUser;
    // Fetches the deletion status; the callback gets the deadline when one is scheduled.
    std::function<void(std::function<void(std::optional<platform::DateTime>)>)> fetchStatus;
    std::function<void()> cancelAtService;
  };
  static Hooks& hooks();

  // The feedback text when no deadline was confirmed.
  static constexpr const char* kRequestFailedKey = "deletion_request_failed";

  static ReroraAccountDeletion& Instance();
  // Whole days of the default grace period ("defaultDeadlineForDeletion", 7 when absent).
  static int32_t DefaultDeadlineForDeletion();

  float intervalSecondsBetweenDeletionAndFetch = 0.2f;
  float fetchTimeoutSeconds = 10.0f;
  std::string readMoreUrl = "https://freekick.invalid/account-deletion";

  bool IsDeletionScheduled() const { return deadline_.has_value(); }
  // From now (UTC) to the deadline; the default period when none is stored.
  platform::TimeSpan DeletionRemainingTime() const;
  void SetScheduledDeadline(std::optional<platform::DateTime> deadline) { deadline_ = deadline; }

  void RequestDeletion();
  void CommitDeletion();
  void CancelDeletion();
  void OnReadMorePressed();
  bool CommitRunning() const { return committing_; }

 private:
  static engine::Routine Commit(ReroraAccountDeletion* self);
  std::optional<platform::DateTime> deadline_;
  bool committing_ = false;
};

}  // namespace Services

#pragma once
// The account-deletion flow as far as the player sees it: a deletion is asked
// for, confirmed, registered with a deadline and may be cancelled until then.
// Only what the consent service confirmed is reported: a request reads as
// registered only for a fetched "scheduled" status, a cancel only for a
// fetched "not scheduled" one; anything else tells the player it failed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/quillon/TimeOut.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "platform/TimeSpan.h"
#include "services/consents/ConsentsImplementation.h"

namespace Services {

// The last known status in the device's shared store, so that it is known
// before the service answers.
class ReroraAccountDeletionPersistence {
 public:
  static constexpr const char* PPREF_KEY_DELETION_STATUS = "ppk_is_user_in_deletion";
  static constexpr const char* PPREF_KEY_DELETION_DEADLINE = "ppk_user_deletion_deadline";

  ~ReroraAccountDeletionPersistence();
  void LoadDeletionStatus(std::function<void(const Vel_Consents::DeletionStatus&)> onStatusLoaded);
  // Error answers leave the stored keys as they are.
  void SaveDeletionStatus();
  void Clear();

 private:
  void OnPlayerPrefReady();
  std::function<void(const Vel_Consents::DeletionStatus&)> OnStatusLoaded;
  uint64_t loadedToken_ = 0;
};

class ReroraAccountDeletion : public engine::MonoBehaviour, public Quillon::Core::TimeOutListener {
 public:
  static constexpr const char* kRequestFailedKey = "deletion_request_failed";
  static constexpr const char* kCancelFailedKey = "deletion_cancel_failed";

  static ReroraAccountDeletion* Instance() { return instance_; }

  // Whole days of the default grace period ("defaultDeadlineForDeletion").
  static int64_t DefaultDeadlineForDeletion();
  static float CommitFetchTimeOutSeconds();
  static float DeletionAndFetchIntervalSeconds();

  bool hasSeenDeletionScheduledPopupInCurrentSession = false;

  bool IsScheduled() const;
  // Unix seconds: the service's deadline, else now plus the default period.
  int64_t DeletionDeadline() const;
  platform::TimeSpan DeletionRemainingTime() const;
  bool ShouldShowDeletionScheduledPopup() const;

  void RequestDeletion();
  void CommitDeletion();
  void CancelDeletion();
  void OnReadMorePressed();
  void OnSessionStateReceived();
  void CreateCommitFetchTimeout();
  void OnDeletionStatusFetched();
  void ShowDeletionScheduledPopupOnConditions();
  void ShowDeletionScheduledPopup();
  void OnTimeOut(const std::string& timeoutId) override;
  // A commit or a cancel waits for the service.
  bool CommitRunning() const { return busy_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  enum class Waiting { None, Commit, Cancel };
  static engine::Routine Commit(ReroraAccountDeletion* self);
  static engine::Routine Cancel(ReroraAccountDeletion* self, Vel_Consents::DeletionStatus before);
  static engine::Routine Report(ReroraAccountDeletion* self, Waiting what, bool answered);
  void StartFetch(Waiting what);
  void OnFetchTimeOutElapsed(bool answered);
  void OnDeletionStatusLoaded(const Vel_Consents::DeletionStatus& status);
  // A deadline the server's clock says has passed, from a fresh status: the
  // deletion took place.
  bool ForgetIfDeadlinePassed();

  std::unique_ptr<Quillon::Core::TimeOut> commitFetchTimeOut;
  Waiting onFetchTimeOutElapsed = Waiting::None;
  Vel_Consents::DeletionStatus beforeCancel_;
  ReroraAccountDeletionPersistence persistence;
  bool busy_ = false;
  static inline ReroraAccountDeletion* instance_ = nullptr;
};

}  // namespace Services

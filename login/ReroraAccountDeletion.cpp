/*
 * Drives account deletion through the consent service. The status in Vel_Consents::Context is the
 * one shared state: the stored copy, the service's answers and the popups all work from it. A
 * commit or a cancel takes the busy flag, sends its request, waits an interval and then has
 * StartFetch ask for the status under a time-out. The answer and the time-out both end in
 * OnFetchTimeOutElapsed, which lets only the first of them through and starts Report. Report waits
 * a frame, frees the busy flag and tells the player the outcome.
 */
#include "login/ReroraAccountDeletion.h"

#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "login/ReroraLoginFlow.h"
#include "login/UIDeleteAccountPopup.h"
#include "login/UIDeleteAccountResponsePopup.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "platform/DateTime.h"
#include "platform/UrlOpener.h"
#include "services/consents/Consents.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(Services::ReroraAccountDeletion, engine::Behaviour);

namespace Services {

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Status = Vel_Consents::DeletionStatus::Status;

// Returned by reference, so assigning to the result changes the context's own status.
Vel_Consents::DeletionStatus& ContextStatus() { return Vel_Consents::Context::Get().deletionStatus; }
// Fetched anew on each call, so parameters that change during the session are picked up by the
// next reader.
Vel_Consents::GeneralConsentsParameters General() { return Vel_Consents::Context::Get().General(); }

void ShowResponse(DeleteAccountResponsePopupType type) {
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    if (auto* popup = dynamic->Show<UIDeleteAccountResponsePopup>()) popup->Setup(type);
  }
}

}  // namespace

// ---- the stored status ----

ReroraAccountDeletionPersistence::~ReroraAccountDeletionPersistence() {
  // The subscribed lambda holds this object's pointer, so it must not outlive the object. A token
  // of 0 means there is no subscription.
  if (loadedToken_ != 0) Prefs::OnSharedDataLoaded().Unsubscribe(loadedToken_);
}

void ReroraAccountDeletionPersistence::LoadDeletionStatus(
    std::function<void(const Vel_Consents::DeletionStatus&)> onStatusLoaded) {
  // When the preferences are ready, the callback runs before this method returns; otherwise it
  // waits for the load event. A second call replaces the callback but does not subscribe twice.
  OnStatusLoaded = std::move(onStatusLoaded);
  if (Prefs::IsInitialized()) {
    OnPlayerPrefReady();
    return;
  }
  if (loadedToken_ == 0) loadedToken_ = Prefs::OnSharedDataLoaded().Subscribe([this] { OnPlayerPrefReady(); });
}

void ReroraAccountDeletionPersistence::OnPlayerPrefReady() {
  // One delivery is enough. A later load event would put the stored status over one fetched from
  // the service meanwhile.
  if (loadedToken_ != 0) {
    Prefs::OnSharedDataLoaded().Unsubscribe(loadedToken_);
    loadedToken_ = 0;
  }
  Vel_Consents::DeletionStatus status;
  // Only a stored 1 means scheduled. On a device without these keys the defaults give "not
  // scheduled" and no deadline.
  status.status = Prefs::GetSharedInt(PPREF_KEY_DELETION_STATUS, 0) == 1 ? Status::ForgetScheduled : Status::ForgetNotScheduled;
  status.deadline = Prefs::GetSharedLong(PPREF_KEY_DELETION_DEADLINE, 0);
  ContextStatus() = status;
  if (OnStatusLoaded) OnStatusLoaded(status);
}

void ReroraAccountDeletionPersistence::SaveDeletionStatus() {
  const Vel_Consents::DeletionStatus& status = ContextStatus();
  if (status.status == Status::ForgetScheduled || status.status == Status::ForgetNotScheduled) {
    Prefs::SaveSharedInt(PPREF_KEY_DELETION_STATUS, status.status == Status::ForgetScheduled ? 1 : 0);
    Prefs::SaveSharedLong(PPREF_KEY_DELETION_DEADLINE, status.deadline);
  }
  Prefs::SaveSharedData();
}

void ReroraAccountDeletionPersistence::Clear() {
  // Zeros are written instead of removing the keys; they load as "not scheduled" without a
  // deadline, just as missing keys do.
  Prefs::SaveSharedInt(PPREF_KEY_DELETION_STATUS, 0);
  Prefs::SaveSharedLong(PPREF_KEY_DELETION_DEADLINE, 0);
  Prefs::SaveSharedData();
}

// ---- the flow ----

int64_t ReroraAccountDeletion::DefaultDeadlineForDeletion() { return General().DefaultDeadlineForDeletion; }
float ReroraAccountDeletion::CommitFetchTimeOutSeconds() { return General().FetchCallbackTimeoutSecondsWhenDeleting; }
float ReroraAccountDeletion::DeletionAndFetchIntervalSeconds() { return General().IntervalSecondsBetweenDeletionAndFetch; }

void ReroraAccountDeletion::Awake() {
  instance_ = this;
  // Nothing known until the stored status is read.
  ContextStatus() = Vel_Consents::DeletionStatus::CreateFallback();
  // Made here too, so that a commit before the first session state can wait.
  CreateCommitFetchTimeout();
  // May call back before it returns, so the fallback has to be set first; in the other order it
  // would overwrite the status just loaded.
  persistence.LoadDeletionStatus([this](const Vel_Consents::DeletionStatus& status) { OnDeletionStatusLoaded(status); });
}

void ReroraAccountDeletion::OnDestroy() {
  // Only the registered object clears the pointer, so destroying an older one does not unregister
  // its successor.
  if (instance_ == this) instance_ = nullptr;
}

// The stored status stands until the service answers. A passed deadline is
// not acted on here: the device clock may be wrong and a stored deadline of 0
// means none, so only a fresh status can say the deletion took place.
void ReroraAccountDeletion::OnDeletionStatusLoaded(const Vel_Consents::DeletionStatus& status) { ContextStatus() = status; }

bool ReroraAccountDeletion::IsScheduled() const { return ContextStatus().status == Status::ForgetScheduled; }

int64_t ReroraAccountDeletion::DeletionDeadline() const {
  const Vel_Consents::DeletionStatus& status = ContextStatus();
  // A deadline of 0 or less counts as none. With a default of 30 days the result is then now plus
  // 2,592,000 seconds, and it moves on with the clock at each call.
  if (status.deadline > 0) return status.deadline;
  return (platform::DateTime::UtcNow() + platform::TimeSpan::FromDays(static_cast<double>(DefaultDeadlineForDeletion())))
      .ToUnixTimeSeconds();
}

platform::TimeSpan ReroraAccountDeletion::DeletionRemainingTime() const {
  // Negative once a known deadline has passed; without one it stays at about the default period.
  return platform::DateTime::FromUnixTimeSeconds(DeletionDeadline()) - platform::DateTime::UtcNow();
}

bool ReroraAccountDeletion::ShouldShowDeletionScheduledPopup() const {
  return UIManager::ActivePageName() == "MainPage" && IsScheduled() && !hasSeenDeletionScheduledPopupInCurrentSession;
}

// Only opens a popup; the request itself is sent by CommitDeletion.
void ReroraAccountDeletion::RequestDeletion() {
  if (IsScheduled()) {
    ShowDeletionScheduledPopup();
  } else if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    dynamic->Show<UIDeleteAccountPopup>();
  }
}

void ReroraAccountDeletion::CommitDeletion() {
  // One request at a time.
  if (busy_) return;
  // Held from here until Report clears it, through the wait and the fetch, so neither a second
  // commit nor a cancel can start in between.
  busy_ = true;
  StartRoutine(Commit(this));
}

engine::Routine ReroraAccountDeletion::Commit(ReroraAccountDeletion* self) {
  Vel_Consents::DeletionUtility::DeleteUser();
  // The interval gives the request time to take effect; a fetch made at once could still bring the
  // old status.
  co_await engine::WaitForSeconds{DeletionAndFetchIntervalSeconds()};
  self->StartFetch(Waiting::Commit);
}

void ReroraAccountDeletion::CancelDeletion() {
  if (busy_) return;
  busy_ = true;
  // A copy, taken before the request goes out, because later answers overwrite the context.
  // OnFetchTimeOutElapsed puts it back if the cancel gets no usable answer.
  const Vel_Consents::DeletionStatus before = ContextStatus();
  Vel_Consents::DeletionUtility::CancelDeletion();
  StartRoutine(Cancel(this, before));
}

engine::Routine ReroraAccountDeletion::Cancel(ReroraAccountDeletion* self, Vel_Consents::DeletionStatus before) {
  self->beforeCancel_ = before;
  co_await engine::WaitForSeconds{DeletionAndFetchIntervalSeconds()};
  self->StartFetch(Waiting::Cancel);
}

void ReroraAccountDeletion::StartFetch(Waiting what) {
  CreateCommitFetchTimeout();
  // Set before the timer and the fetch start: an answer that finds None here is not taken as the
  // end of a wait.
  onFetchTimeOutElapsed = what;
  commitFetchTimeOut->StartTimeOut();
  Vel_Consents::DeletionUtility::FetchDeletionStatus();
}

void ReroraAccountDeletion::OnTimeOut(const std::string&) {
  engine::Debug::LogWarning("account deletion: the service did not answer the status fetch in time");
  OnFetchTimeOutElapsed(false);
}

void ReroraAccountDeletion::OnFetchTimeOutElapsed(bool answered) {
  if (commitFetchTimeOut) commitFetchTimeOut->StopTimeOut();
  // Taken and reset before anything else happens. If the time-out comes first and the answer
  // later, the second call finds None and returns, so the player gets one report per request.
  const Waiting what = onFetchTimeOutElapsed;
  onFetchTimeOutElapsed = Waiting::None;
  if (what == Waiting::None) return;
  // The player hears of the deletion now; the main page need not remind. A
  // request reported as failed may still be answered "scheduled" later, and
  // that answer must reach the player.
  if (what == Waiting::Commit && answered && ContextStatus().status == Status::ForgetScheduled)
    hasSeenDeletionScheduledPopupInCurrentSession = true;
  // Both definite answers are kept as fetched: "not scheduled" confirms the cancel, and
  // "scheduled" may carry a newer deadline. What remains is a time-out or some other status, and
  // those restore the earlier one.
  if (what == Waiting::Cancel && !(answered && ContextStatus().status == Status::ForgetNotScheduled) &&
      !(answered && ContextStatus().status == Status::ForgetScheduled)) {
    // No answer, or an error: the deletion is as it was before the cancel.
    ContextStatus() = beforeCancel_;
  }
  StartRoutine(Report(this, what, answered));
}

engine::Routine ReroraAccountDeletion::Report(ReroraAccountDeletion* self, Waiting what, bool answered) {
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  // Read before the wait, so a status that arrives during the next frame does not change what is
  // reported.
  const Status status = ContextStatus().status;
  if (what == Waiting::Commit) {
    if (dynamic != nullptr) dynamic->Hide<UIDeleteAccountPopup>(true);
    co_await engine::NextFrame{};
    // Freed whatever the outcome, so a failed request can be tried again.
    self->busy_ = false;
    if (answered && status == Status::ForgetScheduled) {
      ShowResponse(DeleteAccountResponsePopupType::DeletionRegisteredRequested);
    } else {
      engine::Debug::LogWarning("account deletion: the service did not confirm the request; reported as failed");
      UIRoot::ShowFeedbackNegativeMessage(UIDynamic::LocalizedText(kRequestFailedKey));
    }
    co_return;
  }
  co_await engine::NextFrame{};
  self->busy_ = false;
  if (answered && status == Status::ForgetNotScheduled) {
    // Only a confirmed cancel resets the stored keys; after a failed one they stay as they are for
    // the next start.
    self->persistence.Clear();
    ShowResponse(DeleteAccountResponsePopupType::DeletionCancelled);
  } else {
    engine::Debug::LogWarning("account deletion: the service did not confirm the cancel; the deletion stays scheduled");
    UIRoot::ShowFeedbackNegativeMessage(UIDynamic::LocalizedText(kCancelFailedKey));
  }
}

void ReroraAccountDeletion::OnReadMorePressed() {
  const std::string url = General().AccountDeletionReadMore;
  if (!ConfigurationManager::IsOpenableUrl(url)) {
    engine::Debug::LogWarning("account deletion: the read-more page is not a plain web address");
    return;
  }
  platform::UrlOpener::Open(url);
}

void ReroraAccountDeletion::OnSessionStateReceived() {
  // A new session may remind the player once more.
  hasSeenDeletionScheduledPopupInCurrentSession = false;
  // The time-out takes its seconds when it is created, so making it again picks up parameters that
  // came with the session.
  CreateCommitFetchTimeout();
}

void ReroraAccountDeletion::CreateCommitFetchTimeout() {
  // A wait in progress keeps its time-out.
  if (commitFetchTimeOut && commitFetchTimeOut->IsRunning()) return;
  commitFetchTimeOut = std::make_unique<Quillon::Core::TimeOut>("deletion_commit_fetch_timeout");
  commitFetchTimeOut->SetComponent(this);
  commitFetchTimeOut->SetTimeOutListener(this);
  commitFetchTimeOut->SetTimeOutSeconds(CommitFetchTimeOutSeconds());
}

bool ReroraAccountDeletion::ForgetIfDeadlinePassed() {
  const Vel_Consents::DeletionStatus& status = ContextStatus();
  const PlayerData* player = PlayerData::Instance();
  // Without a player there is no server clock to compare with, and a deadline of 0 or less means
  // none; in both cases the status is handled as an ordinary answer.
  if (status.status != Status::ForgetScheduled || status.deadline <= 0 || player == nullptr) return false;
  // A deadline equal to the server's time counts as passed: for a deadline of 1000, a clock at 999
  // returns here and one at 1000 goes on to forget the sign-in.
  if (status.deadline > player->currentServerDateTime().ToUnixTimeSeconds()) return false;
  engine::Debug::Log("account deletion: the deadline has passed; the local sign-in is forgotten");
  if (ReroraLoginFlow* login = ReroraLoginFlow::Instance()) login->ClearDataOnUserDeletion();
  ContextStatus() = Vel_Consents::DeletionStatus::CreateFallback();
  persistence.Clear();
  return true;
}

void ReroraAccountDeletion::OnDeletionStatusFetched() {
  // Comes before saving, because SaveDeletionStatus would otherwise store the expired deletion as
  // still scheduled. This branch also leaves out the reminder.
  if (ForgetIfDeadlinePassed()) {
    if (onFetchTimeOutElapsed != Waiting::None) OnFetchTimeOutElapsed(true);
    return;
  }
  persistence.SaveDeletionStatus();
  // Ends the wait before the reminder is considered. A confirmed commit sets the seen flag in
  // there, so the player does not get the "already scheduled" popup on top of the one that
  // confirms the request.
  if (onFetchTimeOutElapsed != Waiting::None) OnFetchTimeOutElapsed(true);
  if (ShouldShowDeletionScheduledPopup()) ShowDeletionScheduledPopup();
}

void ReroraAccountDeletion::ShowDeletionScheduledPopupOnConditions() {
  if (ShouldShowDeletionScheduledPopup()) ShowDeletionScheduledPopup();
}

void ReroraAccountDeletion::ShowDeletionScheduledPopup() {
  ShowResponse(DeleteAccountResponsePopupType::DeletionAlreadyScheduled);
  // Also reached from RequestDeletion, so a popup the player asked for counts as this session's
  // reminder.
  hasSeenDeletionScheduledPopupInCurrentSession = true;
}

}  // namespace Services

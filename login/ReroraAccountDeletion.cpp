#include "login/ReroraAccountDeletion.h"

#include <memory>

#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "login/UIDeleteAccountPopup.h"
#include "login/UIDeleteAccountResponsePopup.h"
#include "platform/UrlOpener.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"

namespace Services {

namespace {

UIDynamic::UIDynamicManager* Dynamic() { return UIDynamic::UIDynamicManager::Instance(); }

void ShowResponse(DeleteAccountResponsePopupType type) {
  if (auto* dynamic = Dynamic()) {
    if (auto* popup = dynamic->Show<UIDeleteAccountResponsePopup>()) popup->Setup(type);
  }
}

}  // namespace

ReroraAccountDeletion::Hooks& ReroraAccountDeletion::hooks() {
  static Hooks instance;
  return instance;
}

ReroraAccountDeletion& ReroraAccountDeletion::Instance() {
  // One per engine: a test's engine starts without a scheduled deletion.
  static engine::Engine* owner = nullptr;
  static std::unique_ptr<ReroraAccountDeletion> instance;
  if (!instance || owner != engine::Engine::Current()) {
    instance = std::make_unique<ReroraAccountDeletion>();
    owner = engine::Engine::Current();
  }
  return *instance;
}

int32_t ReroraAccountDeletion::DefaultDeadlineForDeletion() { return 7; }

platform::TimeSpan ReroraAccountDeletion::DeletionRemainingTime() const {
  const platform::DateTime now = platform::DateTime::UtcNow();
  const platform::DateTime deadline =
      deadline_ ? *deadline_ : now + platform::TimeSpan::FromDays(DefaultDeadlineForDeletion());
  return deadline - now;
}

void ReroraAccountDeletion::RequestDeletion() {
  if (IsDeletionScheduled()) {
    ShowResponse(DeleteAccountResponsePopupType::DeletionAlreadyScheduled);
  } else if (auto* dynamic = Dynamic()) {
    dynamic->Show<UIDeleteAccountPopup>();
  }
}

void ReroraAccountDeletion::CommitDeletion() {
  // One request at a time.
  if (committing_) return;
  committing_ = true;
  engine::StartRoutine(Commit(this));
}

engine::Routine ReroraAccountDeletion::Commit(ReroraAccountDeletion* self) {
  if (hooks().deleteUser) hooks().deleteUser();
  co_await engine::WaitForSecondsRealtime{self->intervalSecondsBetweenDeletionAndFetch};
  auto done = std::make_shared<bool>(false);
  auto confirmed = std::make_shared<std::optional<platform::DateTime>>();
  if (hooks().fetchStatus) {
    hooks().fetchStatus([done, confirmed](std::optional<platform::DateTime> deadline) {
      if (*done) return;
      *done = true;
      *confirmed = deadline;
    });
  }
  const float start = engine::Time::realtimeSinceStartup();
  while (!*done && engine::Time::realtimeSinceStartup() - start < self->fetchTimeoutSeconds) {
    co_await engine::NextFrame{};
  }
  if (!*done) engine::Debug::LogWarning("account deletion: the status fetch timed out");
  *done = true;
  if (auto* dynamic = Dynamic()) dynamic->Hide<UIDeleteAccountPopup>(true);
  co_await engine::NextFrame{};
  self->committing_ = false;
  // Only a deadline from the service says the request went through; anything
  // else must not read as registered.
  if (!confirmed->has_value()) {
    engine::Debug::LogWarning("account deletion: no deadline confirmed; the request is reported as failed");
    UIRoot::ShowFeedbackNegativeMessage(UIDynamic::LocalizedText(kRequestFailedKey));
    co_return;
  }
  self->deadline_ = *confirmed;
  ShowResponse(DeleteAccountResponsePopupType::DeletionRegisteredRequested);
}

void ReroraAccountDeletion::CancelDeletion() {
  deadline_.reset();
  if (hooks().cancelAtService) hooks().cancelAtService();
  ShowResponse(DeleteAccountResponsePopupType::DeletionCancelled);
}

void ReroraAccountDeletion::OnReadMorePressed() {
  if (!ConfigurationManager::IsOpenableUrl(readMoreUrl)) {
    engine::Debug::LogWarning("account deletion: the read-more page is not a plain web address");
    return;
  }
  platform::UrlOpener::Open(readMoreUrl);
}

}  // namespace Services

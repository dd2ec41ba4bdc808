/*
 * Shows why the connection failed and which ways out the player has. OnShow hides the content and
 * starts a routine that fetches the server-down notice, waits for it and then calls ShowInternal,
 * which picks texts, buttons and the outage countdown from the kind of error and the notice. The
 * kind lives outside the panel: it must be set before showing, and disabling the panel clears it.
 * A button's release passes the input gate, takes the panel down and then hands over to its
 * callback or to another error.
 */
#include "ui/UINetworkError.h"

#include "config/ConfigurationManager.h"
#include "core/state/AppStateManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"
#include "platform/DateTime.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIElement.h"

namespace {

// Engine reset clears the callbacks along with the kind, so nothing bound for one run is called in
// the next.
UINetworkError::NetworkErrorTypes& Shared() {
  static UINetworkError::NetworkErrorTypes type = UINetworkError::NetworkErrorTypes::NONE;
  static const bool registered = (engine::OnEngineReset([] {
                                    Shared() = UINetworkError::NetworkErrorTypes::NONE;
                                    UINetworkError::retry = {};
                                    UINetworkError::practiceOffline = {};
                                    UINetworkError::utcNowSeconds = {};
                                  }),
                                  true);
  (void)registered;
  return type;
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

UINetworkError::NetworkErrorTypes UINetworkError::NetworkErrorType() { return Shared(); }
void UINetworkError::SetNetworkErrorType(NetworkErrorTypes type) { Shared() = type; }

// With the end at 1000, a clock at 940 gives 60 and one at 1200 gives 0. An end of 0 or less means
// no known end and gives nullopt, which hides the countdown, while a result of 0 keeps it showing.
std::optional<int64_t> UINetworkError::OutageSecondsLeft(int64_t endTimestamp, int64_t nowUtcSeconds) {
  if (endTimestamp <= 0) return std::nullopt;
  // Both instants are UTC: the device's zone does not move the end.
  return std::max<int64_t>(0, endTimestamp - nowUtcSeconds);
}

void UINetworkError::OnShow() {
  UIScenePanel::OnShow();
  // A second showing restarts the wait; two routines would lay the panel out twice.
  if (loading_.valid()) StopRoutine(loading_);
  loading_ = {};
  // The notice is fetched at every showing: an outage ends, another begins, and
  // an old notice must not keep forbidding a retry.
  if (ConfigurationManager::Instance() == nullptr) {
    ShowInternal();
    return;
  }
  SetShown(content, false);
  loading_ = StartRoutine(LoadNoticeAndShow());
}

engine::Routine UINetworkError::LoadNoticeAndShow() {
  ConfigurationManager* config = ConfigurationManager::Instance();
  if (config != nullptr) {
    config->LoadServerDownInfo();
    engine::WaitUntil loaded{[] {
      // Looked up afresh at each poll, since the manager can go away while the routine waits;
      // without it the wait ends.
      const ConfigurationManager* c = ConfigurationManager::Instance();
      return c == nullptr || c->serverDownInfoLoaded;
    }};
    co_await loaded;
  }
  engine::WaitForSeconds settle{0.5f};
  co_await settle;
  // Forgotten before the layout, so that a later showing does not stop a routine that has run its
  // course.
  loading_ = {};
  ShowInternal();
}

void UINetworkError::ShowInternal() {
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    states->RemoveOverridingState();
    states->ClearParenthesis();
    states->ChangeState(StateManagement::State::CannotConnect, std::nullopt);
  }
  SetShown(content, true);
  const NetworkErrorTypes type = NetworkErrorType();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  ConfigurationManager::ServerDownInfo notice;
  if (config != nullptr && config->serverDownInfoLoaded) notice = config->serverDownInfo;
  // A manual disconnect ignores the notice: standard texts, retry offered whatever canRetry says,
  // and no countdown.
  const bool manual = type == NetworkErrorTypes::MANUAL_DISCONNECT;
  if (manual || config == nullptr || !config->serverDownInfoLoaded) {
    SetText(tfTitle, LocalizationManager::Localized("network_error_title"));
    SetText(tfDescr, LocalizationManager::Localized("network_error_descr"));
  } else {
    SetText(tfTitle, notice.title);
    SetText(tfDescr, notice.subtitle);
  }
  SetText(tfPracticeOfflineLabel, LocalizationManager::Localized("network_error_practice_offline"));
  SetText(tfRetryLabel, LocalizationManager::Localized("network_error_retry"));
  SetText(tfContinueLabel, LocalizationManager::Localized("menu_continue"));

  const bool unreachable = type == NetworkErrorTypes::NETWORK_NOT_REACHABLE;
  const bool retryAllowed = notice.canRetry || manual;
  SetShown(btRetry, retryAllowed && !unreachable);
  // Continue is the unreachable network's only button (the back key continues
  // too): an outage notice that forbids continuing must not leave it with none.
  SetShown(btContinue, unreachable);
  SetShown(btPracticeOffline, !unreachable);

  const int64_t now = utcNowSeconds ? utcNowSeconds() : platform::DateTime::UtcNow().ToUnixTimeSeconds();
  const std::optional<int64_t> left = manual ? std::nullopt : OutageSecondsLeft(notice.endTimestamp, now);
  SetShown(countDown, left.has_value());
  if (left) SetText(countDownText, UIRoot::SecondsToTimeString(static_cast<float>(*left)));

  if (anim) {
    anim->Play("PopupStart");
    anim->SetBool("entering", true);
  }
  exiting = false;
}

// Taking the panel down clears the kind, so a caller that removes it and shows another error must
// set the new kind after the removal.
void UINetworkError::OnDisable() { SetNetworkErrorType(NetworkErrorTypes::NONE); }

// Asking the gate also uses up this instant's input, so while the clock runs a second button
// released at the same game time is refused. Call it once per press.
bool UINetworkError::Accepts() {
  if (!UIRoot::IsInputValid()) return false;
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
  return true;
}

void UINetworkError::Signal_OnRetryRelease() {
  if (!Accepts()) return;
  // Down before the callback runs: a retry that fails at once can show the panel again without it
  // being removed straight after.
  UIRoot::RemoveNetworkErrorPanel();
  if (retry) retry();
}

void UINetworkError::Signal_OnContinueRelease() {
  if (!Accepts()) return;
  // If the device is still offline the panel returns as NO_NETWORK, a kind that hides this button
  // and offers offline practice instead.
  UIRoot::RemoveNetworkErrorPanel();
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    UIRoot::ShowNetworkError(NetworkErrorTypes::NO_NETWORK);
  }
}

void UINetworkError::Signal_OnPracticeOfflineRelease() {
  if (!Accepts()) return;
  UIRoot::RemoveNetworkErrorPanel();
  if (practiceOffline) practiceOffline();
}

void UINetworkError::OnBackButtonAction() {
  if (NetworkErrorType() == NetworkErrorTypes::NETWORK_NOT_REACHABLE) {
    Signal_OnContinueRelease();
  } else {
    Signal_OnRetryRelease();
  }
}

void UINetworkError::Fields(engine::FieldVisitor& visitor) {
  UIScenePanel::Fields(visitor);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("tfDescr", tfDescr);
  visitor.Field("tfRetryLabel", tfRetryLabel);
  visitor.Field("tfPracticeOfflineLabel", tfPracticeOfflineLabel);
  visitor.Field("tfContinueLabel", tfContinueLabel);
  visitor.Field("btRetry", btRetry);
  visitor.Field("btPracticeOffline", btPracticeOffline);
  visitor.Field("btContinue", btContinue);
  visitor.Field("countDown", countDown);
  visitor.Field("countDownText", countDownText);
  visitor.Field("content", content);
  visitor.Field("anim", anim);
}

const engine::MessageTable& UINetworkError::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(), {engine::Message("Signal_OnRetryRelease", &UINetworkError::Signal_OnRetryRelease),
                                 engine::Message("Signal_OnContinueRelease", &UINetworkError::Signal_OnContinueRelease),
                                 engine::Message("Signal_OnPracticeOfflineRelease",
                                                 &UINetworkError::Signal_OnPracticeOfflineRelease),
                                 engine::Message("OnBackButtonAction", &UINetworkError::OnBackButtonAction)});
  return table;
}

ENGINE_REGISTER_TYPE(UINetworkError, UIScenePanel);

/*
 * Plays the games service on the desktop with one process-wide State behind one mutex. A device
 * call adds its line to the call log and, unless the script says otherwise, puts its answer in a
 * queue; no callback runs here, so the game hears nothing until it empties that queue with
 * TakeAnswers. Sign-in answers come from two scripted optionals, achievement answers depend on a
 * hold flag. The public methods take the lock, and the helpers Record and AnswerSignIn rely on it
 * being held already.
 */
#include "platform/DesktopGamesPlatform.h"

#include <mutex>

namespace platform {

namespace {

struct State {
  bool connected = false;
  std::optional<bool> silent = true;
  std::optional<bool> interactive = true;
  bool holdAchievements = false;
  std::vector<std::string> calls;
  std::vector<DesktopGamesPlatform::Answer> answers;
};

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

State& Current() {
  static State state;
  return state;
}

// Taking Lock() here as well would lock a std::mutex twice on one thread.
void Record(const std::string& call) { Current().calls.push_back(call); }

void AnswerSignIn(const std::optional<bool>& succeeds) {
  if (!succeeds) return;
  State& s = Current();
  // The connection changes at once, so IsConnected is true before the game has taken the "1"
  // answer. A failure queues "0" but leaves an existing connection as it is.
  if (*succeeds) s.connected = true;
  s.answers.push_back({"OnGooglePlayLoginResult", *succeeds ? "1" : "0"});
}

}  // namespace

bool DesktopGamesPlatform::IsConnected() {
  std::lock_guard guard(Lock());
  return Current().connected;
}

void DesktopGamesPlatform::SetLogsEnabled(bool enabled) {
  std::lock_guard guard(Lock());
  Record(std::string("SetLogsEnabled(") + (enabled ? "true" : "false") + ")");
}

void DesktopGamesPlatform::CreateGoogleSignInClient() {
  std::lock_guard guard(Lock());
  Record("CreateGoogleSignInClient");
}

void DesktopGamesPlatform::ConnectSilently() {
  std::lock_guard guard(Lock());
  Record("ConnectSilently");
  AnswerSignIn(Current().silent);
}

void DesktopGamesPlatform::Connect() {
  std::lock_guard guard(Lock());
  Record("Connect");
  AnswerSignIn(Current().interactive);
}

void DesktopGamesPlatform::ShowAchievementsUI() {
  std::lock_guard guard(Lock());
  Record("ShowAchievementsUI");
  // The screen closes at once on the desktop.
  Current().answers.push_back({"OnGooglePlayAchievementsUiDismissed", ""});
}

void DesktopGamesPlatform::UnlockAchievement(const std::string& achievementId) {
  std::lock_guard guard(Lock());
  Record("UnlockAchievement(" + achievementId + ")");
  // For the id "a" the answer's text is "a|1", signed in or not. While held, the answer is dropped
  // rather than kept, so turning the hold off brings nothing back.
  if (!Current().holdAchievements) Current().answers.push_back({"OnGooglePlayUnlockAchievementDone", achievementId + "|1"});
}

void DesktopGamesPlatform::ProgressAchievement(const std::string& achievementId, int32_t steps) {
  std::lock_guard guard(Lock());
  Record("ProgressAchievement(" + achievementId + "," + std::to_string(steps) + ")");
  if (!Current().holdAchievements) {
    Current().answers.push_back({"OnGooglePlaySetstepsAchievementDone", achievementId + "|1"});
  }
}

std::vector<DesktopGamesPlatform::Answer> DesktopGamesPlatform::TakeAnswers() {
  std::lock_guard guard(Lock());
  std::vector<Answer> out;
  // The swap hands over the whole queue and leaves it empty under one lock, so an answer is
  // delivered once.
  out.swap(Current().answers);
  return out;
}

std::vector<std::string> DesktopGamesPlatform::Calls() {
  std::lock_guard guard(Lock());
  return Current().calls;
}

void DesktopGamesPlatform::SetConnected(bool connected) {
  std::lock_guard guard(Lock());
  Current().connected = connected;
}

void DesktopGamesPlatform::ScriptSignIn(std::optional<bool> silentSucceeds, std::optional<bool> interactiveSucceeds) {
  std::lock_guard guard(Lock());
  Current().silent = silentSucceeds;
  Current().interactive = interactiveSucceeds;
}

void DesktopGamesPlatform::HoldAchievementAnswers(bool hold) {
  std::lock_guard guard(Lock());
  Current().holdAchievements = hold;
}

void DesktopGamesPlatform::Post(Answer answer) {
  std::lock_guard guard(Lock());
  Current().answers.push_back(std::move(answer));
}

void DesktopGamesPlatform::Reset() {
  std::lock_guard guard(Lock());
  Current() = State{};
}

}  // namespace platform

#pragma once
// The consent service on the desktop, behind the C entry points of the
// maker's library: Install puts them in the desktop's native library table,
// where the game looks them up by name, and each call goes to the installed
// service. It answers each request from a thread of its own, through the
// callback handed over, as the device library would. By default a player sees
// the privacy policy as accepted and the targeted-ads consent as not yet
// answered; tests script other answers, or hold them back to play a silent
// service. Each player's own answers are kept on the device between runs
// (kAnswersFile in the persistent data folder) and answer over the script.

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "services/consents/Gdpr.h"

namespace Vel_Consents {

class DesktopGdpr {
 public:
  ~DesktopGdpr();

  // Makes `service` the one behind the library's entry points (the first
  // call also puts them in the table).
  static void Install(std::shared_ptr<DesktopGdpr> service);
  // The installed service (a default one when none was installed).
  static DesktopGdpr& Installed();

  bool SetupWithCustomToken(const std::string& userId, const std::string& userToken, const std::string& endPointUrl,
                            const std::string& country);
  void FetchCurrentConsents(GDPRMobileImplementation::ConsentsCallback callback, bool forceImmediateResponse);
  bool SetUserAnswer(GDPR::ConsentType type, bool answer);
  // The service's side of a deletion: a request schedules one for the grace
  // period ahead, a cancel drops it; a status fetch answers what it keeps.
  void ForgetUser();
  void CancelForgetUser();
  void FetchForgetStatus(GDPRMobileImplementation::ForgetStatusCallback callback);

  // ---- scripting ----
  void SetSetupResult(bool ok);
  void SetConsentsAnswer(GDPR::FetchConsentResult result, std::vector<GDPR::ConsentData> data);
  // While held, fetches wait; Release answers them all.
  void Hold(bool held);
  void Release();
  // Waits for the answering threads.
  void Join();
  int32_t Fetches() const;
  std::vector<std::pair<GDPR::ConsentType, bool>> Answers() const;
  std::string LastUserId() const;

  std::string LastEndPoint() const;

  static std::vector<GDPR::ConsentData> NotAnsweredYet();

  static constexpr const char* kAnswersFile = "consent_answers.json";
  // One answer per consent type, by the type's number; none where the player never answered.
  using StoredAnswers = std::array<std::optional<bool>, 2>;
  // A player's answers in the file's text. An unreadable text gives none and
  // says why in `error`; entries of other players are never looked at.
  static StoredAnswers ReadStoredAnswers(std::string_view text, const std::string& userId, std::string* error);

  // ---- deletion scripting ----
  void SetGraceDays(int64_t days);
  // The deadline the service keeps (Unix seconds; 0 for none).
  void SetScheduledDeadline(int64_t deadline);
  int64_t ScheduledDeadline() const;
  // Every status fetch answers this result instead (an error answer).
  void SetForgetStatusOverride(std::optional<GDPR::FetchForgetStatusResult> result);
  // While silent, status fetches are never answered; cancels are ignored while refused.
  void SetForgetStatusSilent(bool silent);
  void SetCancelRefused(bool refused);
  int32_t ForgetRequests() const;
  int32_t CancelRequests() const;

 private:
  void Answer(GDPRMobileImplementation::ConsentsCallback callback);

  mutable std::mutex lock_;
  bool setupResult_ = true;
  bool held_ = false;
  // The callbacks of the fetches held back.
  std::vector<GDPRMobileImplementation::ConsentsCallback> pending_;
  int32_t fetches_ = 0;
  std::string userId_;
  std::string endPoint_;
  StoredAnswers stored_;
  GDPR::FetchConsentResult result_ = GDPR::FetchConsentResult::Success;
  std::vector<GDPR::ConsentData> data_ = NotAnsweredYet();
  std::vector<std::pair<GDPR::ConsentType, bool>> answers_;
  std::vector<std::thread> threads_;
  int64_t graceDays_ = 7;
  int64_t scheduledDeadline_ = 0;
  std::optional<GDPR::FetchForgetStatusResult> forgetOverride_;
  bool forgetSilent_ = false;
  bool cancelRefused_ = false;
  int32_t forgetRequests_ = 0;
  int32_t cancelRequests_ = 0;
};

}  // namespace Vel_Consents

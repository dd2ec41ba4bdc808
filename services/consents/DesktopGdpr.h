#pragma once
// The consent service on the desktop: answers each request from a thread of
// its own, as the device library would. By default a player sees the privacy
// policy as accepted and the targeted-ads consent as not yet answered; tests
// script other answers, or hold them back to play a silent service. Each
// player's own answers are kept on the device between runs (kAnswersFile in
// the persistent data folder) and answer over the script.

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "services/consents/Gdpr.h"

namespace Vel_Consents {

class DesktopGdpr : public GDPR::GDPRInterface {
 public:
  ~DesktopGdpr() override;

  bool SetupWithCustomToken(const std::string& userId, const std::string& userToken, const std::string& endPointUrl,
                            const std::string& country) override;
  void InvalidateCachedData(GDPR::ConsentType) override {}
  void SetCachedDataValidityDuration(GDPR::ConsentType, float) override {}
  void FetchCurrentConsents(bool forceImmediateResponse) override;
  bool SetUserAnswer(GDPR::ConsentType type, bool answer) override;
  // The service's side of a deletion: a request schedules one for the grace
  // period ahead, a cancel drops it; a status fetch answers what it keeps.
  void ForgetUser() override;
  void CancelForgetUser() override;
  void FetchForgetStatus() override;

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
  void Answer();

  mutable std::mutex lock_;
  bool setupResult_ = true;
  bool held_ = false;
  int32_t pending_ = 0;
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

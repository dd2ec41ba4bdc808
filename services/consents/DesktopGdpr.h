#pragma once
// The consent service on the desktop: answers each request from a thread of
// its own, as the device library would. By default a player sees the privacy
// policy as accepted and the targeted-ads consent as not yet answered; tests
// script other answers, or hold them back to play a silent service.

#include <mutex>
#include <optional>
#include <string>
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
  void ForgetUser() override {}
  void CancelForgetUser() override {}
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

  static std::vector<GDPR::ConsentData> NotAnsweredYet();

 private:
  void Answer();

  mutable std::mutex lock_;
  bool setupResult_ = true;
  bool held_ = false;
  int32_t pending_ = 0;
  int32_t fetches_ = 0;
  std::string userId_;
  GDPR::FetchConsentResult result_ = GDPR::FetchConsentResult::Success;
  std::vector<GDPR::ConsentData> data_ = NotAnsweredYet();
  std::vector<std::pair<GDPR::ConsentType, bool>> answers_;
  std::vector<std::thread> threads_;
};

}  // namespace Vel_Consents

/*
 * Defines the consent and deletion records the flow reads, the abstract service adapter it calls,
 * and the adapter that drives the GDPR service. Requests go out at once through the adapter, and
 * answers come back through callbacks run from Update, so the component has to be updated for a
 * fetch to complete. A disconnection drops the waiting callbacks.
 */
#pragma once
// The consent flow's view of the consent service: the answers it knows, and
// the adapter that drives the service and brings its answers to the main
// thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "services/CallbackEvents.h"
#include "services/consents/Gdpr.h"

namespace Vel_Consents {

struct ConsentStatus {
  // The values matter: GdprApiUtils::Convert casts the service's number straight to this type, so
  // reordering would change the meaning of answers.
  enum class ConsentState : int32_t { Unavailable = 0, NotRelevant = 1, NotSeen = 2, Answered = 3 };
  enum class ConsentType : int32_t { PrivacyPolicy = 0, TargetedAds = 1 };

  // A fresh record says nothing is known yet: Unavailable with no flag set. CreateFallback gives a
  // different record, which claims a refusal.
  ConsentState TargetedAdsState = ConsentState::Unavailable;
  bool TargetedAdsConsentIsGiven = false;
  bool TargetedAdsConsentIsNotRelevantToUser = false;
  bool PrivacyPolicyConsentIsGiven = false;
  bool HasAnsweredNegativelyToTargetedAds = false;
  // The conversion from the service's data does not fill this, so a newly converted status has it
  // false.
  bool PreIdfaPopupConsentIsGiven = false;
  bool IsFallback = false;

  // No popups, adverts without personalisation.
  static ConsentStatus CreateFallback();
};

struct DeletionStatus {
  // The order is fixed by ConvertToDeletionStatus, which casts the results 0 to 9 to this type; a
  // new entry in the middle would shift those after it.
  enum class Status : int32_t {
    ForgetScheduled = 0, ForgetNotScheduled, AlreadyFetching, NoUserId, NoEndpointUrl, NoToken, InvalidToken,
    MissingCountry, ServerError, ConnectionError, UnknownError
  };
  // The default doubles as the fallback, so without an answer from the service the account counts
  // as not scheduled for deletion.
  Status status = Status::ForgetNotScheduled;
  int64_t deadline = 0;
  static DeletionStatus CreateFallback() { return {}; }
};

// Kept abstract so that Consents::SetImplementation can take another adapter. Fetches answer later
// through their callback, while the remaining calls report no outcome beyond Setup's return value.
class ConsentsImplementation : public engine::MonoBehaviour {
 public:
  using FetchCallback = std::function<void(bool isSuccessful, const ConsentStatus& status)>;
  using DeletionCallback = std::function<void(const DeletionStatus& status)>;

  virtual bool IsInitialized() const = 0;
  virtual bool Setup(const std::string& userId, const std::string& token, const std::string& endpointUrl,
                     const std::string& countryCode) = 0;
  virtual void FetchCurrentConsents(FetchCallback callback) = 0;
  virtual void FetchDeletionStatus(DeletionCallback callback) = 0;
  virtual void SetUserAnswer(ConsentStatus::ConsentType consentType, bool consentIsGranted) = 0;
  // Like CancelUserDeletion, this gives the caller no result; the scheduled state is read through
  // FetchDeletionStatus.
  virtual void DeleteUser() = 0;
  virtual void CancelUserDeletion() = 0;
  virtual void HandleDisconnection() = 0;
};

struct GdprApiUtils {
  static GDPR::ConsentType ConvertToConsentType(ConsentStatus::ConsentType type);
  static ConsentStatus ConvertToConsentStatus(const std::vector<GDPR::ConsentData>& data);
  static ConsentStatus::ConsentState Convert(GDPR::ConsentState state);
  static DeletionStatus ConvertToDeletionStatus(int32_t result, int64_t deadline);
};

// Owns at most one waiting callback per kind of fetch, and each is used once: the response takes
// it out of its slot before calling it.
class GdprApiConsentsImplementation : public ConsentsImplementation {
 public:
  GdprApiConsentsImplementation();
  ~GdprApiConsentsImplementation() override;

  bool IsInitialized() const override { return isInitialized; }
  // A plain-http end point is refused: consent answers never travel in the clear.
  bool Setup(const std::string& userId, const std::string& token, const std::string& endpointUrl,
             const std::string& countryCode) override;
  void FetchCurrentConsents(FetchCallback callback) override;
  void FetchDeletionStatus(DeletionCallback callback) override;
  void SetUserAnswer(ConsentStatus::ConsentType consentType, bool consentIsGranted) override;
  void DeleteUser() override { GDPR::ForgetUser(); }
  void CancelUserDeletion() override { GDPR::CancelForgetUser(); }
  void HandleDisconnection() override;

  // Brings queued responses to the thread that updates components. Without this call they stay in
  // the queue and no fetch callback runs.
  void Update() override { Queue().TryInvokeEvents(); }

 private:
  static Vel_ServicesUtils::CallbackEvents& Queue();
  void OnConsents(GDPR::FetchConsentResult result, const std::vector<GDPR::ConsentData>& data);
  void OnForgetStatus(GDPR::FetchForgetStatusResult result, int64_t deadline);

  // Holds the outcome of the last Setup, so a failed second Setup turns a true value back to
  // false.
  bool isInitialized = false;
  FetchCallback fetchCallback;
  DeletionCallback fetchDeletionStatusCallback;
  // Listeners outlive the component: they reach it only through this flag.
  std::shared_ptr<GdprApiConsentsImplementation*> self_;
};

}  // namespace Vel_Consents

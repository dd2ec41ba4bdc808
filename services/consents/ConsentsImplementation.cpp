/*
 * Turns the consent service's responses into the flow's own records and hands them to whoever
 * asked. A fetch stores its callback and starts the request. The listeners registered in the
 * constructor do no work on arrival: they queue an event, and a later Update runs it, which
 * converts the data and fires the stored callback. The queue is shared by the instances, while the
 * callbacks belong to one instance.
 */
#include "services/consents/ConsentsImplementation.h"


namespace Vel_Consents {

// Reads as answered, refused and not relevant all at once, so a check on any of these fields finds
// no consent. IsFallback tells it from a real refusal.
ConsentStatus ConsentStatus::CreateFallback() {
  ConsentStatus s;
  s.TargetedAdsState = ConsentState::Answered;
  s.TargetedAdsConsentIsGiven = false;
  s.TargetedAdsConsentIsNotRelevantToUser = true;
  s.PrivacyPolicyConsentIsGiven = false;
  s.HasAnsweredNegativelyToTargetedAds = true;
  s.PreIdfaPopupConsentIsGiven = false;
  s.IsFallback = true;
  return s;
}

GDPR::ConsentType GdprApiUtils::ConvertToConsentType(ConsentStatus::ConsentType type) {
  return type == ConsentStatus::ConsentType::TargetedAds ? GDPR::ConsentType::TargetedAds
                                                         : GDPR::ConsentType::PrivacyPolicy;
}

ConsentStatus::ConsentState GdprApiUtils::Convert(GDPR::ConsentState state) {
  const auto n = static_cast<int32_t>(state);
  // The number is carried over as it is, so both enums must agree on 1 to 3. A value of 0, 4 or
  // below zero becomes Unavailable.
  return n >= 1 && n <= 3 ? static_cast<ConsentStatus::ConsentState>(n) : ConsentStatus::ConsentState::Unavailable;
}

ConsentStatus GdprApiUtils::ConvertToConsentStatus(const std::vector<GDPR::ConsentData>& data) {
  // A type missing from the data keeps the defaults: an empty list gives Unavailable with every
  // flag false, which is not the same as the fallback. If a type comes twice, the later entry
  // wins.
  ConsentStatus status;
  for (const GDPR::ConsentData& entry : data) {
    if (entry.type == GDPR::ConsentType::TargetedAds) {
      status.TargetedAdsState = Convert(entry.state);
      status.TargetedAdsConsentIsGiven = entry.consentIsGiven;
      // Ungiven consent counts as a refusal only once the question was answered; with NotSeen this
      // stays false.
      status.HasAnsweredNegativelyToTargetedAds = !entry.consentIsGiven && entry.state == GDPR::ConsentState::Answered;
      status.TargetedAdsConsentIsNotRelevantToUser = entry.state == GDPR::ConsentState::NotRelevant;
    } else if (entry.type == GDPR::ConsentType::PrivacyPolicy) {
      status.PrivacyPolicyConsentIsGiven = entry.consentIsGiven;
    }
  }
  return status;
}

DeletionStatus GdprApiUtils::ConvertToDeletionStatus(int32_t result, int64_t deadline) {
  DeletionStatus status;
  // Results 0 to 9 keep their number, so 3 becomes NoUserId. Both -1 and 12 end as UnknownError.
  status.status = result >= 0 && result <= 9 ? static_cast<DeletionStatus::Status>(result)
                                             : DeletionStatus::Status::UnknownError;
  status.deadline = deadline;
  return status;
}

Vel_ServicesUtils::CallbackEvents& GdprApiConsentsImplementation::Queue() {
  // One queue serves the instances, so an event may run in another instance's Update; hence it
  // carries its own weak pointer.
  static Vel_ServicesUtils::CallbackEvents queue;
  return queue;
}

GdprApiConsentsImplementation::GdprApiConsentsImplementation()
    : self_(std::make_shared<GdprApiConsentsImplementation*>(this)) {
  // The listeners must hold a weak pointer. A strong one would keep the flag alive after the
  // component is gone, and the lock would then yield a dangling address.
  std::weak_ptr<GdprApiConsentsImplementation*> weak = self_;
  GDPR::AddConsentsResponseListener([weak](GDPR::FetchConsentResult result, const std::vector<GDPR::ConsentData>& data) {
    // The result and the data are copied into the event, because the event runs after this call
    // has returned.
    Queue().AddEvent([weak, result, data] {
      if (auto alive = weak.lock()) (*alive)->OnConsents(result, data);
    });
  });
  GDPR::AddForgetStatusResponseListener([weak](GDPR::FetchForgetStatusResult result, int64_t deadline) {
    Queue().AddEvent([weak, result, deadline] {
      if (auto alive = weak.lock()) (*alive)->OnForgetStatus(result, deadline);
    });
  });
}

// Nothing is unregistered here. Releasing self_ makes the weak pointers expire, and events still
// in the queue then do nothing.
GdprApiConsentsImplementation::~GdprApiConsentsImplementation() = default;

bool GdprApiConsentsImplementation::Setup(const std::string& userId, const std::string& token,
                                          const std::string& endpointUrl, const std::string& countryCode) {
  // Searching backwards from position 0 tests the start of the string alone, and case matters. A
  // refusal also clears the result of an earlier successful Setup.
  if (endpointUrl.rfind("https://", 0) != 0) {
    isInitialized = false;
    return false;
  }
  isInitialized = GDPR::SetupWithCustomToken(userId, token, endpointUrl, countryCode);
  for (GDPR::ConsentType type : {GDPR::ConsentType::PrivacyPolicy, GDPR::ConsentType::TargetedAds}) {
    GDPR::InvalidateCachedData(type);
    GDPR::SetCachedDataValidityDuration(type, 0.0f);
  }
  return isInitialized;
}

void GdprApiConsentsImplementation::FetchCurrentConsents(FetchCallback callback) {
  // There is one slot, so a newer fetch replaces a callback still waiting. It is filled before the
  // request goes out, so that the response finds it.
  fetchCallback = std::move(callback);
  GDPR::FetchCurrentConsents(false);
}

void GdprApiConsentsImplementation::FetchDeletionStatus(DeletionCallback callback) {
  fetchDeletionStatusCallback = std::move(callback);
  GDPR::FetchForgetStatus();
}

void GdprApiConsentsImplementation::SetUserAnswer(ConsentStatus::ConsentType consentType, bool consentIsGranted) {
  GDPR::SetUserAnswer(GdprApiUtils::ConvertToConsentType(consentType), consentIsGranted);
}

void GdprApiConsentsImplementation::HandleDisconnection() {
  fetchCallback = nullptr;
  fetchDeletionStatusCallback = nullptr;
}

void GdprApiConsentsImplementation::OnConsents(GDPR::FetchConsentResult result,
                                               const std::vector<GDPR::ConsentData>& data) {
  // The slot is emptied before the call because the callback may start a new fetch; clearing
  // afterwards would wipe that fetch's callback. After HandleDisconnection the slot is empty and a
  // late response is dropped.
  FetchCallback callback = std::move(fetchCallback);
  fetchCallback = nullptr;
  if (callback) callback(result == GDPR::FetchConsentResult::Success, GdprApiUtils::ConvertToConsentStatus(data));
}

void GdprApiConsentsImplementation::OnForgetStatus(GDPR::FetchForgetStatusResult result, int64_t deadline) {
  DeletionCallback callback = std::move(fetchDeletionStatusCallback);
  fetchDeletionStatusCallback = nullptr;
  if (callback) callback(GdprApiUtils::ConvertToDeletionStatus(static_cast<int32_t>(result), deadline));
}

}  // namespace Vel_Consents


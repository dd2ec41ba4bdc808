#pragma once
// The consent service as the game reaches it: a static facade over one
// implementation. The native library exists only on devices; the desktop
// build answers through DesktopGdpr. Answers may arrive on any thread and go
// to every listener on that thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vel_Consents {

class GDPR {
 public:
  enum class ConsentType : int32_t { PrivacyPolicy = 0, TargetedAds = 1 };
  enum class ConsentState : int32_t { Unavailable = 0, NotRelevant = 1, NotSeen = 2, Answered = 3 };
  enum class FetchConsentResult : int32_t {
    Success = 0, AlreadyFetching, NoUserId, NoEndpointUrl, NoToken, InvalidToken, ConnectionError, UnknownError
  };
  enum class FetchForgetStatusResult : int32_t {
    ForgetScheduled = 0, ForgetNotScheduled, AlreadyFetching, NoUserId, NoEndpointUrl, NoToken, InvalidToken,
    MissingCountry, ServerError, ConnectionError, UnknownError
  };
  struct ConsentData {
    ConsentType type = ConsentType::PrivacyPolicy;
    ConsentState state = ConsentState::Unavailable;
    bool shouldAskConsent = false;
    bool consentIsGiven = false;
    bool readOnly = false;
  };
  using ConsentsListener = std::function<void(FetchConsentResult, const std::vector<ConsentData>&)>;
  using ForgetStatusListener = std::function<void(FetchForgetStatusResult, int64_t deadline)>;

  class GDPRInterface {
   public:
    virtual ~GDPRInterface() = default;
    virtual bool SetupWithCustomToken(const std::string& userId, const std::string& userToken,
                                      const std::string& endPointUrl, const std::string& country) = 0;
    virtual void InvalidateCachedData(ConsentType type) = 0;
    virtual void SetCachedDataValidityDuration(ConsentType type, float days) = 0;
    virtual void FetchCurrentConsents(bool forceImmediateResponse) = 0;
    virtual bool SetUserAnswer(ConsentType type, bool answer) = 0;
    virtual void ForgetUser() = 0;
    virtual void CancelForgetUser() = 0;
    virtual void FetchForgetStatus() = 0;
  };

  // The implementation every call goes to (the desktop one until set).
  static void SetImplementation(std::shared_ptr<GDPRInterface> implementation);
  static GDPRInterface& Implementation();

  static bool SetupWithCustomToken(const std::string& userId, const std::string& userToken,
                                   const std::string& endPointUrl, const std::string& country) {
    return Implementation().SetupWithCustomToken(userId, userToken, endPointUrl, country);
  }
  static void InvalidateCachedData(ConsentType type) { Implementation().InvalidateCachedData(type); }
  static void SetCachedDataValidityDuration(ConsentType type, float days) {
    Implementation().SetCachedDataValidityDuration(type, days);
  }
  static void FetchCurrentConsents(bool forceImmediateResponse) {
    Implementation().FetchCurrentConsents(forceImmediateResponse);
  }
  static bool SetUserAnswer(ConsentType type, bool answer) { return Implementation().SetUserAnswer(type, answer); }
  static void ForgetUser() { Implementation().ForgetUser(); }
  static void CancelForgetUser() { Implementation().CancelForgetUser(); }
  static void FetchForgetStatus() { Implementation().FetchForgetStatus(); }

  // Listeners are added, never removed; any thread may deliver.
  static void AddConsentsResponseListener(ConsentsListener listener);
  static void AddForgetStatusResponseListener(ForgetStatusListener listener);
  static void DeliverConsents(FetchConsentResult result, const std::vector<ConsentData>& data);
  static void DeliverForgetStatus(FetchForgetStatusResult result, int64_t deadline);
};

// The device implementation's side of the C boundary of the maker's consent
// library: how it lays out one consent and the two plain callbacks it is
// handed. The desktop stand-in answers through the same callbacks.
class GDPRMobileImplementation {
 public:
  struct SymbolLocation {
    static constexpr const char* NativeSymbolLocation = "zoservices";
  };
  // Five 32-bit integers back to back; any non-zero flag means true.
  struct MarshaledConsentData {
    int32_t type;
    int32_t state;
    int32_t shouldAskConsent;
    int32_t consentIsGiven;
    int32_t readOnly;
  };
  static MarshaledConsentData Marshal(const GDPR::ConsentData& data);

  using ConsentsCallback = void (*)(int32_t result, const MarshaledConsentData* entries, int32_t count);
  using ForgetStatusCallback = void (*)(int32_t result, int64_t deadline);
  // Copies `count` entries (read only during the call) and tells every listener.
  static void OnConsentsResponse(int32_t result, const MarshaledConsentData* entries, int32_t count);
  static void OnForgetStatusResponse(int32_t result, int64_t deadline);
};
static_assert(sizeof(GDPRMobileImplementation::MarshaledConsentData) == 20, "the library's layout has no padding");

}  // namespace Vel_Consents

#pragma once
// The consent service as the game reaches it: a static facade over one
// implementation, on every build the one that calls the C entry points of the
// maker's service library, looked up by name. On the desktop those entry
// points are DesktopGdpr's. Answers may arrive on any thread and go to every
// listener on that thread.

#include <array>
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

  // The implementation every call goes to (the library's, made at the first use, until set).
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

// The implementation over the C boundary of the maker's consent library: each
// entry point is looked up by name at its first call and reused after. An
// entry point the library lacks is logged once and answered safely: a setup
// or an answer fails, a fetch is answered at once with an error, and the
// other calls do nothing.
class GDPRMobileImplementation : public GDPR::GDPRInterface {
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

  // The library's C entry points, in the order of `Entry`.
  using SetupEntry = int32_t (*)(const char* userId, const char* userToken, const char* endPointUrl, const char* country);
  using InvalidateEntry = void (*)(int32_t type);
  using ValidityEntry = void (*)(int32_t type, float days);
  using FetchConsentsEntry = void (*)(ConsentsCallback callback, int32_t forceImmediateResponse);
  using SetUserAnswerEntry = int32_t (*)(int32_t type, int32_t answer);
  using PlainEntry = void (*)();
  using FetchForgetStatusEntry = void (*)(ForgetStatusCallback callback);
  enum class Entry : int32_t {
    SetupWithCustomToken,
    InvalidateCachedData,
    SetCachedDataValidityDuration,
    FetchCurrentConsents,
    SetUserAnswer,
    ForgetUser,
    CancelForgetUser,
    FetchForgetStatus,
  };
  static constexpr const char* kEntryNames[] = {
      "zo_gdpr_setupWithCustomToken", "zo_gdpr_invalidateCachedData", "zo_gdpr_setCachedDataValidityDuration",
      "zo_gdpr_fetchCurrentConsents", "zo_gdpr_setUserAnswer",        "zo_gdpr_forgetUser",
      "zo_gdpr_cancelForgetUser",     "zo_gdpr_fetchForgetStatus"};
  static constexpr size_t kEntryCount = std::size(kEntryNames);

  // `library` names the library the entry points are looked up in.
  explicit GDPRMobileImplementation(std::string library = SymbolLocation::NativeSymbolLocation);

  bool SetupWithCustomToken(const std::string& userId, const std::string& userToken, const std::string& endPointUrl,
                            const std::string& country) override;
  void InvalidateCachedData(GDPR::ConsentType type) override;
  void SetCachedDataValidityDuration(GDPR::ConsentType type, float days) override;
  void FetchCurrentConsents(bool forceImmediateResponse) override;
  bool SetUserAnswer(GDPR::ConsentType type, bool answer) override;
  void ForgetUser() override;
  void CancelForgetUser() override;
  void FetchForgetStatus() override;

 private:
  // The entry point's address, found at its first call; null (logged once) when the library lacks it.
  void* Find(Entry entry);
  template <class Fn>
  Fn FindAs(Entry entry) {
    return reinterpret_cast<Fn>(Find(entry));
  }

  std::string library_;
  std::array<void*, kEntryCount> found_{};
  std::array<bool, kEntryCount> looked_{};
};
static_assert(sizeof(GDPRMobileImplementation::MarshaledConsentData) == 20, "the library's layout has no padding");

}  // namespace Vel_Consents

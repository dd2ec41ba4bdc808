#pragma once
// The adapter between the Sign in with Apple plug-in and the game: turns the
// game's calls into the plug-in's entry points and the plug-in's plain
// callbacks into calls on the one registered listener. Callbacks are
// forwarded on the thread they arrive on; the plug-in calls back on the main
// thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class AppleSignIn;
}

namespace AppleSignIn {

enum class AuthorizationScope : int32_t { FullName = 0, Email = 1 };
enum class UserDetectionStatus : int32_t { Unsupported = 0, Unknown = 1, LikelyReal = 2 };

class AppleSignInListenerC {
 public:
  virtual ~AppleSignInListenerC() = default;
  virtual void OnGetSignInState(const std::string& userId, bool signedIn, int32_t errorCode,
                                const std::string& errorMessage) = 0;
  // Absent arrays: the plug-in sent none.
  virtual void OnSignIn(const std::string& email, const std::string& firstName, const std::string& familyName,
                        const std::string& userId, const std::string& userData,
                        const std::optional<std::vector<uint8_t>>& identityToken,
                        const std::optional<std::vector<uint8_t>>& authorizationCode,
                        const std::optional<std::vector<AuthorizationScope>>& authorizationScopes,
                        UserDetectionStatus userDetectionStatus, int32_t errorCode,
                        const std::string& errorMessage) = 0;
  virtual void OnCredentialRevoked() = 0;
};

class AppleSignInBindingsC {
 public:
  static constexpr char FLAT_LIST_SEPARATOR = '|';
  // The native library the entry points are looked up in.
  struct dll {
    static constexpr const char* name = "todo_set_android_lib_name";
  };

  // False also when the library is missing.
  static bool IsSupported();
  static void GetSignInStatus(const std::string& userId);
  static void SignIn(const std::optional<std::string>& userId);
  static void SetCredentialRevokedCallback();
  // Null unregisters.
  static void SetListener(AppleSignInListenerC* newListener);
  static AppleSignInListenerC* Listener() { return listener; }

  // The library found on the first call, kept for later calls (null when missing).
  static platform::AppleSignIn* Library();

  // The plug-in's callbacks.
  static void OnGetSignInState(const char* userId, uint32_t signedIn, int32_t errorCode, const char* errorMessage);
  static void OnSignIn(const char* email, const char* firstName, const char* familyName, const char* userId,
                       const char* userData, const uint8_t* identityToken, uint32_t identityTokenSize,
                       const uint8_t* authorizationCode, uint32_t authorizationCodeSize,
                       const char* authorizationScopesFlatList, int32_t userDetectionStatus, int32_t errorCode,
                       const char* errorMessage);
  static void OnCredentialRevoked();

  // Pieces split at '|', each a decimal number (one that does not read is
  // FullName); none for an absent or empty list.
  static std::optional<std::vector<AuthorizationScope>> ParseScopes(const char* flatList);

 private:
  static inline AppleSignInListenerC* listener = nullptr;
  static inline std::shared_ptr<platform::AppleSignIn> library_;
  static inline bool looked_ = false;
};

}  // namespace AppleSignIn

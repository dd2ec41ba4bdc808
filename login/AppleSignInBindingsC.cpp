/*
 * Passes requests to the native sign-in library and hands its callbacks to a single listener. The
 * state is static and shared: the listener, the cached library and a flag that keeps a missing
 * library from being logged again and again. Requests that expect an answer give the library one
 * of the callbacks, which turns raw pointers, sizes and numbers into strings, vectors and enums
 * before calling the listener. The listener must be set before an answer arrives, since answers
 * without one are dropped.
 */
#include "login/AppleSignInBindingsC.h"

#include <charconv>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "platform/AppleSignIn.h"

namespace AppleSignIn {

namespace {

std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

std::optional<std::vector<uint8_t>> Buffer(const uint8_t* data, uint32_t size) {
  // A zero size or a null pointer means no array, so the listener gets an absent value and not an
  // empty vector.
  if (size == 0 || data == nullptr) return std::nullopt;
  return std::vector<uint8_t>(data, data + size);
}

void EnsureResetHook() {
  // The initialiser of a function's static runs once, so the hook is registered a single time
  // however often this is called. The comma expression supplies the value true after the
  // registration.
  static const bool registered = (engine::OnEngineReset([] {
                                    AppleSignInBindingsC::SetListener(nullptr);
                                  }),
                                  true);
  (void)registered;
}

}  // namespace

platform::AppleSignIn* AppleSignInBindingsC::Library() {
  EnsureResetHook();
  // A library registered after a miss (a new start-up) is still found.
  if (!library_) {
    library_ = platform::AppleSignIn::FindLibrary(dll::name);
    // Only the first miss is logged; later calls look again silently until SetListener(nullptr)
    // clears looked_.
    if (!library_ && !looked_) engine::Debug::LogError(std::string("AppleSignIn - native library not found: ") + dll::name);
    looked_ = true;
  }
  return library_.get();
}

bool AppleSignInBindingsC::IsSupported() {
  platform::AppleSignIn* library = Library();
  return library != nullptr && library->asi_isSupported() != 0;
}

void AppleSignInBindingsC::GetSignInStatus(const std::string& userId) {
  // With no library nothing is requested, so no callback follows and the listener is not told.
  if (platform::AppleSignIn* library = Library()) library->asi_getSignInState(userId.c_str(), &OnGetSignInState);
}

void AppleSignInBindingsC::SignIn(const std::optional<std::string>& userId) {
  // An absent identifier is passed on as a null pointer, which keeps it distinct from an empty
  // text.
  if (platform::AppleSignIn* library = Library()) library->asi_signIn(userId ? userId->c_str() : nullptr, &OnSignIn);
}

void AppleSignInBindingsC::SetCredentialRevokedCallback() {
  if (platform::AppleSignIn* library = Library()) library->asi_setCredentialRevokedCallback(&OnCredentialRevoked);
}

void AppleSignInBindingsC::SetListener(AppleSignInListenerC* newListener) {
  EnsureResetHook();
  listener = newListener;
  // Each start-up looks the library up again.
  if (newListener == nullptr) {
    // Drops only this class's share of the library; another holder of the shared pointer keeps it
    // alive.
    library_.reset();
    looked_ = false;
  }
}

void AppleSignInBindingsC::OnGetSignInState(const char* userId, uint32_t signedIn, int32_t errorCode,
                                            const char* errorMessage) {
  if (listener == nullptr) return;
  listener->OnGetSignInState(Text(userId), signedIn != 0, errorCode, Text(errorMessage));
}

void AppleSignInBindingsC::OnSignIn(const char* email, const char* firstName, const char* familyName,
                                    const char* userId, const char* userData, const uint8_t* identityToken,
                                    uint32_t identityTokenSize, const uint8_t* authorizationCode,
                                    uint32_t authorizationCodeSize, const char* authorizationScopesFlatList,
                                    int32_t userDetectionStatus, int32_t errorCode, const char* errorMessage) {
  if (listener == nullptr) return;
  // The converted values are temporaries that last until this call returns, so a listener that
  // needs them later must copy them.
  listener->OnSignIn(Text(email), Text(firstName), Text(familyName), Text(userId), Text(userData),
                     Buffer(identityToken, identityTokenSize), Buffer(authorizationCode, authorizationCodeSize),
                     ParseScopes(authorizationScopesFlatList), static_cast<UserDetectionStatus>(userDetectionStatus),
                     errorCode, Text(errorMessage));
}

void AppleSignInBindingsC::OnCredentialRevoked() {
  if (listener != nullptr) listener->OnCredentialRevoked();
}

std::optional<std::vector<AuthorizationScope>> AppleSignInBindingsC::ParseScopes(const char* flatList) {
  if (flatList == nullptr || *flatList == '\0') return std::nullopt;
  std::vector<AuthorizationScope> scopes;
  const std::string_view list(flatList);
  size_t start = 0;
  for (;;) {
    const size_t end = list.find(FLAT_LIST_SEPARATOR, start);
    const std::string_view piece = list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be a number: "1x", an empty piece and a value too large for int32_t all
    // become 0, which is FullName.
    if (ec != std::errc() || ptr != piece.data() + piece.size()) value = 0;
    scopes.push_back(static_cast<AuthorizationScope>(value));
    // Leaving only after the piece is stored means a trailing separator adds one more: for "1|"
    // start becomes 2, the piece there is empty, and the result is Email, FullName. Repeats are
    // kept.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return scopes;
}

}  // namespace AppleSignIn

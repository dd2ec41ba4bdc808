/*
 * Loads and saves the Apple user's identifier through the shared preferences, and the credentials
 * as JSON through a protected store that may be absent. LoadCredentials gets its text from
 * ReadRecord, which prefers the protected store and moves a plain record into it, and then turns
 * the text into credentials. A missing record, or one of the wrong shape, ends as NullCredentials.
 * Errors from opening the store or writing to it are logged here and not passed to the caller.
 */
#include "login/RYPlayerPrefAppleSignInPersistence.h"

#include "core/Json.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "login/AppleCredentialsSerialization.h"
#include "login/ReroraLoginDataPersistence.h"
#include "persistence/PlayerPrefWrapper.h"

namespace Quillon::AppleSignInFlowWrapper::Persistence {

using RYPlayerPref::PlayerPrefWrapper;
using Json = Quillon::Core::Json;

RYPlayerPrefAppleSignInPersistence::RYPlayerPrefAppleSignInPersistence()
    : RYPlayerPrefAppleSignInPersistence(std::filesystem::path(engine::Application::persistentDataPath()) /
                                         ReroraRyLoginFlow::ReroraLoginDataPersistence::protectedFolderName) {}

RYPlayerPrefAppleSignInPersistence::RYPlayerPrefAppleSignInPersistence(std::filesystem::path protectedFolder) {
  try {
    // If this throws, store_ stays null; ReadRecord and SaveCredentials test for that.
    store_ = std::make_unique<platform::ProtectedStore>(std::move(protectedFolder));
  } catch (const platform::ProtectedStoreError& error) {
    // Without the store no record is kept: the player signs in with Apple again.
    engine::Debug::LogError(std::string("AppleSignIn - protected store unavailable: ") + error.what());
  }
}

std::string RYPlayerPrefAppleSignInPersistence::LoadCurrentUserId() {
  return PlayerPrefWrapper::GetSharedString(KEY_USER_ID, "");
}

void RYPlayerPrefAppleSignInPersistence::SaveCurrentUserId(const std::string& userId) {
  PlayerPrefWrapper::SaveSharedString(KEY_USER_ID, userId);
  PlayerPrefWrapper::SaveSharedData();
}

void RYPlayerPrefAppleSignInPersistence::ClearCurrentUserId() {
  // Writes the shared data only when a key was really removed.
  if (PlayerPrefWrapper::DeleteSharedKeyIfPresent(KEY_USER_ID)) PlayerPrefWrapper::SaveSharedData();
}

std::string RYPlayerPrefAppleSignInPersistence::ReadRecord(const std::string& key) {
  if (store_) {
    // A protected record wins; a plain one under the same key is then not looked at.
    if (auto value = store_->Get(key)) return *value;
  }
  std::string plain = PlayerPrefWrapper::GetSharedString(key, "");
  // Without the protected store a plain record is still returned, but stays where it is.
  if (plain.empty() || !store_) return plain;
  try {
    // The plain copy is deleted only after the protected one is written. If Set throws, the plain
    // record remains and the next load tries the move again.
    store_->Set(key, plain);
    PlayerPrefWrapper::DeleteSharedKeyIfPresent(key);
    PlayerPrefWrapper::SaveSharedData();
  } catch (const platform::ProtectedStoreError& error) {
    engine::Debug::LogError(std::string("AppleSignIn - could not protect a stored record: ") + error.what());
  }
  return plain;
}

Data::AppleCredentials RYPlayerPrefAppleSignInPersistence::LoadCredentials(const std::string& userId) {
  const std::string text = ReadRecord(KEY_CREDENTIALS_HEADER + userId);
  if (text.empty()) return Data::AppleCredentials::NullCredentials();
  const Json::Value value = Json::Deserialize(text);
  const Json::Dictionary* record = value.TryAs<Json::Dictionary>();
  // JSON whose top level is not an object, such as an array, reads as none without a log entry.
  if (record == nullptr) return Data::AppleCredentials::NullCredentials();
  try {
    return AppleCredentialsSerialization::FromJsonDict(userId, record);
  } catch (const AppleCredentialsFormatError& error) {
    // The message names the field, never its contents.
    engine::Debug::LogError(std::string("AppleSignIn - a stored record does not read; taken as none: ") + error.what());
    return Data::AppleCredentials::NullCredentials();
  }
}

void RYPlayerPrefAppleSignInPersistence::SaveCredentials(const Data::AppleCredentials& credentials) {
  // The identifier is part of the storage key, so an empty one would put the record under the bare
  // header, tied to no user.
  if (!credentials.UserId || credentials.UserId->empty()) {
    engine::Debug::LogError("AppleSignIn - credentials without a user identifier are not saved.");
    return;
  }
  if (!store_) return;
  const Json::Dictionary record = AppleCredentialsSerialization::ToJsonDict(&credentials);
  try {
    store_->Set(KEY_CREDENTIALS_HEADER + *credentials.UserId, Json::Serialize(Json::Value(record)));
  } catch (const platform::ProtectedStoreError& error) {
    engine::Debug::LogError(std::string("AppleSignIn - could not store the credentials: ") + error.what());
  }
}

}  // namespace Quillon::AppleSignInFlowWrapper::Persistence

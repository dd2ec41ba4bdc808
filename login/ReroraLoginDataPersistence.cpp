#include "login/ReroraLoginDataPersistence.h"

#include <cctype>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/session.pb.h"

namespace ReroraRyLoginFlow {

using RYPlayerPref::PlayerPrefWrapper;

ReroraLoginDataPersistence::ReroraLoginDataPersistence()
    : ReroraLoginDataPersistence(std::filesystem::path(engine::Application::persistentDataPath()) /
                                 protectedFolderName) {}

ReroraLoginDataPersistence::ReroraLoginDataPersistence(std::filesystem::path protectedFolder) {
  try {
    store_ = std::make_unique<platform::ProtectedStore>(std::move(protectedFolder));
  } catch (const platform::ProtectedStoreError& error) {
    // Without the store no token is kept: the player signs in as a new guest
    // rather than leaving tokens in a plain file.
    engine::Debug::LogError(std::string("Login data: protected store unavailable: ") + error.what());
  }
}

ReroraLoginDataPersistence::~ReroraLoginDataPersistence() { UnregisterToImplementationReady(); }

std::string ReroraLoginDataPersistence::RealmName(IdSource source) {
  switch (source) {
    case IdSource::Guest: return protocol::create_session::realm_enum_Name(protocol::create_session::Guest);
    case IdSource::Facebook: return protocol::create_session::realm_enum_Name(protocol::create_session::Facebook);
    case IdSource::Apple: return protocol::create_session::realm_enum_Name(protocol::create_session::Apple);
    case IdSource::None: break;
  }
  return std::string();
}

std::optional<int32_t> ReroraLoginDataPersistence::ParseRealm(const std::string& name) {
  if (name.empty()) return std::nullopt;
  std::string upper = name;
  upper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[0])));
  protocol::create_session::realm_enum value{};
  if (!protocol::create_session::realm_enum_Parse(upper, &value)) return std::nullopt;
  return static_cast<int32_t>(value);
}

bool ReroraLoginDataPersistence::ImplementationIsReady() { return PlayerPrefWrapper::IsInitialized(); }

void ReroraLoginDataPersistence::RegisterToImplementationReady(std::function<void()> callback) {
  UnregisterToImplementationReady();
  readyCallback_ = std::move(callback);
  readyToken_ = PlayerPrefWrapper::OnSharedDataLoaded().Subscribe([this] {
    if (auto callback = readyCallback_) callback();
  });
}

void ReroraLoginDataPersistence::UnregisterToImplementationReady() {
  if (readyToken_ != 0) PlayerPrefWrapper::OnSharedDataLoaded().Unsubscribe(readyToken_);
  readyToken_ = 0;
}

std::string ReroraLoginDataPersistence::ReadToken(const char* key) {
  if (store_) {
    if (auto value = store_->Get(key)) return *value;
  }
  std::string plain = PlayerPrefWrapper::GetSharedString(key, "");
  if (plain.empty()) plain = engine::PlayerPrefs::GetString(key, "");
  if (plain.empty()) return plain;
  // An older install kept the token in the clear: move it, and leave no plain
  // copy in either store (an install may have kept it in both).
  if (store_) {
    try {
      store_->Set(key, plain);
      if (PlayerPrefWrapper::DeleteSharedKeyIfPresent(key)) PlayerPrefWrapper::SaveSharedData();
      if (engine::PlayerPrefs::HasKey(key)) {
        engine::PlayerPrefs::DeleteKey(key);
        engine::PlayerPrefs::Save();
      }
    } catch (const platform::ProtectedStoreError& error) {
      engine::Debug::LogError(std::string("Login data: could not move a token: ") + error.what());
    }
  }
  return plain;
}

void ReroraLoginDataPersistence::WriteToken(const char* key, const std::string& value) {
  if (!store_) return;
  try {
    store_->Set(key, value);
  } catch (const platform::ProtectedStoreError& error) {
    engine::Debug::LogError(std::string("Login data: could not store ") + key + ": " + error.what());
  }
}

void ReroraLoginDataPersistence::RemoveToken(const char* key) {
  if (store_) store_->Remove(key);
  // Leave no plain copy behind either.
  PlayerPrefWrapper::DeleteSharedKeyIfPresent(key);
  if (engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::DeleteKey(key);
}

std::string ReroraLoginDataPersistence::StoredRealmName() const {
  std::string realm = PlayerPrefWrapper::GetSharedString(realmID, "");
  if (realm.empty()) realm = engine::PlayerPrefs::GetString(backupRealm, "");
  return realm;
}

std::string ReroraLoginDataPersistence::StoredGuestToken() {
  std::string token = ReadToken(tokenGuestID);
  if (token.empty()) token = ReadToken(backupGuestToken);
  return token;
}

ReroraLoginDataPersistence::IdSource ReroraLoginDataPersistence::StoredIdSource() {
  const std::string name = StoredRealmName();
  if (name.empty()) return IdSource::None;
  const std::optional<int32_t> realm = ParseRealm(name);
  if (!realm) {
    engine::Debug::LogWarning("Login data: unknown stored realm \"" + name + "\"");
    return IdSource::None;
  }
  switch (*realm) {
    case protocol::create_session::Guest: return StoredGuestToken().empty() ? IdSource::None : IdSource::Guest;
    case protocol::create_session::Facebook: return IdSource::Facebook;
    case protocol::create_session::Apple: return IdSource::Apple;
    default: return IdSource::None;
  }
}

void ReroraLoginDataPersistence::MoveOldToken() {
  const std::string token = ReadToken(oldTokenID);
  const std::string realmName = StoredRealmName();
  if (token.empty() || realmName.empty()) return;
  // A realm name that matches nothing is moved like any realm but Guest.
  const std::optional<int32_t> realm = ParseRealm(realmName);
  if (realm && *realm == protocol::create_session::Guest) {
    SaveGuestToken(token);
  } else {
    WriteToken(tokenFBID, token);
    WriteToken(backupFBToken, token);
  }
  RemoveToken(oldTokenID);
  PlayerPrefWrapper::SaveSharedData();
  engine::PlayerPrefs::Save();
}

ReroraLoginDataPersistence::PersistedData ReroraLoginDataPersistence::LoadPersistedData() {
  PersistedData data;
  try {
    MoveOldToken();
    data.LastUsedIdSource = StoredIdSource();
    data.GuestToken = StoredGuestToken();
    data.AlternateToken = ReadToken(alternateTokenID);
  } catch (const std::exception& error) {
    // A damaged record must not stop sign-in: start without credentials.
    engine::Debug::LogError(std::string("Login data could not be read: ") + error.what());
    data.Clear();
  }
  return data;
}

void ReroraLoginDataPersistence::SaveLastUsedIdSource(IdSource id) {
  PlayerPrefWrapper::SaveSharedString(realmID, RealmName(id));
}

void ReroraLoginDataPersistence::ForceSaveGuestRealm() {
  const std::string guest = RealmName(IdSource::Guest);
  PlayerPrefWrapper::SaveSharedString(realmID, guest);
  engine::PlayerPrefs::SetString(backupRealm, guest);
  engine::PlayerPrefs::Save();
  persistedData_.LastUsedIdSource = IdSource::Guest;
}

void ReroraLoginDataPersistence::SaveGuestToken(const std::string& token) {
  WriteToken(tokenGuestID, token);
  WriteToken(backupGuestToken, token);
}

void ReroraLoginDataPersistence::SaveAlternateToken(const std::string& token) { WriteToken(alternateTokenID, token); }

void ReroraLoginDataPersistence::CommitSave() { PlayerPrefWrapper::SaveSharedData(); }

void ReroraLoginDataPersistence::DeleteLastUsedIdSource() {
  PlayerPrefWrapper::DeleteSharedKeyIfPresent(realmID);
  if (engine::PlayerPrefs::HasKey(backupRealm)) {
    engine::PlayerPrefs::DeleteKey(backupRealm);
    engine::PlayerPrefs::Save();
  }
}

void ReroraLoginDataPersistence::DeleteGuestToken() {
  RemoveToken(tokenGuestID);
  RemoveToken(backupGuestToken);
}

void ReroraLoginDataPersistence::DeleteFacebookToken() {
  RemoveToken(tokenFBID);
  RemoveToken(backupFBToken);
}

void ReroraLoginDataPersistence::DeleteAlternateToken() { RemoveToken(alternateTokenID); }

}  // namespace ReroraRyLoginFlow

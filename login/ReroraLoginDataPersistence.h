#pragma once
// The game's credential store. The realm lives in the shared preference store
// (backed up in the device's key-value store); every token lives encrypted in
// the protected store and never in a plain file. Tokens found in a plain store
// (older installs) are moved into the protected store on first read.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "login/LoginDataPersistence.h"
#include "platform/ProtectedStore.h"

namespace ReroraRyLoginFlow {

class ReroraLoginDataPersistence : public Quillon::RYLoginFlow::Persistence::LoginDataPersistence {
 public:
  using IdSource = Quillon::RYLoginFlow::IdSource;
  using PersistedData = Quillon::RYLoginFlow::Persistence::PersistedData;

  static constexpr const char* realmID = "realm_id";
  static constexpr const char* backupRealm = "backup_realm";
  static constexpr const char* tokenGuestID = "token_guest_id";
  static constexpr const char* backupGuestToken = "backup_token";
  static constexpr const char* tokenFBID = "token_fb_id";
  static constexpr const char* backupFBToken = "backup_fb_token";
  static constexpr const char* alternateTokenID = "alternate_token_id";
  static constexpr const char* oldTokenID = "token_id";

  // The protected store's folder under the persistent data folder.
  static constexpr const char* protectedFolderName = "login_protected";

  ReroraLoginDataPersistence();
  explicit ReroraLoginDataPersistence(std::filesystem::path protectedFolder);
  ~ReroraLoginDataPersistence() override;

  // The connection must open before it can send a link request.
  void ForceSaveGuestRealm();

  // "Guest" for Guest, "" for None; matched case-insensitively on the first letter.
  static std::string RealmName(IdSource source);
  // The realm's protocol value, or nullopt when the name matches no realm.
  static std::optional<int32_t> ParseRealm(const std::string& name);

 protected:
  bool ImplementationIsReady() override;
  void RegisterToImplementationReady(std::function<void()> callback) override;
  void UnregisterToImplementationReady() override;
  PersistedData LoadPersistedData() override;
  void SaveLastUsedIdSource(IdSource id) override;
  void SaveGuestToken(const std::string& token) override;
  void SaveAlternateToken(const std::string& token) override;
  void CommitSave() override;
  void DeleteLastUsedIdSource() override;
  void DeleteGuestToken() override;
  void DeleteFacebookToken() override;
  void DeleteAlternateToken() override;

 private:
  std::string StoredRealmName() const;
  std::string StoredGuestToken();
  IdSource StoredIdSource();
  void MoveOldToken();
  // The protected value; a plain value under the same key is moved in.
  std::string ReadToken(const char* key);
  void WriteToken(const char* key, const std::string& value);
  void RemoveToken(const char* key);

  std::unique_ptr<platform::ProtectedStore> store_;
  engine::EventToken readyToken_ = 0;
  std::function<void()> readyCallback_;
};

}  // namespace ReroraRyLoginFlow

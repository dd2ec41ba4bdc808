#pragma once
// The encrypted file store of the persistence library. Every domain is one
// file under "zo1" of the persistent data folder, read once into memory and
// written on a thread-pool thread a moment after it changed (all changes of
// that moment in one pass, one file per domain), with a backup file that
// makes an interrupted write recoverable. Pending changes are also written at
// every focus change, pause change and at quit.
//
// Domain names and user ids name folders and files, so names that would
// leave the store's folder (dot segments, backslashes, absolute paths, user
// ids with separators) are refused with a logged error: reads give the
// caller's default and writes are dropped.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "persistence/AbstractPersistenceService.h"
#include "platform/TimeSpan.h"

namespace Quillon::Persistence {

class PersistenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LocalPersistenceService : public AbstractPersistenceService {
 public:
  static constexpr const char* RootFolderName = "zo1";
  static constexpr const char* SaveFileSuffix = "s";
  static constexpr const char* BackupFileSuffix = "b";
  static constexpr const char* InternalDomain = "rypersistence";
  static constexpr const char* VersionKey = "v";
  static constexpr uint16_t DataFormatVersion = 1;
  static constexpr std::array<uint8_t, 4> DataFormatVersionPrefix{0x22, 0x02, 0x20, 0x19};
  static constexpr int32_t KeyDerivationIterations = 1000;
  // A domain file larger than this is refused as damaged (the caller gets the error).
  static constexpr uint64_t MaxFileBytes = 64ull * 1024 * 1024;

  // The persistent data folder + "/zo1/", absolute. Run at every engine start.
  static void SetBasePath();
  static void SetBasePath(const std::string& persistentDataPath);
  static std::optional<std::string> BasePath();

  LocalPersistenceService();
  ~LocalPersistenceService() override;

  // How long a change waits for its write pass (1 s), and a failed write for its retry (60 s).
  platform::TimeSpan SyncPeriod() const;
  void SetSyncPeriod(platform::TimeSpan period);
  platform::TimeSpan RetryPeriod() const;
  void SetRetryPeriod(platform::TimeSpan period);
  // Runs background writes and retries after their delay; the shared thread
  // pool unless replaced (tests step it by hand). Called under the store's lock.
  using DelayedQueue = std::function<void(platform::TimeSpan delay, std::function<void()> item)>;
  void SetDelayedQueue(DelayedQueue queue);

  // The device-scope value "v" of the domain "rypersistence"; -1 when unset.
  int32_t DataVersion() override;
  void SetDataVersion(int32_t version) override;

  std::vector<std::string> GetDomains(PersistenceScope scope, const UserId& userId) override;
  std::vector<std::string> GetDomainKeys(const std::string& domain, PersistenceScope scope,
                                         const UserId& userId) override;
  std::vector<std::string> GetPersistedUserIds() override;
  void Delete(const std::string& key, const std::string& domain, PersistenceScope scope, const UserId& userId) override;
  void DeleteDomain(const std::string& domain, PersistenceScope scope, const UserId& userId) override;

  std::optional<std::any> GetValue(const std::string& key, const std::string& domain, PersistenceScope scope,
                                   const UserId& userId, const ValueCodec& codec) override;
  void SetValue(const std::string& key, std::any value, const std::string& domain, PersistenceScope scope,
                const UserId& userId, const ValueCodec& codec) override;

  // Writes every pending change now; a failed write raises (and is retried later).
  void SyncPendingChanges();
  // The same, logging instead of raising; false when something failed.
  bool TrySyncPendingChanges();
  size_t PendingChangeCount() const;
  // What the pending changes are to write, by domain path: a digest of each
  // domain's values ("" for a domain emptied or deleted).
  std::map<std::string, std::string> PendingDigests() const;
  // The digest of the values a domain's save file holds now, read from the
  // disk and not from the store's memory: "" when it holds none, nothing when
  // the file cannot be read.
  static std::optional<std::string> DiskDigest(const std::string& domainPath);

  // The save and backup files of a domain.
  static std::string SaveFilePath(const std::string& domainPath);
  static std::string BackupFilePath(const std::string& domainPath);

  // Salt (16 random bytes) followed by the AES-128-CBC ciphertext.
  static Bytes Encrypt(std::span<const uint8_t> dataToEncrypt, const std::string& pass);
  static Bytes Decrypt(std::span<const uint8_t> encryptedData, const std::string& pass);

  void OnSetAsImplementation(Quillon::Core::IServiceImplementation* previousImplementation) override;
  void OnRemovedAsImplementation() override;

  struct Impl;

 private:
  void SubscribeApplicationEvents();
  void UnsubscribeApplicationEvents();

  std::shared_ptr<Impl> impl_;
};

}  // namespace Quillon::Persistence

/*
 * Keeps the values of each domain as serialized bytes in memory and writes whole domains to
 * encrypted files some time after they change. Reads and changes work on the maps in
 * cachedDomains; a change also registers its domain in pendingChanges, and a delayed pass, an
 * application event or an explicit sync takes the domains out one by one and writes them. dataLock
 * guards the memory state and g_diskLock the file writes; where both are needed, dataLock is taken
 * first. The base path must be set before a file is touched, or RequireBasePath throws.
 */
#include "persistence/LocalPersistenceService.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>

#include "core/ApplicationEvents.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "platform/AtomicFile.h"
#include "platform/Crypto.h"
#include "platform/MsgPack.h"
#include "platform/ThreadPool.h"

namespace fs = std::filesystem;

namespace Quillon::Persistence {

namespace {

using DomainMap = std::map<std::string, Bytes>;
using DomainPtr = std::shared_ptr<DomainMap>;

std::mutex g_basePathMutex;
// Absent until SetBasePath has run. It ends in "/" because file paths are built from it by plain
// concatenation.
std::optional<std::string> g_basePath;
// Domain files are written one at a time, by every store of the process.
std::mutex g_diskLock;

// Registers the call during static initialization; the comma expression just gives the constant a
// value. The mutex and the path are defined above it in this file, so they are initialized first.
[[maybe_unused]] const bool g_basePathHook = (engine::OnEngineStart([] { LocalPersistenceService::SetBasePath(); }), true);

std::string RequireBasePath() {
  std::optional<std::string> base = LocalPersistenceService::BasePath();
  if (!base) throw PersistenceError("LocalPersistenceService has not been initialized.");
  return *base;
}

// A domain may be a folder path ("promo/offers"), but never one that leaves
// the store: no empty, "." or ".." segments, no backslashes, no absolute path.
bool IsSafeDomain(const std::string& domain) {
  if (domain.empty() || domain.front() == '/') return false;
  if (domain.find('\\') != std::string::npos || domain.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (true) {
    // Cuts out one segment per round: "promo/offers" gives "promo", then "offers" and ends with
    // true. "promo/" gives "promo", then an empty segment, and is refused, as is "a//b".
    const size_t end = domain.find('/', start);
    const std::string segment = domain.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// The scope name becomes a file name: no separators.
bool IsSafeScope(const std::string& scope) {
  return scope.find('/') == std::string::npos && scope.find('\\') == std::string::npos &&
         scope.find('\0') == std::string::npos;
}

Bytes ReadWholeFile(const fs::path& path) {
  // Checked before reading: a damaged file must not take the memory it claims.
  std::error_code ec;
  // If the size cannot be read, the check is skipped and opening the file reports the problem
  // instead.
  const uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > LocalPersistenceService::MaxFileBytes)
    throw PersistenceError("Cannot read " + path.string() + ": " + std::to_string(size) + " bytes, more than " +
                           std::to_string(LocalPersistenceService::MaxFileBytes));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PersistenceError("Cannot open " + path.string());
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw PersistenceError("Cannot read " + path.string());
  return bytes;
}

}  // namespace

// ---------------------------------------------------------------- state

struct LocalPersistenceService::Impl : std::enable_shared_from_this<Impl> {
  // The application events this store listens to while it is installed.
  struct EventTokens {
    engine::Ref<Quillon::Core::ApplicationEvents> events;
    engine::EventToken focused = 0;
    engine::EventToken paused = 0;
    engine::EventToken quitting = 0;
  };
  std::optional<EventTokens> eventTokens;  // main thread only

  mutable std::shared_mutex dataLock;
  // Domain path -> its values; a null map: known to be empty.
  std::map<std::string, DomainPtr> cachedDomains;
  // In the order registered; a null map: the domain's files are to be deleted.
  std::vector<std::pair<std::string, DomainPtr>> pendingChanges;
  // Scope name -> domain names; absent until first needed.
  std::optional<std::map<std::string, std::set<std::string>>> scopesDomains;
  // Changes gather for this long before they are written, so several quick changes to one domain
  // cost a single write.
  platform::TimeSpan syncPeriod = platform::TimeSpan::FromMilliseconds(1000);
  // The longer wait after a failed encryption or file write.
  platform::TimeSpan retryPeriod = platform::TimeSpan::FromSeconds(60);
  // Called with the write lock held, so a replacement must not run the item inside the call: the
  // item takes the same lock.
  DelayedQueue queueDelayed = [](platform::TimeSpan delay, std::function<void()> item) {
    platform::ThreadPool::Shared().QueueDelayed(delay, std::move(item));
  };

  // Null when the domain is empty. Called with the write lock held.
  DomainPtr LoadLocked(const std::string& domainPath) {
    // A cached null counts as found, so an empty domain is not looked up on disk again. When
    // ReadDomain throws, nothing is cached and the next access tries the files once more.
    auto found = cachedDomains.find(domainPath);
    if (found != cachedDomains.end()) return found->second;
    DomainPtr map = ReadDomain(domainPath);
    cachedDomains[domainPath] = map;
    return map;
  }

  // Needs the write lock. The map handed in is the one in cachedDomains, not a copy, so changes
  // made before the pass runs are written with it. Every caller has put the domain into the cache
  // first, so LoadLocked does not read a domain whose write is still pending.
  void UpdatePendingChanges(const std::string& domainPath, DomainPtr values) {
    // Only the change that ends an empty state queues a pass. With the default period, sets at 0,
    // 200 and 900 ms share the pass due at 1000 ms.
    const bool wasEmpty = pendingChanges.empty();
    auto found = std::find_if(pendingChanges.begin(), pendingChanges.end(),
                              [&](const auto& entry) { return entry.first == domainPath; });
    if (found != pendingChanges.end()) {
      // A domain already waiting keeps its place; its newest values, or null for a deletion,
      // replace the older ones.
      found->second = std::move(values);
    } else {
      pendingChanges.emplace_back(domainPath, std::move(values));
    }
    if (wasEmpty) QueuePassLocked(syncPeriod);
  }

  // Called with the write lock held.
  void QueuePassLocked(platform::TimeSpan delay) {
    // A weak reference keeps a waiting pass from holding the state alive; if the store is gone by
    // then, the pass does nothing.
    std::weak_ptr<Impl> weak = weak_from_this();
    queueDelayed(delay, [weak] {
      if (auto self = weak.lock()) self->TrySync();
    });
  }

  // Does nothing while no index exists, since the later scan of the files builds it from scratch.
  // Needs the write lock, as does UntrackDomain.
  void TrackDomain(const std::string& scope, const std::string& domain) {
    if (scopesDomains) (*scopesDomains)[scope].insert(domain);
  }
  void UntrackDomain(const std::string& scope, const std::string& domain) {
    if (!scopesDomains) return;
    auto found = scopesDomains->find(scope);
    if (found != scopesDomains->end()) found->second.erase(domain);
  }

  // Nothing returned means that the files of the domain are to be deleted. The domain path is the
  // password, so a file can only be decrypted under the path it was written for.
  static std::optional<Bytes> SerializeDomain(const DomainPtr& map, const std::string& domainPath) {
    if (!map || map->empty()) return std::nullopt;
    platform::MsgPack::BinaryMap entries(map->begin(), map->end());
    const Bytes plain = platform::MsgPack::SerializeMap(entries);
    return Encrypt(plain, domainPath);
  }

  // Writes pending domains until none is left, one per round. The data lock is held while a domain
  // is encrypted and taken out but not during the file write, so readers and writers can go on
  // meanwhile. The first failure ends the loop with an exception, after a retry has been queued.
  void Sync() {
    while (true) {
      std::string domainPath;
      std::optional<Bytes> bytes;
      // Declared outside the inner block so that the disk lock outlives the data lock and covers
      // the write below.
      std::unique_lock<std::mutex> disk(g_diskLock, std::defer_lock);
      {
        std::unique_lock<std::shared_mutex> write(dataLock);
        if (pendingChanges.empty()) return;
        // Encrypt first: on failure the domain stays pending.
        try {
          bytes = SerializeDomain(pendingChanges.front().second, pendingChanges.front().first);
        } catch (...) {
          // The domain has not been erased from the list yet. As the list is not empty, later
          // changes would queue no pass, so this one has to be queued here.
          QueuePassLocked(retryPeriod);
          throw;
        }
        domainPath = pendingChanges.front().first;
        // Erased before the write, so a change arriving during the write registers the domain
        // again and is written in a later round.
        pendingChanges.erase(pendingChanges.begin());
        // Taken before the data lock goes, so files are written in the order taken out.
        disk.lock();
      }
      try {
        WriteDomain(domainPath, bytes);
      } catch (...) {
        // Released before dataLock is taken: another thread in Sync may hold dataLock while it
        // waits for the disk lock, and both would wait for ever.
        disk.unlock();
        std::weak_ptr<Impl> weak = weak_from_this();
        std::unique_lock<std::shared_mutex> write(dataLock);
        // The failed domain is no longer pending, so it is registered again later with the values
        // cached at that time, not with the bytes that failed. With the default periods and
        // nothing else pending, the new attempt comes after 60 s plus 1 s.
        queueDelayed(retryPeriod, [weak, domainPath] {
          auto self = weak.lock();
          if (!self) return;
          std::unique_lock<std::shared_mutex> write(self->dataLock);
          auto found = self->cachedDomains.find(domainPath);
          self->UpdatePendingChanges(domainPath, found == self->cachedDomains.end() ? nullptr : found->second);
        });
        // A change queues a pass only when nothing was pending: the domains
        // left behind by this one would wait for ever.
        if (!pendingChanges.empty()) QueuePassLocked(retryPeriod);
        throw;
      }
    }
  }

  // For callers that cannot handle an exception, such as delayed passes, event handlers and the
  // destructor. Sync has queued the retry by the time the failure is logged.
  bool TrySync() {
    try {
      Sync();
      return true;
    } catch (const std::exception& e) {
      engine::Debug::LogWarning(std::string("LocalPersistenceService: write failed, will retry: ") + e.what());
      return false;
    }
  }

  // Called with the write lock held.
  void BuildIndexLocked() {
    // Built aside and moved in at the end, so an exception during the scan leaves the index absent
    // and the next call starts over.
    std::map<std::string, std::set<std::string>> index;
    const fs::path base(RequireBasePath());
    std::error_code ec;
    if (fs::is_directory(base, ec)) {
      for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string file = it->path().filename().string();
        // Both suffixes are compared by one character. Backup files count too, because after an
        // interrupted write the backup may be the one complete file of a domain.
        if (file.empty() || (file.back() != SaveFileSuffix[0] && file.back() != BackupFileSuffix[0])) continue;
        const fs::path folder = it->path().parent_path().lexically_relative(base);
        const std::string domain = folder.generic_string();
        // Files directly in the base folder give "." and belong to no domain.
        if (domain.empty() || domain == "." || domain.rfind("..", 0) == 0) continue;
        // The folder is the domain and the file name without its last character is the scope. The
        // save and backup files of one domain fall together in the set.
        index[file.substr(0, file.size() - 1)].insert(domain);
      }
    }
    scopesDomains = std::move(index);
  }

  void EnsureIndex() {
    {
      // The shared lock serves the usual case of a finished index. It has to be released before
      // Sync, which takes the same lock for writing.
      std::shared_lock<std::shared_mutex> read(dataLock);
      if (scopesDomains) return;
    }
    // The files must show every change before they are scanned.
    Sync();
    std::unique_lock<std::shared_mutex> write(dataLock);
    // Tested again, since another thread may have built the index between the two locks.
    if (!scopesDomains) BuildIndexLocked();
  }

  // ---- files ----

  static DomainPtr ReadDomain(const std::string& domainPath) {
    const fs::path save(SaveFilePath(domainPath));
    const fs::path backup(BackupFilePath(domainPath));
    std::error_code ec;
    if (fs::exists(backup, ec)) {
      // A write was interrupted: the backup holds the last complete content.
      fs::remove(save, ec);
      // Called without an error code, so a failed rename throws; otherwise a domain that still has
      // a backup could pass for an empty one.
      fs::rename(backup, save);
    } else if (!fs::exists(save, ec)) {
      return nullptr;
    }
    Bytes bytes = ReadWholeFile(save);
    // An empty file stands for a domain without values: WriteDomain makes an empty backup for a
    // first write, and if that write is cut short, the rename above brings it here.
    if (bytes.empty()) {
      fs::remove(save, ec);
      return nullptr;
    }
    if (bytes.size() < 4 || !std::equal(DataFormatVersionPrefix.begin(), DataFormatVersionPrefix.end(), bytes.begin())) {
      throw PersistenceError("Failed to read format version from save file.");
    }
    if (bytes.size() < 6) throw PersistenceError("Failed to read format version from save file.");
    // The version follows the four prefix bytes, low byte first: 02 01 reads as 0x0102, or 258.
    // Encrypted data starts at byte 6.
    const uint16_t version = static_cast<uint16_t>(bytes[4] | (bytes[5] << 8));
    // Only logged; reading goes on, and data that does not fit fails in decryption or decoding.
    if (version != DataFormatVersion) engine::Debug::LogError("Data version does not match current rypersistence version!");
    Bytes plain;
    try {
      plain = Decrypt(std::span<const uint8_t>(bytes).subspan(6), domainPath);
    } catch (const std::exception&) {
      engine::Debug::LogError("Failed to decrypt " + domainPath);
      throw PersistenceError("Failed to decrypt " + domainPath);
    }
    std::optional<platform::MsgPack::BinaryMap> entries = platform::MsgPack::DeserializeMap(plain);
    if (!entries) throw PersistenceError("Failed to decode the values of " + domainPath);
    // Empty maps are returned as null, the form in which the cache keeps an empty domain.
    if (entries->empty()) return nullptr;
    auto map = std::make_shared<DomainMap>();
    for (auto& [key, value] : *entries) (*map)[key] = std::move(value);
    return map;
  }

  // Called with the disk lock held.
  static void WriteDomain(const std::string& domainPath, const std::optional<Bytes>& bytes) {
    const fs::path save(SaveFilePath(domainPath));
    const fs::path backup(BackupFilePath(domainPath));
    if (!bytes) {
      const bool savedRemoved = fs::remove(save);
      const bool backupRemoved = fs::remove(backup);
      // Skipped when neither file existed, as the folder may then be missing too.
      if (savedRemoved || backupRemoved) platform::AtomicFile::SyncFolder(save.parent_path());
      return;
    }
    // The backup marks a write in progress: until it is gone, a read takes
    // it over the save file.
    if (!fs::exists(backup)) {
      if (fs::exists(save)) {
        // The old content stays available under the backup name while the save file is replaced. A
        // backup left by an earlier failed write is kept as it is, since the save file beside it
        // may not be complete.
        platform::AtomicFile::KeepCopy(save, backup);
      } else {
        fs::create_directories(save.parent_path());
        // A first write has no old content, so an empty backup marks it. If the write is
        // interrupted, the next read finds the domain empty, as it was before.
        platform::AtomicFile::Replace(backup, {});
      }
    }
    // Layout: the prefix, two version bytes with the low one first, then the salt and the
    // encrypted values. ReadDomain relies on this order.
    std::string content(DataFormatVersionPrefix.begin(), DataFormatVersionPrefix.end());
    content += static_cast<char>(DataFormatVersion & 0xff);
    content += static_cast<char>(DataFormatVersion >> 8);
    content.append(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    platform::AtomicFile::Replace(save, content);
    // This completes the write: from here on a read takes the new save file. Removed any earlier,
    // an interrupted write would leave no sign of itself.
    fs::remove(backup);
    platform::AtomicFile::SyncFolder(save.parent_path());
  }
};

// ---------------------------------------------------------------- paths

void LocalPersistenceService::SetBasePath() { SetBasePath(engine::Application::persistentDataPath()); }

// Joins the folder name to the given path, makes the result absolute and normal, and stores it
// with "/" separators. If no absolute path can be formed, the joined path is used as given.
void LocalPersistenceService::SetBasePath(const std::string& persistentDataPath) {
  std::error_code ec;
  fs::path base = fs::absolute(fs::path(persistentDataPath) / RootFolderName, ec);
  if (ec) base = fs::path(persistentDataPath) / RootFolderName;
  std::lock_guard<std::mutex> lock(g_basePathMutex);
  g_basePath = base.lexically_normal().generic_string() + "/";
}

std::optional<std::string> LocalPersistenceService::BasePath() {
  std::lock_guard<std::mutex> lock(g_basePathMutex);
  return g_basePath;
}

std::string LocalPersistenceService::SaveFilePath(const std::string& domainPath) {
  return RequireBasePath() + domainPath + SaveFileSuffix;
}

std::string LocalPersistenceService::BackupFilePath(const std::string& domainPath) {
  return RequireBasePath() + domainPath + BackupFileSuffix;
}

// ---------------------------------------------------------------- crypto

// The password of a domain is its own path ("promo/ds"), as the files on
// players' devices were written that way. This keeps casual readers out of
// the files; it is not a secret, and nothing secret may be stored here.
Bytes LocalPersistenceService::Encrypt(std::span<const uint8_t> dataToEncrypt, const std::string& pass) {
  if (pass.empty()) throw std::invalid_argument("Value cannot be null. (Parameter 'pass')");
  // A new salt for each call, so the same values give different bytes every time they are written.
  // It is returned in front of the encrypted data because Decrypt needs it to derive the same key.
  Bytes salt = platform::Crypto::RandomBytes(16);
  const Bytes derived =
      platform::Crypto::Pbkdf2HmacSha1(platform::Crypto::AsBytes(pass), salt, KeyDerivationIterations, 32);
  // Of the 32 derived bytes, the first 16 are the key and the last 16 the initialization vector.
  // Decrypt has to split them the same way.
  const std::span<const uint8_t> all(derived);
  Bytes cipher = platform::Crypto::Aes128CbcEncrypt(all.subspan(0, 16), all.subspan(16, 16), dataToEncrypt);
  salt.insert(salt.end(), cipher.begin(), cipher.end());
  return salt;
}

Bytes LocalPersistenceService::Decrypt(std::span<const uint8_t> encryptedData, const std::string& pass) {
  if (pass.empty()) throw std::invalid_argument("Value cannot be null. (Parameter 'pass')");
  // The first 16 bytes are the salt; without this check the subspan calls below would reach past
  // the end of shorter data.
  if (encryptedData.size() < 16) throw platform::CryptoError("encrypted data shorter than its salt");
  const Bytes derived = platform::Crypto::Pbkdf2HmacSha1(platform::Crypto::AsBytes(pass), encryptedData.subspan(0, 16),
                                                         KeyDerivationIterations, 32);
  const std::span<const uint8_t> all(derived);
  return platform::Crypto::Aes128CbcDecrypt(all.subspan(0, 16), all.subspan(16, 16), encryptedData.subspan(16));
}

// ---------------------------------------------------------------- service

LocalPersistenceService::LocalPersistenceService()
    : AbstractPersistenceService("LocalPersistenceService"), impl_(std::make_shared<Impl>()) {}

// The events go first, so that none of them starts another pass for this store. The last write
// uses TrySync because an exception must not leave a destructor.
LocalPersistenceService::~LocalPersistenceService() {
  UnsubscribeApplicationEvents();
  // What is still pending would be lost with this object.
  if (PendingChangeCount() > 0) impl_->TrySync();
}

platform::TimeSpan LocalPersistenceService::SyncPeriod() const {
  std::shared_lock<std::shared_mutex> read(impl_->dataLock);
  return impl_->syncPeriod;
}
platform::TimeSpan LocalPersistenceService::RetryPeriod() const {
  std::shared_lock<std::shared_mutex> read(impl_->dataLock);
  return impl_->retryPeriod;
}
// Applies from the next pass that is queued; one already waiting keeps its delay.
void LocalPersistenceService::SetSyncPeriod(platform::TimeSpan period) {
  std::unique_lock<std::shared_mutex> write(impl_->dataLock);
  impl_->syncPeriod = period;
}
void LocalPersistenceService::SetRetryPeriod(platform::TimeSpan period) {
  std::unique_lock<std::shared_mutex> write(impl_->dataLock);
  impl_->retryPeriod = period;
}
void LocalPersistenceService::SetDelayedQueue(DelayedQueue queue) {
  std::unique_lock<std::shared_mutex> write(impl_->dataLock);
  impl_->queueDelayed = std::move(queue);
}

size_t LocalPersistenceService::PendingChangeCount() const {
  std::shared_lock<std::shared_mutex> read(impl_->dataLock);
  return impl_->pendingChanges.size();
}

namespace {

// Sums up the plain entries instead of the file bytes, which differ with every salt. The map is
// sorted by key, so equal contents give equal digests whatever the order of the sets. An empty
// domain gives an empty text.
std::string DigestOf(const DomainPtr& values) {
  if (!values || values->empty()) return {};
  Bytes all;
  const auto append = [&all](std::span<const uint8_t> bytes) {
    const uint64_t size = bytes.size();
    // Each key and value is preceded by its size in eight bytes, low byte first. Without the
    // sizes, "ab" with "c" and "a" with "bc" would give the same bytes.
    for (int32_t shift = 0; shift < 64; shift += 8) all.push_back(static_cast<uint8_t>(size >> shift));
    all.insert(all.end(), bytes.begin(), bytes.end());
  };
  for (const auto& [key, value] : *values) {
    append(std::span(reinterpret_cast<const uint8_t*>(key.data()), key.size()));
    append(value);
  }
  return platform::Crypto::ToHex(platform::Crypto::Sha1(all));
}

}  // namespace

// A domain waiting to be deleted appears with an empty digest, the same that DiskDigest gives once
// its files are gone.
std::map<std::string, std::string> LocalPersistenceService::PendingDigests() const {
  std::shared_lock<std::shared_mutex> read(impl_->dataLock);
  std::map<std::string, std::string> digests;
  for (const auto& [domainPath, values] : impl_->pendingChanges) digests[domainPath] = DigestOf(values);
  return digests;
}

std::optional<std::string> LocalPersistenceService::DiskDigest(const std::string& domainPath) {
  try {
    // Needed although this only asks for a digest: ReadDomain may move a backup into place and
    // must not do so in the middle of a write.
    std::lock_guard disk(g_diskLock);
    return DigestOf(Impl::ReadDomain(domainPath));
  } catch (const std::exception&) {
    // Keeps files that cannot be read apart from a domain without values, which gives an empty
    // text.
    return std::nullopt;
  }
}

namespace {

// The domain path, or nothing (logged) for a name that would leave the store.
std::optional<std::string> CheckedDomainPath(const std::string& domain, PersistenceScope scope, const UserId& userId) {
  const std::string sanitized = AbstractPersistenceService::GetSanitizedDomain(domain);
  const std::string scopeName = AbstractPersistenceService::GetScopeName(scope, userId);
  // Checked on the final names, as these become the folder and the file name. The index splits
  // them again at the last "/", which is why a scope may hold no separator.
  if (!IsSafeDomain(sanitized) || !IsSafeScope(scopeName)) {
    engine::Debug::LogError("LocalPersistenceService: refused the domain \"" + sanitized + "\" of scope \"" + scopeName +
                            "\": the name would leave the store's folder");
    return std::nullopt;
  }
  return sanitized + "/" + scopeName;
}

}  // namespace

std::optional<std::any> LocalPersistenceService::GetValue(const std::string& key, const std::string& domain,
                                                          PersistenceScope scope, const UserId& userId,
                                                          const ValueCodec& codec) {
  std::optional<std::string> domainPath = CheckedDomainPath(domain, scope, userId);
  if (!domainPath) return std::nullopt;
  Bytes bytes;
  {
    bool cached = false;
    {
      // First try under the shared lock, so that reads of cached domains do not block each other.
      // The bytes are copied because a writer may change the map as soon as the lock is released.
      std::shared_lock<std::shared_mutex> read(impl_->dataLock);
      auto found = impl_->cachedDomains.find(*domainPath);
      if (found != impl_->cachedDomains.end()) {
        cached = true;
        if (found->second) {
          auto value = found->second->find(key);
          if (value != found->second->end()) bytes = value->second;
        }
      }
    }
    if (!cached) {
      // Loading changes the cache and so needs the write lock. LoadLocked looks in the cache
      // again, because another thread may have loaded the domain since the first try.
      std::unique_lock<std::shared_mutex> write(impl_->dataLock);
      DomainPtr map = impl_->LoadLocked(*domainPath);
      if (map) {
        auto value = map->find(key);
        if (value != map->end()) bytes = value->second;
      }
    }
  }
  // A missing key and a value stored as zero bytes look alike here; both lead to the caller's
  // default.
  if (bytes.empty()) return std::nullopt;
  try {
    return codec.deserialize(bytes);
  } catch (const std::exception&) {
    // Bytes that do not decode as the wanted type also give the default, and the stored value
    // stays untouched.
    return std::nullopt;
  }
}

void LocalPersistenceService::SetValue(const std::string& key, std::any value, const std::string& domain,
                                       PersistenceScope scope, const UserId& userId, const ValueCodec& codec) {
  if (codec.isAbsent(value)) {
    Delete(key, domain, scope, userId);
    return;
  }
  std::optional<std::string> domainPath = CheckedDomainPath(domain, scope, userId);
  if (!domainPath) return;
  // Done before the lock is taken, so an exception from the codec changes nothing and other
  // threads are not held up.
  Bytes bytes = codec.serialize(value);
  std::unique_lock<std::shared_mutex> write(impl_->dataLock);
  // The existing values have to be loaded first: a domain is written as a whole, so keys missing
  // from the map would vanish from the file.
  DomainPtr map = impl_->LoadLocked(*domainPath);
  if (!map) {
    map = std::make_shared<DomainMap>();
    impl_->cachedDomains[*domainPath] = map;
  }
  // Only the first value of a domain needs tracking. This has to be asked before the value is
  // inserted.
  if (map->empty()) impl_->TrackDomain(GetScopeName(scope, userId), GetSanitizedDomain(domain));
  (*map)[key] = std::move(bytes);
  impl_->UpdatePendingChanges(*domainPath, map);
}

void LocalPersistenceService::Delete(const std::string& key, const std::string& domain, PersistenceScope scope,
                                     const UserId& userId) {
  std::optional<std::string> domainPath = CheckedDomainPath(domain, scope, userId);
  if (!domainPath) return;
  std::unique_lock<std::shared_mutex> write(impl_->dataLock);
  DomainPtr map = impl_->LoadLocked(*domainPath);
  // Nothing changed, so no write is queued.
  if (!map || map->erase(key) == 0) return;
  if (map->empty()) {
    // Back to null, the mark for an empty domain; the pending null then makes the next pass delete
    // the files.
    impl_->cachedDomains[*domainPath] = nullptr;
    impl_->UntrackDomain(GetScopeName(scope, userId), GetSanitizedDomain(domain));
    impl_->UpdatePendingChanges(*domainPath, nullptr);
  } else {
    impl_->UpdatePendingChanges(*domainPath, map);
  }
}

void LocalPersistenceService::DeleteDomain(const std::string& domain, PersistenceScope scope, const UserId& userId) {
  std::optional<std::string> domainPath = CheckedDomainPath(domain, scope, userId);
  if (!domainPath) return;
  std::unique_lock<std::shared_mutex> write(impl_->dataLock);
  auto found = impl_->cachedDomains.find(*domainPath);
  // Known to be empty: either there was nothing on disk or the deletion has been registered
  // already. A domain not in the cache is deleted without being read, so this also works when its
  // file cannot be decoded.
  if (found != impl_->cachedDomains.end() && !found->second) return;
  impl_->cachedDomains[*domainPath] = nullptr;
  impl_->UntrackDomain(GetScopeName(scope, userId), GetSanitizedDomain(domain));
  impl_->UpdatePendingChanges(*domainPath, nullptr);
}

std::vector<std::string> LocalPersistenceService::GetDomainKeys(const std::string& domain, PersistenceScope scope,
                                                                const UserId& userId) {
  std::optional<std::string> domainPath = CheckedDomainPath(domain, scope, userId);
  if (!domainPath) return {};
  // The write lock, although this only reads, because LoadLocked may add to the cache. Keys come
  // back in sorted order.
  std::unique_lock<std::shared_mutex> write(impl_->dataLock);
  DomainPtr map = impl_->LoadLocked(*domainPath);
  std::vector<std::string> keys;
  if (map) {
    for (const auto& entry : *map) keys.push_back(entry.first);
  }
  return keys;
}

std::vector<std::string> LocalPersistenceService::GetDomains(PersistenceScope scope, const UserId& userId) {
  // The first call writes all pending changes and scans the folder, so it can throw where later
  // calls just read the index. The index is not reset once built, which allows the dereference
  // below.
  impl_->EnsureIndex();
  const std::string scopeName = GetScopeName(scope, userId);
  std::shared_lock<std::shared_mutex> read(impl_->dataLock);
  auto found = impl_->scopesDomains->find(scopeName);
  if (found == impl_->scopesDomains->end()) return {};
  return {found->second.begin(), found->second.end()};
}

std::vector<std::string> LocalPersistenceService::GetPersistedUserIds() {
  impl_->EnsureIndex();
  std::shared_lock<std::shared_mutex> read(impl_->dataLock);
  std::vector<std::string> ids;
  for (const auto& entry : *impl_->scopesDomains) {
    const std::string& scopeName = entry.first;
    // Scope names that yield no user id are left out.
    if (std::optional<std::string> id = GetUserIdFromScopeName(scopeName)) ids.push_back(*id);
  }
  return ids;
}

int32_t LocalPersistenceService::DataVersion() {
  // -1 means that no readable version is stored.
  return Get<int32_t>(VersionKey, InternalDomain, PersistenceScope::Device, std::nullopt, -1);
}

void LocalPersistenceService::SetDataVersion(int32_t version) {
  Set<int32_t>(VersionKey, version, InternalDomain, PersistenceScope::Device, std::nullopt);
}

// Lets a failed write reach the caller as an exception, unlike TrySyncPendingChanges, which logs
// it and returns false.
void LocalPersistenceService::SyncPendingChanges() { impl_->Sync(); }

bool LocalPersistenceService::TrySyncPendingChanges() { return impl_->TrySync(); }

// ---------------------------------------------------------------- application events


void LocalPersistenceService::SubscribeApplicationEvents() {
  // Drops earlier subscriptions first, so that a repeated call does not leave two handlers per
  // event.
  UnsubscribeApplicationEvents();
  if (engine::Engine::Current() == nullptr) return;
  Quillon::Core::ApplicationEvents* events = Quillon::Core::ApplicationEvents::Instance();
  if (events == nullptr) return;
  // The handlers hold the state weakly, so a subscription does not keep it alive.
  std::weak_ptr<Impl> weak = impl_;
  auto write = [weak] {
    if (auto self = weak.lock()) self->TrySync();
  };
  Impl::EventTokens tokens;
  tokens.events = events;
  // The flag is ignored: gaining and losing focus both write, and the same goes for pausing and
  // resuming. With nothing pending, the pass returns at once.
  tokens.focused = events->Focused.Subscribe([write](bool) { write(); });
  tokens.paused = events->Paused.Subscribe([write](bool) { write(); });
  tokens.quitting = events->Quitting.Subscribe(write);
  impl_->eventTokens = tokens;
}

void LocalPersistenceService::UnsubscribeApplicationEvents() {
  if (!impl_->eventTokens) return;
  const Impl::EventTokens tokens = *impl_->eventTokens;
  // Cleared before unsubscribing, so a second call returns at the top.
  impl_->eventTokens.reset();
  // If the events object is gone, its subscriptions need no removal.
  if (Quillon::Core::ApplicationEvents* events = tokens.events.get()) {
    events->Focused.Unsubscribe(tokens.focused);
    events->Paused.Unsubscribe(tokens.paused);
    events->Quitting.Unsubscribe(tokens.quitting);
  }
}

void LocalPersistenceService::OnSetAsImplementation(Quillon::Core::IServiceImplementation* /*previousImplementation*/) {
  SubscribeApplicationEvents();
}

void LocalPersistenceService::OnRemovedAsImplementation() {
  UnsubscribeApplicationEvents();
  // With its events gone, the store would have only the delayed pass left to write pending
  // changes, so they are written now.
  impl_->TrySync();
}

}  // namespace Quillon::Persistence

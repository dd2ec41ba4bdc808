// A persistence domain file read back by the encrypted store, as the game
// reads its records at start. The first byte picks the form: the decrypted
// MessagePack (encrypted here with the store's own cipher, so the fuzzer
// reaches the decoding), or the file as it lies on the device; and whether it
// lies as the save file or as the backup an interrupted write leaves. Every
// value is read as the types records use; a value written into the domain
// must leave every other value as it was.
#include <any>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/FieldVisitor.h"
#include "fuzz/FuzzHarness.h"
#include "persistence/LocalPersistenceService.h"

namespace {

using namespace Quillon::Persistence;

constexpr const char* kDomain = "fz";
constexpr PersistenceScope kScope = PersistenceScope::Device;

// A record stored as a data asset (its fields as JSON text).
struct Record {
  std::string id;
  int32_t count = 0;
  float share = 0;
  bool seen = false;
  std::vector<std::string> tags;
  void Fields(engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("count", count);
    v.Field("share", share);
    v.Field("seen", seen);
    v.Field("tags", tags);
  }
};

// The stored bytes themselves, to see that a write keeps the other values.
const ValueCodec& RawBytes() {
  static const ValueCodec codec{
      std::type_index(typeid(Bytes)),
      [](const std::any&) { return false; },
      [](const std::any& value) { return std::any_cast<const Bytes&>(value); },
      [](std::span<const uint8_t> bytes) -> std::optional<std::any> { return std::any(Bytes(bytes.begin(), bytes.end())); },
      [](const std::any&) -> std::optional<std::any> { return std::nullopt; },
  };
  return codec;
}

void ReadAsEveryType(LocalPersistenceService& store, const std::string& key) {
  store.Get<int32_t>(key, kDomain, kScope, std::nullopt, 0);
  store.Get<int64_t>(key, kDomain, kScope, std::nullopt, 0);
  store.Get<uint64_t>(key, kDomain, kScope, std::nullopt, 0);
  store.Get<float>(key, kDomain, kScope, std::nullopt, 0);
  store.Get<double>(key, kDomain, kScope, std::nullopt, 0);
  store.Get<bool>(key, kDomain, kScope, std::nullopt, false);
  store.Get<std::string>(key, kDomain, kScope, std::nullopt, {});
  store.Get<std::vector<std::string>>(key, kDomain, kScope, std::nullopt, {});
  store.Get<std::vector<int64_t>>(key, kDomain, kScope, std::nullopt, {});
  store.Get<std::map<std::string, int32_t>>(key, kDomain, kScope, std::nullopt, {});
  store.Get<Record>(key, kDomain, kScope, std::nullopt, {});
  store.Get<std::shared_ptr<Record>>(key, kDomain, kScope, std::nullopt, nullptr);
}

std::map<std::string, Bytes> AllValues(LocalPersistenceService& store) {
  std::map<std::string, Bytes> values;
  for (const std::string& key : store.GetDomainKeys(kDomain, kScope, std::nullopt)) {
    auto raw = store.GetValue(key, kDomain, kScope, std::nullopt, RawBytes());
    values[key] = raw ? std::any_cast<Bytes>(*raw) : Bytes{};
  }
  return values;
}

std::unique_ptr<LocalPersistenceService> MakeStore() {
  auto store = std::make_unique<LocalPersistenceService>();
  // Writes happen when the harness says so.
  store->SetDelayedQueue([](platform::TimeSpan, std::function<void()>) {});
  return store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool encryptedForm = (data[0] & 1) != 0;
  const bool asBackup = (data[0] & 2) != 0;
  const std::span<const uint8_t> body(data + 1, size - 1);

  fuzz::FuzzEngine engine;
  const std::string domainPath = AbstractPersistenceService::GetDomainPath(kDomain, kScope, std::nullopt);
  std::string file;
  if (encryptedForm) {
    file.assign(reinterpret_cast<const char*>(body.data()), body.size());
  } else {
    file.assign(LocalPersistenceService::DataFormatVersionPrefix.begin(), LocalPersistenceService::DataFormatVersionPrefix.end());
    file += static_cast<char>(LocalPersistenceService::DataFormatVersion & 0xff);
    file += static_cast<char>(LocalPersistenceService::DataFormatVersion >> 8);
    const Bytes cipher = LocalPersistenceService::Encrypt(body, domainPath);
    file.append(cipher.begin(), cipher.end());
  }
  fuzz::WriteFile(asBackup ? LocalPersistenceService::BackupFilePath(domainPath)
                           : LocalPersistenceService::SaveFilePath(domainPath),
                  file);

  std::map<std::string, Bytes> before;
  try {
    auto store = MakeStore();
    for (const std::string& key : store->GetDomainKeys(kDomain, kScope, std::nullopt)) ReadAsEveryType(*store, key);
    before = AllValues(*store);
    if (before.empty()) return 0;
    before.erase("fuzz-written");
    store->Set<int32_t>("fuzz-written", 7, kDomain, kScope, std::nullopt);
    store->SyncPendingChanges();
  } catch (const PersistenceError&) {
    return 0;  // the documented outcome of a damaged file: the caller is told
  }

  auto fresh = MakeStore();
  std::map<std::string, Bytes> after = AllValues(*fresh);
  if (after.erase("fuzz-written") != 1) fuzz::Fail("the written value did not come back");
  if (after != before) fuzz::Fail("writing one value changed the others");
  return 0;
}

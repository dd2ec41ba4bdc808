/*
 * Exercises the encrypted domain store through its public calls and through the files it leaves on
 * disk. The fixture gives each test a store whose background passes lie an hour away, so pending
 * changes reach the disk when a test calls a sync or a listing, or moves a hand-driven clock.
 * Tests set values, sync, then read back through a second store, whose empty memory forces a read
 * from the files. Others plant damaged files, obstacles or forbidden names and check which data
 * survives. One test covers encryption without a store.
 */
#include "persistence/LocalPersistenceService.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/FieldVisitor.h"
#include "platform/MsgPack.h"
#include "testing/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

using namespace Quillon::Persistence;

// Stored as JSON text through Fields; the order of the Field calls is the order of the keys, which
// ValuesOfAnotherTypeGiveTheDefault compares literally.
struct OfferState {
  std::string offerId;
  int32_t shown = 0;
  void Fields(engine::FieldVisitor& v) {
    v.Field("offerId", offerId);
    v.Field("shown", shown);
  }
};

class LocalPersistenceServiceTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    store = MakeStore();
  }
  void TearDown() override {
    store.reset();
    EngineFixture::TearDown();
  }
  // Writes happen when the test says so.
  static std::unique_ptr<LocalPersistenceService> MakeStore() {
    auto s = std::make_unique<LocalPersistenceService>();
    // An hour far outlasts a test, so neither the delayed pass nor a retry on the thread pool can
    // touch the files between two assertions.
    s->SetSyncPeriod(platform::TimeSpan::FromHours(1));
    s->SetRetryPeriod(platform::TimeSpan::FromHours(1));
    return s;
  }
  // Dereferences the optional unchecked, so the base path must have been set, which happens at
  // engine start.
  std::string Base() const { return *LocalPersistenceService::BasePath(); }
  // A file that cannot be opened yields an empty vector, not an error.
  static std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::unique_ptr<LocalPersistenceService> store;
};

TEST_F(LocalPersistenceServiceTest, ADomainRoundTripsThroughItsEncryptedFile) {
  EXPECT_EQ(Base(), fs::path(persistentPath()).lexically_normal().generic_string() + "/zo1/");
  store->Set<int32_t>("coins", 1200, "promo", PersistenceScope::Device, std::nullopt);
  store->Set<std::string>("offer", "welcome_pack", "promo", PersistenceScope::Device, std::nullopt);
  EXPECT_EQ(store->Get<int32_t>("coins", "promo", PersistenceScope::Device, std::nullopt, 0), 1200);
  // The name is the domain folder, then "d" for device scope, then the save suffix "s"; the backup
  // ends in "b" instead.
  const std::string save = Base() + "promo/ds";
  EXPECT_FALSE(fs::exists(save));
  store->SyncPendingChanges();
  ASSERT_TRUE(fs::exists(save));
  EXPECT_FALSE(fs::exists(Base() + "promo/db"));
  const std::vector<uint8_t> bytes = ReadFile(save);
  // The header is 4 prefix bytes, 2 version bytes and 16 of salt, 22 in all; the ciphertext after
  // it has at least one 16-byte block, even for little data, because of the padding.
  ASSERT_GE(bytes.size(), 22u + 16u);
  EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6)),
            (std::vector<uint8_t>{0x22, 0x02, 0x20, 0x19, 0x01, 0x00}));
  EXPECT_EQ((bytes.size() - 22) % 16, 0u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("welcome_pack"), std::string::npos);

  // The plaintext is a MessagePack map of strings to binaries.
  const std::vector<uint8_t> plain =
      LocalPersistenceService::Decrypt(std::span<const uint8_t>(bytes).subspan(6), "promo/d");
  // The password was the domain path "promo/d" without the file suffix, so a save file and its
  // backup open with the same one.
  auto map = platform::MsgPack::DeserializeMap(plain);
  ASSERT_TRUE(map.has_value());
  EXPECT_EQ(map->size(), 2u);

  auto fresh = MakeStore();
  EXPECT_EQ(fresh->Get<int32_t>("coins", "promo", PersistenceScope::Device, std::nullopt, 0), 1200);
  EXPECT_EQ(fresh->Get<std::string>("offer", "promo", PersistenceScope::Device, std::nullopt, ""), "welcome_pack");
  EXPECT_EQ(fresh->GetDomainKeys("promo", PersistenceScope::Device, std::nullopt),
            (std::vector<std::string>{"coins", "offer"}));
}

TEST_F(LocalPersistenceServiceTest, EveryWriteUsesANewSalt) {
  store->Set<int32_t>("n", 1, "d1", PersistenceScope::User, std::string("42"));
  store->SyncPendingChanges();
  const auto first = ReadFile(Base() + "d1/u42s");
  // The same value again still counts as a change and is written; were it skipped, both files
  // would be identical and the check below would fail.
  store->Set<int32_t>("n", 1, "d1", PersistenceScope::User, std::string("42"));
  store->SyncPendingChanges();
  const auto second = ReadFile(Base() + "d1/u42s");
  EXPECT_NE(first, second);
  // Bytes 6 to 21 are the salt, behind the 6-byte prefix and version.
  EXPECT_NE(std::vector<uint8_t>(first.begin() + 6, first.begin() + 22),
            std::vector<uint8_t>(second.begin() + 6, second.begin() + 22));
  EXPECT_EQ(MakeStore()->Get<int32_t>("n", "d1", PersistenceScope::User, std::string("42"), 0), 1);
}

TEST_F(LocalPersistenceServiceTest, DeletingTheLastKeyRemovesTheFilesAndTheListing) {
  store->Set<int32_t>("a", 1, "promo", PersistenceScope::Device, std::nullopt);
  store->Set<int32_t>("b", 2, "other", PersistenceScope::Device, std::nullopt);
  store->SyncPendingChanges();
  EXPECT_EQ(store->GetDomains(PersistenceScope::Device, std::nullopt), (std::vector<std::string>{"other", "promo"}));
  store->Delete("missing", "promo", PersistenceScope::Device, std::nullopt);
  EXPECT_EQ(store->PendingChangeCount(), 0u);
  // Removing the only key empties the domain, which drops it from the listing and removes its file
  // instead of writing an empty one.
  store->Delete("a", "promo", PersistenceScope::Device, std::nullopt);
  EXPECT_EQ(store->GetDomains(PersistenceScope::Device, std::nullopt), (std::vector<std::string>{"other"}));
  store->SyncPendingChanges();
  EXPECT_FALSE(fs::exists(Base() + "promo/ds"));
  store->DeleteDomain("other", PersistenceScope::Device, std::nullopt);
  store->DeleteDomain("never/written", PersistenceScope::Device, std::nullopt);  // no folder either
  store->SyncPendingChanges();
  EXPECT_FALSE(fs::exists(Base() + "other/ds"));
  EXPECT_EQ(store->PendingChangeCount(), 0u);
  EXPECT_TRUE(MakeStore()->GetDomains(PersistenceScope::Device, std::nullopt).empty());
}

TEST_F(LocalPersistenceServiceTest, ADamagedMainFileIsReplacedByItsBackup) {
  store->Set<int32_t>("level", 7, "promo", PersistenceScope::Device, std::nullopt);
  store->SyncPendingChanges();
  // An interrupted write: the previous content moved to the backup, the main file half written.
  fs::rename(Base() + "promo/ds", Base() + "promo/db");
  // Three bytes are fewer than the 6-byte prefix and version, so the main file cannot be read and
  // the store turns to the backup.
  WriteFile(Base() + "promo/ds", {0x22, 0x02, 0x20});
  auto fresh = MakeStore();
  EXPECT_EQ(fresh->Get<int32_t>("level", "promo", PersistenceScope::Device, std::nullopt, 0), 7);
  // Reading repairs the disk too: the backup takes the main file's place, and no second copy
  // remains.
  EXPECT_FALSE(fs::exists(Base() + "promo/db"));
  EXPECT_TRUE(fs::exists(Base() + "promo/ds"));
}

TEST_F(LocalPersistenceServiceTest, EmptyAndBrokenFiles) {
  // A zero-length file counts as an empty domain, not as damage: the read gives the default and
  // removes the file.
  WriteFile(Base() + "empty/ds", {});
  EXPECT_EQ(store->Get<int32_t>("x", "empty", PersistenceScope::Device, std::nullopt, 5), 5);
  EXPECT_FALSE(fs::exists(Base() + "empty/ds"));

  // Wrong prefix bytes with a correct version: the content is refused with an error and not taken
  // for an empty domain, so the caller does not get the default.
  WriteFile(Base() + "prefix/ds", {1, 2, 3, 4, 1, 0, 9, 9});
  EXPECT_THROW(store->Get<int32_t>("x", "prefix", PersistenceScope::Device, std::nullopt, 5), PersistenceError);

  std::vector<uint8_t> garbage{0x22, 0x02, 0x20, 0x19, 0x01, 0x00};
  // resize keeps the six bytes already there and adds 16 of salt and 32 of ciphertext. As 32 is
  // two whole blocks, the length is acceptable and the failure comes from decryption.
  garbage.resize(6 + 16 + 32, 0xAB);
  WriteFile(Base() + "garbled/ds", garbage);
  EXPECT_THROW(store->Get<int32_t>("x", "garbled", PersistenceScope::Device, std::nullopt, 5), PersistenceError);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Failed to decrypt garbled/d"));
  // Nothing was cached: the next access reads the file again.
  EXPECT_THROW(store->Set<int32_t>("x", 1, "garbled", PersistenceScope::Device, std::nullopt), PersistenceError);
  // A failed load must not lead to a write, or the store would replace a file that might still be
  // recovered.
  EXPECT_EQ(ReadFile(Base() + "garbled/ds"), garbage);

  // A file far larger than any domain is refused before it is read, and stays as it is.
  store->Set<int32_t>("x", 1, "huge", PersistenceScope::Device, std::nullopt);
  store->SyncPendingChanges();
  fs::resize_file(Base() + "huge/ds", LocalPersistenceService::MaxFileBytes + 1);  // sparse
  auto fresh = MakeStore();
  // Caught by hand because the message matters: the other load errors here are also
  // PersistenceErrors, and only the text shows that the size was the reason.
  try {
    fresh->Get<int32_t>("x", "huge", PersistenceScope::Device, std::nullopt, 5);
    ADD_FAILURE() << "an oversized domain file was read";
  } catch (const PersistenceError& e) {
    EXPECT_NE(std::string(e.what()).find("more than"), std::string::npos) << e.what();
  }
  EXPECT_EQ(fs::file_size(Base() + "huge/ds"), LocalPersistenceService::MaxFileBytes + 1);
}

TEST_F(LocalPersistenceServiceTest, NamingRules) {
  // An empty domain name becomes the folder "_"; a missing user id becomes "_" in the file name,
  // giving "u_s".
  store->Set<int32_t>("k", 1, "", PersistenceScope::Device, std::nullopt);
  store->Set<int32_t>("k", 1, "promo", PersistenceScope::User, std::nullopt);  // nobody signed in
  store->Set<int32_t>("k", 1, "promo", PersistenceScope::User, std::string("77"));
  store->Set<int32_t>("k", 1, "nested/offers", PersistenceScope::User, std::string("77"));
  store->SyncPendingChanges();
  EXPECT_TRUE(fs::exists(Base() + "_/ds"));
  EXPECT_TRUE(fs::exists(Base() + "promo/u_s"));
  EXPECT_TRUE(fs::exists(Base() + "nested/offers/u77s"));
  auto fresh = MakeStore();
  EXPECT_EQ(fresh->GetDomains(PersistenceScope::User, std::string("77")),
            (std::vector<std::string>{"nested/offers", "promo"}));
  auto ids = fresh->GetPersistedUserIds();
  // The order of the ids is not what is tested, so they are sorted first; "7" comes before "_" in
  // ASCII.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"77", "_"}));
}

TEST_F(LocalPersistenceServiceTest, NamesThatWouldLeaveTheStoreAreRefused) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"../escape", std::nullopt}, {"a/../../escape", std::nullopt}, {"/abs", std::nullopt},
      {"a\\..\\b", std::nullopt},  {"a//b", std::nullopt},           {"./x", std::nullopt},
      {"promo", std::string("../../x")}, {"promo", std::string("a/b")}};
  for (const auto& [domain, user] : cases) {
    const PersistenceScope scope = user ? PersistenceScope::User : PersistenceScope::Device;
    // Cleared for each case, so that an error logged by an earlier one cannot satisfy the check.
    log().Clear();
    store->Set<int32_t>("k", 1, domain, scope, user);
    EXPECT_EQ(store->Get<int32_t>("k", domain, scope, user, -1), -1) << domain;
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "refused the domain")) << domain;
  }
  EXPECT_EQ(store->PendingChangeCount(), 0u);
  // Nothing at all was written, inside or outside the store.
  size_t files = 0;
  // Walks the whole persistent folder, not just the store's, because a name such as "../escape"
  // would land beside the store.
  for (auto it = fs::recursive_directory_iterator(persistentPath()); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_regular_file() && it->path().string().find("zo1") != std::string::npos) ++files;
    EXPECT_EQ(it->path().filename().string().find("escape"), std::string::npos);
  }
  EXPECT_EQ(files, 0u);
}

TEST_F(LocalPersistenceServiceTest, ValuesOfAnotherTypeGiveTheDefault) {
  store->Set<std::string>("k", "text", "promo", PersistenceScope::Device, std::nullopt);
  EXPECT_EQ(store->Get<int32_t>("k", "promo", PersistenceScope::Device, std::nullopt, 9), 9);
  OfferState state{"spring", 3};
  store->Set("state", state, "promo", PersistenceScope::Device, std::nullopt);
  store->SyncPendingChanges();
  auto fresh = MakeStore();
  OfferState read = fresh->Get<OfferState>("state", "promo", PersistenceScope::Device, std::nullopt, {});
  EXPECT_EQ(read.offerId, "spring");
  EXPECT_EQ(read.shown, 3);
  // Kept as its JSON text.
  EXPECT_EQ(fresh->Get<std::string>("state", "promo", PersistenceScope::Device, std::nullopt, ""),
            R"({"offerId":"spring","shown":3})");
  // An absent object deletes the key.
  fresh->Set<std::shared_ptr<OfferState>>("state", nullptr, "promo", PersistenceScope::Device, std::nullopt);
  EXPECT_EQ(fresh->GetDomainKeys("promo", PersistenceScope::Device, std::nullopt), (std::vector<std::string>{"k"}));
}

TEST_F(LocalPersistenceServiceTest, DataVersionLivesInTheInternalDomain) {
  EXPECT_EQ(store->DataVersion(), -1);
  store->SetDataVersion(3);
  EXPECT_EQ(store->DataVersion(), 3);
  EXPECT_EQ(store->GetDomains(PersistenceScope::Device, std::nullopt), (std::vector<std::string>{"rypersistence"}));
  EXPECT_TRUE(fs::exists(Base() + "rypersistence/ds"));  // listing wrote the pending change first
}

TEST_F(LocalPersistenceServiceTest, AFailedWriteKeepsTheDataAndStopsThePass) {
  // A file where the domain's folder must go makes its write fail.
  WriteFile(Base() + "blocked", {1});
  store->Set<int32_t>("k", 2, "blocked", PersistenceScope::Device, std::nullopt);
  store->Set<int32_t>("k", 3, "fine", PersistenceScope::Device, std::nullopt);
  EXPECT_THROW(store->SyncPendingChanges(), std::exception);
  EXPECT_EQ(store->Get<int32_t>("k", "blocked", PersistenceScope::Device, std::nullopt, 0), 2);
  EXPECT_EQ(store->PendingChangeCount(), 1u);  // the later domain waits for the next pass
  EXPECT_FALSE(fs::exists(Base() + "fine/ds"));
  // Succeeds although the obstacle is still there: the failed change is no longer in the pending
  // set and waits for its own retry, an hour away here, so this pass handles "fine" alone.
  EXPECT_TRUE(store->TrySyncPendingChanges());
  EXPECT_TRUE(fs::exists(Base() + "fine/ds"));
}

// Stands in for the thread pool's timer: items run when the test moves time on.
class ManualDelays {
 public:
  // The returned function holds a bare pointer to this object, so the object must outlive each use
  // of it.
  LocalPersistenceService::DelayedQueue Queue() {
    return [this](platform::TimeSpan delay, std::function<void()> item) {
      std::lock_guard<std::mutex> lock(mutex_);
      items_.push_back({now_ + delay.Ticks(), next_++, std::move(item)});
    };
  }
  // Runs, in due order, every item due within `span`, also those they queue.
  void Advance(platform::TimeSpan span) {
    // With periods of 1 s and 60 s, a pass runs at 1 s and its retry is due at 61 s: advancing 59
    // s more stops at 60 s and leaves it waiting, while another 2 s reaches 62 s and runs it.
    const int64_t end = now_ + span.Ticks();
    for (;;) {
      std::function<void()> item;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        auto first = std::min_element(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
          return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
        });
        // An item due exactly at the end still runs.
        if (first == items_.end() || first->due > end) break;
        // Time moves to the item's due moment before it runs, so that what it queues is timed from
        // there and not from the end of the span.
        now_ = first->due;
        // Moved out and erased under the lock, then run after it is released: the item may queue
        // another through the same mutex, which is not recursive and would deadlock.
        item = std::move(first->item);
        items_.erase(first);
      }
      item();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    now_ = end;
  }
  size_t Waiting() {
    std::lock_guard<std::mutex> lock(mutex_);
    return items_.size();
  }

 private:
  struct Item {
    int64_t due;
    uint64_t sequence;
    std::function<void()> item;
  };
  std::mutex mutex_;
  std::vector<Item> items_;
  int64_t now_ = 0;
  uint64_t next_ = 0;
};

TEST_F(LocalPersistenceServiceTest, AFailedBackgroundWriteDoesNotStopLaterOnes) {
  auto delays = std::make_shared<ManualDelays>();
  // The queue holds a shared reference, because the fixture's store lives until TearDown, after
  // this test's local variable is gone; Queue's bare pointer is used only within the call.
  store->SetDelayedQueue([delays](platform::TimeSpan delay, std::function<void()> item) {
    delays->Queue()(delay, std::move(item));
  });
  // The periods a store starts with.
  const LocalPersistenceService defaults;
  store->SetSyncPeriod(defaults.SyncPeriod());
  store->SetRetryPeriod(defaults.RetryPeriod());
  ASSERT_EQ(store->SyncPeriod(), platform::TimeSpan::FromSeconds(1));
  ASSERT_EQ(store->RetryPeriod(), platform::TimeSpan::FromSeconds(60));
  // A file where the first domain's folder must go fails its write once.
  WriteFile(Base() + "blocked", {1});
  store->Set<int32_t>("k", 1, "blocked", PersistenceScope::Device, std::nullopt);
  store->Set<int32_t>("k", 2, "fine", PersistenceScope::Device, std::nullopt);
  delays->Advance(platform::TimeSpan::FromSeconds(1));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "write failed, will retry"));
  EXPECT_FALSE(fs::exists(Base() + "fine/ds"));
  fs::remove(Base() + "blocked");
  // A change made meanwhile finds domains pending and queues nothing itself.
  store->Set<int32_t>("k", 3, "later", PersistenceScope::Device, std::nullopt);

  delays->Advance(platform::TimeSpan::FromSeconds(59));
  EXPECT_FALSE(fs::exists(Base() + "fine/ds"));
  delays->Advance(platform::TimeSpan::FromSeconds(2));
  EXPECT_EQ(store->PendingChangeCount(), 0u);
  auto fresh = MakeStore();
  EXPECT_EQ(fresh->Get<int32_t>("k", "blocked", PersistenceScope::Device, std::nullopt, 0), 1);
  EXPECT_EQ(fresh->Get<int32_t>("k", "fine", PersistenceScope::Device, std::nullopt, 0), 2);
  EXPECT_EQ(fresh->Get<int32_t>("k", "later", PersistenceScope::Device, std::nullopt, 0), 3);
  delays->Advance(platform::TimeSpan::FromHours(1));
  EXPECT_EQ(delays->Waiting(), 0u);  // nothing keeps retrying once all is written
}

TEST_F(LocalPersistenceServiceTest, AFailedRewriteLeavesThePreviousContentReadable) {
  store->Set<int32_t>("level", 1, "promo", PersistenceScope::Device, std::nullopt);
  store->SyncPendingChanges();
  store->Set<int32_t>("level", 2, "promo", PersistenceScope::Device, std::nullopt);
  // The new file cannot be written beside the old one.
  fs::create_directories(Base() + "promo/ds.tmp/x");
  // A folder with content at the temporary file's name cannot be opened for writing or cleared by
  // a simple remove, so the pass fails before the old file is replaced.
  EXPECT_THROW(store->SyncPendingChanges(), std::exception);
  EXPECT_TRUE(fs::exists(Base() + "promo/ds"));  // never taken away
  EXPECT_EQ(MakeStore()->Get<int32_t>("level", "promo", PersistenceScope::Device, std::nullopt, 0), 1);

  fs::remove_all(Base() + "promo/ds.tmp");
  store->Set<int32_t>("level", 3, "promo", PersistenceScope::Device, std::nullopt);
  store->SyncPendingChanges();
  EXPECT_EQ(MakeStore()->Get<int32_t>("level", "promo", PersistenceScope::Device, std::nullopt, 0), 3);
  EXPECT_FALSE(fs::exists(Base() + "promo/db"));
}

TEST(LocalPersistenceCrypto, EncryptionNeedsAPasswordAndTheSameOneToDecrypt) {
  const std::vector<uint8_t> data{1, 2, 3};
  EXPECT_THROW(LocalPersistenceService::Encrypt(data, ""), std::invalid_argument);
  const auto sealed = LocalPersistenceService::Encrypt(data, "promo/ds");
  // 16 bytes of salt, then the 3 data bytes padded with 13 more to one block.
  EXPECT_EQ(sealed.size(), 32u);
  EXPECT_EQ(LocalPersistenceService::Decrypt(sealed, "promo/ds"), data);
  // Another password fails the padding check, or (rarely) yields other bytes.
  bool differs = true;
  try {
    // A throw leaves differs true, so either outcome passes; only getting the original bytes back
    // would fail.
    differs = LocalPersistenceService::Decrypt(sealed, "other/ds") != data;
  } catch (const std::exception&) {
  }
  EXPECT_TRUE(differs);
}

}  // namespace

/*
 * Runs the bundle cache against real files below the fixture's persistent path and checks both
 * what is left on disk and what the in-memory table reports. A test usually writes bundles and
 * cache files by hand, lets Initialize read them into the table, then calls the cache and looks at
 * both sides. Files therefore have to be in place before Initialize runs. Free space comes from a
 * replaceable source, so eviction can be driven to an exact byte count without filling a disk.
 */
#include "downloads/RYAssetBundles/RYAssetBundlesCaching.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "downloads/RYAssetBundles/RYAssetBundlesDiskUtils.h"
#include "testing/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using Quillon::RYAssetBundles::CategoryDefinitionData;
using Quillon::RYAssetBundles::Internal::CacheData;
using Quillon::RYAssetBundles::Internal::FileData;
using Quillon::RYAssetBundles::Internal::RYAssetBundlesCaching;
using Quillon::RYAssetBundles::Internal::RYAssetBundlesDiskUtils;

// 32 lower-case hex digits, not all zero, so it passes as a valid 128-bit hash. With its newline
// it takes 33 characters of a cache file, which the offsets further down rely on.
const std::string kHash = "0123456789abcdef0123456789abcdef";

// Binary mode keeps line ends as they are on disk, so comparisons are byte for byte. A file that
// is missing or empty gives an empty string.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The helpers write files directly and bypass the cache class, so writing a bundle does not count
// as using the cache and leaves the table unchanged until Initialize.
class RYAssetBundlesCachingTest : public EngineFixture {
 protected:
  fs::path Folder(const std::string& category) const { return fs::path(persistentPath()) / "AssetBundles" / category; }
  // A cached bundle: its file and a cache file with the given text.
  void Cached(const std::string& category, const std::string& bundle, const std::string& cacheText, size_t bytes = 100) {
    // The parent of the full path is created, not just the category folder, so that a bundle name
    // with a folder in it, such as "skins/kit", works.
    fs::create_directories((Folder(category) / bundle).parent_path());
    std::ofstream(Folder(category) / bundle, std::ios::binary) << std::string(bytes, 'b');
    std::ofstream(Folder(category) / (bundle + ".cache"), std::ios::binary) << cacheText;
  }
  bool Initialize(const std::string& category) {
    CategoryDefinitionData data("https://cdn.example/" + category);
    return RYAssetBundlesCaching::Initialize(data);
  }
  // Counts cache files and manifests as well as bundles, so evicting a 4000-byte bundle with a
  // 37-byte cache file lowers the sum by 4037. The root must exist, because the iterator throws
  // otherwise.
  static int64_t Used(const fs::path& root) {
    int64_t used = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.is_regular_file()) used += static_cast<int64_t>(entry.file_size());
    }
    return used;
  }
  // Free space that grows as files leave the cache.
  void DiskOf(int64_t capacity) {
    const fs::path root = fs::path(persistentPath()) / "AssetBundles";
    // Captured by value because the source is called long after DiskOf has returned. The folder is
    // measured again at each call, which is how a deletion shows up as free space.
    RYAssetBundlesDiskUtils::SetAvailableBytesSource([root, capacity] { return capacity - Used(root); });
  }
};

TEST_F(RYAssetBundlesCachingTest, CacheFileValidity) {
  struct Case {
    const char* name;
    std::string text;
    bool valid;
  };
  // One newline after the time is accepted, but a second one makes an empty third line and the
  // file is refused. The time beyond 64 bits has 20 digits and exceeds the largest unsigned value,
  // 18446744073709551615.
  const Case cases[] = {
      {"hash and time", kHash + "\n1700000000", true},
      {"a newline after the time", kHash + "\n1700000000\n", true},
      {"Windows line ends", kHash + "\r\n1700000000", true},
      {"upper-case hash", "0123456789ABCDEF0123456789ABCDEF\n5", true},
      {"a third line", kHash + "\n1700000000\nextra", false},
      {"a third, empty line", kHash + "\n1700000000\n\n", false},
      {"one line", kHash, false},
      {"all-zero hash", std::string(32, '0') + "\n1700000000", false},
      {"short hash", "0123\n1700000000", false},
      {"negative time", kHash + "\n-5", false},
      {"time that is not a number", kHash + "\nsoon", false},
      {"time beyond 64 bits", kHash + "\n99999999999999999999", false},
      {"empty file", "", false},
  };
  const fs::path file = fs::path(persistentPath()) / "x.cache";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    // Declared anew for each case, so a value left by a valid case cannot hide that a later one
    // set nothing.
    std::optional<CacheData> content;
    EXPECT_EQ(RYAssetBundlesCaching::CacheFileIsValid(file.string(), content), c.valid);
    EXPECT_EQ(content.has_value(), c.valid);
  }
  std::optional<CacheData> content;
  EXPECT_FALSE(RYAssetBundlesCaching::CacheFileIsValid((fs::path(persistentPath()) / "missing.cache").string(), content));
}

TEST_F(RYAssetBundlesCachingTest, InitializationFinishesDownloadsAndDropsWhatIsBroken) {
  Cached("shop", "good", kHash + "\n1600000000");
  Cached("shop", "skins/kit", kHash + "\n1600000001");
  // Damaged: a cache file with a third line. It costs its bundle, not the whole category.
  Cached("shop", "broken", kHash + "\n1600000000\nx");
  // Stopped after the transfer: the bundle and its text manifest, no cache file yet.
  std::ofstream(Folder("shop") / "late", std::ios::binary) << "bundle";
  std::ofstream(Folder("shop") / "late.manifest") << "Hashes:\n  AssetFileHash:\n    Hash: " << kHash << "\n";
  // Stopped during the transfer.
  std::ofstream(Folder("shop") / "partial.manifest_tmp") << "half";

  // Clock readings on both sides of Initialize bound the time it may write for "late", so the
  // check needs no fixed clock.
  const uint64_t before = RYAssetBundlesCaching::GetCurrentUnixTimestamp();
  ASSERT_TRUE(Initialize("shop"));
  const uint64_t after = RYAssetBundlesCaching::GetCurrentUnixTimestamp();
  std::string hash;
  EXPECT_TRUE(RYAssetBundlesCaching::LocalHashIsInRam("shop", "good", hash));
  EXPECT_EQ(hash, kHash);
  EXPECT_TRUE(RYAssetBundlesCaching::LocalHashIsInRam("shop", "skins/kit", hash));
  EXPECT_FALSE(RYAssetBundlesCaching::LocalHashIsInRam("shop", "broken", hash));
  EXPECT_FALSE(fs::exists(Folder("shop") / "broken"));
  EXPECT_FALSE(fs::exists(Folder("shop") / "broken.cache"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "is not a valid cache file"));

  ASSERT_TRUE(RYAssetBundlesCaching::LocalHashIsInRam("shop", "late", hash));
  EXPECT_FALSE(fs::exists(Folder("shop") / "late.manifest"));
  // Its last use is the moment it was finished.
  const std::string late = Read(Folder("shop") / "late.cache");
  // The first 33 characters are the hash and its newline; the time is all that follows.
  ASSERT_EQ(late.substr(0, 33), kHash + "\n");
  const uint64_t stamped = std::stoull(late.substr(33));
  EXPECT_GE(stamped, before);
  EXPECT_LE(stamped, after);
  // A download finished at set-up counts as one of an earlier run, so it stays open to eviction.
  EXPECT_FALSE(RYAssetBundlesCaching::GetCacheData(RYAssetBundlesCaching::GetCacheFilePath("shop", "late"))
                   ->downloadedInCurrentSession);
  EXPECT_FALSE(fs::exists(Folder("shop") / "partial.manifest_tmp"));

  // A stopped download is finished even when another bundle's name begins with its own.
  Cached("shop", "late2", kHash + "\n1600000002");
  // "lat" is the start of both "late" and "late2", whose cache files exist already. Matching by
  // prefix would take "lat" for cached and leave its manifest unfinished.
  std::ofstream(Folder("shop") / "lat", std::ios::binary) << "bundle";
  std::ofstream(Folder("shop") / "lat.manifest") << "Hashes:\n  AssetFileHash:\n    Hash: " << kHash << "\n";
  ASSERT_TRUE(Initialize("shop"));
  EXPECT_TRUE(RYAssetBundlesCaching::LocalHashIsInRam("shop", "lat", hash));
  EXPECT_TRUE(fs::exists(Folder("shop") / "lat.cache"));
  EXPECT_FALSE(fs::exists(Folder("shop") / "lat.manifest"));

  // A text manifest without a hash is dropped with its bundle too.
  std::ofstream(Folder("shop") / "nohash", std::ios::binary) << "bundle";
  std::ofstream(Folder("shop") / "nohash.manifest") << "Hashes:\n";
  EXPECT_TRUE(Initialize("shop"));
  EXPECT_FALSE(fs::exists(Folder("shop") / "nohash"));
  // A category with no name has no folder.
  CategoryDefinitionData unnamed("https://cdn.example/");
  EXPECT_FALSE(RYAssetBundlesCaching::Initialize(unnamed));
}

TEST_F(RYAssetBundlesCachingTest, EvictionTakesTheOldestOfEarlierRunsOnly) {
  Cached("shop", "older", kHash + "\n1000", 4000);
  Cached("shop", "tie-first", kHash + "\n2000", 4000);
  Cached("kits", "tie-second", kHash + "\n2000", 4000);
  Cached("kits", "kept", kHash + "\n500", 4000);
  // The order of these two calls settles the tie at time 2000: "shop" is read first, so
  // "tie-first" enters the table before "tie-second".
  ASSERT_TRUE(Initialize("shop"));
  ASSERT_TRUE(Initialize("kits"));
  // With time 500 "kept" is older than the other bundles read from disk, so only its persistent
  // mark keeps it from going first.
  RYAssetBundlesCaching::UpdatePersistentBundles({FileData{"kits", "kept"}});
  // Downloaded in this run: never evicted, however old.
  fs::create_directories(Folder("shop"));
  std::ofstream(Folder("shop") / "fresh", std::ios::binary) << std::string(4000, 'f');
  std::ofstream(Folder("shop") / "fresh.manifest") << "Hashes:\n  AssetFileHash:\n    Hash: " << kHash << "\n";
  ASSERT_TRUE(RYAssetBundlesCaching::GenerateCacheFileFromManifest("shop", "fresh"));
  // Replaces the record just made with one whose time is 1, the oldest in the table, so that only
  // the session flag protects "fresh".
  RYAssetBundlesCaching::StoreCacheData(RYAssetBundlesCaching::GetCacheFilePath("shop", "fresh"), [] {
    CacheData data(kHash, 1);
    data.downloadedInCurrentSession = true;
    return data;
  }());

  // 1000 kilobytes of 1024 bytes, 1,024,000 bytes in all.
  const int64_t margin = RYAssetBundlesCaching::kEvictionMarginKiloBytes * 1024;
  // Room for the download and the margin once two bundles have gone, not after one.
  DiskOf(Used(fs::path(persistentPath()) / "AssetBundles") + margin + 3000 - 6000);
  // Free space starts at the margin less 3000, which is 1,021,000, while 1,027,000 is needed. One
  // eviction frees 4037 bytes and gives 1,025,037, still too little; the second gives 1,029,074
  // and eviction stops.
  const int64_t free = RYAssetBundlesDiskUtils::GetAvailableBytes();
  ASSERT_FALSE(RYAssetBundlesCaching::HaveEnoughFreeDiskSpace(3000, RYAssetBundlesCaching::kEvictionMarginKiloBytes));
  EXPECT_TRUE(RYAssetBundlesCaching::CleanUpEnoughDiskSpace(2900, 100));
  EXPECT_FALSE(fs::exists(Folder("shop") / "older"));
  EXPECT_FALSE(fs::exists(Folder("shop") / "tie-first"));  // met first of the two of equal age
  EXPECT_TRUE(fs::exists(Folder("kits") / "tie-second"));
  EXPECT_TRUE(fs::exists(Folder("kits") / "kept"));
  EXPECT_TRUE(fs::exists(Folder("shop") / "fresh"));
  EXPECT_GT(RYAssetBundlesDiskUtils::GetAvailableBytes(), free);

  // Asked for more than anything can free: everything that may go goes, then false.
  EXPECT_FALSE(RYAssetBundlesCaching::CleanUpEnoughDiskSpace(1 << 30, 0));
  EXPECT_FALSE(fs::exists(Folder("kits") / "tie-second"));
  EXPECT_TRUE(fs::exists(Folder("kits") / "kept"));
  EXPECT_TRUE(fs::exists(Folder("shop") / "fresh"));
  // With only protected bundles left it gives up at once.
  EXPECT_FALSE(RYAssetBundlesCaching::CleanUpEnoughDiskSpace(1, 0));
}

TEST_F(RYAssetBundlesCachingTest, SpaceChecksDeletionsAndTheWholeCacheClear) {
  RYAssetBundlesDiskUtils::SetAvailableBytesSource([] { return int64_t{0}; });
  // A need of zero bytes passes even with nothing free, and the threshold is not applied to it.
  EXPECT_TRUE(RYAssetBundlesCaching::HaveEnoughFreeDiskSpace(0, 1000));
  EXPECT_FALSE(RYAssetBundlesCaching::HaveEnoughFreeDiskSpace(1, 0));
  EXPECT_EQ(RYAssetBundlesCaching::GetAvailableBytes(), 0u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "DiskUtils.CheckAvailableSpace() is less than 0!"));
  RYAssetBundlesDiskUtils::SetAvailableBytesSource([] { return int64_t{2048}; });
  // The limit is inclusive: 1024 bytes and a threshold of 1 kilobyte make exactly the 2048
  // available, and one byte more fails.
  EXPECT_TRUE(RYAssetBundlesCaching::HaveEnoughFreeDiskSpace(1024, 1));
  EXPECT_FALSE(RYAssetBundlesCaching::HaveEnoughFreeDiskSpace(1025, 1));

  // Files already gone are no failure.
  EXPECT_TRUE(RYAssetBundlesCaching::DeleteAssetBundle(RYAssetBundlesCaching::GetCacheFilePath("shop", "gone")));
  EXPECT_FALSE(RYAssetBundlesCaching::DeleteAssetBundle(""));

  // Before any use the whole cache may go; after it may not.
  Cached("shop", "ball", kHash + "\n1");
  // The space checks and DeleteAssetBundle calls above do not count as use, so clearing is still
  // allowed here.
  EXPECT_TRUE(RYAssetBundlesCaching::ClearCache());
  EXPECT_FALSE(fs::exists(fs::path(persistentPath()) / "AssetBundles"));
  Restart();
  Cached("shop", "ball", kHash + "\n1");
  std::string hash;
  // The result is ignored on purpose; a mere lookup in the table is enough to count as use and
  // block ClearCache.
  RYAssetBundlesCaching::LocalHashIsInRam("shop", "ball", hash);
  EXPECT_FALSE(RYAssetBundlesCaching::ClearCache());
  EXPECT_TRUE(fs::exists(Folder("shop") / "ball"));
}

TEST_F(RYAssetBundlesCachingTest, LastUseTimesReachTheFilesOnFocusLoss) {
  Cached("shop", "ball", kHash + "\n1000");
  Cached("shop", "kit", kHash + "\n1000");
  ASSERT_TRUE(Initialize("shop"));
  RYAssetBundlesCaching::UpdateUnixTimeStamp("shop", "ball");
  const uint64_t now = RYAssetBundlesCaching::GetCacheData(RYAssetBundlesCaching::GetCacheFilePath("shop", "ball"))->unixTimestamp;
  EXPECT_GT(now, 1000u);
  EXPECT_EQ(Read(Folder("shop") / "ball.cache"), kHash + "\n1000");  // memory only, until then
  RYAssetBundlesCaching::OnLostFocus();
  EXPECT_EQ(Read(Folder("shop") / "ball.cache"), kHash + "\n" + std::to_string(now));
  EXPECT_EQ(Read(Folder("shop") / "kit.cache"), kHash + "\n1000");
}

TEST_F(RYAssetBundlesCachingTest, ANewConfigurationKeepsTheLaterOfTheUseTimesInMemoryAndOnFile) {
  Cached("shop", "ball", kHash + "\n1000");
  ASSERT_TRUE(Initialize("shop"));
  const std::string ball = RYAssetBundlesCaching::GetCacheFilePath("shop", "ball");
  RYAssetBundlesCaching::UpdateUnixTimeStamp("shop", "ball");
  const uint64_t used = RYAssetBundlesCaching::GetCacheData(ball)->unixTimestamp;
  // Memory and file must differ here, or the first case below could not tell which of the two was
  // kept.
  ASSERT_GT(used, 1000u);
  // The order matters, since the table carries over from one pass to the next. Run first, the
  // later time would stay in memory and the case with 1000 on file would no longer end at the used
  // time.
  const struct {
    uint64_t onFile;
    uint64_t kept;
  } cases[] = {{1000, used}, {used + 500, used + 500}};
  for (const auto& c : cases) {
    std::ofstream(Folder("shop") / "ball.cache", std::ios::binary) << kHash + "\n" + std::to_string(c.onFile);
    ASSERT_TRUE(Initialize("shop")) << "a newer configuration sets the category up again";
    EXPECT_EQ(RYAssetBundlesCaching::GetCacheData(ball)->unixTimestamp, c.kept) << "on file " << c.onFile;
  }
}

}  // namespace

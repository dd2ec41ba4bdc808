/*
 * Checks the text, list and path helpers on ordinary and edge input, such as empty text, missing
 * lists and names that would lead out of a folder, and asks the disk helper for the real free
 * space.
 */
#include "downloads/RYAssetBundles/RYAssetBundlesStringExtensions.h"

#include <gtest/gtest.h>

#include "downloads/RYAssetBundles/RYAssetBundlesDiskUtils.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListExtensions.h"
#include "downloads/RYAssetBundles/RYAssetBundlesPathSafety.h"
#include "testing/EngineFixture.h"

namespace {

using namespace Quillon::RYAssetBundles::Internal;

TEST(RYAssetBundlesStringExtensions, SmallTextUtilities) {
  // The expected forward slashes hold where '/' is the platform's separator.
  EXPECT_EQ(RYAssetBundlesStringExtensions::AdaptSlashes("a\\b/c\\d"), "a/b/c/d");
  EXPECT_EQ(RYAssetBundlesStringExtensions::AdaptSlashes("plain"), "plain");
  EXPECT_EQ(RYAssetBundlesStringExtensions::AdaptSlashes(""), "");
  // Two blanks, the dash and one more blank make 4; the H ends the run.
  EXPECT_EQ(RYAssetBundlesStringExtensions::CountCharsAtStart("  - Hash: x", " -"), 4);
  EXPECT_EQ(RYAssetBundlesStringExtensions::CountCharsAtStart("", " -"), 0);
  EXPECT_TRUE(RYAssetBundlesStringExtensions::Contains("a/b", "\\/"));
  EXPECT_FALSE(RYAssetBundlesStringExtensions::Contains("", "/"));
  EXPECT_EQ(RYAssetBundlesStringExtensions::RemoveLastValue("cache/shop/ball", "/"), "cache/shop");
  EXPECT_EQ(RYAssetBundlesStringExtensions::RemoveLastValue("ball", "/"), "ball");
  EXPECT_EQ(RYAssetBundlesStringExtensions::RemoveLastValue("a/b", ""), "a/b");
}

TEST(RYAssetBundlesListExtensions, LastItemOfEmptyOrMissingLists) {
  std::vector<int> list;
  EXPECT_EQ(RYAssetBundlesListExtensions::GetLastItem(&list), std::nullopt);
  EXPECT_FALSE(RYAssetBundlesListExtensions::RemoveLastItem(&list));
  EXPECT_TRUE(list.empty());
  // The element type has to be named, as it cannot be deduced from nullptr.
  EXPECT_FALSE(RYAssetBundlesListExtensions::RemoveLastItem<int>(nullptr));
  list = {1, 2};
  EXPECT_EQ(RYAssetBundlesListExtensions::GetLastItem(&list), 2);
  EXPECT_TRUE(RYAssetBundlesListExtensions::RemoveLastItem(&list));
  EXPECT_EQ(list, std::vector<int>{1});
}

// Backslashes count as separators on every platform, so "a\..\x" is refused like its slash form,
// while a dot inside a segment or a blank is allowed.
TEST(RYAssetBundlesPathSafety, NamesMustStayBelowTheCacheFolder) {
  for (const char* safe : {"ball", "balls/ball_01", "emotes.v2", "a b"}) {
    EXPECT_TRUE(RYAssetBundlesPathSafety::IsSafeRelativeName(safe)) << safe;
  }
  for (const char* unsafe : {"", "..", "../x", "a/../../x", "a\\..\\x", "/etc/passwd", "\\share", "c:x", "C:\\x",
                             "a//b", "./a", "a/", "a\nb"}) {
    EXPECT_FALSE(RYAssetBundlesPathSafety::IsSafeRelativeName(unsafe)) << unsafe;
  }
}

class DiskUtilsTest : public EngineFixture {};

// Runs on the engine fixture without a replaced source, so the number comes from the machine
// running the test.
TEST_F(DiskUtilsTest, FreeSpaceComesFromTheFileSystem) {
  EXPECT_GT(RYAssetBundlesDiskUtils::GetAvailableBytes(), 0u);
  EXPECT_FALSE(RYAssetBundlesDiskUtils::IsInstalledOnExternalStorage());
}

}  // namespace

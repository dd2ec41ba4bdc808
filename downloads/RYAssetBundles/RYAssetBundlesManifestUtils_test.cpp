/*
 * Checks the manifest reader at three levels: whole texts from a table of cases, single lines, and
 * files on disk. The same sample manifest serves the text and the file tests, so both must give
 * the same hash.
 */
#include "downloads/RYAssetBundles/RYAssetBundlesManifestUtils.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace {

using Quillon::RYAssetBundles::Internal::RYAssetBundlesManifestUtils;

// The type-tree hash comes first and has the same tag and depth as the wanted one, so a search for
// "Hash" alone would return the zeros. The wanted line ends in spaces and a carriage return to
// exercise the trimming.
constexpr const char* kManifest =
    "ManifestFileVersion: 0\n"
    "CRC: 2462514955\n"
    "Hashes:\n"
    "  TypeTreeHash:\n"
    "    serializedVersion: 2\n"
    "    Hash: 00000000000000000000000000000000\n"
    "  AssetFileHash:\n"
    "    serializedVersion: 2\n"
    "    Hash: 0f1e2d3c4b5a69788796a5b4c3d2e1f0  \r\n"
    "HashAppended: 0\n"
    "Assets:\n"
    "- Assets/Art/ball.png\n";

TEST(RYAssetBundlesManifestUtils, ReadsTheAssetFileHashOnly) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> hash;
  };
  // A nullopt row means that no line completed the path from the root: AssetFileHash without
  // Hashes above it does not count.
  const std::vector<Case> cases = {
      {"asset hash after a type-tree hash", kManifest, "0f1e2d3c4b5a69788796a5b4c3d2e1f0"},
      {"first match wins",
       "Hashes:\n  AssetFileHash:\n    Hash: aaaa\n    Hash: bbbb\n", "aaaa"},
      {"no Hashes block", "CRC: 1\nAssetFileHash:\n  Hash: abcd\n", std::nullopt},
      {"Hash under another parent", "Hashes:\n  TypeTreeHash:\n    Hash: abcd\n", std::nullopt},
      {"empty lines are skipped", "Hashes:\n\n  AssetFileHash:\n\n    Hash: cafe\n", "cafe"},
      {"empty text", "", std::nullopt},
  };
  for (const Case& c : cases) {
    // Puts the case name into the failure message, as the rows share one assertion.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RYAssetBundlesManifestUtils::GetBundleHashFromManifestContent(c.text), c.hash);
  }
}

// A key with nothing after its colon has an empty value, which differs from no value; a list item
// has a value but no tag.
TEST(RYAssetBundlesManifestUtils, TagsAndValuesOfLines) {
  EXPECT_EQ(RYAssetBundlesManifestUtils::GetTagFromManifestString("    Hash: ab", 4), "Hash");
  EXPECT_EQ(RYAssetBundlesManifestUtils::GetTagFromManifestString("- Assets/x", 2), std::nullopt);
  EXPECT_EQ(RYAssetBundlesManifestUtils::GetTagFromManifestString("", 0), std::nullopt);
  EXPECT_EQ(RYAssetBundlesManifestUtils::GetValueFromManifestString("  Key:", 2), "");
  EXPECT_EQ(RYAssetBundlesManifestUtils::GetValueFromManifestString("- Assets/x", 2), "Assets/x");
  EXPECT_EQ(RYAssetBundlesManifestUtils::GetValueFromManifestString("plain", 0), std::nullopt);
}

class ManifestFileTest : public EngineFixture {};

TEST_F(ManifestFileTest, ReadsFromAFileAndAnswersNoneForMissingOrEmptyFiles) {
  const std::filesystem::path folder = persistentPath();
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // read.
  std::ofstream(folder / "ball.manifest") << kManifest;
  std::ofstream(folder / "empty.manifest");
  EXPECT_EQ(RYAssetBundlesManifestUtils::GetBundleHashFromManifestPath((folder / "ball.manifest").string()),
            "0f1e2d3c4b5a69788796a5b4c3d2e1f0");
  EXPECT_EQ(RYAssetBundlesManifestUtils::GetBundleHashFromManifestPath((folder / "empty.manifest").string()),
            std::nullopt);
  EXPECT_EQ(RYAssetBundlesManifestUtils::GetBundleHashFromManifestPath((folder / "none.manifest").string()),
            std::nullopt);
}

}  // namespace

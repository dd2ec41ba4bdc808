// The configuration targets start from seeds made of the packaged files
// (fuzz/make_corpus.py): a sheet added to or changed in data/config and not
// in the seeds would be fuzzed only from mutations of an older file.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/qrt/Json.h"

namespace {

namespace fs = std::filesystem;
using QRT::JSON::Json;

// Falls back to the working directory, so without FREEKICK_SOURCE_DIR the test must be started
// from the root of the checkout.
fs::path CorpusCheckout() {
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  return source != nullptr ? fs::path(source) : fs::path(".");
}

std::string CorpusFileText(const fs::path& path) {
  // Binary mode keeps line ends as they are, which a byte comparison needs. A file that can't be
  // opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The seed's three files, split at NUL bytes as the target splits its input.
std::vector<std::string> SeedParts(const std::string& seed) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Cuts at most twice, so a NUL after the second stays in the last part: a, NUL, b, NUL, c, NUL,
  // d gives three parts, the last being c, NUL, d. With fewer NULs there are fewer parts, which
  // the test's size check reports.
  for (int i = 0; i < 2; ++i) {
    const size_t nul = seed.find('\0', start);
    if (nul == std::string::npos) break;
    parts.push_back(seed.substr(start, nul - start));
    start = nul + 1;
  }
  parts.push_back(seed.substr(start));
  return parts;
}

// Compares two files byte by byte but the game configuration by parsed value, so that a failure
// can name the sheets.
TEST(FuzzCorpusTest, ConfigurationSeedsMatchThePackagedSheets) {
  const fs::path config = CorpusCheckout() / "data" / "config";
  const std::string seed = CorpusFileText(CorpusCheckout() / "fuzz" / "corpus" / "config_files" / "seed-packaged");
  ASSERT_FALSE(seed.empty()) << "fuzz/corpus/config_files/seed-packaged is missing";
  const std::vector<std::string> parts = SeedParts(seed);
  ASSERT_EQ(parts.size(), 3u) << "the seed holds the value map, the game configuration and the A/B file";
  const char* fix = "; run fuzz/make_corpus.py and commit the seeds";
  EXPECT_EQ(parts[0], CorpusFileText(config / "ValueMap.json")) << "the value map differs" << fix;
  EXPECT_EQ(parts[2], CorpusFileText(config / "TreatABTestConfiguration.xml")) << "the A/B file differs" << fix;

  const Json::Value packaged = Json::Deserialize(CorpusFileText(config / "GameConfiguration.json"));
  const Json::Value seeded = Json::Deserialize(parts[1]);
  const Json::Object* packagedRoot = packaged.AsObject();
  const Json::Object* seededRoot = seeded.AsObject();
  ASSERT_NE(packagedRoot, nullptr);
  ASSERT_NE(seededRoot, nullptr) << "the seed's game configuration does not parse" << fix;
  // Goes through the packaged sections and sheets; one that exists just in the seed isn't
  // reported.
  for (const auto& [section, sheets] : packagedRoot->members()) {
    const Json::Value* seededSection = seededRoot->Find(section);
    ASSERT_NE(seededSection, nullptr) << "section " << section << " is missing" << fix;
    const Json::Object* packagedSheets = sheets.AsObject();
    const Json::Object* seededSheets = seededSection->AsObject();
    // Unless the section is an object on both sides there are no sheets to pair up, so it's
    // compared whole.
    if (packagedSheets == nullptr || seededSheets == nullptr) {
      EXPECT_TRUE(sheets == *seededSection) << "section " << section << " differs" << fix;
      continue;
    }
    // Collected first, so that one failure lists each sheet of the section that is missing or
    // differs.
    std::vector<std::string> missing;
    std::vector<std::string> differing;
    for (const auto& [name, sheet] : packagedSheets->members()) {
      const Json::Value* seededSheet = seededSheets->Find(name);
      if (seededSheet == nullptr) {
        missing.push_back(name);
      } else if (!(*seededSheet == sheet)) {
        differing.push_back(name);
      }
    }
    std::string names;
    for (const std::string& name : missing) names += " " + name + " (missing)";
    for (const std::string& name : differing) names += " " + name + " (differs)";
    EXPECT_TRUE(names.empty()) << "sheets of " << section << ":" << names << fix;
  }
}

}  // namespace

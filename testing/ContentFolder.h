#pragma once
// A content host's files for a loopback run, in a folder of its own that goes
// with it: the packaged configuration's version, the customisation category
// (empty, or listing the readable bundle folders given) and empty feature
// bundle categories, so the walk to the main page settles instead of
// asking again and again. The stages' category holds only the street stadium:
// the client carries its other stages, and a category the host does not have
// is asked for again and again, if less and less often. The match pages'
// stand-in picture for a player without one is there too.
//
// Header only: the executables that use it link the game.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "config/ConfigurationManager.h"
#include "engine/render/Texture.h"
#include "platform/Crypto.h"
#include "testing/BundlePacker.h"
#include "testing/ConfigTestSupport.h"
#include "testing/TrickshotsAnswers.h"

namespace freekick::testing {

class ContentFolder {
 public:
  // `itemBundles`: a folder of readable bundle folders (data/bundles/Linux) the
  // customisation category lists; none leaves it empty.
  explicit ContentFolder(const std::filesystem::path& itemBundles = {}) {
    path_ = std::filesystem::temp_directory_path() /
            ("freekick-content-" + platform::Crypto::ToHex(platform::Crypto::RandomBytes(6)));
    std::filesystem::create_directories(path_);
    std::ofstream(path_ / "latest.txt") << ConfigurationManager::DEFAULT_LATEST;
    std::vector<BundleSpec> items;
    std::error_code ec;
    if (!itemBundles.empty() && std::filesystem::is_directory(itemBundles, ec)) {
      std::vector<std::filesystem::path> folders;
      for (const auto& entry : std::filesystem::directory_iterator(itemBundles))
        if (entry.is_directory()) folders.push_back(entry.path());
      std::sort(folders.begin(), folders.end());
      for (const auto& folder : folders) {
        BundleSpec spec;
        spec.name = folder.filename().string();
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
          if (!file.is_regular_file()) continue;
          std::ifstream in(file.path(), std::ios::binary);
          spec.files[std::filesystem::relative(file.path(), folder).generic_string()] =
              std::string(std::istreambuf_iterator<char>(in), {});
        }
        items.push_back(std::move(spec));
      }
    }
    BundlePacker::PackCategory(path_ / "gfx-4", "Linux", items);
    for (const char* feature : {"Emotes", "Backgrounds", "CareerSnaps", "OfficialKits", "PromoBundles",
                                "TiersAndStadiums"}) {
      BundlePacker::PackCategory(path_ / "gfx-4", std::string("Linux_") + feature, {});
    }
    // The client carries its stages; only the street stadium of the trickshots comes from the host.
    BundlePacker::PackCategory(path_ / "gfx-4", "Linux_Stages", {TrickshotsAnswers::StreetStadiumBundle()});
    // The season's art is downloaded when a page asks for it: the host holds it.
    BundlePacker::PackCategory(path_ / "gfx-4", "Linux_SeasonPass", BundlePacker::PackagedCategory("Linux_SeasonPass"));
    // So is the special events' art, for the badge and the event's pages.
    BundlePacker::PackCategory(path_ / "gfx-4", "Linux_SpecialEvents", BundlePacker::PackagedCategory("Linux_SpecialEvents"));
    // And the club logos, which the club manager asks for at every start.
    BundlePacker::PackCategory(path_ / "gfx-4", "Linux_ClubLogos", BundlePacker::PackagedCategory("Linux_ClubLogos"));
    // And the missions' icons, asked for as the missions arrive.
    BundlePacker::PackCategory(path_ / "gfx-4", "Linux_Missions", BundlePacker::PackagedCategory("Linux_Missions"));
    // And the chat stickers' pictures, which the club chat shows.
    BundlePacker::PackCategory(path_ / "gfx-4", "Linux_Stickers", BundlePacker::PackagedCategory("Linux_Stickers"));
    WriteDefaultPlayerPicture(path_ / "gfx" / "Match_Screen_Default_Image.png");
  }
  ~ContentFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

  bool AnnounceConfiguration(int32_t version, const std::filesystem::path& packagedConfig) const {
    return AnnounceConfiguration(path_, version, packagedConfig);
  }
  // Announces configuration `version` on the host serving `root`: its archive holds the
  // files of the packaged configuration folder, and the version file names it once the
  // archive is whole. False when the archive cannot be written (the version file is left).
  static bool AnnounceConfiguration(const std::filesystem::path& root, int32_t version,
                                    const std::filesystem::path& packagedConfig) {
    config_test::Files files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(packagedConfig, ec)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || entry.path().extension() == ".py") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files.emplace_back(name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    if (ec || files.empty()) return false;
    if (!config_test::WriteZip(root / std::to_string(version) / "configuration.zip", files)) return false;
    // Written aside and renamed, so a reader never sees half a number.
    const std::filesystem::path partial = root / "latest.txt.partial";
    { std::ofstream(partial, std::ios::trunc) << version; }
    std::filesystem::rename(partial, root / "latest.txt", ec);
    return !ec;
  }

 private:
  // A grey head and shoulders on a light ground, as large as a player's picture.
  static void WriteDefaultPlayerPicture(const std::filesystem::path& file) {
    constexpr int32_t kSize = 128;
    engine::Texture2D picture(kSize, kSize, engine::TextureFormat::RGBA32, false);
    std::vector<engine::Color32> pixels(static_cast<size_t>(kSize) * kSize);
    for (int32_t y = 0; y < kSize; ++y) {
      for (int32_t x = 0; x < kSize; ++x) {
        const float dx = static_cast<float>(x) - kSize / 2.0f;
        const float head = dx * dx + (y - 80.0f) * (y - 80.0f);
        const float shoulders = dx * dx / 2.2f + (y - 8.0f) * (y - 8.0f);
        const bool figure = head < 24.0f * 24.0f || (y < 48 && shoulders < 44.0f * 44.0f);
        pixels[static_cast<size_t>(y) * kSize + x] = figure ? engine::Color32{150, 156, 166, 255} : engine::Color32{222, 226, 232, 255};
      }
    }
    picture.SetPixels32(pixels);
    const std::vector<uint8_t> png = picture.EncodeToPNG();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }

  std::filesystem::path path_;
};

}  // namespace freekick::testing

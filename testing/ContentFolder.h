#pragma once
// A content host's files for a loopback run, in a folder of its own that goes
// with it: the packaged configuration's version and empty customisation and
// feature bundle categories, so the walk to the main page settles instead of
// asking again and again. The stages' category is served empty too: the client
// carries its own stages, and a category the host does not have is asked for
// again and again, if less and less often.
//
// Header only: the executables that use it link the game.

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "config/ConfigurationManager.h"
#include "platform/Crypto.h"
#include "testing/BundlePacker.h"

namespace freekick::testing {

class ContentFolder {
 public:
  ContentFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("freekick-content-" + platform::Crypto::ToHex(platform::Crypto::RandomBytes(6)));
    std::filesystem::create_directories(path_);
    std::ofstream(path_ / "latest.txt") << ConfigurationManager::DEFAULT_LATEST;
    BundlePacker::PackCategory(path_ / "gfx-4", "Linux", {});
    for (const char* feature : {"Emotes", "Backgrounds", "CareerSnaps", "OfficialKits", "PromoBundles", "SpecialEvents",
                                "Stages", "TiersAndStadiums", "SeasonPass", "Stickers", "Missions"}) {
      BundlePacker::PackCategory(path_ / "gfx-4", std::string("Linux_") + feature, {});
    }
  }
  ~ContentFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace freekick::testing

// The configuration files as they lie in the persistent folder (downloaded
// earlier, or the packaged ones written there), loaded and parsed by the
// manager, then every cell of every sheet read. The input holds the value map,
// the game configuration and the A/B test file, in that order, split at NUL
// bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "clubs/ClubConfigurationData.h"
#include "clubs/ClubLogoData.h"
#include "fuzz/ConfigFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest = fuzz::AsText(data, size);
  std::string_view parts[3];
  for (int i = 0; i < 3; ++i) {
    const size_t nul = i < 2 ? rest.find('\0') : std::string_view::npos;
    parts[i] = rest.substr(0, nul);
    rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
  }

  fuzz::FuzzEngine engine;
  ConfigurationManager& manager = fuzz::StartConfigurationManager();
  fuzz::WriteFile(engine.persistentPath() / ConfigurationManager::VALUE_MAP_FILE, parts[0]);
  fuzz::WriteFile(engine.persistentPath() / ConfigurationManager::GAME_CONFIG_FILE, parts[1]);
  fuzz::WriteFile(engine.persistentPath() / ConfigurationManager::TREAT_AB_TEST_FILE, parts[2]);

  fuzz::LoadConfiguration(manager);
  fuzz::ReadEveryCell(manager);
  // The club sheets, as the club feature reads them, and the lookups over what they gave.
  RYClubs::ClubConfigurationData clubs;
  clubs.ReadSheets(manager);
  (void)clubs.GetBundleNameFromLogoData(RYClubs::ClubLogoData(541331617));
  (void)clubs.GetAllAvailableColors(RYClubs::ClubLogoAssetType::Color_Icon);
  (void)clubs.GetPrize(0, 1000, clubs.ClubMaxMemberCount);
  return 0;
}

#pragma once
// The prize-odds notices the configuration lists, by section: a popup's texts
// and a web link, or only the link.

#include <cstdint>
#include <string>
#include <vector>

class OddsInfoData {
 public:
  enum class OddsInfoSection : int32_t {
    SpinAndWin = 0,
    Options = 1,
    Pom = 2,
    Balls = 3,
    Promo = 4,
    DailyDeals = 5,
    Bags = 6,
    Cash = 7,
    Coins = 8,
    Kits = 9,
    None = 10,
  };

  struct InfoConfigEntry {
    OddsInfoSection section = OddsInfoSection::None;
    std::string titleID;
    std::string descriptionID;
    std::string btLabelID;
    std::string link;
  };

  static void CleanOddsInfoConfigs();
  static void AddInfoConfigEntry(OddsInfoSection section, std::string titleID, std::string descriptionID,
                                 std::string btLabelID, std::string link);
  // In the order added; emptied when the engine is torn down.
  static const std::vector<InfoConfigEntry>& InfoConfigs();
  // The first entry of the section in list order, or null.
  static const InfoConfigEntry* GetOddsInfoConfig(OddsInfoSection section);
  static bool IsSectionActive(OddsInfoSection section);
  // The entry has no popup texts: its button opens the link itself.
  static bool IsDirectLink(OddsInfoSection section);
};

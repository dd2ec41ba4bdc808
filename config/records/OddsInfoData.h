#pragma once
// The prize-odds notices the configuration lists, by section: a popup's texts
// and a web link, or only the link.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class OddsInfoEntryConfig;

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

  static void CleanOddsInfoConfigs();
  static void AddInfoConfigEntry(OddsInfoSection section, std::string titleID, std::string descriptionID,
                                 std::string btLabelID, std::string link);
  // In the order added; emptied when the engine is torn down.
  static const std::vector<OddsInfoEntryConfig>& InfoConfigs();
  // The first entry of the section in list order, or null.
  static const OddsInfoEntryConfig* GetOddsInfoConfig(OddsInfoSection section);
  static bool IsSectionActive(OddsInfoSection section);
  // The entry has no popup texts: its button opens the link itself.
  static bool IsDirectLink(OddsInfoSection section);
};

// One configured entry; fixed once made.
class OddsInfoEntryConfig {
 public:
  OddsInfoEntryConfig(OddsInfoData::OddsInfoSection section, std::string titleID, std::string descriptionID,
                      std::string btLabelID, std::string link)
      : section(section),
        titleID(std::move(titleID)),
        descriptionID(std::move(descriptionID)),
        btLabelID(std::move(btLabelID)),
        link(std::move(link)) {}

  OddsInfoData::OddsInfoSection Section() const { return section; }
  const std::string& TitleID() const { return titleID; }
  const std::string& DescriptionID() const { return descriptionID; }
  const std::string& BtLabelID() const { return btLabelID; }
  const std::string& Link() const { return link; }
  // The log line's form, with its empty field between the description and the label.
  std::string ToString() const;

 private:
  OddsInfoData::OddsInfoSection section;
  std::string titleID;
  std::string descriptionID;
  std::string btLabelID;
  std::string link;
};

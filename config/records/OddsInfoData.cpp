/*
 * Keeps the configured odds notices in one list shared by the whole program. The static methods of
 * OddsInfoData all reach it through Entries(), directly or by way of GetOddsInfoConfig, which
 * scans from the front so that the earliest entry of a section wins.
 */
#include "config/records/OddsInfoData.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_ENUM(OddsInfoData::OddsInfoSection, SpinAndWin, Options, Pom, Balls, Promo, DailyDeals, Bags, Cash, Coins,
                     Kits, None);

namespace {

std::vector<OddsInfoEntryConfig>& Entries() {
  static std::vector<OddsInfoEntryConfig> entries;
  // Being the initialiser of a static, this registers the clearing hook once, at the first call,
  // however often the list is used.
  static const bool reset = (engine::OnEngineReset([] { entries.clear(); }), true);
  (void)reset;
  return entries;
}

}  // namespace

void OddsInfoData::CleanOddsInfoConfigs() { Entries().clear(); }

void OddsInfoData::AddInfoConfigEntry(OddsInfoSection section, std::string titleID, std::string descriptionID,
                                      std::string btLabelID, std::string link) {
  Entries().emplace_back(section, std::move(titleID), std::move(descriptionID), std::move(btLabelID), std::move(link));
}

const std::vector<OddsInfoEntryConfig>& OddsInfoData::InfoConfigs() { return Entries(); }

// The pointer leads into the vector, so adding an entry or clearing the list can leave it
// dangling; use it at once.
const OddsInfoEntryConfig* OddsInfoData::GetOddsInfoConfig(OddsInfoSection section) {
  for (const OddsInfoEntryConfig& entry : Entries()) {
    if (entry.Section() == section) return &entry;
  }
  return nullptr;
}

bool OddsInfoData::IsSectionActive(OddsInfoSection section) { return GetOddsInfoConfig(section) != nullptr; }

// One empty text of the three is enough. A section without an entry also gives true, so
// IsSectionActive is what tells the two apart.
bool OddsInfoData::IsDirectLink(OddsInfoSection section) {
  const OddsInfoEntryConfig* entry = GetOddsInfoConfig(section);
  return entry == nullptr || entry->TitleID().empty() || entry->DescriptionID().empty() || entry->BtLabelID().empty();
}

std::string OddsInfoEntryConfig::ToString() const {
  return "section: " + engine::TypeRegistry::Instance().EnumName(section) + ", titleID: " + titleID +
         ", descriptionID: " + descriptionID + ", , btLabelID: " + btLabelID + ", link: " + link;
}

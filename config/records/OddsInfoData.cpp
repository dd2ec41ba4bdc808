#include "config/records/OddsInfoData.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_ENUM(OddsInfoData::OddsInfoSection, SpinAndWin, Options, Pom, Balls, Promo, DailyDeals, Bags, Cash, Coins,
                     Kits, None);

namespace {

std::vector<OddsInfoData::InfoConfigEntry>& Entries() {
  static std::vector<OddsInfoData::InfoConfigEntry> entries;
  static const bool reset = (engine::OnEngineReset([] { entries.clear(); }), true);
  (void)reset;
  return entries;
}

}  // namespace

void OddsInfoData::CleanOddsInfoConfigs() { Entries().clear(); }

void OddsInfoData::AddInfoConfigEntry(OddsInfoSection section, std::string titleID, std::string descriptionID,
                                      std::string btLabelID, std::string link) {
  Entries().push_back({section, std::move(titleID), std::move(descriptionID), std::move(btLabelID), std::move(link)});
}

const std::vector<OddsInfoData::InfoConfigEntry>& OddsInfoData::InfoConfigs() { return Entries(); }

const OddsInfoData::InfoConfigEntry* OddsInfoData::GetOddsInfoConfig(OddsInfoSection section) {
  for (const InfoConfigEntry& entry : Entries()) {
    if (entry.section == section) return &entry;
  }
  return nullptr;
}

bool OddsInfoData::IsSectionActive(OddsInfoSection section) { return GetOddsInfoConfig(section) != nullptr; }

bool OddsInfoData::IsDirectLink(OddsInfoSection section) {
  const InfoConfigEntry* entry = GetOddsInfoConfig(section);
  return entry == nullptr || entry->titleID.empty() || entry->descriptionID.empty() || entry->btLabelID.empty();
}

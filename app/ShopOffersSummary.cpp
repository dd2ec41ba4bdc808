/*
 * Builds a one-line text about the shop from the daily offer count, the piggy bank progress and
 * the kits listed for the player's country, reading each from a singleton that is checked for null
 * first.
 */
#include "app/ShopOffersSummary.h"

#include <vector>

#include "economy/CorvellPiggyBankManager.h"
#include "economy/DailyDealsManager.h"
#include "economy/OfficialKitsManager.h"
#include "persistence/PlayerData.h"

namespace freekick::app {

namespace {

std::string KitsOnShow() {
  const OfficialKitsManager* kits = OfficialKitsManager::Get();
  const PlayerData* player = PlayerData::Instance();
  std::vector<std::string> names;
  // Entries with no kit are skipped and so not counted; a kit without a name is listed by id, such
  // as "#7".
  if (kits != nullptr)
    for (const auto& entry :
         kits->GetOfficialKitsListByCountryCode(player != nullptr ? player->userData.country_code : std::string(), false))
      if (entry.kit) names.push_back(entry.kit->name.value_or("#" + std::to_string(entry.kit->id)));
  std::string text = "kits " + std::to_string(names.size());
  // The first name opens the bracket, so two kits give "kits 2 (A, B)" and an empty list stays
  // "kits 0".
  for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? " (" : ", ") + names[i];
  return names.empty() ? text : text + ")";
}

}  // namespace

std::string ShopOffersSummary() {
  const DailyDeals::DailyDealsManager* deals = DailyDeals::DailyDealsManager::Instance();
  const CorvellPiggyBankManager* piggy = CorvellPiggyBankManager::Instance();
  std::string line = "daily offers " + std::to_string(deals != nullptr ? deals->GetThisDealNumberOfCards() : 0);
  // Without a manager or a true status this part is dropped, whereas missing deals still print as
  // 0.
  if (piggy != nullptr && piggy->GetStatus())
    line += ", piggy bank " + std::to_string(piggy->GetPiggyBankCurrentProgression()) + "/" +
            std::to_string(piggy->GetPiggyBankPointMaxProgression());
  return line + ", " + KitsOnShow();
}

}  // namespace freekick::app

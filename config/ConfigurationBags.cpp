// Bag products, timed bags and the prize wheel's prizes and odds.

#include "config/ConfigurationManager.h"
#include "config/SheetRows.h"
#include "engine/Debug.h"

using config_sheets::RequiredEnum;
using config_sheets::RequiredInt;
using config_sheets::RowError;
using config_sheets::TextOr;

namespace {

// Puts one prefix on this file's warnings. Only a lookup that finds nothing uses it; the parsers
// report bad rows by throwing instead.
void Warn(const std::string& text) { engine::Debug::LogWarning("[ConfigurationManager] " + text); }

}  // namespace

// ---- parsers ----

void ConfigurationManager::ParseBagsList() {
  // Both tables are emptied and refilled in place, so an exception leaves the rows read before it.
  // The regular bags come first and their sheet is mandatory; the timed bags follow and theirs may
  // be absent.
  bagsDictionary.clear();
  config_sheets::ForEachRowStrict("bagsList", config_sheets::Required(*this, "bagsList"), [&](const ConfigRow& row) {
    auto bag = std::make_shared<BagData>();
    bag->id = RequiredInt(*this, row, "id");
    bag->tag = TextOr(*this, row, "tag");
    // The text must match a category name exactly: "premium" is accepted, while "Premium" fails
    // the parse.
    bag->category = RequiredEnum<BagData::BagCategory>(*this, row, "itemsType");
    bag->ItemNumber = ExtractIntFromDictionary("itemsNumber", row, 0);
    bag->premiumCards = ExtractIntFromDictionary("premiumCards", row, 0);
    bag->vipCards = ExtractIntFromDictionary("vipCards", row, 0);
    if (!bagsDictionary.Add(bag->id, bag)) throw RowError("id", "bag " + std::to_string(bag->id) + " is already defined");
  });

  // Emptied before the sheet is looked up, because the early return below would otherwise keep the
  // timed bags of an earlier load.
  timedBagsDictionary.clear();
  const ConfigList* timed = GetSheetData("timedBagsList");
  if (timed == nullptr) return;
  config_sheets::ForEachRowStrict("timedBagsList", *timed, [&](const ConfigRow& row) {
    auto bag = std::make_shared<TimedBagData>();
    bag->id = RequiredInt(*this, row, "id");
    bag->ItemNumber = ExtractIntFromDictionary("itemsNumber", row, 0);
    // The setter stores the timed twin of the sheet's category, so "common" is held as
    // timedCommon. Lookups by category compare with that stored value.
    bag->setCategory(RequiredEnum<BagData::BagCategory>(*this, row, "category"));
    bag->TimeMax = ParseABTest("time", row, 0);
    bag->OpenPriceType = TextOr(*this, row, "priceType");
    bag->OpenPricePerTime = ExtractIntFromDictionary("pricePerTime", row, 0);
    bag->TimePerPrice = ExtractIntFromDictionary("timePerPrice", row, 0);
    bag->TierId = ExtractIntFromDictionary("tierId", row, 0);
    bag->coinsPrizeDesc = ValueText(ExtractValue("coinsPrizeDesc", row));
    bag->cardsPrizeDesc = TextOr(*this, row, "cardsPrizeDesc");
    // Read as a number and then turned into text, so 5 becomes "5" and a missing column "0",
    // whereas a missing coins text reads "none".
    bag->cashPrizeDesc = std::to_string(ExtractIntFromDictionary("cashPrizeDesc", row, 0));
    bag->canGetPremium = ExtractBoolFromDictionary("canGetPremium", row, false);
    bag->canGetVip = ExtractBoolFromDictionary("canGetVip", row, false);
    if (!timedBagsDictionary.Add(bag->id, bag))
      throw RowError("id", "timed bag " + std::to_string(bag->id) + " is already defined");
  });
}

void ConfigurationManager::ParseSpinPrizes() {
  spinPrizes.clear();
  spinPrizesFree.clear();
  // -1 lies below category 0, so a first prize of category 0 still raises the maximum. A wheel
  // without prizes stays at -1.
  spinPrizeMaxCat = -1;
  spinPrizeFreeMaxCat = -1;
  config_sheets::ForEachRowStrict("dailySpin", config_sheets::Required(*this, "dailySpin"), [&](const ConfigRow& row) {
    SpinAndWinData::SpinPrize prize;
    prize.type = TextOr(*this, row, "type");
    prize.amount = RequiredInt(*this, row, "amount");
    prize.cat = RequiredInt(*this, row, "category");
    const bool gold = ExtractBoolFromDictionary("isGoldSpinPrize", row, false);
    // The reference selects the counter of the row's own wheel, so one comparison serves both.
    // Gold categories 2, 5 and 3 leave 5 there.
    int32_t& maxCat = gold ? spinPrizeMaxCat : spinPrizeFreeMaxCat;
    if (prize.cat > maxCat) maxCat = prize.cat;
    (gold ? spinPrizes : spinPrizesFree).push_back(std::move(prize));
  });
}

void ConfigurationManager::ParseSpinPrizesProbability() {
  spinPrizeProbabilities.clear();
  spinPrizeProbabilitiesFree.clear();
  config_sheets::ForEachRowStrict(
      "wheelItemsDistribution", config_sheets::Required(*this, "wheelItemsDistribution"), [&](const ConfigRow& row) {
        const int32_t category = RequiredInt(*this, row, "category");
        const bool gold = ExtractBoolFromDictionary("isGoldSpinPrize", row, false);
        const int32_t option1 = RequiredInt(*this, row, "option1");
        const int32_t option2 = RequiredInt(*this, row, "option2");
        // Must return before option1chance is demanded below, since a first-section row need not
        // have one. Options 1 and 4 on such a gold row become its bounds, and nothing enters the
        // odds map.
        if (category < 0) {
          // A negative category carries the range of the wheel's first section.
          (gold ? wheelItemOnFirstSectionRandomMin : wheelItemOnFirstSectionFreeRandomMin) = option1;
          (gold ? wheelItemOnFirstSectionRandomMax : wheelItemOnFirstSectionFreeRandomMax) = option2;
          return;
        }
        SpinAndWinData::SpinPrizeProbability odds{option1, option2, RequiredInt(*this, row, "option1chance"), 0};
        if (!(gold ? spinPrizeProbabilities : spinPrizeProbabilitiesFree).emplace(category, odds).second)
          throw RowError("category", "category " + std::to_string(category) + " is already defined");
      });
}

// ---- lookups ----

std::shared_ptr<BagData> ConfigurationManager::GetBagInfo(int32_t productId) const {
  const auto* bag = bagsDictionary.Find(productId);
  return bag ? *bag : nullptr;
}

// Scans the whole table and keeps the last match, so with premium bags 3000 and 3002 the result is
// 3002. No match gives null without a warning.
std::shared_ptr<BagData> ConfigurationManager::GetBagInfo(BagData::BagCategory bagCategory) const {
  std::shared_ptr<BagData> last;
  for (const auto& [id, bag] : bagsDictionary)
    if (bag->category == bagCategory) last = bag;
  return last;
}

std::shared_ptr<TimedBagData> ConfigurationManager::GetTimedBagInfo(int32_t bagId) const {
  const auto* bag = timedBagsDictionary.Find(bagId);
  return bag ? *bag : nullptr;
}

// Expects a timed category such as timedCommon, because that is what the parser stored. Of several
// matches the last one counts: 3 and then 7 items give 7.
std::optional<int32_t> ConfigurationManager::GetTimedBagItemsNumber(BagData::BagCategory bagCategory) const {
  std::optional<int32_t> items;
  for (const auto& [id, bag] : timedBagsDictionary)
    if (bag->Category == bagCategory) items = bag->ItemNumber;
  // An empty result means that no bag matched; a matching bag without items gives 0 and no
  // warning.
  if (!items) Warn("no timed bag of category " + std::to_string(static_cast<int32_t>(bagCategory)) + " in the configuration");
  return items;
}

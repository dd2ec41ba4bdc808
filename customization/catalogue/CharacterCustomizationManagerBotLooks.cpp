// The bots' looks: equipment, emotes, shirt text and selected slots, drawn
// from the shared generator in a fixed order so a seeded run repeats itself.

#include <algorithm>
#include <array>

#include "core/extensions/ListExtensions.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/emotes/EmoteSystem.h"
#include "engine/Debug.h"
#include "engine/math/Random.h"

namespace {

using ItemList = CharacterCustomizationManager::ItemList;

bool Holds(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// False when either list is empty, so an empty forced list never counts as a hit.
bool HoldsAny(const ItemList& list, const std::vector<int32_t>& ids) {
  return std::any_of(list.begin(), list.end(), [&](const CustomizationItemData* item) { return Holds(ids, item->id); });
}

// An item a bot may wear for these characters at all.
bool Wearable(const CustomizationItemData& item, int32_t characters, bool canLoadPackagesFromDisk, bool onlyDefaults) {
  // Tested first, so an item outside the cache is refused even when loading from disk is allowed.
  if (!item.modelInCache) return false;
  // Without permission to load from disk, only items whose model is already attached will do.
  if (!canLoadPackagesFromDisk && !item.model) return false;
  // Both values are bit masks and one shared bit is enough: available 3 with characters 2 gives 2
  // and passes, with characters 4 it gives 0 and fails.
  if ((item.availableForCharacters & characters) == 0) return false;
  return !onlyDefaults || item.ownedByDefault;
}

// Rounds of a type's pick loop that may pick nothing before the type gives up.
constexpr int32_t kMaxFruitlessRounds = 64;

}  // namespace

// Collects the rows that fit the characters and level and picks one with equal chance. The pointer
// belongs to the table. Null means there is no table or no fitting row, and each caller has its
// own fallback for that.
CustomizationBotConfiguration* CharacterCustomizationManager::FindBotConfiguration(CharacterFilterFlag characters,
                                                                                   int32_t botLevel) const {
  if (!botConfigurationData) return nullptr;
  std::vector<CustomizationBotConfiguration*> usable;
  for (const auto& [id, row] : *botConfigurationData)
    if (row->CanBeUsed(static_cast<int32_t>(characters), botLevel)) usable.push_back(row.get());
  // Returns before the draw: an empty range has no valid index, and the generator does not advance
  // when nothing fits.
  if (usable.empty()) return nullptr;
  // The upper bound is the size, so the indexing relies on the integer Range leaving that bound
  // out.
  return usable[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(usable.size())))];
}

std::string CharacterCustomizationManager::GenerateRandomActiveSlots(CharacterFilterFlag characters,
                                                                     int32_t botLevel) const {
  const CustomizationBotConfiguration* row = FindBotConfiguration(characters, botLevel);
  // The player's slots take precedence over the percentages. What the hook returns is passed on as
  // it is, even an empty text.
  if (row != nullptr && row->usePlayerActiveSlots) {
    const Hooks& h = hooks();
    return h.playerSelectedSlots ? h.playerSelectedSlots() : "1,2,3";
  }
  if (row != nullptr && row->activeSlotsPercentages && !row->activeSlotsPercentages->empty()) {
    const auto& options = *row->activeSlotsPercentages;
    // The options' percentages count: the draw over [0, 100] walks them in the
    // listed order. When they do not add up to the draw, the uniform pick the
    // game always made takes over, so both draws are made in every case.
    const float draw = engine::Random::Range(0.0f, 100.0f);
    const int32_t uniform = engine::Random::Range(0, static_cast<int>(options.size()));
    // With options of 50 and 30 percent, a draw of 65 passes 50 and stops at 80, giving the second
    // option. A draw of 90 passes both and leads to the uniform pick.
    float running = 0;
    for (const auto& option : options) {
      // A negative percentage counts as 0, so it cannot pull the running sum back.
      running += std::max(0.0f, option.percentage);
      // The second test matters for a draw of exactly 0, which would otherwise select a leading
      // option of 0 percent.
      if (draw <= running && option.percentage > 0) return option.value;
    }
    return options[static_cast<size_t>(uniform)].value;
  }
  return "1,2,3";
}

std::string CharacterCustomizationManager::ToCSV(const std::vector<int32_t>& ids) {
  if (ids.empty()) return "empty";
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) text.push_back(',');
    text += std::to_string(ids[i]);
  }
  return text;
}

std::string CharacterCustomizationManager::GenerateRandomEquipmentSetCSV(CharacterFilterFlag characters, int32_t botLevel,
                                                                         bool canLoadPackagesFromDisk) const {
  return ToCSV(GenerateRandomEquipmentSet(characters, botLevel, canLoadPackagesFromDisk));
}

std::string CharacterCustomizationManager::GenerateRandomEquipmentSetCSV(CharacterFilterFlag characters,
                                                                         bool canLoadPackagesFromDisk) const {
  return ToCSV(GenerateRandomEquipmentSet(characters, canLoadPackagesFromDisk));
}

std::vector<int32_t> CharacterCustomizationManager::GenerateRandomEquipmentSet(CharacterFilterFlag characters,
                                                                               int32_t botLevel,
                                                                               bool canLoadPackagesFromDisk) const {
  const CustomizationBotConfiguration* row = FindBotConfiguration(characters, botLevel);
  if (row == nullptr) return GenerateRandomEquipmentSet(characters, canLoadPackagesFromDisk);
  return DrawEquipment(*row, characters, canLoadPackagesFromDisk);
}

// Draws one forced and one excluded list for the whole outfit, tries an official kit, then fills
// the remaining types in shuffled order. Each picked item influences later types through its tags,
// its type's exclusions and its type's chance changes. The order of the random draws is part of
// the behaviour: adding, removing or swapping one changes what a seeded run produces.
std::vector<int32_t> CharacterCustomizationManager::DrawEquipment(const CustomizationBotConfiguration& row,
                                                                  CharacterFilterFlag characterFlag,
                                                                  bool canLoadPackagesFromDisk) const {
  const int32_t characters = static_cast<int32_t>(characterFlag);
  const std::vector<int32_t>* forced = nullptr;
  // Only one of the row's lists applies to this outfit. The drawn list may itself be empty, so it
  // is tested again before use.
  if (!row.forcedItemsConfigurations.empty())
    forced = &row.forcedItemsConfigurations[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(row.forcedItemsConfigurations.size())))];
  const std::vector<int32_t>* excluded = nullptr;
  if (!row.excludedItemsConfigurations.empty())
    excluded = &row.excludedItemsConfigurations[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(row.excludedItemsConfigurations.size())))];

  std::vector<int32_t> result;
  ItemList common, premium, vip;
  // Collects the tags of the items picked one by one, so that later picks can be scored for how
  // well they match. Kit pieces add nothing to it.
  std::vector<int32_t> tagHashes;
  std::vector<const CustomizationItemType*> kitTypes;

  // An official kit is worn whole or not at all.
  if (row.officialKitChance > 0 && row.possibleOfficialKitsHashes && !row.possibleOfficialKitsHashes->empty() &&
      engine::Random::value() < row.officialKitChance) {
    const auto& kits = *row.possibleOfficialKitsHashes;
    const int32_t kit = kits[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kits.size())))];
    const ItemList* kitItems = GetCustomizationItemsOfOfficialKit(kit);
    if (kitItems != nullptr && !kitItems->empty()) {
      for (const CustomizationItemData* item : *kitItems) {
        // One unwearable piece discards the pieces already added. The bot then goes through the
        // ordinary draw as if no kit had been chosen.
        if (!Wearable(*item, characters, canLoadPackagesFromDisk, row.useOnlyDefaults)) {
          result.clear();
          kitTypes.clear();
          break;
        }
        result.push_back(item->id);
        kitTypes.push_back(item->type);
      }
    }
  }
  // Has to be taken here, while result holds nothing but kit pieces; the picks below add to the
  // same list.
  const bool kitPlaced = !result.empty();

  std::vector<CustomizationItemType*> candidates;
  for (const auto& [id, typePtr] : allCustomizationItemTypes) {
    CustomizationItemType* type = typePtr.get();
    if (!row.CanEquipType(*type)) continue;
    if (kitPlaced) {
      // A type the kit already fills gets no second item.
      if (std::find(kitTypes.begin(), kitTypes.end(), type) != kitTypes.end()) continue;
      // Drops a type that excludes one of the kit's types. The comparison is by id, and null
      // entries are skipped on both sides.
      const bool excludesKitType = std::any_of(type->excludedTypes.begin(), type->excludedTypes.end(), [&](const auto* t) {
        return t != nullptr && std::any_of(kitTypes.begin(), kitTypes.end(),
                                           [&](const auto* k) { return k != nullptr && k->id == t->id; });
      });
      if (excludesKitType) continue;
      // The same test for single items: the type is dropped when it excludes a piece the kit has
      // put on.
      const bool excludesWorn = std::any_of(type->excludedItems.begin(), type->excludedItems.end(),
                                            [&](const auto* item) { return item != nullptr && Holds(result, item->id); });
      if (excludesWorn) continue;
    }
    candidates.push_back(type);
  }
  // Types handled earlier can strike out later ones or change their chances, so without the
  // shuffle the map's order would settle every conflict the same way.
  ListExtensions::Shuffle(&candidates);

  // Sums, by type id, the chance changes caused by types that already got an item. Only types
  // still to come can feel them.
  OrderedMap<int32_t, float> chanceChanges;
  const float vipProbability = row.GetVipProbability();
  const float premiumProbability = row.GetPremiumProbability();
  // Runs by index because the body erases later candidates, which would invalidate the iterators
  // of a range loop. The size is read anew each round for the same reason.
  for (size_t i = 0; i < candidates.size(); ++i) {
    const CustomizationItemType& type = *candidates[i];
    if (type.itemsWithThisType.empty()) continue;
    // The three lists are reused for every type and would otherwise carry over items of the
    // previous one.
    common.clear();
    premium.clear();
    vip.clear();
    for (CustomizationItemData* item : type.itemsWithThisType) {
      if (!Wearable(*item, characters, canLoadPackagesFromDisk, row.useOnlyDefaults)) continue;
      // Kit pieces are left out because they come only with the whole kit. Below, everything that
      // is neither common nor premium goes to the vip list.
      if (item->HasOfficialKit() || (kitPlaced && item->unavailableIfOfficialKitEquipped) || !item->foundInBags) continue;
      (item->rarity == CustomizationItemRarity::common    ? common
       : item->rarity == CustomizationItemRarity::premium ? premium
                                                           : vip)
          .push_back(item);
    }

    // The chance that the type gets an item in the next round. Zero stands for undecided until the
    // block below fills it, while a forced item among the candidates sets it to 1.
    float t = 0;
    bool steerVip = false;
    bool steerPremium = false;
    if (forced != nullptr && !forced->empty()) {
      t = 1;
      if (HoldsAny(common, *forced)) {
      } else if (HoldsAny(premium, *forced)) {
        steerPremium = true;
      } else if (HoldsAny(vip, *forced)) {
        steerVip = true;
      } else {
        t = 0;
      }
    }
    // Exclusion wins over forcing: an id found in both lists is removed here, before the first
    // pick.
    if (excluded != nullptr && !excluded->empty()) {
      for (ItemList* list : {&common, &premium, &vip})
        std::erase_if(*list, [&](const CustomizationItemData* item) { return Holds(*excluded, item->id); });
    }
    // Skipped for forced types, so chance changes cannot lower their 1. Otherwise the row's own
    // chance comes before the type's general one and the summed change is clamped: 0.6 with +0.5
    // gives 1, 0.2 with -0.5 gives 0.
    if (t == 0) {
      const float* byLevel = type.botEquipChanceByLevel.Find(row.id);
      t = byLevel != nullptr ? *byLevel : type.botEquipChance;
      if (const float* change = chanceChanges.Find(type.id)) t = std::clamp(t + *change, 0.0f, 1.0f);
    }
    // A negative override means not set. Zero is a real value and turns the fully random pick off.
    const float fullRandomChance = row.overrideFullRandomChance >= 0 ? row.overrideFullRandomChance : type.botFullRandomChance;

    bool first = true;
    // Candidates left only where the rarity draw cannot reach, with a sure
    // chance, would draw for ever: after this many fruitless rounds the type
    // ends without an item.
    int32_t fruitless = 0;
    while (true) {
      if (common.empty() && premium.empty() && vip.empty()) break;
      // A chance of 1 always passes, so such a type ends only through one of the other exits.
      if (engine::Random::value() > t) break;
      // Comes after the chance draw, so a type limited to one item still uses up one more random
      // number. Swapping the two lines would shift all later draws.
      if (!first && type.comboCriteria != CustomizationItemTypeComboCriteria::Multiple) break;
      ItemList* chosen = nullptr;
      while (true) {
        const float v = 100.0f * engine::Random::value();
        // With vipProbability 5 and premiumProbability 20, v = 3 gives vip, v = 18 premium and v =
        // 60 common. An empty list passes its share on, and when only vip items are left any v
        // reaches them, provided vipProbability is above 0.
        if ((steerVip || v < vipProbability || (vipProbability > 0 && premium.empty() && common.empty())) && !vip.empty()) {
          chosen = &vip;
          break;
        }
        if ((steerPremium || v < vipProbability + premiumProbability || (premiumProbability > 0 && common.empty())) &&
            !premium.empty()) {
          chosen = &premium;
          steerVip = false;
          break;
        }
        // Steering ends once neither higher list could be taken, so the next draw goes by the
        // probabilities alone.
        steerVip = false;
        steerPremium = false;
        if (!common.empty()) {
          chosen = &common;
          break;
        }
        // Reached, for example, when only vip items are left and vipProbability is 0. A type whose
        // base chance is below 1 leaves at once and has to pass the chance draw again; a sure type
        // draws the rarity again until the shared count runs out.
        if (type.botEquipChance < 1 || ++fruitless >= kMaxFruitlessRounds) break;
      }
      CustomizationItemData* picked =
          chosen != nullptr ? ExtractBestFitRandomCID(*chosen, tagHashes, forced, excluded, fullRandomChance) : nullptr;
      if (picked == nullptr) {
        if (++fruitless >= kMaxFruitlessRounds) break;
        continue;
      }
      result.push_back(picked->id);
      picked->AddTagHashes(tagHashes);
      // Only the type's first item applies these effects. Repeating them for further items would
      // add the same chance changes again.
      if (first) {
        for (const CustomizationItemType* excludedType : type.excludedTypes) {
          if (excludedType == nullptr) continue;
          // Searches only behind position i, so the index and the types already handled stay put.
          // At i = 1 of five candidates, positions 2 to 4 are searched.
          auto later = std::remove(candidates.begin() + static_cast<std::ptrdiff_t>(i) + 1, candidates.end(), excludedType);
          candidates.erase(later, candidates.end());
        }
        for (const auto& [typeId, change] : type.chanceTempChanges) chanceChanges[typeId] += change;
      }
      first = false;
      // Each item makes another one less likely. From 1 the chance falls to 0.7, 0.49, 0.34, 0.24
      // and 0.17, and the next step, about 0.12, is set to 0, so a type that allows several items
      // ends at about six.
      t *= 0.7f;
      if (t < 0.15f) t = 0;
    }
  }
  return result;
}

bool CharacterCustomizationManager::IsForced(const ItemList& list, const std::vector<int32_t>* forcedItems) {
  return forcedItems != nullptr && HoldsAny(list, *forcedItems);
}

CustomizationItemData* CharacterCustomizationManager::ExtractBestFitRandomCID(ItemList& cids,
                                                                              const std::vector<int32_t>& tagHashes,
                                                                              const std::vector<int32_t>* forcedItems,
                                                                              const std::vector<int32_t>* excludedItems,
                                                                              float fullRandomChance) {
  // A forced item is taken before any random number is drawn; with several, the first in list
  // order wins.
  if (forcedItems != nullptr) {
    for (auto it = cids.begin(); it != cids.end(); ++it) {
      if (Holds(*forcedItems, (*it)->id)) {
        // Copied out first, because erasing invalidates the iterator.
        CustomizationItemData* item = *it;
        cids.erase(it);
        return item;
      }
    }
  }
  if (excludedItems != nullptr)
    std::erase_if(cids, [&](const CustomizationItemData* item) { return Holds(*excludedItems, item->id); });
  // This draw takes place even for an empty list, which is why both paths check for emptiness only
  // afterwards.
  if (engine::Random::value() < fullRandomChance) {
    const int32_t at = GetRandomItemWithWeight(cids);
    if (at < 0) return nullptr;
    CustomizationItemData* item = cids[static_cast<size_t>(at)];
    cids.erase(cids.begin() + at);
    return item;
  }
  if (cids.empty()) return nullptr;
  ItemList scored = cids;
  // Called for its side effect: the score is stored in the item and read back through
  // GetLastScore. The items are shared with the catalogue, so two scorings must not overlap.
  for (CustomizationItemData* item : scored) item->GetScore(tagHashes);
  // Ascending, so the best score is at the back. The stable sort keeps equal items in list order,
  // which the weighted draw below walks through.
  std::stable_sort(scored.begin(), scored.end(), [](const CustomizationItemData* a, const CustomizationItemData* b) {
    return a->GetLastScore() < b->GetLastScore();
  });
  const int32_t best = scored.back()->GetLastScore();
  // Collects the ties for the best score: of 2, 5 and 5, the two fives stay and their weights
  // decide between them.
  ItemList run;
  for (CustomizationItemData* item : scored)
    if (item->GetLastScore() == best) run.push_back(item);
  const int32_t at = GetRandomItemWithWeight(run);
  CustomizationItemData* item = run[static_cast<size_t>(at < 0 ? 0 : at)];
  // The sorting was done on a copy, so the item has to be found again in the caller's list; it is
  // always there, because the copy was made from that list.
  cids.erase(std::find(cids.begin(), cids.end(), item));
  return item;
}

// Walks the running sum of the weights until it reaches the draw. With weights 1, 3 and 1, a draw
// of 3.5 passes 1 and stops at 4, giving index 1. When all weights are 0 the draw is 0 and the
// first item is taken.
int32_t CharacterCustomizationManager::GetRandomItemWithWeight(const ItemList& list) {
  if (list.empty()) return -1;
  float total = 0;
  for (const CustomizationItemData* item : list) total += item->botEquipChanceMultiplier;
  const float x = engine::Random::Range(0.0f, total);
  float running = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    running += list[i]->botEquipChanceMultiplier;
    if (x <= running) return static_cast<int32_t>(i);
  }
  return static_cast<int32_t>(list.size()) - 1;
}

// The plain draw for when no configuration row fits. It picks with equal chance among a type's
// wearable items and considers neither weights, rarities nor exclusions between types.
std::vector<int32_t> CharacterCustomizationManager::GenerateRandomEquipmentSet(CharacterFilterFlag characterFlag,
                                                                               bool canLoadPackagesFromDisk) const {
  const int32_t characters = static_cast<int32_t>(characterFlag);
  std::vector<int32_t> result;
  for (const auto& [id, type] : allCustomizationItemTypes) {
    if (type->itemsWithThisType.empty()) continue;
    const float draw = engine::Random::value();
    // A type with an unequipFallback has a threshold of 1 and practically always goes on; any
    // other type does so about one time in three.
    if (draw >= (type->unequipFallback != nullptr ? 1.0f : 0.33f)) continue;
    ItemList usable;
    for (CustomizationItemData* item : type->itemsWithThisType)
      if (Wearable(*item, characters, canLoadPackagesFromDisk, false)) usable.push_back(item);
    if (!usable.empty())
      result.push_back(usable[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(usable.size())))]->id);
  }
  return result;
}

// ---- emotes ----

namespace {

// The three values are shares of their own sum and need not add up to 100. With 60, 30 and 10, r =
// 0.5 gives common, 0.8 premium and 0.95 vip. The tests against 0 keep a rarity without a share
// from being drawn at the edge.
CustomizationItemRarity DrawEmoteRarity(float c, float p, float v) {
  const float s = c + p + v;
  if (s == 0) return CustomizationItemRarity::common;
  const float r = engine::Random::value();
  if (c > 0 && c >= s * r) return CustomizationItemRarity::common;
  if (p > 0 && s * r <= c + p) return CustomizationItemRarity::premium;
  return CustomizationItemRarity::vip;
}

}  // namespace

// Gives one emote id for each entry of kTypes, in that order, or an empty set when no row fits.
// Whenever no emote can be drawn, the type's default takes its place, so the positions stay fixed.
std::vector<int32_t> CharacterCustomizationManager::GenerateRandomEmotesSet(CharacterFilterFlag characters,
                                                                            int32_t botLevel, bool) const {
  std::vector<int32_t> result;
  const CustomizationBotConfiguration* row = FindBotConfiguration(characters, botLevel);
  if (row == nullptr) return result;
  const float c = row->commonEmotePercentage;
  const float p = row->premiumEmotePercentage;
  const float v = row->vipEmotePercentage;
  const float s = c + p + v;
  // What the percentages leave short of 100 is the chance of defaults: a sum of 70 gives 30
  // percent. The decision covers both emotes, and its random number is drawn only when the first
  // two tests are false.
  const bool onlyDefaults = s <= 0 || row->useOnlyDefaults || engine::Random::value() < (100.0f - s) / 100.0f;
  constexpr std::array kTypes = {EmoteSystem::EmoteType::MatchMaking, EmoteSystem::EmoteType::Victory};
  for (EmoteSystem::EmoteType type : kTypes) {
    if (onlyDefaults) {
      result.push_back(EmoteSystem::DefaultEmoteId(type));
      continue;
    }
    // The candidates point into this local list, so it has to outlive them and stay unchanged.
    const std::vector<EmoteConfigData> emotes = EmoteSystem::Instance().GetEmotesAsList(type);
    CustomizationItemRarity rarity = DrawEmoteRarity(c, p, v);
    std::vector<const EmoteConfigData*> candidates;
    while (true) {
      for (const EmoteConfigData& emote : emotes)
        if (emote.foundInBags && emote.rarity == rarity) candidates.push_back(&emote);
      if (!candidates.empty() || rarity == CustomizationItemRarity::common) break;
      // Steps down one rarity when the drawn one has no emote, for example from vip to premium,
      // and ends at common. This relies on the enum's values being consecutive with common below
      // the others.
      rarity = static_cast<CustomizationItemRarity>(static_cast<int32_t>(rarity) - 1);
    }
    if (candidates.empty()) {
      result.push_back(EmoteSystem::DefaultEmoteId(type));
      continue;
    }
    float total = 0;
    for (const EmoteConfigData* emote : candidates) total += emote->botEquipChanceMultiplier;
    // Without any weight the walk below would have nothing to choose by.
    if (total <= 0) {
      result.push_back(EmoteSystem::DefaultEmoteId(type));
      continue;
    }
    // Here the draw shrinks instead of a sum growing. With weights 2 and 1 and a random value of
    // 0.8, x is 2.4; taking off 2 leaves 0.4, which the second emote covers.
    float x = total * engine::Random::value();
    // The last candidate stands ready in case rounding leaves a small rest after the walk.
    const EmoteConfigData* picked = candidates.back();
    for (const EmoteConfigData* emote : candidates) {
      if (x <= emote->botEquipChanceMultiplier) {
        picked = emote;
        break;
      }
      x -= emote->botEquipChanceMultiplier;
    }
    result.push_back(picked->id);
  }
  return result;
}

std::string CharacterCustomizationManager::GenerateRandomEmotesSetCSV(CharacterFilterFlag characters, int32_t botLevel,
                                                                      bool canLoadPackagesFromDisk) const {
  return ToCSV(GenerateRandomEmotesSet(characters, botLevel, canLoadPackagesFromDisk));
}

// ---- shirt text ----

std::string CharacterCustomizationManager::GenerateWritingSet(CharacterFilterFlag characters) const {
  // An exact comparison, not a mask test: a combination of flags that includes Striker gets the 1.
  return characters == CharacterFilterFlag::Striker ? "Player, 10" : "Player, 1";
}

std::string CharacterCustomizationManager::GenerateWritingSet(CharacterFilterFlag characters, int32_t botLevel) const {
  const CustomizationBotConfiguration* row = FindBotConfiguration(characters, botLevel);
  // The chance is drawn only when a row was found. The number then lies between 0 and 99, as the
  // upper bound is left out.
  if (row != nullptr && engine::Random::value() < row->randomNumberChance)
    return "Player, " + std::to_string(engine::Random::Range(0, 100));
  return GenerateWritingSet(characters);
}

// Rebuilds the filter from the hook's current value, so a changed setting takes effect only when
// this runs again.
void CharacterCustomizationManager::BuildShirtTextFilter() {
  writingExcludedCharactersRegexes.clear();
  std::string pattern = kDefaultShirtTextPattern;
  const Hooks& h = hooks();
  // The default pattern stays when the hook is not wired, gives no value or gives an empty text.
  if (h.shirtTextPattern)
    if (auto configured = h.shirtTextPattern(); configured && !configured->empty()) pattern = *configured;
  try {
    writingExcludedCharactersRegexes.push_back(std::make_unique<platform::Regex>(pattern));
  } catch (const platform::RegexError& e) {
    engine::Debug::LogError(std::string("[CharacterCustomizationManager] the shirt-text pattern does not compile (") +
                            e.what() + "); using the default pattern");
    writingExcludedCharactersRegexes.clear();
    writingExcludedCharactersRegexes.push_back(std::make_unique<platform::Regex>(kDefaultShirtTextPattern));
  }
}

namespace {

// Whole UTF-8 characters, at most `limit` of them.
std::string CutCharacters(const std::string& text, int32_t limit) {
  // A negative limit means no limit, while 0 gives an empty text.
  if (limit < 0) return text;
  size_t at = 0;
  for (int32_t count = 0; at < text.size(); ++count) {
    // Cuts only where a character begins. With a limit of 2, a two-byte letter followed by "ab"
    // keeps three bytes: that letter and the "a".
    if (count == limit) return text.substr(0, at);
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text;
}

}  // namespace

std::string CharacterCustomizationManager::FilterStringForWriting(int32_t writingId,
                                                                  const std::string& originalString) const {
  // Keeps only the ASCII digits, including leading zeros: " 07b" becomes "07". Digits of other
  // scripts are dropped.
  if (writingId == 1) {
    std::string digits;
    for (char c : originalString)
      if (c >= '0' && c <= '9') digits += c;
    return CutCharacters(digits, maxWritingCharacters);
  }
  // An entry without a regex is only shortened. Once the filter is built, that applies to negative
  // ids and those from 2 up.
  if (writingId < 0 || static_cast<size_t>(writingId) >= writingExcludedCharactersRegexes.size())
    return CutCharacters(originalString, maxWritingCharacters);
  try {
    // Filters before cutting, so removed characters do not count towards the limit.
    return CutCharacters(writingExcludedCharactersRegexes[static_cast<size_t>(writingId)]->Replace(originalString, ""),
                         maxWritingCharacters);
  } catch (const platform::RegexError& e) {
    // A configured pattern that runs past the match limit, or text that is no UTF-8: the default pattern cleans it.
    engine::Debug::LogWarning(std::string("[CharacterCustomizationManager] the shirt-text filter failed (") + e.what() +
                              "); filtering with the default pattern");
    // Compiled once, the first time it is needed, and kept for later calls.
    static const platform::Regex fallback(kDefaultShirtTextPattern);
    try {
      return CutCharacters(fallback.Replace(originalString, ""), maxWritingCharacters);
    } catch (const platform::RegexError&) {
      // When even the default pattern fails on the text, the entry becomes empty instead of being
      // shown unfiltered.
      return {};
    }
  }
}

void CharacterCustomizationManager::FilterStringsForWriting(std::vector<std::string>& originalStrings) const {
  for (size_t i = 0; i < originalStrings.size(); ++i)
    originalStrings[i] = FilterStringForWriting(static_cast<int32_t>(i), originalStrings[i]);
}

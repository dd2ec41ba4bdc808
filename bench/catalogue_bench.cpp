// Bot looks against the catalogue's lists, on a 2,000-item, 40-type catalogue:
//  - one whole bot look (equipment, emotes, shirt text and selected slots);
//  - one sorted whole-catalogue filter pass (the customise page's list).
// The figure that matters is a look's time as a multiple of the filter pass
// (aim: within 20 passes, and under 0.2 ms).

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "customization/catalogue/CatalogueTestSupport.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "engine/GameObject.h"
#include "engine/math/Random.h"
#include "testing/EngineFixture.h"

namespace {

using R = CustomizationItemRarity;

// Built by each benchmark: an engine kept for the whole run would stop the
// next benchmark's own engine from starting.
struct Catalogue {
  EngineHarness harness;
  CharacterCustomizationManager* manager = nullptr;

  Catalogue() {
    manager = engine::GameObject::Create("catalogue")->AddComponent<CharacterCustomizationManager>();
    catalogue_test::Rows rows;
    const char* tags[] = {"red", "blue", "sport", "classic", "street", "gold", "retro", "neon"};
    for (int32_t type = 1; type <= 40; ++type) {
      auto& row = rows.Type(type, "type" + std::to_string(type), type % 4 == 0 ? "0.9;2:0.6" : "0.5",
                            type % 10 == 0 ? CustomizationItemTypeComboCriteria::Multiple
                                           : CustomizationItemTypeComboCriteria::Single);
      if (type % 7 == 0) row.excludedTypesIds = std::vector<int32_t>{type + 1};
      if (type % 9 == 0) row.chanceTempChanges = std::to_string(type + 2) + ":-0.3";
    }
    for (int32_t id = 0; id < 2000; ++id) {
      const R rarity = id % 10 == 0 ? R::vip : (id % 3 == 0 ? R::premium : R::common);
      auto& item = rows.Item(id, "item" + std::to_string(id), id % 40 + 1, id % 11, rarity, id % 5 == 0 ? 15 : 1 << (id % 4));
      item.associationTagsString = std::string(tags[id % 8]) + ", " + tags[(id / 8) % 8];
      item.sortingOrderInUi = id % 17 == 0 ? -1 : id % 13;
      item.botEquipChanceMultiplier = 0.5f + static_cast<float>(id % 4);
      if (id % 250 == 0) item.officialKitTag = "kit" + std::to_string(id % 3);
    }
    auto& look = rows.Look(2);
    look.premiumPercentage = 30;
    look.vipPercentage = 10;
    look.commonEmotePercentage = 60;
    look.officialKitChance = 0.2f;
    look.randomNumberChance = 0.5f;
    look.possibleOfficialKitsHashes = std::vector<int32_t>{CustomizationItemData::TagHash("kit0"),
                                                           CustomizationItemData::TagHash("kit1")};
    look.ReadActiveSlotsPercentages(R"(70: "1,2,3", 30: "1,4,5")");
    rows.HandTo(*manager);
    catalogue_test::ModelsForAll(*manager, rows);
  }
};

void BM_BotLook(benchmark::State& state) {
  Catalogue built;
  CharacterCustomizationManager& catalogue = *built.manager;
  engine::Random::InitState(54);
  size_t worn = 0;
  for (auto _ : state) {
    const auto equipment = catalogue.GenerateRandomEquipmentSet(CharacterFilterFlag::ManStriker, 5, false);
    const auto emotes = catalogue.GenerateRandomEmotesSet(CharacterFilterFlag::All, 5, false);
    std::string shirt = catalogue.GenerateWritingSet(CharacterFilterFlag::ManStriker, 5);
    shirt = catalogue.FilterStringForWriting(0, shirt);
    const std::string slots = catalogue.GenerateRandomActiveSlots(CharacterFilterFlag::All, 5);
    worn += equipment.size();
    benchmark::DoNotOptimize(emotes.data());
    benchmark::DoNotOptimize(shirt.data());
    benchmark::DoNotOptimize(slots.data());
  }
  state.counters["items_per_look"] = benchmark::Counter(static_cast<double>(worn), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BotLook);

void BM_SortedFilterPass(benchmark::State& state) {
  Catalogue built;
  CharacterCustomizationManager& catalogue = *built.manager;
  for (auto _ : state) {
    auto list = catalogue.GetFilteredItems(CharacterFilterFlag::ManStriker, true, false);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_SortedFilterPass);

}  // namespace

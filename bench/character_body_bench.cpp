// A dressed body: 300 objects, a 500-item catalogue over 25 types, shirts of
// three layers (base, number with text slot, name) on one target.
//  - one Initialize of that body (every item model's objects found);
//  - one Equip that swaps one three-layer shirt for another (one session,
//    the shirt texture rebuilt from its base);
//  - one SetEquippedItems of 12 items (the whole look replaced, layers drawn).
// The figures that matter are the equip's and the set's times as fractions of
// an Initialize in the same run (aim: under 1/20 and under 1/4). A fourth run
// queues the layers instead of drawing them, to show the sessions' own share:
// the drawing is the engine's software rasteriser filling 256-pixel textures.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "customization/catalogue/CatalogueTestSupport.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "testing/EngineFixture.h"

namespace {

constexpr int32_t kObjects = 300;
constexpr int32_t kItems = 500;
constexpr int32_t kTypes = 25;

struct Body {
  EngineHarness harness;
  CharacterCustomizationManager* catalogue = nullptr;
  CharacterCustomizationHandler* handler = nullptr;
  std::vector<int32_t> look;

  Body() {
    catalogue = engine::GameObject::Create("catalogue")->AddComponent<CharacterCustomizationManager>();
    engine::GameObject* root = engine::GameObject::Create("Body");
    engine::GameObject* group = nullptr;
    for (int32_t i = 0; i < kObjects; ++i) {
      if (i % 20 == 0) group = engine::GameObject::Create("Group" + std::to_string(i / 20), root);
      engine::GameObject* part = engine::GameObject::Create("Part" + std::to_string(i), group);
      part->SetActive(false);
      part->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({engine::Material::Create("Outfit")});
    }
    handler = root->AddComponent<CharacterCustomizationHandler>();
    handler->allowDelayedBlitting = false;

    catalogue_test::Rows rows;
    for (int32_t type = 1; type <= kTypes; ++type)
      rows.Type(type, "type" + std::to_string(type), "0.5",
                type % 5 == 0 ? CustomizationItemTypeComboCriteria::Multiple : CustomizationItemTypeComboCriteria::Exclusive);
    auto texture = std::make_shared<engine::Texture2D>(256, 256);
    auto plate = std::make_shared<engine::Texture2D>(128, 128);
    auto blit = engine::Material::Create("Hidden/BlitTint");
    for (int32_t id = 0; id < kItems; ++id) {
      const int32_t type = id % kTypes + 1;
      auto& row = rows.Item(id, "item" + std::to_string(id), type);
      row.package = "items";
      auto model = catalogue_test::Model(row.tag);
      model->GOName = "Part" + std::to_string(id % kObjects);
      model->AppearancesList.resize(1);
      model->AppearancesList[0].material = engine::Material::Create("Outfit");
      if (type == 1) {
        // A shirt: base, number and name on its own object's texture.
        CharacterCustomizationModelSO::BlitRule base;
        base.blitInstances = {{model->GOName, 0, "_Texture", false, {}}};
        base.blitTexture = texture;
        base.blitMaterial = blit;
        CharacterCustomizationModelSO::BlitRule number = base;
        number.blitTexture = plate;
        number.blitPriority = 5;
        number.customRects = true;
        number.destRect = {0.25f, 0.45f, 0.5f, 0.4f};
        CharacterCustomizationModelSO::BlitRule name = base;
        name.blitTexture = nullptr;
        name.blitPriority = 6;
        model->BlitRulesList = {base, number, name};
      }
      catalogue->AddCharacterCustomizationModel(model);
    }
    rows.HandTo(*catalogue);
    catalogue->SetCharacterCustomizationModelIsInCache("items");
    catalogue->InitLoadedItems();
    for (int32_t type = 1; type <= 12; ++type) look.push_back(type - 1);
    handler->SetEquippedItems(&look, true);
  }
};

void BM_InitializeBody(benchmark::State& state) {
  Body body;
  for (auto _ : state) body.handler->Initialize();
}
BENCHMARK(BM_InitializeBody);

void BM_EquipSwapsAThreeLayerShirt(benchmark::State& state) {
  Body body;
  // Shirts are the type-1 items: 0, 25, 50, ...
  int32_t next = 0;
  for (auto _ : state) {
    next = (next + kTypes) % kItems;
    benchmark::DoNotOptimize(body.handler->Equip(next));
  }
}
BENCHMARK(BM_EquipSwapsAThreeLayerShirt);

void BM_SetEquippedItemsOfTwelve(benchmark::State& state) {
  Body body;
  std::vector<int32_t> other;
  for (int32_t id : body.look) other.push_back(id + kTypes);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    benchmark::DoNotOptimize(body.handler->SetEquippedItems(flip ? &other : &body.look, true));
  }
}
BENCHMARK(BM_SetEquippedItemsOfTwelve);

// The same with delayed drawing: the sessions' own work, the layers only queued.
void BM_SetEquippedItemsOfTwelveLayersQueued(benchmark::State& state) {
  Body body;
  body.handler->allowDelayedBlitting = true;
  std::vector<int32_t> other;
  for (int32_t id : body.look) other.push_back(id + kTypes);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    benchmark::DoNotOptimize(body.handler->SetEquippedItems(flip ? &other : &body.look, true));
  }
}
BENCHMARK(BM_SetEquippedItemsOfTwelveLayersQueued);

}  // namespace

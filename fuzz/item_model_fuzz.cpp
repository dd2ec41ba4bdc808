// An item's model and extra assets as a bundle delivers them, then worn by a
// small body: the reader of the data asset, and the handler's use of the
// names, slot indices, rectangles, sizes and priorities it carries. The first
// byte picks which asset the text is (model or extra); the body wears the
// model alone, then with a second item, then takes everything off.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "customization/catalogue/CatalogueTestSupport.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz::QuietLog();
  const std::string text(fuzz::AsText(data + 1, size - 1));
  const bool extra = (data[0] & 1) != 0;
  fuzz::FuzzEngine engine;
  const engine::BundleAsset asset("item.json", "items_fuzz", text);
  std::shared_ptr<CharacterCustomizationModelSO> model;
  std::shared_ptr<CharacterCustomizationModelExtra1SO> extra1;
  if (extra) {
    extra1 = CharacterCustomizationModelExtra1SO::FromBundleAsset(asset);
    if (!extra1) return 0;
    model = std::make_shared<CharacterCustomizationModelSO>();
    model->GOName = "Shirt";
  } else {
    model = CharacterCustomizationModelSO::FromBundleAsset(asset);
    if (!model) return 0;
    for (const auto& rule : model->BlitRulesList) (void)rule.Clone();
    for (const auto& appearance : model->AppearancesList) (void)appearance.Clone();
    (void)model->GenerateRenderTextureForIcon();
  }
  model->name = "fuzzed";
  if (extra1) extra1->name = "fuzzed";

  auto* catalogue = engine::GameObject::Create("catalogue")->AddComponent<CharacterCustomizationManager>();
  engine::GameObject* body = engine::GameObject::Create("Body");
  for (const char* part : {"Shirt", "Boots", "Socks"}) {
    engine::GameObject* object = engine::GameObject::Create(part, body);
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
        {engine::Material::Create("Outfit"), engine::Material::Create("Trim")});
  }
  auto* handler = body->AddComponent<CharacterCustomizationHandler>();
  handler->allowDelayedBlitting = (data[0] & 2) != 0;
  catalogue_test::Rows rows;
  rows.Type(1, "shirt", "1", CustomizationItemTypeComboCriteria::Exclusive);
  rows.Type(2, "badge", "1", CustomizationItemTypeComboCriteria::Multiple);
  rows.Item(1, "fuzzed", 1).package = "items_fuzz";
  rows.Item(2, "plain", 2).package = "items_fuzz";
  rows.HandTo(*catalogue);
  catalogue->AddCharacterCustomizationModel(model);
  if (extra1) catalogue->AddCharacterCustomizationExtra1(extra1);
  catalogue->AddCharacterCustomizationModel(catalogue_test::Model("plain"));
  catalogue->SetCharacterCustomizationModelIsInCache("items_fuzz");
  catalogue->InitLoadedItems();

  handler->SetWriteInstances({"Fuzz", "9"});
  if (!handler->Equip(1)) return 0;
  (void)handler->Equip(2);
  for (int32_t frame = 0; frame < 3; ++frame) {
    (void)handler->UpdateBlits(true);
    engine.Step();
  }
  (void)handler->Unequip(1);
  handler->UnequipAll(true, true);
  if (!handler->GetEquippedItems()->empty()) fuzz::Fail("UnequipAll left items worn");
  return 0;
}

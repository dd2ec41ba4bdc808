#include "customization/character/CharacterCustomizationHandler.h"

#include <gtest/gtest.h>

#include "customization/catalogue/CatalogueTestSupport.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "testing/EngineFixture.h"

namespace {

using catalogue_test::Rows;
using Criteria = CustomizationItemTypeComboCriteria;
using Model = CharacterCustomizationModelSO;

// A body with a shirt, boots and socks, and a catalogue of shirts (Exclusive),
// boots (Single, fallback 200) and badges (Multiple).
class CharacterHandlerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    catalogue = CreateWith<CharacterCustomizationManager>("catalogue");
    body = engine::GameObject::Create("Body");
    for (const char* part : {"Shirt", "Boots", "Socks"}) {
      engine::GameObject* object = engine::GameObject::Create(part, body);
      object->SetActive(std::string(part) == "Socks");
      object->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({engine::Material::Create("Outfit")});
    }
    handler = body->AddComponent<CharacterCustomizationHandler>();
    handler->allowDelayedBlitting = false;
    handler->OnEqupEdit.Subscribe([this](CharacterCustomizationHandler*) { ++edits; });
    handler->OnSessionFinalized.Subscribe([this](CharacterCustomizationHandler*) { ++finalized; });

    rows.Type(1, "shirt", "1", Criteria::Exclusive);
    rows.Type(2, "boots", "1", Criteria::Single).unequipFallback = 200;
    rows.Type(3, "badge", "1", Criteria::Multiple);
    rows.Item(100, "shirt_red", 1);
    rows.Item(101, "shirt_blue", 1);
    rows.Item(200, "boots_basic", 2);
    rows.Item(201, "boots_pro", 2);
    rows.Item(500, "badge_a", 3);
    rows.Item(501, "badge_b", 3);
    for (const auto& [id, row] : rows.items) row->package = "items";
    rows.HandTo(*catalogue);
  }

  std::shared_ptr<Model> AddModel(const std::string& tag, const std::string& object) {
    auto model = catalogue_test::Model(tag);
    model->GOName = object;
    catalogue->AddCharacterCustomizationModel(model);
    return model;
  }
  void LoadAll() {
    catalogue->SetCharacterCustomizationModelIsInCache("items");
    catalogue->InitLoadedItems();
  }
  engine::GameObject* Part(const char* name) { return body->transform()->Find(name)->gameObject(); }

  Rows rows;
  CharacterCustomizationManager* catalogue = nullptr;
  engine::GameObject* body = nullptr;
  CharacterCustomizationHandler* handler = nullptr;
  int32_t edits = 0;
  int32_t finalized = 0;
};

TEST_F(CharacterHandlerTest, ExclusiveTypesSwapInOneSessionAndMultipleOnesAddUp) {
  for (const char* tag : {"shirt_red", "shirt_blue"}) AddModel(tag, "Shirt");
  for (const char* tag : {"boots_basic", "boots_pro"}) AddModel(tag, "Boots");
  for (const char* tag : {"badge_a", "badge_b"}) AddModel(tag, "");
  LoadAll();
  ASSERT_TRUE(handler->IsInitialized());

  EXPECT_TRUE(handler->Equip(100));
  // The closing put the boots' fallback on.
  EXPECT_EQ(*handler->GetEquippedItems(), (std::vector<int32_t>{100, 200}));
  EXPECT_TRUE(Part("Shirt")->activeSelf());
  EXPECT_TRUE(Part("Boots")->activeSelf());
  edits = finalized = 0;
  EXPECT_TRUE(handler->Equip(101));
  EXPECT_EQ(*handler->GetEquippedItems(), (std::vector<int32_t>{200, 101}));
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(finalized, 1);
  EXPECT_FALSE(handler->Equip(101)) << "a worn item is refused";
  EXPECT_EQ(edits, 1);

  EXPECT_TRUE(handler->Equip(500));
  EXPECT_TRUE(handler->Equip(501));
  EXPECT_TRUE(handler->IsEquipped(500, false));
  EXPECT_TRUE(handler->IsEquipped(501, false));

  EXPECT_TRUE(handler->Unequip(201)) << "taking off what is not worn answers true";
  EXPECT_TRUE(handler->Unequip(200));
  EXPECT_TRUE(handler->IsEquipped(200, false)) << "the last boots come off and the fallback goes back on";

  const std::vector<int32_t> twoShirts{100, 101};
  EXPECT_EQ(handler->SetEquippedItems(&twoShirts, true), 2);
  EXPECT_TRUE(handler->IsEquipped(101, false));
  EXPECT_FALSE(handler->IsEquipped(100, false));
  EXPECT_EQ(handler->SetEquippedItems(nullptr, true), 0);

  handler->UnequipAll(true, true);
  EXPECT_TRUE(handler->GetEquippedItems()->empty());
  EXPECT_FALSE(Part("Shirt")->activeSelf());
}

TEST_F(CharacterHandlerTest, AnItemStillLoadingWearsItsSubstituteUntilItsBundleArrives) {
  rows.items.Find(101)->get()->package = "late";
  rows.items.Find(101)->get()->defaultItemIdConfiguration = "100";
  rows.HandTo(*catalogue);
  AddModel("shirt_red", "Shirt");
  AddModel("boots_basic", "Boots");
  LoadAll();
  finalized = 0;
  EXPECT_TRUE(handler->Equip(101));
  EXPECT_TRUE(handler->IsEquipped(100, false));
  EXPECT_TRUE(handler->IsEquipped(101, true));
  EXPECT_FALSE(handler->AreEquippedItemsLoaded(false));
  EXPECT_EQ(finalized, 0) << "nothing is stored while an item waits";

  AddModel("shirt_blue", "Shirt");
  catalogue->SetCharacterCustomizationModelIsInCache("late");
  catalogue->InitLoadedItems();
  EXPECT_TRUE(handler->IsEquipped(101, false));
  EXPECT_FALSE(handler->IsEquipped(100, false));
  EXPECT_TRUE(handler->AreEquippedItemsLoaded(true));
  EXPECT_EQ(finalized, 1);
}

TEST_F(CharacterHandlerTest, UnequipAllEndsOnAnItemThatCannotComeOff) {
  AddModel("shirt_red", "Shirt");
  AddModel("boots_basic", "Boots");
  LoadAll();
  ASSERT_TRUE(handler->Equip(100));
  // Its bundle's cache mark went: the item no longer counts as wearable even in theory.
  catalogue->GetCustomizationItem(100)->modelInCache = false;
  handler->UnequipAll(true, true);
  EXPECT_TRUE(handler->GetEquippedItems()->empty());
  EXPECT_FALSE(Part("Shirt")->activeSelf());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "cannot come off"));
}

TEST_F(CharacterHandlerTest, ARelatedObjectGetsBackItsMaterialWhenTheItemComesOff) {
  auto shirt = AddModel("shirt_red", "Shirt");
  Model::RelatedModelSpecs socks;
  socks.RelatedGOName = "Socks";
  Model::Appearance striped;
  striped.material = engine::Material::Create("Stripes");
  socks.AppearancesList = {striped};
  shirt->RelatedModelSpecsList = {socks};
  AddModel("boots_basic", "Boots");
  LoadAll();
  auto* renderer = Part("Socks")->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(handler->Equip(100));
  EXPECT_EQ(renderer->sharedMaterials()[0]->shaderName(), "Stripes");
  ASSERT_TRUE(handler->Unequip(100));
  ASSERT_NE(renderer->sharedMaterials()[0], nullptr) << "the shown socks keep a material";
  EXPECT_EQ(renderer->sharedMaterials()[0]->shaderName(), "Outfit");
}

TEST_F(CharacterHandlerTest, LayersQueueByPriorityAndRedrawTheirTarget) {
  auto shirt = AddModel("shirt_red", "Shirt");
  auto texture = std::make_shared<engine::Texture2D>(256, 256);
  Model::BlitRule::BlitInstance target{"Shirt", 0, "_Texture", false, {}};
  Model::BlitRule base;
  base.blitInstances = {target};
  base.blitTexture = texture;
  base.blitPriority = 0;
  Model::BlitRule number = base;
  number.blitPriority = 5;
  number.blitTexture = std::make_shared<engine::Texture2D>(128, 128);
  number.renderTextureMinSquare = 512;
  shirt->BlitRulesList = {number, base};
  Model::PositionAnchorRule chest;
  chest.ruleTag = "chest";
  chest.blitInstance = target;
  chest.blitRectCenter = {0.5f, 0.3f};
  chest.blitRectScaleFactor = 0.5f;
  shirt->PositionAnchorRulesList = {chest};
  auto badge = AddModel("badge_a", "");
  Model::BlitRule star;
  star.attachToPosition = true;
  star.positionAnchorRuleTag = "chest";
  star.positionAnchorPivot = {0.5f, 0.5f};
  star.blitTexture = std::make_shared<engine::Texture2D>(64, 64);
  star.blitPriority = 10;
  badge->BlitRulesList = {star};
  AddModel("boots_basic", "Boots");
  LoadAll();
  // With no group names the drawing asks for no group instead of reading past the list.
  handler->renderTextureGeneratorGroups.clear();

  ASSERT_TRUE(handler->Equip(100));
  auto* renderer = Part("Shirt")->GetComponent<engine::MeshRenderer>();
  auto rt = std::dynamic_pointer_cast<engine::RenderTexture>(renderer->sharedMaterials()[0]->GetTexture("_Texture"));
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->width(), 256) << "the base rule drew first, sized by its 256-pixel image";

  handler->InitializeBlitSession();
  ASSERT_TRUE(handler->EquipModel(badge.get()));
  handler->UpdateBlitsPreparation(nullptr, false);
  const auto& queue = handler->blitsToBeAdded;
  ASSERT_EQ(queue.size(), 3u);
  EXPECT_EQ(queue[0]->blitPriority, 0);
  EXPECT_EQ(queue[1]->blitPriority, 5);
  EXPECT_EQ(queue[2]->blitPriority, 10);
  handler->UpdateBlits(false);

  handler->InitializeBlitSession();
  ASSERT_TRUE(handler->UnequipModel(badge.get()));
  handler->UpdateBlitsPreparation(nullptr, false);
  ASSERT_EQ(handler->blitsToBeAdded.size(), 2u);
  EXPECT_EQ(handler->blitsToBeAdded[0]->blitPriority, 0);
  EXPECT_EQ(handler->blitsToBeAdded[1]->blitPriority, 5);

  // Delayed drawing: a rule that took 10 ms waits 0.176 s before the next one.
  int64_t now = 0;
  handler->sw = platform::Stopwatch([&now] { return now += 100000; });
  EXPECT_TRUE(handler->UpdateBlits(true));
  EXPECT_NEAR(handler->timeToWait, 0.176f, 1e-4f);
  EXPECT_EQ(handler->blitsToBeAddedIdx, 1u);
  EXPECT_FALSE(handler->AreEquippedItemsLoaded(true));
  EXPECT_TRUE(handler->AreEquippedItemsLoaded(false));
}

TEST_F(CharacterHandlerTest, ShirtTextsArePlainCappedCapitals) {
  handler->maxWriteInstanceLength = 8;
  EXPECT_EQ(handler->ShirtText("Player1"), "PLAYER1");
  EXPECT_EQ(handler->ShirtText("<b>zoë</b>"), "BZOË/B") << "no markup reaches the text renderer";
  EXPECT_EQ(handler->ShirtText("abcdefgh-more"), "ABCDEFGH");
  EXPECT_EQ(handler->ShirtText("abcdefgë"), "ABCDEFG") << "a character is never cut in half";
}

TEST_F(CharacterHandlerTest, RenderTexturesGoWithTheHandler) {
  auto shirt = AddModel("shirt_red", "Shirt");
  Model::BlitRule base;
  base.blitInstances = {{"Shirt", 0, "_Texture", false, {}}};
  base.blitTexture = std::make_shared<engine::Texture2D>(64, 64);
  shirt->BlitRulesList = {base};
  AddModel("boots_basic", "Boots");
  LoadAll();
  ASSERT_TRUE(handler->Equip(100));
  auto rt = std::dynamic_pointer_cast<engine::RenderTexture>(
      Part("Shirt")->GetComponent<engine::MeshRenderer>()->sharedMaterials()[0]->GetTexture("_Texture"));
  ASSERT_NE(rt, nullptr);
  rt->CreateBuffers();
  ASSERT_TRUE(rt->IsCreated());
  engine::Object::DestroyImmediate(handler);
  EXPECT_FALSE(rt->IsCreated());
}

}  // namespace

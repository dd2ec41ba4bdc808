/*
 * Drives a character handler against a small catalogue and checks which items end up worn, which
 * objects are shown and which layers are drawn. The main fixture builds the body, the catalogue
 * and two event counters; a test then registers models with AddModel, joins them to the item rows
 * with LoadAll and acts on the handler. Rows edited after SetUp are handed to the catalogue again,
 * before LoadAll. A second fixture starts from a worn shirt with three layers on one target and
 * looks at the queue of pending layers. Tests of that queue run the drawing session step by step,
 * since a plain Equip would already have drawn it.
 */
#include "customization/character/CharacterCustomizationHandler.h"

#include <gtest/gtest.h>

#include "customization/catalogue/CatalogueTestSupport.h"
#include "engine/AssetBundle.h"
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
using HandlerModel = CharacterCustomizationModelSO;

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
      // Shirt and Boots start hidden, so a test that finds them active knows that an equipped
      // model showed them. Socks start visible, as something an item may restyle or hide.
      object->SetActive(std::string(part) == "Socks");
      object->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({engine::Material::Create("Outfit")});
    }
    handler = body->AddComponent<CharacterCustomizationHandler>();
    // Without the delay the layers are drawn before Equip returns, so a test can read the render
    // texture straight after it.
    handler->allowDelayedBlitting = false;
    handler->OnEqupEdit.Subscribe([this](CharacterCustomizationHandler*) { ++edits; });
    handler->OnSessionFinalized.Subscribe([this](CharacterCustomizationHandler*) { ++finalized; });

    rows.Type(1, "shirt", "1", Criteria::Exclusive);
    // The fallback keeps feet covered: whenever a session would close with no boots on, item 200
    // goes on by itself. Most expected lists therefore contain 200 although no test line equipped
    // it.
    rows.Type(2, "boots", "1", Criteria::Single).unequipFallback = 200;
    rows.Type(3, "badge", "1", Criteria::Multiple);
    rows.Item(100, "shirt_red", 1);
    rows.Item(101, "shirt_blue", 1);
    rows.Item(200, "boots_basic", 2);
    rows.Item(201, "boots_pro", 2);
    rows.Item(500, "badge_a", 3);
    rows.Item(501, "badge_b", 3);
    // One shared package name lets LoadAll release these items together. The loop covers rows that
    // exist now, so a test that adds rows must set their package itself.
    for (const auto& [id, row] : rows.items) row->package = "items";
    rows.HandTo(*catalogue);
  }

  // The tag ties the model to the item row of the same name, and an empty object name makes a
  // model that shows no object of its own. The catalogue keeps this very instance, so a test may
  // go on filling in rules through the returned pointer until it calls LoadAll.
  std::shared_ptr<HandlerModel> AddModel(const std::string& tag, const std::string& object) {
    auto model = catalogue_test::Model(tag);
    model->GOName = object;
    catalogue->AddCharacterCustomizationModel(model);
    return model;
  }
  // The package is marked as cached first, because InitLoadedItems makes wearable what is
  // available at that moment. Items whose package is not "items" stay waiting.
  void LoadAll() {
    catalogue->SetCharacterCustomizationModelIsInCache("items");
    catalogue->InitLoadedItems();
  }
  // Finds hidden children too. The name must belong to an existing child of the body, as the
  // result is dereferenced at once.
  engine::GameObject* Part(const char* name) { return body->transform()->Find(name)->gameObject(); }

  Rows rows;
  CharacterCustomizationManager* catalogue = nullptr;
  engine::GameObject* body = nullptr;
  CharacterCustomizationHandler* handler = nullptr;
  // Each counter rises once per notification, not once per item, which is how the tests tell one
  // session from several. Tests reset them after their preparation so that loading and dressing
  // are not counted.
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
  // The swap removes 100 and appends 101, so {100, 200} becomes {200} and then {200, 101}. The
  // order of the list is the order of putting on.
  EXPECT_EQ(*handler->GetEquippedItems(), (std::vector<int32_t>{200, 101}));
  // One item came off and another went on, yet both belong to a single session and are reported
  // once.
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(finalized, 1);
  EXPECT_FALSE(handler->Equip(101)) << "a worn item is refused";
  EXPECT_EQ(edits, 1);

  EXPECT_TRUE(handler->Equip(500));
  EXPECT_TRUE(handler->Equip(501));
  EXPECT_TRUE(handler->IsEquipped(500, false));
  EXPECT_TRUE(handler->IsEquipped(501, false));

  EXPECT_TRUE(handler->Unequip(201)) << "taking off what is not worn answers true";
  // Item 200 is its own type's fallback, so taking it off succeeds and the closing of the session
  // puts it straight back.
  EXPECT_TRUE(handler->Unequip(200));
  EXPECT_TRUE(handler->IsEquipped(200, false)) << "the last boots come off and the fallback goes back on";

  const std::vector<int32_t> twoShirts{100, 101};
  // Both ids count in the result although the shirts exclude each other: 101 displaces 100, so two
  // were put on and one of them remains.
  EXPECT_EQ(handler->SetEquippedItems(&twoShirts, true), 2);
  EXPECT_TRUE(handler->IsEquipped(101, false));
  EXPECT_FALSE(handler->IsEquipped(100, false));
  EXPECT_EQ(handler->SetEquippedItems(nullptr, true), 0);

  // Here the boots' fallback stays off as well, unlike after a single Unequip, so the list is
  // really empty.
  handler->UnequipAll(true, true);
  EXPECT_TRUE(handler->GetEquippedItems()->empty());
  EXPECT_FALSE(Part("Shirt")->activeSelf());
}

TEST_F(CharacterHandlerTest, AnItemStillLoadingWearsItsSubstituteUntilItsBundleArrives) {
  // A package that LoadAll does not mark leaves 101 waiting. The substitute is given as text
  // holding an item id, here 100.
  rows.items.Find(101)->get()->package = "late";
  rows.items.Find(101)->get()->defaultItemIdConfiguration = "100";
  rows.HandTo(*catalogue);
  AddModel("shirt_red", "Shirt");
  AddModel("boots_basic", "Boots");
  LoadAll();
  finalized = 0;
  EXPECT_TRUE(handler->Equip(101));
  EXPECT_TRUE(handler->IsEquipped(100, false));
  // The second argument makes the query count an item that is wanted but still waiting, while
  // false asks for what is actually worn.
  EXPECT_TRUE(handler->IsEquipped(101, true));
  EXPECT_FALSE(handler->AreEquippedItemsLoaded(false));
  EXPECT_EQ(finalized, 0) << "nothing is stored while an item waits";

  // The model has to be registered before its package is marked and the items are initialized. The
  // handler then replaces 100 with 101 on its own, with no further Equip call.
  AddModel("shirt_blue", "Shirt");
  catalogue->SetCharacterCustomizationModelIsInCache("late");
  catalogue->InitLoadedItems();
  EXPECT_TRUE(handler->IsEquipped(101, false));
  EXPECT_FALSE(handler->IsEquipped(100, false));
  EXPECT_TRUE(handler->AreEquippedItemsLoaded(true));
  // With nothing left waiting, the outcome is final and is announced this once.
  EXPECT_EQ(finalized, 1);
}

// The player picks a shirt whose bundle is still loading, then another one:
// the late bundle must not put the first back over the second.
TEST_F(CharacterHandlerTest, AnItemStillLoadingGivesWayToAChoiceMadeAfterIt) {
  rows.items.Find(101)->get()->package = "late";
  rows.items.Find(101)->get()->defaultItemIdConfiguration = "100";
  rows.Item(102, "shirt_green", 1);
  // Item 102 was added after the loop in SetUp, so without this line it would wait for a bundle
  // just like 101.
  rows.items.Find(102)->get()->package = "items";
  rows.HandTo(*catalogue);
  AddModel("shirt_red", "Shirt");
  AddModel("shirt_green", "Shirt");
  AddModel("boots_basic", "Boots");
  LoadAll();
  ASSERT_TRUE(handler->Equip(101));
  ASSERT_TRUE(handler->IsEquipped(101, true));
  finalized = 0;
  ASSERT_TRUE(handler->Equip(102));
  // Choosing 102 drops the wish for 101, which is of the same Exclusive type, and not merely its
  // substitute 100. If the wish survived, the bundle arriving below would undo the player's
  // choice.
  EXPECT_FALSE(handler->IsEquipped(101, true));
  EXPECT_TRUE(handler->AreEquippedItemsLoaded(false));
  EXPECT_EQ(finalized, 1) << "the new choice is final and may be stored";

  AddModel("shirt_blue", "Shirt");
  catalogue->SetCharacterCustomizationModelIsInCache("late");
  catalogue->InitLoadedItems();
  EXPECT_EQ(*handler->GetEquippedItems(), (std::vector<int32_t>{200, 102}));
  // The late bundle changes nothing the character wears, so no second announcement follows.
  EXPECT_EQ(finalized, 1);
}

TEST_F(CharacterHandlerTest, UnequipAllEndsOnAnItemThatCannotComeOff) {
  AddModel("shirt_red", "Shirt");
  AddModel("boots_basic", "Boots");
  LoadAll();
  ASSERT_TRUE(handler->Equip(100));
  // Its bundle's cache mark went: the item no longer counts as wearable even in theory.
  catalogue->GetCustomizationItem(100)->modelInCache = false;
  // The shirt now refuses the ordinary way off. The call still has to return with an empty list
  // and the object hidden, and it leaves a warning behind.
  handler->UnequipAll(true, true);
  EXPECT_TRUE(handler->GetEquippedItems()->empty());
  EXPECT_FALSE(Part("Shirt")->activeSelf());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "cannot come off"));
}

TEST_F(CharacterHandlerTest, AModelStepThatFailsStillClosesItsSessionAndASubstituteMustFitTheBody) {
  rows.items.Find(101)->get()->package = "late";
  rows.items.Find(101)->get()->defaultItemIdConfiguration = "100";
  rows.HandTo(*catalogue);
  AddModel("shirt_red", "Shirt");
  AddModel("boots_basic", "Boots");
  LoadAll();
  ASSERT_TRUE(handler->Equip(100));
  // The worn shirt's model went without its bundle being unloaded through the catalogue.
  CustomizationItemData* red = catalogue->GetCustomizationItem(100);
  // The copy keeps the asset alive while the record is without it, so that the same model can be
  // given back further down.
  const auto model = red->model;
  red->model.reset();
  edits = finalized = 0;
  EXPECT_FALSE(handler->Unequip(100));
  // The failure comes after the session has opened. Listeners must still hear of its end, or the
  // handler would be left in the middle of a change.
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(finalized, 1) << "the session that opened is closed";

  // A substitute without an in-game model is recorded but not worn.
  handler->UnequipAll(true, true);
  // Equip accepts 101 because it can wait for its bundle, although neither it nor its substitute
  // has a model to show now.
  EXPECT_TRUE(handler->Equip(101));
  EXPECT_FALSE(handler->IsEquipped(100, false));
  EXPECT_TRUE(handler->IsEquipped(101, true));
  // When its model comes, the substitute goes on while the wanted shirt still waits.
  red->model = model;
  // Tells the handler that 100 has become usable, in the way a finished load would. Only the
  // substitute arrives, so the wish for 101 stays open.
  handler->ConfigureNewItems({100});
  EXPECT_TRUE(handler->IsEquipped(100, false));
  EXPECT_FALSE(handler->AreEquippedItemsLoaded(false));
}

TEST_F(CharacterHandlerTest, ARelatedObjectGetsBackItsMaterialWhenTheItemComesOff) {
  auto shirt = AddModel("shirt_red", "Shirt");
  // Besides its own object, a model can restyle another object of the body, here giving the socks
  // a striped material while the shirt is worn.
  HandlerModel::RelatedModelSpecs socks;
  socks.RelatedGOName = "Socks";
  HandlerModel::Appearance striped;
  striped.material = engine::Material::Create("Stripes");
  socks.AppearancesList = {striped};
  shirt->RelatedModelSpecsList = {socks};
  AddModel("boots_basic", "Boots");
  LoadAll();
  auto* renderer = Part("Socks")->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(handler->Equip(100));
  EXPECT_EQ(renderer->sharedMaterials()[0]->shaderName(), "Stripes");
  ASSERT_TRUE(handler->Unequip(100));
  // The socks belong to the body and stay visible after the shirt goes, so the slot must hold the
  // material it had before. The check also stops the test before the next line would dereference
  // null.
  ASSERT_NE(renderer->sharedMaterials()[0], nullptr) << "the shown socks keep a material";
  EXPECT_EQ(renderer->sharedMaterials()[0]->shaderName(), "Outfit");
}

// The weather edits a worn slot through one record, whoever asked for it.
TEST_F(CharacterHandlerTest, ModelsMarkingOneSlotForTheWeatherShareARecordUntilTheLastComesOff) {
  // An appearance with this flag enters its material slot into the handler's weather records for
  // as long as its model is worn.
  HandlerModel::Appearance wet;
  wet.material = engine::Material::Create("Rain");
  wet.weatherAffected = true;
  wet.defaultWeatherVariationsCategory = "cloth";
  auto shirt = AddModel("shirt_red", "Shirt");
  shirt->AppearancesList = {wet};
  auto badge = AddModel("badge_a", "");
  HandlerModel::RelatedModelSpecs onShirt;
  onShirt.RelatedGOName = "Shirt";
  // The same slot is marked by a second model with another category, so the two requests meet in
  // one record.
  HandlerModel::Appearance patch = wet;
  patch.defaultWeatherVariationsCategory = "patch";
  onShirt.AppearancesList = {patch};
  badge->RelatedModelSpecsList = {onShirt};
  AddModel("boots_basic", "Boots");
  LoadAll();
  // Held by reference, so the checks below follow the list as items go on and off.
  auto& records = handler->GetWeatherAffectedMaterials();
  const auto* renderer = Part("Shirt")->GetComponent<engine::MeshRenderer>();

  ASSERT_TRUE(handler->Equip(100));
  ASSERT_TRUE(handler->Equip(500));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].renderer.get(), renderer);
  EXPECT_EQ(records[0].requestors.size(), 2u);
  EXPECT_EQ(records[0].defaultWeatherVariationsCategory, "patch") << "the last appearance wins";

  ASSERT_TRUE(handler->Unequip(500));
  ASSERT_EQ(records.size(), 1u);
  // Taking off the badge withdraws only its own request. The record must remain because the shirt
  // still needs it, and it disappears with its last requestor.
  EXPECT_TRUE(records[0].HasRequestor(shirt.get()));
  EXPECT_FALSE(records[0].HasRequestor(badge.get()));
  ASSERT_TRUE(handler->Unequip(100));
  EXPECT_TRUE(records.empty());
}

TEST_F(CharacterHandlerTest, LayersQueueByPriorityAndRedrawTheirTarget) {
  auto shirt = AddModel("shirt_red", "Shirt");
  auto texture = std::make_shared<engine::Texture2D>(256, 256);
  // The target is material slot 0 of the Shirt object and the texture property the layers are
  // drawn into. Layers that share it are painted into one render texture.
  HandlerModel::BlitRule::BlitInstance target{"Shirt", 0, "_Texture", false, {}};
  HandlerModel::BlitRule base;
  base.blitInstances = {target};
  base.blitTexture = texture;
  base.blitPriority = 0;
  HandlerModel::BlitRule number = base;
  number.blitPriority = 5;
  number.blitTexture = std::make_shared<engine::Texture2D>(128, 128);
  // Larger than the base image, but this layer is drawn second. The first layer fixes the size, so
  // the texture stays at 256 pixels.
  number.renderTextureMinSquare = 512;
  // Listed with the higher priority first, so the expected queue order proves sorting and does not
  // just repeat the list.
  shirt->BlitRulesList = {number, base};
  HandlerModel::PositionAnchorRule chest;
  chest.ruleTag = "chest";
  chest.blitInstance = target;
  chest.blitRectCenter = {0.5f, 0.3f};
  chest.blitRectScaleFactor = 0.5f;
  shirt->PositionAnchorRulesList = {chest};
  auto badge = AddModel("badge_a", "");
  // The star names no target of its own. It takes it from the anchor rule tagged "chest", which
  // belongs to the shirt, so a badge can land on whichever worn model offers that anchor.
  HandlerModel::BlitRule star;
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

  // These are the steps of a session taken one at a time: open it, change the models, prepare the
  // queue, draw. Stopping before the drawing leaves the queue to be inspected.
  handler->InitializeBlitSession();
  ASSERT_TRUE(handler->EquipModel(badge.get()));
  handler->UpdateBlitsPreparation(nullptr, false);
  const auto& queue = handler->blitsToBeAdded;
  // Only the star is new, yet the shirt's two layers are queued as well, because the target is
  // painted again from its lowest layer up.
  ASSERT_EQ(queue.size(), 3u);
  EXPECT_EQ(queue[0]->blitPriority, 0);
  EXPECT_EQ(queue[1]->blitPriority, 5);
  EXPECT_EQ(queue[2]->blitPriority, 10);
  handler->UpdateBlits(false);

  handler->InitializeBlitSession();
  ASSERT_TRUE(handler->UnequipModel(badge.get()));
  handler->UpdateBlitsPreparation(nullptr, false);
  // The removed star can vanish from the texture only if the remaining layers are painted afresh,
  // so both are queued.
  ASSERT_EQ(handler->blitsToBeAdded.size(), 2u);
  EXPECT_EQ(handler->blitsToBeAdded[0]->blitPriority, 0);
  EXPECT_EQ(handler->blitsToBeAdded[1]->blitPriority, 5);

  // Delayed drawing: a rule that took 10 ms waits 0.176 s before the next one.
  int64_t now = 0;
  // Every reading moves the clock on by 100000 ticks, which makes the time between two successive
  // readings 10 ms at 100 ns a tick.
  handler->sw = platform::Stopwatch([&now] { return now += 100000; });
  // True means that work remains: one of the two queued layers was drawn, so the index moves from
  // 0 to 1 and the other waits for the next call.
  EXPECT_TRUE(handler->UpdateBlits(true));
  EXPECT_NEAR(handler->timeToWait, 0.176f, 1e-4f);
  EXPECT_EQ(handler->blitsToBeAddedIdx, 1u);
  // With true the question includes layers still to be drawn; with false it concerns the items
  // alone, and those are all there.
  EXPECT_FALSE(handler->AreEquippedItemsLoaded(true));
  EXPECT_TRUE(handler->AreEquippedItemsLoaded(false));
}

TEST_F(CharacterHandlerTest, ItemAssetsOfAnotherShapeReadAsNone) {
  struct Case {
    const char* text;
    bool read;
  };
  // Only the first text has both the expected type name and an object of fields. The others offer
  // a number too large for 64 bits as the type, an array as the fields, the name of another asset
  // type, and text that is not JSON. Each must give null without an exception.
  for (const Case& c : {Case{R"({"type": "CharacterCustomizationModelSO", "fields": {"GOName": "Shirt"}})", true},
                        Case{R"({"type": 6666666666666666666666})", false},
                        Case{R"({"type": "CharacterCustomizationModelSO", "fields": [1, 2]})", false},
                        Case{R"({"type": "CharacterCustomizationModelExtra1SO", "fields": {}})", false},
                        Case{"not json", false}}) {
    const engine::BundleAsset asset("item.json", "items", c.text);
    EXPECT_EQ(CharacterCustomizationModelSO::FromBundleAsset(asset) != nullptr, c.read) << c.text;
  }
}

TEST_F(CharacterHandlerTest, ShirtTextsArePlainCappedCapitals) {
  handler->maxWriteInstanceLength = 8;
  EXPECT_EQ(handler->ShirtText("Player1"), "PLAYER1");
  // Only the angle brackets are dropped; the letters and the slash between them stay. The result
  // has six characters but takes seven bytes in UTF-8, which is still within the cap of 8.
  EXPECT_EQ(handler->ShirtText("<b>zoë</b>"), "BZOË/B") << "no markup reaches the text renderer";
  EXPECT_EQ(handler->ShirtText("abcdefgh-more"), "ABCDEFGH");
  // The cap counts bytes. Seven letters and the two bytes of ë make nine, and cutting at eight
  // would leave half a character, so the whole ë goes and seven letters remain.
  EXPECT_EQ(handler->ShirtText("abcdefgë"), "ABCDEFG") << "a character is never cut in half";
}

TEST_F(CharacterHandlerTest, RenderTexturesGoWithTheHandler) {
  auto shirt = AddModel("shirt_red", "Shirt");
  HandlerModel::BlitRule base;
  base.blitInstances = {{"Shirt", 0, "_Texture", false, {}}};
  base.blitTexture = std::make_shared<engine::Texture2D>(64, 64);
  shirt->BlitRulesList = {base};
  AddModel("boots_basic", "Boots");
  LoadAll();
  ASSERT_TRUE(handler->Equip(100));
  auto rt = std::dynamic_pointer_cast<engine::RenderTexture>(
      Part("Shirt")->GetComponent<engine::MeshRenderer>()->sharedMaterials()[0]->GetTexture("_Texture"));
  ASSERT_NE(rt, nullptr);
  // The buffers must exist beforehand, or the final check would pass without the handler having
  // released anything.
  rt->CreateBuffers();
  ASSERT_TRUE(rt->IsCreated());
  // The test still holds a reference to the render texture, so the object outlives the handler and
  // can show that its buffers were released. The handler pointer must not be used from here on.
  engine::Object::DestroyImmediate(handler);
  EXPECT_FALSE(rt->IsCreated());
}


TEST_F(CharacterHandlerTest, AnOfficialKitGoesOnAndOffWholeAndGivesBackWhatItDisplaced) {
  rows.Item(110, "kit_shirt", 1).officialKitTag = "Lions";
  rows.Item(210, "kit_boots", 2).officialKitTag = "Lions";
  rows.items.Find(500)->get()->unavailableIfOfficialKitEquipped = true;
  // Runs again because the two kit rows were added after SetUp had assigned the packages.
  for (const auto& [id, row] : rows.items) row->package = "items";
  rows.HandTo(*catalogue);
  for (const char* tag : {"shirt_red", "shirt_blue", "kit_shirt"}) AddModel(tag, "Shirt");
  for (const char* tag : {"boots_basic", "boots_pro", "kit_boots"}) AddModel(tag, "Boots");
  for (const char* tag : {"badge_a", "badge_b"}) AddModel(tag, "");
  LoadAll();
  const std::vector<int32_t> start{101, 201, 500};
  ASSERT_EQ(handler->SetEquippedItems(&start, true), 3);
  edits = finalized = 0;

  // Asking for one piece brings in every item with the same kit tag. Boots 210 and shirt 110
  // displace 201 and 101, and the badge has to leave because its row forbids it beside a kit.
  ASSERT_TRUE(handler->Equip(110));
  EXPECT_EQ(*handler->GetEquippedItems(), (std::vector<int32_t>{210, 110})) << "the kit-incompatible badge came off";
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(finalized, 1);
  EXPECT_TRUE(handler->IsAnyOfficialKitEquipped());
  EXPECT_EQ(handler->IsEquippable(500), CharacterCustomizationHandler::EquippableStateReason::IncompatibleWithOfficialKit);
  EXPECT_TRUE(handler->CantEquipBecauseOfOfficialKit(500));
  // The displaced items are remembered per type.
  const auto fallbacks = handler->GetTempFallbackDictionary();
  // Each pair holds a type and the item displaced from it. The boots' entry comes first, in step
  // with the worn list, where 210 stands before 110.
  EXPECT_EQ(fallbacks, (std::vector<CharacterCustomizationHandler::Fallback>{{2, 201}, {1, 101}}));

  // Taking off either piece takes off the whole kit, and the remembered items then win over the
  // type's own fallback 200.
  ASSERT_TRUE(handler->Unequip(210));
  EXPECT_FALSE(handler->IsAnyOfficialKitEquipped());
  EXPECT_TRUE(handler->IsEquipped(101, false)) << "the shirt the kit displaced came back";
  EXPECT_TRUE(handler->IsEquipped(201, false)) << "and the boots, not the plain fallback";
}

// A new session rebuilds the catalogue under the handler: what a kit
// displaced is remembered by id and comes back as the new records.
TEST_F(CharacterHandlerTest, WhatAKitDisplacedComesBackAfterTheCatalogueIsRebuilt) {
  rows.Item(110, "kit_shirt", 1).officialKitTag = "Lions";
  rows.Item(210, "kit_boots", 2).officialKitTag = "Lions";
  for (const auto& [id, row] : rows.items) row->package = "items";
  rows.HandTo(*catalogue);
  for (const char* tag : {"shirt_red", "shirt_blue", "kit_shirt"}) AddModel(tag, "Shirt");
  for (const char* tag : {"boots_basic", "boots_pro", "kit_boots"}) AddModel(tag, "Boots");
  LoadAll();
  const std::vector<int32_t> start{101, 201};
  ASSERT_EQ(handler->SetEquippedItems(&start, true), 2);
  ASSERT_TRUE(handler->Equip(110));
  ASSERT_EQ(handler->GetTempFallbackDictionary(), (std::vector<CharacterCustomizationHandler::Fallback>{{2, 201}, {1, 101}}));

  // Replaces the records the handler was working with, so the models have to be joined to the new
  // ones by another LoadAll.
  rows.HandTo(*catalogue);
  LoadAll();
  EXPECT_EQ(handler->GetTempFallbackDictionary(), (std::vector<CharacterCustomizationHandler::Fallback>{{2, 201}, {1, 101}}));
  // A worn item would be refused, so this success also shows that the kit no longer counts as worn
  // after the rebuild.
  ASSERT_TRUE(handler->Equip(110));
  ASSERT_TRUE(handler->IsAnyOfficialKitEquipped());
  ASSERT_TRUE(handler->Unequip(210));
  EXPECT_TRUE(handler->IsEquipped(101, false));
  EXPECT_TRUE(handler->IsEquipped(201, false));
}

TEST_F(CharacterHandlerTest, WithoutTemporaryFallbacksTheTypesOwnFallbackComesBack) {
  rows.Item(210, "kit_boots", 2).officialKitTag = "Lions";
  rows.items.Find(210)->get()->package = "items";
  rows.HandTo(*catalogue);
  for (const char* tag : {"boots_basic", "boots_pro", "kit_boots"}) AddModel(tag, "Boots");
  LoadAll();
  // Nothing displaced is remembered now. When the kit boots leave, the handler knows nothing of
  // 201 and can only use the fallback of the type, 200.
  handler->EnableTempFallbacks = false;
  ASSERT_TRUE(handler->Equip(201));
  ASSERT_TRUE(handler->Equip(210));
  EXPECT_TRUE(handler->GetTempFallbackDictionary().empty());
  ASSERT_TRUE(handler->Unequip(210));
  EXPECT_TRUE(handler->IsEquipped(200, false));
}

TEST_F(CharacterHandlerTest, NeededItemsGoOnFirstAndACycleEnds) {
  // The needs are set on the type, so they hold for both badges and both shirts.
  rows.types.Find(3)->get()->neededItemsIds = std::vector<int32_t>{100, 200};
  rows.types.Find(1)->get()->neededItemsIds = std::vector<int32_t>{501};  // the shirt needs the badge back: a cycle
  rows.HandTo(*catalogue);
  AddModel("shirt_red", "Shirt");
  for (const char* tag : {"boots_basic", "boots_pro"}) AddModel(tag, "Boots");
  for (const char* tag : {"badge_a", "badge_b"}) AddModel(tag, "");
  LoadAll();
  edits = finalized = 0;
  // The badge first asks for shirt 100, which asks for badge 501 again. That one is already being
  // put on, so the circle is cut there: 100 goes on, then 200, then 501, all within one session.
  ASSERT_TRUE(handler->Equip(501));
  EXPECT_EQ(*handler->GetEquippedItems(), (std::vector<int32_t>{100, 200, 501}));
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(finalized, 1);
}

TEST_F(CharacterHandlerTest, ObjectsFollowAlternativesAndTheBestFittingGroups) {
  for (const char* part : {"Collar", "Sleeves", "Vest"}) {
    engine::GameObject* object = engine::GameObject::Create(part, body);
    object->SetActive(false);
  }
  auto shirt = AddModel("shirt_red", "Shirt");
  // A relation shows its own object depending on whether other objects are shown. This one has a
  // single condition: the collar appears while the boots are visible.
  HandlerModel::ObjectsRelation collar;
  collar.conditionRelation = HandlerModel::ConditionRelation::Single;
  collar.conditionName = "Boots";
  collar.GOName = "Collar";
  HandlerModel::ObjectsRelation never;  // Or without names: never shown
  never.conditionRelation = HandlerModel::ConditionRelation::Or;
  never.GOName = "Vest";
  HandlerModel::ObjectsRelation always;  // And without names: always shown
  always.conditionRelation = HandlerModel::ConditionRelation::And;
  always.GOName = "Sleeves";
  shirt->alternativeGOs = {collar, never, always};
  auto boots = AddModel("boots_pro", "Boots");
  // This group names no items and so fits any outfit, while the next one asks for the red shirt.
  // When the shirt is worn the more specific group is applied, so the socks are hidden.
  HandlerModel::GOAlternatives first;
  first.GONames = {"Vest"};
  HandlerModel::GOAlternatives withShirt;
  withShirt.GONames = {"Socks"};
  withShirt.equippedItems = {"shirt_red"};
  boots->excludedObjects = {first, withShirt};
  AddModel("boots_basic", "Boots");
  LoadAll();
  // The boots go on before the shirt so that the collar's condition is already met when the shirt
  // arrives.
  ASSERT_TRUE(handler->Equip(200));
  ASSERT_TRUE(handler->Equip(100));
  EXPECT_TRUE(Part("Collar")->activeSelf()) << "its condition, the boots, is shown";
  EXPECT_FALSE(Part("Vest")->activeSelf());
  EXPECT_TRUE(Part("Sleeves")->activeSelf());
  // The plain boots exclude nothing, so the socks stay visible until boots 201 replace them.
  EXPECT_TRUE(Part("Socks")->activeSelf());
  ASSERT_TRUE(handler->Equip(201));
  EXPECT_FALSE(Part("Socks")->activeSelf()) << "the group matching the worn shirt hides the socks";
  // Objects shown by the shirt's relations must go with it, even though the boots that satisfied
  // the collar's condition are still on.
  ASSERT_TRUE(handler->Unequip(100));
  EXPECT_FALSE(Part("Collar")->activeSelf());
  EXPECT_FALSE(Part("Sleeves")->activeSelf());
}

TEST_F(CharacterHandlerTest, TryOnStateRestoresTwiceAndDefaultsOnlyBeforeAnySession) {
  AddModel("shirt_red", "Shirt");
  AddModel("shirt_blue", "Shirt");
  for (const char* tag : {"boots_basic", "boots_pro"}) AddModel(tag, "Boots");
  LoadAll();
  // Before any session has closed this dresses the character in the types' fallbacks, and only
  // boots have one.
  handler->PreloadDefaultItems();
  EXPECT_EQ(*handler->GetEquippedItems(), (std::vector<int32_t>{200}));
  const std::vector<int32_t> look{101, 201};
  const std::vector<std::string> texts{"Zoe", "7"};
  handler->SetEquippedItemsAndWriteInstances(&look, &texts, true);
  handler->SaveTempState();
  handler->PreloadDefaultItems();  // a session has closed: nothing happens
  EXPECT_EQ(*handler->GetEquippedItems(), look);
  ASSERT_TRUE(handler->Equip(100));
  handler->SetWriteInstances({"Other", "1"});
  handler->RestoreSavedTempState();
  EXPECT_EQ(*handler->GetEquippedItems(), look);
  EXPECT_EQ(*handler->GetWritingInstances(), texts);
  ASSERT_TRUE(handler->Equip(100));
  // The first restore must not use up the saved state: a player can try on several items in turn
  // and return to the same look each time.
  handler->RestoreSavedTempState();
  EXPECT_EQ(*handler->GetEquippedItems(), look);

  const std::vector<CharacterCustomizationHandler::Fallback> none;
  // Only the first pair survives. Type 9 is not in the catalogue and neither is item 999, so those
  // two are left out.
  const std::vector<CharacterCustomizationHandler::Fallback> pairs{{2, 201}, {9, 100}, {1, 999}};
  handler->SetTempFallbackDictionary(&pairs);
  EXPECT_EQ(handler->GetTempFallbackDictionary(), (std::vector<CharacterCustomizationHandler::Fallback>{{2, 201}}));
  handler->SetTempFallbackDictionary(&none);  // an empty list keeps the entries
  handler->SetTempFallbackDictionary(nullptr);
  EXPECT_EQ(handler->GetTempFallbackDictionary(), (std::vector<CharacterCustomizationHandler::Fallback>{{2, 201}}));

  int32_t inits = 0;
  handler->OnInitializationFinished.Subscribe([&](CharacterCustomizationHandler*) { ++inits; });
  handler->SetCharacter(CharacterFilterFlag::ManStriker, false);
  EXPECT_EQ(inits, 0) << "the same character without forcing does nothing";
  // Forcing starts the character over: the initialization event fires and the restored look is
  // gone.
  handler->SetCharacter(CharacterFilterFlag::ManStriker, true);
  EXPECT_EQ(inits, 1);
  EXPECT_TRUE(handler->GetEquippedItems()->empty());
}

TEST_F(CharacterHandlerTest, ABadgeOnAnAnchorCoversTheScaledRectangleAroundItsCentre) {
  auto shirt = AddModel("shirt_red", "Shirt");
  HandlerModel::BlitRule::BlitInstance target{"Shirt", 0, "_Texture", false, {}};
  HandlerModel::BlitRule base;
  base.blitInstances = {target};
  auto white = std::make_shared<engine::Texture2D>(64, 64);  // opaque white until written
  base.blitTexture = white;
  // Larger than the image, so the render texture becomes 100 by 100 and one pixel stands for 0.01
  // of the target in the checks below.
  base.renderTextureMinSquare = 100;
  HandlerModel::PositionAnchorRule chest;
  chest.ruleTag = "chest";
  chest.blitInstance = target;
  // Half the target's size around this centre covers x from 0.25 to 0.75 and y from 0.05 to 0.55,
  // that is pixels 25 to 75 and 5 to 55 from the top.
  chest.blitRectCenter = {0.5f, 0.3f};
  chest.blitRectScaleFactor = 0.5f;
  shirt->BlitRulesList = {base};
  shirt->PositionAnchorRulesList = {chest};
  auto badge = AddModel("badge_a", "");
  HandlerModel::BlitRule star;
  star.attachToPosition = true;
  star.positionAnchorRuleTag = "chest";
  star.positionAnchorPivot = {0.5f, 0.5f};
  auto red = std::make_shared<engine::Texture2D>(8, 8);
  // One entry for each of the 8 by 8 pixels. Red and white agree in the red channel, so the green
  // one tells badge from base: 0 on the badge, 255 beside it.
  red->SetPixels32(std::vector<engine::Color32>(64, engine::Color32{255, 0, 0, 255}));
  red->Apply();
  star.blitTexture = red;
  star.blitPriority = 10;
  badge->BlitRulesList = {star};
  AddModel("boots_basic", "Boots");
  LoadAll();
  ASSERT_TRUE(handler->Equip(100));
  ASSERT_TRUE(handler->Equip(500));
  auto rt = std::dynamic_pointer_cast<engine::RenderTexture>(
      Part("Shirt")->GetComponent<engine::MeshRenderer>()->sharedMaterials()[0]->GetTexture("_Texture"));
  ASSERT_NE(rt, nullptr);
  ASSERT_EQ(rt->width(), 100) << "the 64-pixel image is below the 100-pixel minimum";
  const auto& pixels = rt->drawnPixels();
  ASSERT_EQ(pixels.size(), 100u * 100u);
  // Rows are stored bottom first; the rectangle is measured from the top.
  auto at = [&](int32_t x, int32_t yFromTop) { return pixels[static_cast<size_t>((99 - yFromTop) * 100 + x)]; };
  EXPECT_EQ(at(50, 30).r, 255);
  EXPECT_EQ(at(50, 30).g, 0) << "the badge covers its centre";
  // This point and the next lie one pixel inside opposite corners, which fixes both size and
  // position. The two after them lie outside: x 20 is left of 25, and y 60 is below 55.
  EXPECT_EQ(at(26, 6).g, 0) << "and reaches x 0.25, y 0.05";
  EXPECT_EQ(at(74, 54).g, 0) << "and x 0.75, y 0.55";
  EXPECT_EQ(at(20, 30).g, 255) << "outside it the base shows";
  EXPECT_EQ(at(50, 60).g, 255);
}


// A shirt drawn from base (0), number (5, text 1) and name (6, text 0) on one target.
class CharacterLayerQueueTest : public CharacterHandlerTest {
 protected:
  void SetUp() override {
    CharacterHandlerTest::SetUp();
    shirt = AddModel("shirt_red", "Shirt");
    HandlerModel::BlitRule::BlitInstance target{"Shirt", 0, "_Texture", false, {}};
    HandlerModel::BlitRule base;
    base.blitInstances = {target};
    base.blitTexture = std::make_shared<engine::Texture2D>(32, 32);
    HandlerModel::BlitRule number = base;
    number.blitPriority = 5;
    number.writeText = true;
    number.writeInstanceRef = 1;
    // Copied from the number, so it keeps the target and the writing of text but draws text 0 and
    // has no image.
    HandlerModel::BlitRule name = number;
    name.blitTexture = nullptr;
    name.blitPriority = 6;
    name.writeInstanceRef = 0;
    shirt->BlitRulesList = {base, number, name};
    // A sponsor with no layers of its own that replaces the shirt's material.
    sponsor = AddModel("badge_b", "");
    HandlerModel::RelatedModelSpecs onShirt;
    onShirt.RelatedGOName = "Shirt";
    HandlerModel::Appearance print;
    print.material = engine::Material::Create("Print");
    onShirt.AppearancesList = {print};
    sponsor->RelatedModelSpecsList = {onShirt};
    AddModel("boots_basic", "Boots");
    LoadAll();
    // The rules refer to texts by position: the name layer draws "Zoe" from place 0 and the number
    // layer "10" from place 1.
    handler->SetWriteInstances({"Zoe", "10"});
    EXPECT_TRUE(handler->Equip(100));
  }
  // Starts at the handler's index instead of at zero, so layers already drawn in a delayed run are
  // left out.
  std::vector<int32_t> QueuedPriorities() const {
    std::vector<int32_t> priorities;
    for (size_t i = handler->blitsToBeAddedIdx; i < handler->blitsToBeAdded.size(); ++i)
      priorities.push_back(handler->blitsToBeAdded[i]->blitPriority);
    return priorities;
  }
  std::shared_ptr<HandlerModel> shirt, sponsor;
};

TEST_F(CharacterLayerQueueTest, AMaterialReplacedMidSessionRedrawsWhatWasDrawnOnIt) {
  handler->InitializeBlitSession();
  // The sponsor brings no layers, but its new material lacks the texture painted for the old one.
  // The shirt's layers must be drawn again, or its name and number would be lost.
  ASSERT_TRUE(handler->EquipModel(sponsor.get()));
  handler->UpdateBlitsPreparation(nullptr, false);
  EXPECT_EQ(QueuedPriorities(), (std::vector<int32_t>{0, 5, 6})) << "no rule changed, the slot did";
}

TEST_F(CharacterLayerQueueTest, AChangedTextRedrawsEveryLayerOfItsTarget) {
  handler->InitializeBlitSession();
  const std::vector<int32_t> numberOnly{1};
  // Only the number layer uses text 1. It cannot be replaced alone, since the old digits are
  // already mixed into the shared texture, so the base and the name are queued too.
  handler->UpdateBlitsPreparation(&numberOnly, false);
  EXPECT_EQ(QueuedPriorities(), (std::vector<int32_t>{0, 5, 6}));
  // SetWriteInstances draws at once, even with delayed drawing allowed.
  handler->allowDelayedBlitting = true;
  handler->SetWriteInstances({"Zoe", "7"});
  EXPECT_TRUE(handler->blitsToBeAdded.empty());
  EXPECT_EQ(handler->GetWritingInstances()->back(), "7");
}

TEST_F(CharacterLayerQueueTest, RulesStillQueuedWhenASessionStartsAreQueuedAgain) {
  handler->InitializeBlitSession();
  const std::vector<int32_t> all{0, 1};
  handler->UpdateBlitsPreparation(&all, false);
  ASSERT_EQ(QueuedPriorities().size(), 3u);
  // Opening a session again must not lose the undrawn layers. No model or text changes this time,
  // so the earlier queue is the only reason for them to appear.
  handler->InitializeBlitSession();  // nothing drawn yet, nothing changes
  handler->UpdateBlitsPreparation(nullptr, false);
  EXPECT_EQ(QueuedPriorities(), (std::vector<int32_t>{0, 5, 6}));
}

}  // namespace

namespace {

// An unloaded bundle's assets can go while the body still knows them; when the
// bundle comes back its new assets get records of their own, whatever memory
// they land in.
TEST_F(CharacterHandlerTest, AReloadedBundlesModelsShowTheirOwnObjects) {
  engine::GameObject::Create("Collar", body)->SetActive(false);
  // The returned pointers are not kept, so the test does not hold the old models alive once the
  // catalogue lets go of them.
  AddModel("shirt_red", "Shirt");
  AddModel("shirt_blue", "Shirt");
  LoadAll();
  ASSERT_TRUE(handler->Equip(100));
  catalogue->OnBundleUnloaded("items");
  ASSERT_EQ(catalogue->GetCustomizationItem(100)->model, nullptr);
  EXPECT_FALSE(Part("Shirt")->activeSelf());

  // The new assets are made just after the old ones went: they may take their memory.
  AddModel("shirt_red", "Collar");
  AddModel("shirt_blue", "Collar");
  LoadAll();
  ASSERT_TRUE(handler->Equip(100));
  EXPECT_TRUE(Part("Collar")->activeSelf());
  EXPECT_FALSE(Part("Shirt")->activeSelf());
}

}  // namespace

/*
 * Builds catalogues from hand-made rows and checks the records, filtered lists, search, models and
 * ball fallbacks that come out. Rows go in first and become records linked to each other; models
 * arrive separately and find their item by name, ignoring case. A rebuild replaces the records, so
 * the tests look them up again by id instead of keeping pointers. The ball tests use a second map
 * of records, which goes through BallsManager before the catalogue is initialized.
 */
#include "customization/catalogue/CharacterCustomizationManager.h"

#include <gtest/gtest.h>

#include "customization/BallsManager.h"
#include "customization/catalogue/CatalogueTestSupport.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace {

using catalogue_test::Ids;
using catalogue_test::Model;
using catalogue_test::Rows;
using R = CustomizationItemRarity;
using G = CharacterCustomizationModelSO::EquipmentUIGroups;

class CatalogueManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    catalogue = CreateWith<CharacterCustomizationManager>("catalogue");
  }
  CharacterCustomizationManager* catalogue = nullptr;
};

TEST_F(CatalogueManagerTest, BuildsLinkedRecordsInCatalogueOrder) {
  Rows rows;
  rows.Type(7, "shirt");
  // Types and groups name items that are added further down, so links can be resolved only once
  // all rows are in.
  auto& hats = rows.Type(3, "hat");
  // No row has the id 999, nor is there a type 42 for the next line. Unknown ids keep their place
  // in the linked lists as null, so a reader has to test each entry.
  hats.neededItemsIds = std::vector<int32_t>{30, 999};
  hats.excludedTypesIds = std::vector<int32_t>{7, 42};
  hats.unequipFallback = 30;
  rows.Group(2, "shirts", "outfit").defaultItemId = 30;
  // The text names the character, while the lookup takes its flag: GetDefaultItem(1) finds the
  // ManStriker entry and gives item 10.
  rows.Item(30, "Cap", 3, 2).defaultItemIdConfiguration = "ManStriker:10";
  rows.Item(10, "Tee", 7, 2).officialKitTag = "Lions";
  rows.Item(20, "Tee", 99, 77).package = "pack_b";  // same tag: the first of a tag stays
  rows.HandTo(*catalogue);

  EXPECT_EQ(catalogue->GetCustomizationItemIds(), (std::vector<int32_t>{30, 10, 20}));
  EXPECT_EQ(catalogue->GetCustomizationItemTypeIds(), (std::vector<int32_t>{7, 3}));
  EXPECT_EQ(catalogue->GetCustomizationItem("Tee")->id, 10);
  EXPECT_EQ(catalogue->GetCustomizationItem(20)->type, nullptr);
  EXPECT_EQ(catalogue->GetCustomizationItem(20)->group, nullptr);
  const CustomizationItemType* hat = catalogue->GetCustomizationItemType("hat");
  ASSERT_NE(hat, nullptr);
  ASSERT_EQ(hat->neededItems.size(), 2u);
  EXPECT_EQ(hat->neededItems[0]->id, 30);
  EXPECT_EQ(hat->neededItems[1], nullptr);
  ASSERT_EQ(hat->excludedTypes.size(), 2u);
  EXPECT_EQ(hat->excludedTypes[0]->typeTag, "shirt");
  EXPECT_EQ(hat->excludedTypes[1], nullptr);
  EXPECT_EQ(hat->unequipFallback->id, 30);
  EXPECT_EQ(catalogue->GetCustomizationItemGroup(2)->defaultItem->id, 30);
  EXPECT_EQ(catalogue->GetCustomizationItem(30)->GetDefaultItem(1)->id, 10);
  EXPECT_EQ(Ids(catalogue->GetCustomizationItemGroup(2)->itemsInThisGroup), (std::vector<int32_t>{30, 10}));
  ASSERT_NE(catalogue->GetCustomizationItemsOfOfficialKit(CustomizationItemData::TagHash("Lions")), nullptr);
  EXPECT_EQ(catalogue->GetCustomizationItemsOfOfficialKit(CustomizationItemData::TagHash("Tigers")), nullptr);
  EXPECT_EQ(catalogue->GetCustomizationItemsAssetBundlePacks(), (std::vector<std::string>{"pack_b"}));
  // An unknown id and a repeated one: 404 adds nothing and 20 adds its package once. A null list
  // gives no packages, while leaving the argument out covers the whole catalogue.
  const std::vector<int32_t> asked = {20, 404, 20};
  EXPECT_EQ(catalogue->GetCustomizationItemsAssetBundlePacks(&asked), (std::vector<std::string>{"pack_b"}));
  EXPECT_TRUE(catalogue->GetCustomizationItemsAssetBundlePacks(nullptr).empty());
  EXPECT_EQ(catalogue->GetCustomizationItem(404), nullptr);
}

TEST_F(CatalogueManagerTest, OnlyTheFirstGroupOfAUIGroupIsListed) {
  Rows rows;
  rows.Group(5, "shoes");
  // Both groups belong to the UI group shoes, but the list takes the items of the first one in the
  // catalogue, so item 2 does not show up.
  rows.Group(6, "shoes");
  rows.Item(1, "a", 0, 5);
  rows.Item(2, "b", 0, 6);
  rows.HandTo(*catalogue);
  EXPECT_EQ(Ids(catalogue->GetFilteredItems(G::shoes)), (std::vector<int32_t>{1}));
  EXPECT_TRUE(catalogue->GetFilteredItems(G::hairs).empty());
  EXPECT_EQ(Ids(catalogue->GetFilteredItems(CharacterFilterFlag::ManStriker, G::shoes, false, false, true, std::nullopt)),
            (std::vector<int32_t>{1}));
}

TEST_F(CatalogueManagerTest, SortOrdersByTopRarityOrderAndIdAndHidesNegativeOrders) {
  Rows rows;
  rows.Item(1, "vip", 0, 0, R::vip);
  rows.Item(2, "top", 0, 0, R::common).alwaysOnTop = true;
  rows.Item(3, "p5", 0, 0, R::premium).sortingOrderInUi = 5;
  rows.Item(4, "p9", 0, 0, R::premium).sortingOrderInUi = 9;
  rows.Item(5, "c", 0, 0, R::common);
  rows.Item(6, "c", 0, 0, R::common);
  rows.Item(7, "hidden", 0, 0, R::vip).sortingOrderInUi = -1;
  rows.HandTo(*catalogue);
  const auto F = CharacterFilterFlag::ManStriker;
  // Item 2 leads because it is always on top. Then rarity falls from vip (1) through premium (4,
  // 3) to common (6, 5). Within a rarity the higher sortingOrderInUi wins, 9 before 5, and equal
  // orders put the higher id first.
  EXPECT_EQ(Ids(catalogue->GetFilteredItems(F, true, true)), (std::vector<int32_t>{2, 1, 4, 3, 6, 5}));
  EXPECT_EQ(Ids(catalogue->GetFilteredItems(F, false, true)), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Ids(catalogue->GetFilteredItems(F, R::premium, false, true, true)), (std::vector<int32_t>{4, 3}));
}

TEST_F(CatalogueManagerTest, FiltersTestMaskOwnershipAndModelsInOrder) {
  auto* player = CreateWith<PlayerData>("player");
  Rows rows;
  rows.Type(1, "shirt");
  rows.Item(1, "red", 1, 0, R::common, 1);
  rows.Item(2, "blue", 1, 0, R::common, 4);
  rows.Item(3, "green", 1, 0, R::common, 5);
  rows.Item(4, "plain", 1, 0, R::vip, 5);
  rows.HandTo(*catalogue);
  catalogue->AddCharacterCustomizationModel(Model("RED"));
  catalogue->AddCharacterCustomizationModel(Model("green"));
  catalogue->InitLoadedItems();
  // operator[] inserts an entry with a default value; the presence of the key is what counts as
  // owned.
  player->productsOwned[3];
  const auto W = CharacterFilterFlag::WomanStriker;
  // WomanStriker is bit 4. Masks 4 and 5 contain it, so items 2, 3 and 4 stay and item 1 with mask
  // 1 goes.
  EXPECT_EQ(Ids(catalogue->GetFilteredItems(W, false, true)), (std::vector<int32_t>{2, 3, 4}));
  EXPECT_EQ(Ids(catalogue->GetFilteredItems(W, false, false)), (std::vector<int32_t>{3}));
  // Striker asks for both bits, 1 and 4. Item 1 has the first alone, item 2 has the second alone
  // and no model, and item 4 is vip, which leaves item 3.
  EXPECT_EQ(Ids(catalogue->GetFilteredItems(CharacterFilterFlag::Striker, "shirt", R::common, true, false, true)),
            (std::vector<int32_t>{3}));
  EXPECT_TRUE(catalogue->GetFilteredItems(W, "hat", R::common, false, false, true).empty());
  EXPECT_TRUE(catalogue->IsExternalCustomizationItemReady(1));
  EXPECT_FALSE(catalogue->IsExternalCustomizationItemReady(2));
}

TEST_F(CatalogueManagerTest, SearchByIdPrefixOrTag) {
  Rows rows;
  for (int32_t id : {12, 120, 1234, 312, 7, 70})
    rows.Item(id, id == 312 ? "Red Cap" : (id == 7 ? "dark red" : "blue"));
  rows.HandTo(*catalogue);
  struct Case {
    const char* text;
    bool caseSensitive;
    std::vector<int32_t> kept;
  };
  // Blanks around the text are ignored. Digits are read as a number and compared with the start of
  // the id: 007 becomes 7 and keeps 7 and 70, while 12 does not keep 312. Other text is looked for
  // anywhere in the tag, and blank text keeps the whole list.
  const Case cases[] = {
      {" 12 ", false, {12, 120, 1234}}, {"007", false, {7, 70}}, {"-5", false, {}},
      {"Red", false, {312, 7}},         {"Red", true, {312}},    {"  ", false, {12, 120, 1234, 312, 7, 70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The search shortens the list in place, so each case starts from a new one.
    auto list = catalogue->GetFilteredItems(CharacterFilterFlag::All, false, true);
    CharacterCustomizationManager::FilterItemListBySearchString(list, c.text, c.caseSensitive);
    EXPECT_EQ(Ids(list), c.kept);
  }
}

TEST_F(CatalogueManagerTest, ModelsSurviveRebuildsAndUnloadsKeepTheCacheMark) {
  auto* handler = CreateWith<CharacterCustomizationHandler>("body");
  int32_t initialized = 0;
  handler->OnInitializationFinished.Subscribe([&](CharacterCustomizationHandler*) { ++initialized; });
  catalogue->Subscribe(handler);
  // A second subscription has no effect: the counter below is 1 after one build, not 2.
  catalogue->Subscribe(handler);
  Rows rows;
  rows.Item(1, "Cap").package = "hats";
  rows.Item(2, "Boot").package = "shoes";
  rows.HandTo(*catalogue);
  EXPECT_EQ(initialized, 1);
  catalogue->AddCharacterCustomizationModel(Model("cap"));
  catalogue->AddCharacterCustomizationModel(Model("boot"));
  catalogue->OnManagedContentBundleLoaded("hats", {});
  // The handler built the body's records of both new models.
  EXPECT_NE(handler->GetInGameModel(catalogue->GetCustomizationItem(1)->model.get()), nullptr);
  EXPECT_NE(handler->GetInGameModel(catalogue->GetCustomizationItem(2)->model.get()), nullptr);

  rows.HandTo(*catalogue);  // a rebuild: new records, the known models attach again
  EXPECT_EQ(initialized, 2);
  ASSERT_NE(catalogue->GetCustomizationItem(1)->model, nullptr);
  EXPECT_TRUE(catalogue->GetCustomizationItem(1)->modelInCache);

  ASSERT_TRUE(handler->Equip(1));
  // Unloading drops the model from the item but not the mark that it is cached. Item 2 comes from
  // another bundle and keeps its model.
  catalogue->OnBundleUnloaded("hats");
  EXPECT_FALSE(handler->IsEquipped(1, false)) << "the handler takes off what the bundle carried";
  const CustomizationItemData* cap = catalogue->GetCustomizationItem(1);
  EXPECT_EQ(cap->model, nullptr);
  EXPECT_TRUE(cap->modelInCache);
  EXPECT_NE(catalogue->GetCustomizationItem(2)->model, nullptr);
  rows.HandTo(*catalogue);  // the unloaded model is no longer known
  EXPECT_EQ(catalogue->GetCustomizationItem(1)->model, nullptr);

  catalogue->SetCharacterCustomizationModelIsInCache("shoes");
  catalogue->SetCharacterCustomizationModelIsInCache("unknown");
  EXPECT_TRUE(catalogue->GetCustomizationItem(2)->modelInCache);
}

TEST_F(CatalogueManagerTest, AttachableMeshesReachHandlersOnceByName) {
  auto* early = CreateWith<CharacterCustomizationHandler>("early");
  catalogue->Subscribe(early);
  AttachableMeshesListSO list;
  auto mesh = [](const char* name) {
    AttachableMesh::Data data;
    data.meshName = name;
    return data;
  };
  list.AttachableMeshesList = {{"ponytail", mesh("pt")}, {"visor", mesh("v")}};
  catalogue->AddAttachableMeshes(list);
  list.AttachableMeshesList = {{"visor", mesh("v2")}, {"crown", mesh("c")}};
  catalogue->AddAttachableMeshes(list);
  // Ponytail, visor and crown: the second visor is not added, and the first one, v, stays.
  EXPECT_EQ(early->meshesToAttach.size(), 3u);
  auto* late = CreateWith<CharacterCustomizationHandler>("late");
  catalogue->Subscribe(late);
  EXPECT_EQ(late->meshesToAttach.size(), 3u);
  EXPECT_FALSE(late->IsInitialized());  // no catalogue given yet
  EXPECT_EQ(catalogue->AttachableMeshes()->at("visor").meshName, "v");
}

// The ball records are kept in catalogue_, whereas the inherited catalogue is the manager under
// test. Ball adds records, Publish hands them to a BallsManager, and both tests do this before
// Initialize.
class BallFallbackTest : public CatalogueManagerTest {
 protected:
  std::shared_ptr<BallJsonData> Ball(int32_t id, std::string tag, BallJsonData::BallCategory category) {
    auto ball = std::make_shared<BallJsonData>();
    ball->id = id;
    ball->Tag = std::move(tag);
    ball->category = category;
    catalogue_[id] = ball;
    return ball;
  }
  void Publish() { CreateWith<BallsManager>("balls")->initialize(catalogue_); }
  std::shared_ptr<BallCustomizationModelSO> BallModel(std::string name) {
    auto model = std::make_shared<BallCustomizationModelSO>();
    model->name = std::move(name);
    catalogue->AddBallCustomizationModel(model);
    return model;
  }
  BallsManager::Catalogue catalogue_;
};

TEST_F(BallFallbackTest, ABallWithoutAModelTakesItsCategorysFallback) {
  using C = BallJsonData::BallCategory;
  Ball(5000, "Basic", C::common);
  Ball(5006, "Silver", C::premium);
  Ball(5011, "Gold", C::vip);
  auto own = Ball(5020, "Comet", C::premium);
  auto odd = Ball(5021, "Odd", static_cast<C>(9));
  auto legend = Ball(5022, "Legend", C::legendary);
  Publish();
  catalogue->Initialize();
  const auto basic = BallModel("basic");
  const auto silver = BallModel("SILVER");
  const auto comet = BallModel("comet");
  catalogue->InitLoadedItems();
  catalogue->Initialize();  // the ball map outlives a rebuild

  std::shared_ptr<BallCustomizationModelSO> found;
  EXPECT_TRUE(catalogue->TryGetBallCustomizationModelFallBack(*own, found));
  EXPECT_EQ(found, comet);
  // With no model named comet2, the result turns false but found is still filled, with the model
  // of ball 5006, the premium fallback. The return value tells whether the ball's own model was
  // found, not whether there is one to use.
  own->Tag = "comet2";
  EXPECT_FALSE(catalogue->TryGetBallCustomizationModelFallBack(*own, found));
  EXPECT_EQ(found, silver);
  EXPECT_EQ(catalogue->getBallCustomizationModelFallBack(*odd), basic);  // an unknown category uses ball 5000
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u);
  // Legendary falls back to gold, the vip ball 5011, for which no model was added. That miss is
  // logged, and the common ball 5000 steps in.
  EXPECT_EQ(catalogue->getBallCustomizationModelFallBack(*legend), basic);  // gold has no model
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "key is not present for fallback ball tag => gold original ball tag => legend"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Return ball basic"));
}

TEST_F(BallFallbackTest, NoModelWhenEvenTheCommonFallbackHasNone) {
  Ball(5000, "Basic", BallJsonData::BallCategory::common);
  auto ball = Ball(5001, "Other", BallJsonData::BallCategory::common);
  Publish();
  catalogue->Initialize();
  // Drops what the preparation may have logged, so that the two errors counted below belong to the
  // single lookup.
  log().Clear();
  EXPECT_EQ(catalogue->getBallCustomizationModelFallBack(*ball), nullptr);
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 2u);
}

}  // namespace

/*
 * Drives the cosmetics manager through equipping, server data, arriving assets and sheet parsing,
 * and checks what each side ends up wearing. The first fixture pushes records straight into the
 * manager's table and loads only some of their assets, so that fallbacks have something to fall
 * back from. The second builds on it with a small scene of balls, a ball catalogue and ball
 * models, and looks at the trail objects and materials that land on the balls. Records go in
 * before assets throughout, because an asset finds its record when it arrives.
 */
#include "customization/balls/BallsCustomizationDataManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "core/qrt/Json.h"
#include "customization/BallsManager.h"
#include "customization/balls/BallAssetReferences.h"
#include "customization/balls/BallCustomizationModelSO.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "match/ball/BallGraphics.h"
#include "presentation/effects/BallCustomizationItemTrail.h"
#include "presentation/effects/GoalEffectSO.h"
#include "testing/EngineFixture.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace {

using Cosmetics = BallsCustomizationDataManager;
using Type = Cosmetics::BallCustomizationItemType;
using Record = Cosmetics::BallCustomizationData;

// Sets nothing but the name, which is what pairs an asset with a record's tag. The effect template
// stays at its default, so these assets suit tests that look at names and pointers, not at trails
// on balls.
std::shared_ptr<BallCustomizationItemModelSO> Asset(const std::string& name) {
  auto asset = std::make_shared<BallCustomizationItemModelSO>();
  asset->name = name;
  return asset;
}

class BallCosmeticsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    cosmetics = CreateWith<Cosmetics>("cosmetics");
    // A standIn of 0 means the record names no other record to borrow an asset from.
    auto add = [&](int32_t id, const char* tag, Type type, int32_t standIn = 0) {
      Record record;
      record.id = id;
      record.tag = tag;
      record.type = type;
      record.defaultItemId = standIn;
      cosmetics->ballCustomizationItemsById.push_back(record);
    };
    // The tests expect 30000 and 30034 as the defaults of their types, although isDefault is not
    // set on any record here.
    add(30000, "trail_standard", Type::Trail);
    add(30003, "trail_flame", Type::Trail);
    add(30007, "trail_comet", Type::Trail, 30000);
    add(30034, "goal_confetti", Type::GoalEffect);
    add(30040, "goal_fireworks", Type::GoalEffect, 30034);
    // The capitals differ from the tag trail_standard on purpose: the pairing ignores case.
    cosmetics->AddBallCustomizationItemModel(Asset("Trail_Standard"));
    cosmetics->AddBallCustomizationItemModel(Asset("goal_confetti"));
  }

  Cosmetics* cosmetics = nullptr;
};

// Equipped types come first in the text, in the order they were first filled, and defaults for the
// empty types follow. In the fourth case 30040 opens the goal effect's place, 30003 the trail's,
// and 30034 then replaces 30040 where it stood, giving "30034,30003". Neither 5003 nor 31999 has a
// record, so the last case reads like the empty one.
TEST_F(BallCosmeticsTest, TheBallSlotTextNamesTheDefaultsOfEmptyTypes) {
  struct Case {
    std::vector<int32_t> equip;
    const char* csv;
  };
  for (const Case& c : std::vector<Case>{{{}, "30000,30034"},
                                         {{30040}, "30040,30000"},
                                         {{30007, 30040}, "30007,30040"},
                                         {{30040, 30003, 30034}, "30034,30003"},
                                         {{5003, 31999}, "30000,30034"}}) {
    // Each case needs a manager without choices, since equips and the defaults filled in would
    // carry over. Only the records are copied, as the text is built from ids.
    auto* fresh = CreateWith<Cosmetics>("fresh");
    fresh->ballCustomizationItemsById = cosmetics->ballCustomizationItemsById;
    for (int32_t id : c.equip) fresh->EquipCustomizationItem(id);
    EXPECT_EQ(fresh->GetPlayerEquippedItemsCsv(), c.csv) << c.csv;
    engine::Destroy(fresh->gameObject());
    // Lets the destruction take effect before the next case creates its own manager.
    Step();
  }
}

TEST_F(BallCosmeticsTest, TheServersBallSlotPassesOverTheBallAndFillsEmptyTypes) {
  // 5003 has no record here and is skipped without disturbing the rest of the list, so the trail
  // still comes from 30007.
  cosmetics->OnServerDataReceived({5003, 30007});
  EXPECT_TRUE(cosmetics->IsEquipped(30007));
  EXPECT_FALSE(cosmetics->IsEquipped(5003));
  EXPECT_EQ(cosmetics->GetEquippedCustomizationItem(Type::GoalEffect), 30034) << "the missing goal effect is the default";
  EXPECT_EQ(cosmetics->GetPlayerEquippedItemsCsv(), "30007,30034");

  // Drops the choices the server sent: the trail goes from 30007 back to 30000.
  cosmetics->OnBallTweakReceived();
  EXPECT_EQ(cosmetics->GetPlayerEquippedItemsCsv(), "30000,30034");
}

TEST_F(BallCosmeticsTest, PreviousChoicesComeBackAndEmptyTypesGetTheirDefaults) {
  // Asking for the equipped item is not a pure read: with nothing equipped it puts the default in
  // place.
  EXPECT_EQ(cosmetics->GetEquippedCustomizationItem(Type::GoalEffect), 30034) << "an empty map equips the default";
  cosmetics->EquipCustomizationItem(30003);
  cosmetics->EquipCustomizationItem(30007);
  cosmetics->EquipPreviousCustomizationItem(Type::Trail);
  EXPECT_EQ(cosmetics->GetEquippedCustomizationItem(Type::Trail), 30003);
  // Equipping what is already worn still moves the history on, so the previous trail is now 30003
  // itself and no longer 30007.
  cosmetics->EquipCustomizationItem(30003);
  cosmetics->EquipPreviousCustomizationItem(Type::Trail);
  EXPECT_EQ(cosmetics->GetEquippedCustomizationItem(Type::Trail), 30003) << "the same trail twice is its own previous";

  cosmetics->EquipCustomizationItem(30040);
  // A second manager has no history, so going back has nothing to return to. The goal effect is
  // filled first by that call, which is why it precedes the trail in the text.
  auto* other = CreateWith<Cosmetics>("other");
  other->ballCustomizationItemsById = cosmetics->ballCustomizationItemsById;
  other->EquipPreviousCustomizationItem(Type::GoalEffect);
  EXPECT_EQ(other->GetPlayerEquippedItemsCsv(), "30034,30000") << "no previous goal effect: the default";
  EXPECT_FALSE(cosmetics->EquipCustomizationItem(4242));
  // An unknown id yields a record with id -1, while its type reads as Trail. The type alone
  // therefore cannot tell an unknown id from a real trail; check the id.
  EXPECT_EQ(cosmetics->GetBallCustomizationItemById(4242).id, -1);
  EXPECT_EQ(cosmetics->GetCustomizationItemTypeById(4242), Type::Trail);
}

TEST_F(BallCosmeticsTest, AMissingAssetIsStoodInForByItsDefaultRecordsAsset) {
  const auto trail = cosmetics->GetSOOfEquippedCustomizationItem(Type::Trail);
  ASSERT_NE(trail, nullptr) << "an empty map equips 30000 and gives its asset";
  EXPECT_EQ(trail->name, "Trail_Standard");
  // 30040 has no asset, so the lookup follows its defaultItemId to 30034 and returns that record's
  // asset.
  cosmetics->EquipCustomizationItem(30040);
  const auto goal = cosmetics->GetSOOfEquippedCustomizationItem(Type::GoalEffect);
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(goal->name, "goal_confetti");
  cosmetics->EquipCustomizationItem(30003);
  EXPECT_EQ(cosmetics->GetSOOfEquippedCustomizationItem(Type::Trail), nullptr) << "no asset and no stand-in";
}

// Logs each call twice: the name into a list shared by the listeners, which shows the order
// between them, and the record id into its own list. The order pointer has no initial value and
// must be set before the first asset arrives.
struct Told : Cosmetics::IBallCustomizationItemSOListener {
  std::vector<std::string>* order;
  std::string name;
  std::vector<int32_t> ids;
  void OnBallCustomizationItemSOLoaded(const std::optional<std::string>&, const Record& data) override {
    order->push_back(name);
    ids.push_back(data.id);
  }
};

TEST_F(BallCosmeticsTest, ArrivingAssetsReachTheirRecordAndTellListenersLastFirst) {
  std::vector<std::string> order;
  Told first, second;
  first.order = second.order = &order;
  first.name = "first";
  second.name = "second";
  cosmetics->RegisterListener(&first);
  cosmetics->RegisterListener(&second);
  // Registering again neither adds a second call nor moves the listener: with two assets told,
  // "first" appears twice in all and still comes after "second".
  cosmetics->RegisterListener(&first);

  cosmetics->AddBallCustomizationItemModel(Asset("TRAIL_COMET"));
  // No record has this tag, yet listeners are told, with an empty record of id 0. That differs
  // from the -1 a lookup by unknown id returns.
  cosmetics->AddBallCustomizationItemModel(Asset("no_such_cosmetic"));
  // A null asset reaches nobody, so the lists stay at two entries each.
  cosmetics->AddBallCustomizationItemModel(nullptr);
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first", "second", "first"}));
  EXPECT_EQ(first.ids, (std::vector<int32_t>{30007, 0})) << "an asset without a record tells an empty one";
  EXPECT_NE(cosmetics->GetBallCustomizationItemById(30007).ballCustomizationItemModelSO, nullptr);

  // After this only "first" hears of the third asset, so the counts part at 2 and 3.
  cosmetics->DeregisterListener(&second);
  cosmetics->AddBallCustomizationItemModel(Asset("trail_flame"));
  EXPECT_EQ(second.ids.size(), 2u);
  EXPECT_EQ(first.ids.size(), 3u);
}

TEST_F(BallCosmeticsTest, TheOpponentGetsTheDefaultTrailButNoDefaultGoalEffect) {
  // Only the goal effect is chosen: 5006 has no record, and no trail is named. 30040 borrows the
  // asset of 30034, and the trail falls to that of 30000.
  cosmetics->OnServerDataOpponentReceived({5006, 30040});
  EXPECT_EQ(cosmetics->GetSOOfEquippedOpponentCustomizationItem(Type::GoalEffect)->name, "goal_confetti");
  EXPECT_EQ(cosmetics->GetSOOfEquippedOpponentCustomizationItem(Type::Trail)->name, "Trail_Standard");
  EXPECT_FALSE(cosmetics->AreAllOpponentItemsLoaded()) << "30040's own asset has not arrived";
  cosmetics->AddBallCustomizationItemModel(Asset("goal_fireworks"));
  EXPECT_TRUE(cosmetics->AreAllOpponentItemsLoaded());

  // Clears the 30040 of the first opponent, so that the null goal effect below comes from the new
  // list alone.
  cosmetics->UnequipAllOpponentItem();
  cosmetics->OnServerDataOpponentReceived({30003});
  EXPECT_EQ(cosmetics->GetSOOfEquippedOpponentCustomizationItem(Type::GoalEffect), nullptr);
  // Asked this way because GetEquippedCustomizationItem would equip a default and hide the answer.
  EXPECT_FALSE(cosmetics->GetEquipedTypeExists(Type::Trail)) << "the player's side is untouched";
}

TEST_F(BallCosmeticsTest, TheSheetIsReadRowByRowWithItsDefaultsAndFilters) {
  auto* config = config_test::AddSheetsConfigurationManager(*CreateObject("configuration"));
  // Five rows go in and two come out. The third repeats id 30000, the fourth carries a minimum
  // client version of 4, and the fifth has a type that is not one of the known ones.
  config->latestConfiguration = *QRT::JSON::Json::Deserialize(R"({"ballCustomizationItemList": [
    {"id": {"_value": 30000}, "tag": {"_value": "trail_standard"}, "type": {"_value": "Trail"},
     "rarity": {"_value": "common"}, "default": {"_value": "YES"}},
    {"id": {"_value": 30040}, "tag": {"_value": "goal_fireworks"}, "type": {"_value": "GoalEffect"},
     "rarity": {"_value": "vip"}, "defaultItemCfg": {"_value": 30034}, "foundInBags": {"_value": "YES"},
     "botEquipChanceMultiplier": {"_value": 0.5}, "minTier": {"_value": 3}, "nameId": {"_value": "fx_fireworks"},
     "bundlePackage": {"_value": "balls_fx"}},
    {"id": {"_value": 30000}, "tag": {"_value": "second_row"}, "type": {"_value": "Trail"}, "rarity": {"_value": "vip"}},
    {"id": {"_value": 30050}, "tag": {"_value": "later"}, "type": {"_value": "Trail"}, "rarity": {"_value": "common"},
     "minClientVersion": {"_value": 4}},
    {"id": {"_value": 30060}, "tag": {"_value": "odd"}, "type": {"_value": "Sparkle"}, "rarity": {"_value": "common"}}
  ]})").AsObject();
  cosmetics->ParseBallCustomizationItemsList(*config);

  // Parsing replaces the table instead of adding to it: 30003, 30007 and 30034 from the fixture
  // are gone.
  EXPECT_EQ(cosmetics->GetAllBallCustomizationsIds(), (std::vector<int32_t>{30000, 30040}));
  const Record standard = cosmetics->GetBallCustomizationItemById(30000);
  EXPECT_EQ(standard.tag, "trail_standard") << "the first row of an id wins";
  EXPECT_TRUE(standard.isDefault);
  // The first row leaves out the optional cells, so these lines pin their defaults: not in bags, a
  // multiplier of 1, tier 1, and the tag used as the name id.
  EXPECT_FALSE(standard.foundInBags);
  EXPECT_EQ(standard.botEquipChanceMultiplier, 1.0f);
  EXPECT_EQ(standard.minTier, 1);
  EXPECT_EQ(standard.nameId, "trail_standard");
  const Record fireworks = cosmetics->GetBallCustomizationItemById(30040);
  EXPECT_EQ(fireworks.type, Type::GoalEffect);
  EXPECT_EQ(fireworks.rarity, CustomizationItemRarity::vip);
  EXPECT_EQ(fireworks.defaultItemId, 30034);
  EXPECT_TRUE(fireworks.foundInBags);
  EXPECT_EQ(fireworks.botEquipChanceMultiplier, 0.5f);
  EXPECT_EQ(fireworks.minTier, 3);
  EXPECT_EQ(fireworks.nameId, "fx_fireworks");
  EXPECT_EQ(fireworks.package, std::optional<std::string>("balls_fx"));
  EXPECT_EQ(cosmetics->GetAllIdsOfType(Type::GoalEffect), (std::vector<int32_t>{30040}));
}

// A scene with one player ball and two opponent balls, the packaged trail
// templates, and a ball catalogue whose premium ball lives in a bundle.
class BallCosmeticsOnBallsTest : public BallCosmeticsTest {
 protected:
  void SetUp() override {
    BallCosmeticsTest::SetUp();
    // The base fixture's records would bring their goal effects and loaded assets along; these
    // tests need only two trails, one loaded and one not.
    cosmetics->ballCustomizationItemsById.clear();
    // Leaves the type at the record's default, which the tests use as Trail.
    auto trail = [&](int32_t id, const char* tag, int32_t standIn, std::optional<std::string> package) {
      Record record;
      record.id = id;
      record.tag = tag;
      record.defaultItemId = standIn;
      record.package = std::move(package);
      cosmetics->ballCustomizationItemsById.push_back(record);
    };
    trail(30000, "trail_standard", 0, std::nullopt);
    trail(30007, "trail_comet", 30000, "trails_fx");
    // Only the standard trail gets its asset. The comet's is held back, as its record names the
    // package trails_fx, and a test delivers it later.
    cosmetics->AddBallCustomizationItemModel(TrailAsset("trail_standard", "effects/trails/TrailStandard"));

    references = CreateWith<BallAssetReferences>("Balls");
    for (const char* name : {"Ball", "OpponentBall", "OpponentBallRedBlue"}) {
      engine::GameObject* ball = CreateObject(name, references->gameObject());
      ball->AddComponent<engine::MeshRenderer>();
      auto* graphics = ball->AddComponent<Rerora::Ball::BallGraphics>();
      (std::string(name) == "Ball" ? references->PlayerBalls : references->OpponentBalls).push_back(graphics);
    }

    balls = CreateWith<BallsManager>("balls");
    BallsManager::Catalogue catalogue;
    auto ball = [&](int32_t id, const char* tag, BallJsonData::BallCategory category, std::optional<std::string> package) {
      auto data = std::make_shared<BallJsonData>();
      data->id = id;
      // Keeps the quantity id apart from the ball id, so mixing the two up would not go unnoticed.
      data->QuantityId = id + 1000;
      data->Tag = tag;
      data->category = category;
      data->package = std::move(package);
      // Two card thresholds go with two entries per stat, so the level tables agree in length.
      data->levelValueList = {1, 5};
      data->PowerLevelString = data->AccuracyLevelString = data->CurveLevelString = {1, 2};
      catalogue.emplace(id, data);
    };
    ball(5000, "Basic", BallJsonData::BallCategory::common, std::nullopt);
    ball(5006, "Flare", BallJsonData::BallCategory::premium, std::nullopt);
    ball(5002, "Comet", BallJsonData::BallCategory::premium, "balls_special");
    balls->initialize(catalogue);
    catalogue_ = CreateWith<CharacterCustomizationManager>("catalogue");
    // There is no model for "Comet", so 5002 has to wait for its bundle, while the other two balls
    // can be shown at once.
    catalogue_->AllBallCustomizationModels = {BallModel("basic"), BallModel("flare")};
    catalogue_->Initialize();
  }

  // The effect path becomes the name of the trail object on the ball, which is what Trails()
  // compares.
  static std::shared_ptr<BallCustomizationItemModelSO> TrailAsset(const std::string& name, const std::string& effect) {
    auto asset = std::make_shared<BallCustomizationItemModelSO>();
    asset->name = name;
    asset->EffectItemTemplate = effect;
    return asset;
  }
  // The material carries the model's name so that MaterialOf() can tell which model a ball is
  // showing.
  static std::shared_ptr<BallCustomizationModelSO> BallModel(const std::string& name) {
    auto model = std::make_shared<BallCustomizationModelSO>();
    model->name = name;
    model->material = engine::Material::Create("Ball/Standard");
    model->material->SetName(name);
    return model;
  }
  // The trail object's name on each ball (player ball first), "" without one.
  std::vector<std::string> Trails() const {
    std::vector<std::string> names;
    for (const auto* list : {&references->PlayerBalls, &references->OpponentBalls})
      for (const auto& ball : *list) names.push_back(ball->trailItem ? ball->trailItem->name() : "");
    return names;
  }
  // An empty name means no material has been set, which shows that a ball was left alone.
  std::string MaterialOf(const engine::Ref<Rerora::Ball::BallGraphics>& ball) const {
    auto material = ball->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    return material ? material->name() : "";
  }

  BallAssetReferences* references = nullptr;
  BallsManager* balls = nullptr;
  CharacterCustomizationManager* catalogue_ = nullptr;
};

TEST_F(BallCosmeticsOnBallsTest, EachSidesTrailGoesOnItsOwnBallsAndALateAssetReplacesTheStandIn) {
  const std::string standard = "effects/trails/TrailStandard", comet = "effects/trails/TrailComet";
  // Hands the manager the scene's balls; the choices that follow have to reach them at once.
  cosmetics->FillReferenceIfNull();
  cosmetics->EquipCustomizationItem(30000);
  EXPECT_EQ(Trails(), (std::vector<std::string>{standard, "", ""}));
  ASSERT_NE(references->PlayerBalls[0]->trailItem->GetComponent<BallCustomizationItemTrail>(), nullptr);

  // The comet's asset is still in its bundle: nothing changes until it arrives.
  cosmetics->EquipCustomizationItem(30007);
  cosmetics->OnServerDataOpponentReceived({5006, 30007});
  EXPECT_EQ(Trails(), (std::vector<std::string>{standard, "", ""}));
  // One arrival dresses both sides, since both chose 30007.
  cosmetics->AddBallCustomizationItemModel(TrailAsset("trail_comet", comet));
  // The replaced trail object needs a step to go before the balls are looked at.
  Step();
  EXPECT_EQ(Trails(), (std::vector<std::string>{comet, comet, comet}));

  cosmetics->UnequipAllOpponentItem();
  Step();
  EXPECT_EQ(Trails(), (std::vector<std::string>{comet, "", ""}));
  EXPECT_NE(cosmetics->GetBallCustomizationItemById(30007).ballCustomizationItemModelSO, nullptr)
      << "the player still wears the comet: its bundle stays";
  // With the player back on 30000 neither side wears the comet, so the unload may now drop its
  // asset.
  cosmetics->EquipCustomizationItem(30000);
  cosmetics->UnloadUnusedBundle();
  EXPECT_EQ(cosmetics->GetBallCustomizationItemById(30007).ballCustomizationItemModelSO, nullptr);
  Step();
  EXPECT_EQ(Trails(), (std::vector<std::string>{standard, "", ""}));
}

TEST_F(BallCosmeticsOnBallsTest, ABallWithoutItsModelShowsItsCategorysUntilABundleBringsIt) {
  cosmetics->FillReferenceIfNull();
  EXPECT_TRUE(cosmetics->EquipPlayerBall(5000));
  EXPECT_EQ(MaterialOf(references->PlayerBalls[0]), "basic");
  EXPECT_FALSE(cosmetics->pendingPlayerBall);

  // False does not mean refused: 5002 becomes the equipped ball and is remembered as pending,
  // while the ball shows "flare" in the meantime.
  EXPECT_FALSE(cosmetics->EquipPlayerBall(5002)) << "its own model is in a bundle";
  EXPECT_EQ(cosmetics->GetPlayerEquippedBall(), 5002);
  EXPECT_EQ(MaterialOf(references->PlayerBalls[0]), "flare") << "the premium fallback stands in";
  EXPECT_EQ(cosmetics->pendingPlayerBall, std::optional<int32_t>(5002));
  EXPECT_EQ(MaterialOf(references->OpponentBalls[0]), "") << "the opponent's balls keep their own";

  // Any bundle arriving asks again; the ball stays pending for later bundles.
  catalogue_->AddBallCustomizationModel(BallModel("comet"));
  catalogue_->InitLoadedItems();
  // The call passes the bundle's name and no contents, so the new model must already be in the
  // catalogue for the retry to find it.
  cosmetics->OnManagedContentBundleLoaded("balls_special", {});
  EXPECT_EQ(MaterialOf(references->PlayerBalls[0]), "comet");
  EXPECT_EQ(cosmetics->pendingPlayerBall, std::optional<int32_t>(5002));

  EXPECT_TRUE(cosmetics->EquipOpponentBall(5006));
  EXPECT_EQ(MaterialOf(references->OpponentBalls[0]), "flare");
  EXPECT_EQ(MaterialOf(references->OpponentBalls[1]), "flare");
  EXPECT_EQ(MaterialOf(references->PlayerBalls[0]), "comet");
}

// Balls of a scene loaded after the choices show them as soon as the scene is there.
TEST_F(BallCosmeticsOnBallsTest, BallsFoundLaterShowTheChoicesAlreadyMade) {
  engine::Destroy(references->gameObject());
  Step();
  // Leaves the manager with no balls at all, so the choices below can only be remembered, not
  // shown.
  cosmetics->ballAssetReferences.Reset();
  cosmetics->EquipCustomizationItem(30000);
  cosmetics->OnServerDataOpponentReceived({30000});
  cosmetics->EquipPlayerBall(5006);
  references = CreateWith<BallAssetReferences>("Balls");
  engine::GameObject* ball = CreateObject("Ball", references->gameObject());
  ball->AddComponent<engine::MeshRenderer>();
  references->PlayerBalls.push_back(ball->AddComponent<Rerora::Ball::BallGraphics>());
  engine::GameObject* other = CreateObject("OpponentBall", references->gameObject());
  other->AddComponent<engine::MeshRenderer>();
  references->OpponentBalls.push_back(other->AddComponent<Rerora::Ball::BallGraphics>());
  // Creating the balls changes nothing by itself; the scene-loaded event is what makes the manager
  // look for them.
  EXPECT_EQ(Trails(), (std::vector<std::string>{"", ""}));

  // Raised by hand, because the balls were built in the active scene and no scene was really
  // loaded.
  engine::SceneManager::sceneLoaded().Invoke(engine::SceneManager::GetActiveScene(), engine::LoadSceneMode::Additive);
  EXPECT_EQ(Trails(), (std::vector<std::string>{"effects/trails/TrailStandard", "effects/trails/TrailStandard"}));
  EXPECT_EQ(MaterialOf(references->PlayerBalls[0]), "flare");
}

}  // namespace

/*
 * Checks the picture choices of UIData against the packaged interface scene and sprite database,
 * so a sprite missing from the data fails here as well as a wrong rule in the code. The fixture
 * first brings up the database handler, then loads the scene and takes the UIData from it. Sprites
 * found by name are compared by name, while those held as interface data are compared by pointer.
 * The last test builds its own UIData to control the flag list.
 */
#include "ui/shell/UIData.h"

#include <gtest/gtest.h>

#include "core/database/DatabaseHandler.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace {

using Bag = UIData::BagCategory;
using BallCategory = BallJsonData::BallCategory;

// The icon lookup of the packaged interface over the packaged sprite database.
class UIDataTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* go = CreateObject("DatabaseHandler");
    // The object is inactive while the component is added, so databaseHolder is set before the
    // handler wakes up.
    go->SetActive(false);
    go->AddComponent<DatabaseHandler>()->databaseHolder = "databases/DatabaseHolder";
    go->SetActive(true);
    // Loaded additively, so the DatabaseHandler object created above stays in place for the scene
    // to use.
    ASSERT_TRUE(engine::SceneManager::LoadScene("interface", engine::LoadSceneMode::Additive));
    Step();
    data = UIData::Get();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use data without
    // checking it.
    ASSERT_NE(data, nullptr);
  }

  // A missing sprite becomes "(none)", which fails the comparison with a readable message where
  // reading its name would crash.
  static std::string Name(const std::shared_ptr<engine::Sprite>& sprite) { return sprite ? sprite->name() : "(none)"; }

  UIData* data = nullptr;
};

TEST_F(UIDataTest, CurrencyPilesFollowTheAmount) {
  // The rows sit on both sides of the bounds, such as 200 and 201. Zero and -3 check that only
  // exactly 1 gets the single-note icon.
  const std::vector<std::pair<int32_t, std::string>> cash = {
      {1, "icon_cash_01"},     {0, "icon_cash_02"},     {-3, "icon_cash_02"},    {200, "icon_cash_02"},
      {201, "icon_cash_03"},   {520, "icon_cash_03"},   {521, "icon_cash_04"},   {1100, "icon_cash_04"},
      {2500, "icon_cash_05"},  {8000, "icon_cash_06"},  {8001, "icon_cash_07"}};
  for (const auto& [amount, name] : cash) EXPECT_EQ(Name(data->GetHardCurrencyIconByQuantity(amount)), name) << amount;
  const std::vector<std::pair<int32_t, std::string>> coins = {
      {1, "icon_coins_1"},      {0, "icon_coins_2"},      {20000, "icon_coins_2"},  {20001, "icon_coins_3"},
      {55001, "icon_coins_4"},  {115001, "icon_coins_5"}, {260001, "icon_coins_6"}, {800000, "icon_coins_6"},
      {800001, "icon_coins_7"}};
  // The amount is appended so that a failure names the row it came from.
  for (const auto& [amount, name] : coins) EXPECT_EQ(Name(data->GetSoftCurrencyIconByQuantity(amount)), name) << amount;
}

TEST_F(UIDataTest, BagPicturesByCategoryAndByProductName) {
  // legendary, timedCommon and tutorial have no case of their own and reach the default picture.
  const std::vector<std::pair<Bag, std::string>> byCategory = {
      {Bag::common, "icon_bag_standard"}, {Bag::premium, "icon_bag_premium"}, {Bag::vip, "icon_bag_vip"},
      {Bag::timedPremium, "bag_andvanced"}, {Bag::timedVip, "bag_expert"},    {Bag::legendary, "bag_basic"},
      {Bag::timedCommon, "bag_basic"},    {Bag::tutorial, "bag_basic"}};
  for (const auto& [category, name] : byCategory) {
    EXPECT_EQ(Name(data->GetBagSprite(category)), name) << static_cast<int>(category);
  }
  // "my_bag_vip" contains a known prefix but does not start with it, so it counts as a common bag.
  const std::vector<std::pair<std::string, std::string>> byId = {
      {"bag_premium_3", "icon_bag_premium"}, {"promo_bag_premium", "icon_bag_premium"},
      {"bag_vip", "icon_bag_vip"},           {"promo_bag_vip_x", "icon_bag_vip"},
      {"my_bag_vip", "icon_bag_standard"},   {"", "icon_bag_standard"}};
  for (const auto& [id, name] : byId) EXPECT_EQ(Name(data->GetBagSprite(id)), name) << id;
}

TEST_F(UIDataTest, FlagsMapEnglishToTheUnitedKingdomAndFallBackToDefault) {
  EXPECT_EQ(Name(data->GetCountryFlagSprite("EN")), "UK");
  EXPECT_EQ(Name(data->GetCountryFlagSprite("IT")), "IT");
  EXPECT_EQ(Name(data->GetCountryFlagSprite("")), "DEFAULT");
  EXPECT_EQ(Name(data->GetCountryFlagSprite("ZZ")), "DEFAULT");
  EXPECT_EQ(Name(data->GetCountryFlagSprite("it")), "DEFAULT") << "names are exact";
  EXPECT_TRUE(data->IsCountryFlagDefined("UK"));
  // "EN" has a picture through the mapping to "UK", but it is not a flag name in its own right.
  EXPECT_FALSE(data->IsCountryFlagDefined("EN"));
}

TEST_F(UIDataTest, ProductIconsByKindAndTheCoinForAnUnknownId) {
  EXPECT_EQ(Name(data->GetSpriteById(PlayerData::HARD_CURRENCY_PRODUCT_ID, 201)), "icon_cash_03");
  EXPECT_EQ(Name(data->GetSpriteById(PlayerData::SOFT_CURRENCY_PRODUCT_ID, 1)), "icon_coins_1");
  EXPECT_EQ(data->GetSpriteById(99990, 1), data->DailySpinSprite);
  EXPECT_EQ(data->GetSpriteById(99991, 1), data->GoldenShotSprite);
  EXPECT_EQ(Name(data->GetSpriteById(50013, 1)), "knockout_cup_entry_ticket");
  // Quantity 3 takes the branch for several tickets, but without event art it falls back to the
  // single ticket.
  EXPECT_EQ(Name(data->GetSpriteById(50013, 3)), "knockout_cup_entry_ticket") << "no event extra data";
  // Null is expected here, not the fallback skill icon: no icon name was found to look up.
  EXPECT_EQ(data->GetSpriteById(9001, 1), nullptr) << "no such skill";
  EXPECT_EQ(Name(data->GetSpriteById(3000, 1)), "icon_bag_standard") << "no bag configuration";
  // Installed only after the check without configuration. The hooks are shared by the whole
  // program and last until an engine reset, so the order of these checks matters.
  UIData::hooks().bagCategory = [](int32_t id) -> std::optional<Bag> {
    return id == 3002 ? std::optional<Bag>(Bag::vip) : std::nullopt;
  };
  EXPECT_EQ(Name(data->GetSpriteById(3002, 1)), "icon_bag_vip");

  // Clearing the log first ties the error expected below to this one lookup.
  log().Clear();
  EXPECT_EQ(data->GetSpriteById(88888, 1), data->softCurrencyBaseIcon);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "id not recognized in UIDATA.GetSpriteById - 88888"));
}

TEST_F(UIDataTest, SkillIconsFallBackAndArrowsCarryTheirColour) {
  EXPECT_EQ(Name(data->GetSkillIcon("")), "skill_icon_01");
  EXPECT_EQ(Name(data->GetSkillIcon("no_such_skill")), "skill_icon_01");
  // Any name the database holds is accepted, not just skill icons, so this one is returned without
  // the fallback.
  EXPECT_EQ(Name(data->GetSkillIcon("ticket_default")), "ticket_default");
  EXPECT_EQ(Name(data->GetSpeedArrows("green")), "Speed_bar_arrow_green");
  EXPECT_EQ(Name(data->GetSpecialEventTicketIcon()), "ticket_default");
  EXPECT_EQ(data->GetSpecialEventCupIcon(), nullptr);
}

TEST_F(UIDataTest, CustomisationIconsByGroupAndCategory) {
  using G = UIData::EquipmentUIGroups;
  EXPECT_EQ(data->GetCustomizeIcons(G::socks), data->AddonLegIcon);
  EXPECT_EQ(data->GetCustomizeIcons(G::tattoos), data->AddOnsTattoosIco);
  // The enum has a fixed underlying type, so casting 42 is well defined although no group has that
  // value.
  EXPECT_EQ(data->GetCustomizeIcons(static_cast<G>(42)), data->AddonIcon);
  EXPECT_EQ(data->GetCustomizeCategoryIcon(UIData::EquipmentUICategories::outfit), data->OutfitIcon);
}

TEST_F(UIDataTest, BallCategoriesFallBackToTheFirstRecordOrADefaultOne) {
  EXPECT_EQ(data->GetBallCategoryData(BallCategory::vip).category, BallCategory::vip);
  EXPECT_TRUE(data->GetBallCategoryData(BallCategory::vip).showSkillOutline);
  // The packaged records have none for legendary, so the answer carries a different category from
  // the one asked for.
  EXPECT_EQ(data->GetBallCategoryData(BallCategory::legendary).category, BallCategory::common) << "the first record";

  data->ballsCategorysSpecs.clear();
  log().Clear();
  // With the table empty the default record takes the requested category, premium, where the case
  // above returned common.
  EXPECT_EQ(data->GetBallCategoryData(BallCategory::premium).category, BallCategory::premium);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no ball category records"));
}

TEST_F(UIDataTest, TwoFlagsOfOneNameKeepTheFirstAndWarn) {
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  // Two separate sprites with the same name: only comparing pointers can tell which of them was
  // kept.
  auto first = engine::Sprite::Create(texture, engine::Rect{0, 0, 2, 2});
  auto second = engine::Sprite::Create(texture, engine::Rect{2, 2, 2, 2});
  first->SetName("BR");
  second->SetName("BR");
  engine::GameObject* go = CreateObject("OtherData");
  // Kept inactive until the list is filled, because Awake builds the flag dictionary on activation
  // and would otherwise see an empty list.
  go->SetActive(false);
  UIData* other = go->AddComponent<UIData>();
  other->CountryFlagList = {first, second};
  // One ball record keeps Awake from logging its error about missing records.
  other->ballsCategorysSpecs.emplace_back();
  log().Clear();
  go->SetActive(true);
  EXPECT_EQ(other->GetCountryFlagSprite("BR"), first);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "a second flag named BR"));
}

}  // namespace

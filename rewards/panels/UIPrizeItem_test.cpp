// The prize item's icon and label by the kind of product, filled from a
// server record or from texts, and the pack feedback's sorting of records.
#include "rewards/panels/UIPrizeItem.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config/ConfigurationArchive.h"
#include "config/ConfigurationManager.h"
#include "core/database/DatabaseHandler.h"
#include "core/database/SpriteDatabase.h"
#include "core/qrt/Json.h"
#include "customization/stickers/StickersManager.h"
#include "downloads/RYAssetBundles/AssetBundleLoadedData.h"
#include "engine/AssetBundle.h"
#include "persistence/PlayerData.h"
#include "config/records/FakeProductData.h"
#include "config/records/OtherProductData.h"
#include "config/records/SkillData.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/character/CharacterCustomizationModelSO.h"
#include "customization/emotes/EmoteScriptableBase.h"
#include "customization/emotes/EmoteSystem.h"
#include "presentation/effects/BallCustomizationItemModelSO.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rewards/panels/UIAcquisitionPackFeedback.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIData.h"

namespace prize_item_test {

using Record = protocol::user_info_update;

// Each call makes a separate object, so comparing pointers in the tests tells exactly which sprite
// was chosen.
std::shared_ptr<engine::Sprite> NewSprite() {
  return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
}

// The product id is set only when it is not 0, so currency records leave the field unset. The
// widget reads delta_amount for its label, not final_amount.
Record Granted(Record::type_enum type, int32_t amount, int32_t productId = 0) {
  Record record;
  record.set_type(type);
  record.set_delta_amount(amount);
  record.set_final_amount(0);
  if (productId != 0) record.set_product_id(productId);
  return record;
}

// Builds a widget with an icon, a label and a hidden shadow, plus the data its fills look up.
// rawIcon, iconTint, iconOutline and bgGrey stay unbound, so the common tests also cover a
// template without them; a test that needs one adds it.
class PrizeItemTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    data_ = CreateWith<UIData>("UIData");
    // Five sprites satisfy the size checks before index 3 of the soft and index 2 of the hard
    // currency icons.
    for (int i = 0; i < 5; ++i) {
      data_->softCurrencyIcons.push_back(NewSprite());
      data_->hardCurrencyIcons.push_back(NewSprite());
    }
    data_->RandomPremiumBallSprite = NewSprite();
    config_ = CreateWith<ConfigurationManager>("configuration");
    // Only a placeholder is entered for 20010, not product data, which is what sends a fill of
    // that id into the random-prize branch.
    auto placeholder = std::make_shared<FakeProductData>();
    placeholder->id = 20010;
    placeholder->type = FakeProductData::FakeProductType::ball;
    placeholder->filter = FakeProductData::FakeProductFilter::premium;
    config_->productsPlaceholderDictionary.emplace();
    (*config_->productsPlaceholderDictionary)[placeholder->id] = placeholder;

    engine::GameObject* go = CreateObject("PrizeItem");
    go->AddComponent<engine::ui::RectTransform>();
    item_ = go->AddComponent<UIPrizeItem>();
    engine::GameObject* iconGo = CreateObject("Icon", go);
    iconGo->AddComponent<engine::ui::RectTransform>();
    item_->icon = iconGo->AddComponent<engine::ui::Image>();
    engine::GameObject* labelGo = CreateObject("Label", go);
    labelGo->AddComponent<engine::ui::RectTransform>();
    item_->tfLabel = labelGo->AddComponent<engine::ui::Text>();
    item_->shadowForRandomItems = CreateObject("Shadow", go);
    // Starts hidden, so an active shadow in a test proves that the fill switched it on.
    item_->shadowForRandomItems->SetActive(false);
  }
  // The anchored y position, which a record fill sets to 0 and a cash record then lowers to -5.
  float IconHeight() const { return item_->icon->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y; }

  UIData* data_ = nullptr;
  ConfigurationManager* config_ = nullptr;
  UIPrizeItem* item_ = nullptr;
};

// A cosmetic or an emote shows its icon, tint and outline once its art is
// loaded; until then the icon is hidden, and an emote fills itself again
// when its package arrives.
TEST_F(PrizeItemTest, CosmeticsAndEmotesShowTheirIconOnceTheirArtIsLoaded) {
  // The parts start inactive, so finding one active later shows that the widget turned it on.
  auto addPart = [&](const char* name) {
    engine::GameObject* part = CreateObject(name, item_->gameObject());
    part->AddComponent<engine::ui::RectTransform>();
    part->SetActive(false);
    return part->AddComponent<engine::ui::Image>();
  };
  item_->iconTint = addPart("Tint");
  item_->iconOutline = addPart("Outline");
  const engine::Color tint{0.2f, 0.6f, 0.9f, 1.0f};

  // With neither a model nor a package there is nothing to show or to ask for, so Setup only hides
  // the icon.
  BallsCustomizationDataManager::BallCustomizationData trail;
  trail.id = 30010;
  item_->Setup(trail);
  EXPECT_FALSE(item_->icon->gameObject()->activeSelf()) << "no model yet";
  auto model = std::make_shared<BallCustomizationItemModelSO>();
  model->EquipIcon = NewSprite();
  model->EquipIconTintColor = tint;
  trail.ballCustomizationItemModelSO = model;
  item_->Setup(trail);
  EXPECT_TRUE(item_->icon->gameObject()->activeSelf());
  EXPECT_EQ(item_->icon->sprite(), model->EquipIcon);
  EXPECT_TRUE(item_->iconTint->gameObject()->activeSelf());
  EXPECT_EQ(item_->iconTint->color(), tint);
  EXPECT_TRUE(item_->iconOutline->gameObject()->activeSelf());

  EmoteConfigData config;
  config.id = 35077;
  config.nameId = "emote_wave";
  config.packageName = "emotes_wave";
  EmoteSystem::Instance().AddEmote(config);
  // The id has no product data, so the text fill parses it and reaches the emote branch of
  // HandleGenericItem. The name is written although the icon is hidden.
  item_->FillProduct("35077", "1");
  EXPECT_FALSE(item_->icon->gameObject()->activeSelf()) << "its package is not loaded";
  // The expected label is the key itself, as no translation is set up for it here.
  EXPECT_EQ(item_->tfLabel->text(), "emote_wave");
  auto asset = std::make_shared<EmoteScriptableBase>();
  asset->icon = NewSprite();
  asset->equipIconTintColor = tint;
  // The same emote is added again, now with its asset, before the callback: the refill reads the
  // art from EmoteSystem and not from the argument.
  EmoteSystem::Instance().AddEmote(config, asset);
  // Called directly in place of a real package delivery. The widget then fills itself from the
  // remembered "35077" and "1".
  item_->OnEmoteReady(config.packageName, asset);
  EXPECT_TRUE(item_->icon->gameObject()->activeSelf());
  EXPECT_EQ(item_->icon->sprite(), asset->icon);
  EXPECT_EQ(item_->iconTint->color(), tint);
  item_->Free();
}

// A character item whose icon is drawn: the drawing is kept while its size
// fits the icon and made anew when it does not.
TEST_F(PrizeItemTest, ADrawnItemIconReusesItsTextureWhileTheSizeFits) {
  engine::GameObject* drawnGo = CreateObject("RawIcon", item_->gameObject());
  drawnGo->AddComponent<engine::ui::RectTransform>();
  item_->rawIcon = drawnGo->AddComponent<engine::ui::RawImage>();
  auto model = std::make_shared<CharacterCustomizationModelSO>();
  // Drawing needs this flag together with a texture, a mask, a material and a bound rawIcon; if
  // one is missing, Setup hides both images instead.
  model->blitIcon = true;
  model->EquipIconTexture = std::make_shared<engine::Texture2D>(64, 32);
  model->EquipIconMask = std::make_shared<engine::Texture2D>(64, 32);
  model->EquipIconBlitMaterial = engine::Material::Create();
  CustomizationItemData item;
  item.id = 102;
  item.model = model;
  item_->Setup(item);
  EXPECT_FALSE(item_->icon->gameObject()->activeSelf());
  ASSERT_TRUE(item_->rawIcon->gameObject()->activeSelf());
  // Kept as a shared pointer, so the first texture stays alive and a new one cannot get the same
  // address and pass for it.
  const std::shared_ptr<engine::Texture> first = item_->rawIcon->texture();
  ASSERT_NE(first, nullptr);
  item_->Setup(item);
  EXPECT_EQ(item_->rawIcon->texture(), first) << "the same size: the same drawing";
  // Only the width changes, from 64 to 32, while the height stays 32: one differing side is enough
  // for a new drawing.
  model->EquipIconTexture = std::make_shared<engine::Texture2D>(32, 32);
  item_->Setup(item);
  ASSERT_NE(item_->rawIcon->texture(), nullptr);
  EXPECT_NE(item_->rawIcon->texture(), first);
  EXPECT_EQ(item_->rawIcon->texture()->width(), 32);
  item_->Free();
  EXPECT_EQ(item_->rawIcon->texture(), nullptr) << "freed with the widget";
}

// A sticker prize shows its picture once its package is in: the sticker
// manager calls the widget back when the package arrives.
TEST_F(PrizeItemTest, AStickerShowsItsPictureWhenItsPackageArrives) {
  CreateWith<PlayerData>("PlayerData");
  StickersManager* stickers = CreateWith<StickersManager>("StickersManager");
  ConfigurationArchive archive;
  // Describes one sticker, 25001, whose package is stickers_one. The fill stores that package
  // name, and the arrival below has to use the same one.
  ConfigValue value = QRT::JSON::Json::Deserialize(
      R"({"stickerList": [{"id": {"_value": 25001}, "collectionName": {"_value": "one"}, "bundlePackage": {"_value": "stickers_one"}, "minClientVersion": {"_value": 0}}],)"
      R"( "stickerCollections": [{"collectionName": {"_value": "one"}, "collectionIconID": {"_value": 25001}, "bundlePackage": {"_value": "stickers_one"}, "minClientVersion": {"_value": 0}}]})");
  ASSERT_TRUE(value.IsObject());
  archive.latestConfiguration = *value.AsObject();
  stickers->ParseFrom(archive, 0);
  const std::shared_ptr<engine::Sprite> before = NewSprite();
  // A known sprite and the label "x1" are set first, so the test can tell that the fill kept the
  // picture but cleared the label.
  item_->icon->SetSprite(before);
  item_->tfLabel->SetText("x1");
  item_->FillProduct(Granted(Record::Product, 1, 25001));
  EXPECT_EQ(item_->icon->sprite(), before) << "its package is not in yet";
  EXPECT_EQ(item_->tfLabel->text(), "");
  std::vector<std::shared_ptr<engine::BundleAsset>> assets = {std::make_shared<engine::BundleAsset>(
      "stickers", "stickers_one", R"({"type": "StickerScriptableBase", "fields": {"stickers": [{"Id": 25001, "icon": "clubs/leagues"}]}})")};
  // Stands in for the finished download. The manager is expected to call OnStickerReady, which
  // looks the sticker up again by the id in the remembered record.
  stickers->OnRequestedBundleLoaded("stickers_one",
                                    std::make_shared<Quillon::RYAssetBundles::ContentBundleLoadedData>(std::move(assets)));
  // The sprite comes out of the bundle and there is no pointer to compare it with, so the test
  // checks that it changed and is not null.
  EXPECT_NE(item_->icon->sprite(), before);
  EXPECT_NE(item_->icon->sprite(), nullptr);
  item_->Free();
}

// A stat card's outline takes the picture's proportions at the icon's
// height, a unit past it on every side, whatever the template made it.
TEST_F(PrizeItemTest, AStatCardsOutlineFramesItsPicture) {
  engine::GameObject* handler = CreateObject("DatabaseHandler");
  // Kept inactive until the holder path is set, so the handler becomes active with the path
  // already in place.
  handler->SetActive(false);
  handler->AddComponent<DatabaseHandler>()->databaseHolder = "databases/DatabaseHolder";
  handler->SetActive(true);
  std::shared_ptr<SpriteDatabase> sprites = DatabaseHandler::GetDatabaseOfType<SpriteDatabase>();
  ASSERT_NE(sprites, nullptr);
  // Twice as wide as high, so an outline that ignored the picture's proportions would fail the
  // width check.
  std::shared_ptr<engine::Sprite> wide =
      engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 4), engine::Rect{0, 0, 8, 4});
  wide->SetName("stat_wide_test");
  sprites->Add(wide);

  engine::GameObject* outlineGo = CreateObject("Outline", item_->gameObject());
  auto* outlineRect = outlineGo->AddComponent<engine::ui::RectTransform>();
  // A square size unlike the expected result, so it cannot pass by being left as it was.
  outlineRect->SetSizeDelta({10.0f, 10.0f});
  item_->iconOutline = outlineGo->AddComponent<engine::ui::Image>();
  outlineGo->SetActive(false);
  // Only the height of 50 counts; the icon's width of 60 must not show up in the outline's size.
  item_->icon->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({60.0f, 50.0f});

  const Rerora::SkillData stat(9001, Rerora::SkillTypes::POWER, "1,2", "stat_wide_test", "stat_title", "stat_desc",
                               engine::Color{}, std::make_shared<OtherProductData>());
  item_->Setup(stat, 3);
  EXPECT_EQ(item_->icon->sprite(), wide);
  EXPECT_TRUE(outlineGo->activeSelf());
  // 50 * 8 / 4 is 100, and one unit on each side makes 102; the height is 50 + 2 = 52.
  EXPECT_FLOAT_EQ(outlineRect->sizeDelta().x, 50.0f * 8.0f / 4.0f + 2.0f);
  EXPECT_FLOAT_EQ(outlineRect->sizeDelta().y, 52.0f);
  // Only the last three characters are compared, so the test does not depend on how the title is
  // localized.
  EXPECT_EQ(item_->tfLabel->text().substr(item_->tfLabel->text().size() - 3), " x3");
}

TEST_F(PrizeItemTest, CurrencyRecordsShowTheirSpriteAndAGroupedAmount) {
  item_->FillProduct(Granted(Record::Coins, 1500));
  EXPECT_EQ(item_->icon->sprite(), data_->softCurrencyIcons[3]);
  EXPECT_EQ(item_->tfLabel->text(), "x1,500");
  EXPECT_FLOAT_EQ(IconHeight(), 0.0f);
  // The same widget is filled again, so this also checks that a new record replaces the sprite,
  // the label and the height of the one before.
  item_->FillProduct(Granted(Record::Cash, 20));
  EXPECT_EQ(item_->icon->sprite(), data_->hardCurrencyIcons[2]);
  EXPECT_EQ(item_->tfLabel->text(), "x20");
  EXPECT_FLOAT_EQ(IconHeight(), -5.0f);
  // A record fill forgets the texts, and the other way round.
  EXPECT_TRUE(item_->product.has_value());
  EXPECT_FALSE(item_->bundleProductID.has_value());
}

TEST_F(PrizeItemTest, TextEntriesNameTheCurrencyOrNothing) {
  struct Case {
    const char* id;
    const char* amount;
    const char* label;
  };
  // The order matters: coins come last and leave "x1,000" on the label, which the checks after the
  // loop expect to find unchanged.
  for (const Case& c : {Case{"cash", "250", "x250"}, Case{"coins", "1000", "x1,000"}}) {
    SCOPED_TRACE(c.id);
    item_->FillProduct(c.id, c.amount);
    EXPECT_EQ(item_->tfLabel->text(), c.label);
    EXPECT_EQ(item_->icon->sprite(), std::string(c.id) == "cash" ? data_->hardCurrencyIcons[2] : data_->softCurrencyIcons[3]);
    EXPECT_FALSE(item_->product.has_value());
  }
  // "none" and an amount that is not a number leave the label alone.
  item_->FillProduct("none", "5");
  EXPECT_EQ(item_->tfLabel->text(), "x1,000");
  // The coin sprite is still set here; only the label depends on the amount being a number.
  item_->FillProduct("coins", "lots");
  EXPECT_EQ(item_->tfLabel->text(), "x1,000");
  EXPECT_TRUE(item_->icon->gameObject()->activeSelf());
}

TEST_F(PrizeItemTest, ARandomBallPlaceholderShowsItsRaritysSpriteAndShadow) {
  // 20010 has a placeholder but no product data. Its premium filter and ball type select the one
  // random sprite the fixture provides.
  item_->FillProduct(Granted(Record::Product, 1, 20010));
  EXPECT_EQ(item_->icon->sprite(), data_->RandomPremiumBallSprite);
  EXPECT_TRUE(item_->shadowForRandomItems->activeSelf());
  // rfind from position 0 matches only at the start, so this checks the "x1 " prefix and leaves
  // the localized rest open.
  EXPECT_EQ(item_->tfLabel->text().rfind("x1 ", 0), 0u) << item_->tfLabel->text();
  // The next fill hides the shadow again.
  item_->FillProduct(Granted(Record::Coins, 3));
  EXPECT_FALSE(item_->shadowForRandomItems->activeSelf());
}

TEST_F(PrizeItemTest, ThePackSortsItsRecordsIntoCellsOrNone) {
  using Slot = UIAcquisitionPackFeedback::Slot;
  struct Case {
    Record record;
    Slot slot;
  };
  // The same id can fall on either side: 6001 gets a cell with amount 2 and none with amount 0.
  // Currencies follow the same rule, as 0 coins get no cell and 5 cash do.
  for (const Case& c : {Case{Granted(Record::Product, 1, 5003), Slot::none},        // a ball
                        Case{Granted(Record::Product, 1, 50002), Slot::none},       // event ticket, no event
                        Case{Granted(Record::Product, 1, 50013), Slot::product},    // the knockout-cup ticket
                        Case{Granted(Record::Product, 1, 41000), Slot::none},       // promotion item
                        Case{Granted(Record::Product, 1, 60500), Slot::none},       // promotion
                        Case{Granted(Record::Product, 0, 6001), Slot::none},        // nothing granted
                        Case{Granted(Record::Product, 2, 6001), Slot::product},     // ball cards
                        Case{Granted(Record::Product, 1, 12), Slot::product},       // item the catalogue lacks
                        Case{Granted(Record::Coins, 0), Slot::none}, Case{Granted(Record::Cash, 5), Slot::product},
                        Case{Granted(Record::Xp, 30), Slot::product}}) {
    SCOPED_TRACE(c.record.ShortDebugString());
    // SlotOf is static and takes only the record, so the sorting is checked without building or
    // filling a feedback panel.
    EXPECT_EQ(UIAcquisitionPackFeedback::SlotOf(c.record), c.slot);
  }
}

}  // namespace prize_item_test

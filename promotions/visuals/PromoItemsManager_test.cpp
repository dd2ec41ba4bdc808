// What an offer's product grants, as its visual's item views: each kind with
// its icon, its line with the quantity and its developer tag, one extra
// product per slot, never past the last slot.

#include "promotions/visuals/PromoItemsManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationArchive.h"
#include "config/records/ProductExtraData.h"
#include "customization/stickers/StickersManager.h"
#include "downloads/RYAssetBundles/AssetBundleLoadedData.h"
#include "engine/AssetBundle.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "testing/PromoTestSupport.h"
#include "promotions/visuals/PromoDynamicItem.h"
#include "promotions/visuals/PromoGfx.h"
#include "testing/promotions/PromoVisualsTestScene.h"
#include "ui/shell/UIData.h"

namespace promo_visuals_test {

using ContentType = PromoDynamicItem::ContentType;
using DevTag = PromoDynamicItem::DevTag;

// What the setupTag hook was last given for one item.
struct TagSeen {
  DevTag type;
  std::string extra;
};

// Gives the items an interface with its own icons and catches what they send to the developer tag,
// so a test can compare icon, line and tag without the real developer tools.
class PromoItemsTest : public PromoVisualsScene {
 protected:
  void SetUp() override {
    PromoVisualsScene::SetUp();
    ui = CreateWith<UIData>("UIData");
    // Five icons per currency, as the cases below expect indexes 3 and 4.
    for (int i = 0; i < 5; ++i) {
      ui->softCurrencyIcons.push_back(Sprite());
      ui->hardCurrencyIcons.push_back(Sprite());
    }
    ui->GoldenShotSprite = Sprite();
    PromoDynamicItem::hooks().setupTag = [this](engine::Component& tag, DevTag type, const std::string& extra) {
      // Keyed by object name, so two items with the same name would overwrite each other's entry.
      tags[tag.gameObject()->name()] = TagSeen{type, extra};
    };
  }
  // Each call makes a new sprite. The tests compare pointers, so a match proves that this very
  // icon was chosen and not one that merely looks alike.
  static std::shared_ptr<engine::Sprite> Sprite() {
    return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect(0, 0, 4, 4));
  }
  // Builds a view with its text, icon and tag wired up but does not call Setup, so it starts
  // uninitialized and with a placeholder line.
  PromoDynamicItem* Item(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = CreateObject(name, parent);
    auto* item = go->AddComponent<PromoDynamicItem>();
    item->text = Add<LocalizedText>("Text", go);
    // A known starting text, so a test can tell a line that Setup replaced from one it left alone.
    item->text->SetText("as laid out");
    item->image = Add<engine::ui::Image>("Icon", go);
    item->tagComponent = go->AddComponent<engine::ui::Image>();  // any component stands for the tag here
    return item;
  }

  UIData* ui = nullptr;
  std::map<std::string, TagSeen> tags;
};

TEST_F(PromoItemsTest, EachKindShowsItsIconLineAndTag) {
  // The currency rows sit on both sides of the icon bounds: 99,999 coins take icon 3 and 100,000
  // take icon 4; 999 cash takes icon 3 and 1,000 takes icon 4. The champion bag rows cover the
  // singular and plural lines. Lines that read like a key are the text expected on screen in this
  // scene.
  const struct Case {
    int32_t id, quantity;
    ContentType content;
    std::string line;
    DevTag tag;
    std::string extra;
    std::shared_ptr<engine::Sprite> icon;
  } cases[] = {
      {8000, 2500, ContentType::SoftCurrency, "2,500 coins", DevTag::PromoCoins, "2500", ui->softCurrencyIcons[3]},
      {8000, 99999, ContentType::SoftCurrency, "99,999 coins", DevTag::PromoCoins, "99999", ui->softCurrencyIcons[3]},
      {8000, 100000, ContentType::SoftCurrency, "100,000 coins", DevTag::PromoCoins, "100000", ui->softCurrencyIcons[4]},
      {8001, 999, ContentType::HardCurrency, "promo_switcher_cash", DevTag::PromoCash, "999", ui->hardCurrencyIcons[3]},
      {8001, 1000, ContentType::HardCurrency, "promo_switcher_cash", DevTag::PromoCash, "1000", ui->hardCurrencyIcons[4]},
      {3001, 1, ContentType::ChampionBag, "1 champion bag", DevTag::PromoBags, "championx1", nullptr},
      {3001, 3, ContentType::ChampionBag, "3 champion bags", DevTag::PromoBags, "championx3", nullptr},
      {99991, 2, ContentType::LuckyShot, "promo_switcher_lucky_shots", DevTag::PromoProduct, "goldenshotx2", ui->GoldenShotSprite},
      {70001, 4, ContentType::StatCard, "promo_switcher_random_stats", DevTag::PromoProduct, "random_stat_x4", nullptr},
      {50013, 1, ContentType::KnockoutCupTicket, "promo_switcher_knockout_ticket", DevTag::PromoProduct,
       "knockout_cup_ticket_x1", nullptr},
      // A kind the views do not know keeps the text it was laid out with.
      {5501, 10, ContentType::None, "as laid out", DevTag::PromoBags, "premiumx10", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " x" + std::to_string(c.quantity));
    // Id and quantity both go into the name, because 8000, 8001 and 3001 occur more than once and
    // the tags are stored by name.
    PromoDynamicItem* item = Item("item_" + std::to_string(c.id) + "_" + std::to_string(c.quantity), nullptr);
    item->Setup(c.id, c.quantity);
    EXPECT_EQ(item->Content(), c.content);
    EXPECT_EQ(item->text->text(), c.line);
    // Bags and tickets take the interface's product pictures, which this scene has none of.
    if (c.icon) {
      EXPECT_EQ(item->image->sprite(), c.icon);
    } else if (c.content != ContentType::ChampionBag && c.content != ContentType::KnockoutCupTicket) {
      // The image was made without a sprite, so null means that Setup put no picture there. Bags
      // and tickets are left out of this check.
      EXPECT_EQ(item->image->sprite(), nullptr);
    }
    // Checked first, because the lookups below would insert an empty entry for a missing name and
    // hide that the hook was not called.
    ASSERT_EQ(tags.count(item->gameObject()->name()), 1u);
    EXPECT_EQ(tags[item->gameObject()->name()].type, c.tag);
    EXPECT_EQ(tags[item->gameObject()->name()].extra, c.extra);
  }
}

TEST_F(PromoItemsTest, TheQuantityStaysInTheLineWhenTheItemComesBack) {
  PromoDynamicItem* item = Item("Coins", nullptr);
  item->Setup(8000, 2500);
  item->gameObject()->SetActive(false);
  item->gameObject()->SetActive(true);  // the text localizes again on the way back
  EXPECT_EQ(item->text->text(), "2,500 coins");
}

// Four slots meet five extras: coins go to slot 0, 99991 falls on the empty slot 1, the bad key
// uses up slot 2 with a warning, 3001 goes to slot 3, and cash is left over because the slots have
// run out.
TEST_F(PromoItemsTest, ExtraProductsFillTheSlotsInOrderAndNeverPastTheLast) {
  auto extras = std::make_shared<ProductExtraData>();
  extras->ID = "pack_mix";
  for (const auto& [key, amount] : std::vector<std::pair<std::string, int32_t>>{
           {"coins", 2500}, {"99991", 9}, {"not-a-product", 1}, {"3001", 2}, {"cash", 50}})
    extras->ExtraProducts.Add(key, amount);
  configuration->extraProductsDictionary["pack_mix"] = extras;
  auto config = NewConfig("Mix");
  // The manager reads the first action's Parameter, so this has to be the config's first action
  // and its Parameter has to match the key of the extras above.
  config->actionConfigs.push_back(Quillon::PromoSystem::ActionConfig{});
  config->actionConfigs.back().ActionId = "buy";
  config->actionConfigs.back().MethodName = "Purchase";
  config->actionConfigs.back().Parameter = "pack_mix";
  Load({config});

  engine::GameObject* visual = CreateObject("Visual");
  // The offer is set before the first step, since the manager looks for it once, in Start.
  visual->AddComponent<PromoGfx>()->SetOffer(Get("Mix"));
  auto* items = Add<PromoItemsManager>("Items", visual);
  PromoDynamicItem* first = Item("First", items->gameObject());
  PromoDynamicItem* third = Item("Third", items->gameObject());
  PromoDynamicItem* fourth = Item("Fourth", items->gameObject());
  // The second slot is empty: the lucky shots are not shown; the cash finds no slot.
  items->promoItemsOrder = {first, nullptr, third, fourth};
  // Start runs here, after the slots have been filled in.
  Step();

  EXPECT_EQ(first->ItemId(), 8000);
  EXPECT_EQ(first->Quantity(), 2500);
  // The view exists and has a slot, so being untouched shows that the bad key consumed that slot
  // instead of passing it to 3001.
  EXPECT_FALSE(third->Initialized()) << "a key that names no product is skipped";
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "not-a-product"));
  EXPECT_EQ(fourth->ItemId(), 3001);
  EXPECT_EQ(fourth->text->text(), "2 champion bags");
}

// With no action there is no product id to look up, so Start returns before it touches a slot.
TEST_F(PromoItemsTest, AnOfferWithoutActionsOrExtrasLeavesTheViewsAsLaidOut) {
  Load({NewConfig("NoActions")});
  engine::GameObject* visual = CreateObject("Visual");
  visual->AddComponent<PromoGfx>()->SetOffer(Get("NoActions"));
  auto* items = Add<PromoItemsManager>("Items", visual);
  PromoDynamicItem* only = Item("Only", items->gameObject());
  items->promoItemsOrder = {only};
  Step();
  EXPECT_FALSE(only->Initialized());
  EXPECT_EQ(only->text->text(), "as laid out");
}

// A sticker whose bundle is still loading keeps the view's picture; a view that
// goes away before the bundle arrives stops listening, so the arrival reaches
// only the views still there.
TEST_F(PromoItemsTest, AStickerViewWaitsForItsBundleAndOneThatWentAwayIsNotTold) {
  CreateWith<PlayerData>("PlayerData");
  auto* stickers = CreateWith<StickersManager>("StickersManager");
  ConfigurationArchive sheets;
  // One sticker, 25002, that lives in the bundle stickers_gold. The same id and bundle name return
  // below, in Setup and in the arriving bundle.
  ConfigValue value = QRT::JSON::Json::Deserialize(
      R"({"stickerList": [{"id": {"_value": 25002}, "collectionName": {"_value": "gold"},
                           "bundlePackage": {"_value": "stickers_gold"}}]})");
  ASSERT_TRUE(value.IsObject());
  sheets.latestConfiguration = *value.AsObject();
  stickers->ParseFrom(sheets, 50);

  PromoDynamicItem* kept = Item("Kept", nullptr);
  PromoDynamicItem* gone = Item("Gone", nullptr);
  const std::shared_ptr<engine::Sprite> laidOut = Sprite();
  // Given before Setup, so the checks can tell a picture that was kept from one that was cleared.
  kept->image->SetSprite(laidOut);
  kept->Setup(25002, 1);
  // Both views now wait for the same bundle, so its arrival would reach both if destroying one did
  // not end its wait.
  gone->Setup(25002, 1);
  EXPECT_EQ(kept->Content(), ContentType::Sticker);
  EXPECT_EQ(kept->image->sprite(), laidOut) << "the previous picture stays while the bundle loads";
  EXPECT_EQ(kept->text->text(), "as laid out");
  // Destroyed while still waiting; the view has to withdraw its request on the way out, before the
  // bundle arrives below.
  engine::DestroyImmediate(gone->gameObject());

  std::vector<std::shared_ptr<engine::BundleAsset>> assets = {std::make_shared<engine::BundleAsset>(
      "stickers", "stickers_gold", R"({"type": "StickerScriptableBase", "fields": {"stickers": [{"Id": 25002}]}})")};
  // Delivers the bundle by hand, so the arrival happens exactly here, after one view is gone and
  // with the other still waiting.
  stickers->OnRequestedBundleLoaded("stickers_gold",
                                    std::make_shared<Quillon::RYAssetBundles::ContentBundleLoadedData>(std::move(assets)));
  // Shows that the arrival was really processed; otherwise the unchanged picture below would prove
  // nothing.
  EXPECT_TRUE(stickers->hasLoadedBundle("stickers_gold"));
  EXPECT_EQ(kept->image->sprite(), laidOut) << "the bundle's record carries no picture for it";
}

}  // namespace promo_visuals_test

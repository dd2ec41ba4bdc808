/*
 * Checks the card against a real ReroraPom that runs one promotion of two items, with the engine's
 * clock stepped by hand. Tests change what the player owns, call Setup or RefreshData, and read
 * the texts, the bar's scale and the visibility back from the card. Timing tests rely on the
 * card's own step and wait lengths, so their windows must change along with kStepSeconds and
 * kIncompleteWaitSeconds. The last test leaves the card aside and checks the default contents that
 * it can show.
 */
#include "promotions/UIPOMItem.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationArchive.h"
#include "config/records/ProductExtraData.h"
#include "customization/stickers/StickersManager.h"
#include "downloads/RYAssetBundles/AssetBundleLoadedData.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "promotions/PomDynamicObjects.h"
#include "promotions/ReroraPom.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "ui/WaitGuard.h"
#include "ui/shell/UIElement.h"

namespace pom_item_test {

using Quillon::PromoSystem::OfferConfig;

// Item(0) of the promotion asks for one kShirt and Item(1) for three kShorts; Own uses the same
// ids to give the player copies.
constexpr int32_t kShirt = 120;
constexpr int32_t kShorts = 121;

class UIPOMItemTest : public config_test::SheetsFixture {
 protected:
  // Each test starts with the promotion active and nothing owned.
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(R"({"generalList": [{"pomPromosEnabled": "true"}]})");
    manager->ParseGeneralList();
    player = CreateWith<PlayerData>("player");
    pom = CreateWith<ReroraPom>("pom");
    Step(0.0);
    Quillon::PromoSystem::PromoEventDispatcher::CleanUp();
    auto promo = std::make_shared<Vel_Pom::PomPromotion>("pom_kit", 2500, "pom", 3, "RewardPickerPage", "pom_table");
    // The second argument is the number of copies required and the third the multiplier behind the
    // badge: 4.0 reads "75%" as a percentage and 2.6 reads "x3" as a value.
    promo->AddItem(kShirt, 1, 4.0f, std::nullopt);
    promo->AddItem(kShorts, 3, 2.6f, std::nullopt);
    pom->Setup({{promo->promoId, promo}});
    OfferConfig offer;
    offer.offerId = "pom_kit";
    // The offer carries the id under which the promotion was registered above, which is how the
    // two meet.
    pom->OnPomActivated(offer);
  }

  // Returns the new component, so that it can be assigned straight to a field of the card; the
  // object is parented and given its RectTransform first.
  template <class T>
  T* Part(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = CreateObject(name);
    go->transform()->SetParent(parent->transform());
    go->AddComponent<engine::ui::RectTransform>();
    return go->AddComponent<T>();
  }

  // A card with the parts the rules below touch.
  UIPOMItem* Card() {
    // Parts such as the label's animation, the glow image and the price text stay null, which also
    // runs the card's null checks. Without the label's animation, the count text changes when a
    // unit is settled rather than partway through it.
    engine::GameObject* go = CreateObject("card");
    go->AddComponent<engine::ui::RectTransform>();
    engine::GameObject* root = CreateObject("Root");
    root->transform()->SetParent(go->transform());
    auto* card = go->AddComponent<UIPOMItem>();
    card->root = root;
    card->progressBar = Part<engine::ui::Image>(root, "Fill");
    card->progessBarValue = Part<engine::ui::Text>(root, "BarValue");
    card->valueGO = CreateObject("Value");
    card->multiplierValue = Part<engine::ui::Text>(card->valueGO.get(), "Multiplier");
    card->percentageGO = CreateObject("Percentage");
    card->percentageValue = Part<engine::ui::Text>(card->percentageGO.get(), "Percent");
    card->ribbonGO = CreateObject("Ribbon");
    // Starts hidden, so a test that finds the ribbon active knows that Setup showed it.
    card->ribbonGO->SetActive(false);
    card->tfOwned = Part<engine::ui::Text>(card->ribbonGO.get(), "Owned");
    card->background = Part<engine::ui::Image>(root, "Background");
    return card;
  }

  // The background is a colour other than white, so a test can tell an applied style from an
  // untouched image.
  static POMItemUIDataSO Style(POMItemUIDataSO::MultiplierType multiplier, POMItemUIDataSO::CompleteType complete) {
    POMItemUIDataSO style;
    style.multiplierType = multiplier;
    style.completeType = complete;
    style.backgroundColor = {0.5f, 0.1f, 0.1f, 1};
    return style;
  }

  // Replaces the whole record, so quantity is the new total and not an addition.
  void Own(int32_t id, int32_t quantity) { player->productsOwned[id] = {id, quantity, false, false}; }
  const Vel_Pom::PomPromoItem& Item(int32_t at) const { return *pom->GetPromoItem(at); }
  // The card draws its fill as the horizontal scale of the bar, so 1/3 means one of three copies.
  static float Fill(const UIPOMItem* card) { return card->progressBar->transform()->localScale().x; }

  PlayerData* player = nullptr;
  ReroraPom* pom = nullptr;
};

TEST_F(UIPOMItemTest, TheValueBadgeReadsAsAMultiplierOrAsAPercentageOff) {
  struct Case {
    float value;
    bool percentage;
    const char* shown;
  };
  // The multiplier 3 pins the rounding: 100 / 3 is rounded up to 34, which gives 66 where rounding
  // to the nearest would give 67.
  for (const Case& c : std::vector<Case>{{4.0f, true, "75%"}, {2.0f, true, "50%"}, {3.0f, true, "66%"},
                                         {2.6f, false, "x3"}, {1.2f, false, "x1"}})
    EXPECT_EQ(UIPOMItem::MultiplierLabel(c.value, c.percentage), c.shown) << c.value;
}

TEST_F(UIPOMItemTest, SetupShowsTheStylesBadgeAndTheOwnedCountAndAppliesItsColours) {
  // Affects Item(1) alone; Item(0) needs a shirt and so is still incomplete for the first card.
  Own(kShorts, 1);
  UIPOMItem* percent = Card();
  const POMItemUIDataSO style = Style(POMItemUIDataSO::MultiplierType::Percentage, POMItemUIDataSO::CompleteType::Disappear);
  percent->Setup(Item(0), &style, nullptr, nullptr);
  EXPECT_TRUE(percent->percentageGO->activeSelf());
  EXPECT_FALSE(percent->valueGO->activeSelf());
  EXPECT_EQ(percent->percentageValue->text(), "75%");
  EXPECT_EQ(percent->background->color(), style.backgroundColor);

  // The second card gets no style, which covers the defaults: a value badge and the scene's own
  // colours.
  UIPOMItem* plain = Card();
  plain->Setup(Item(1), nullptr, nullptr, nullptr);
  EXPECT_TRUE(plain->valueGO->activeSelf()) << "without a style the badge is a value";
  EXPECT_EQ(plain->multiplierValue->text(), "x3");
  EXPECT_EQ(plain->progessBarValue->text(), "1/3");
  EXPECT_FLOAT_EQ(Fill(plain), 1.0f / 3.0f);
  EXPECT_EQ(plain->background->color(), (engine::Color{1, 1, 1, 1})) << "no style, no colours";
  EXPECT_TRUE(plain->GetIsVisible());
}

TEST_F(UIPOMItemTest, ABuyPressWaitsWhileTheInterfaceIsLockedAndNeverAfterThePromotionEnded) {
  std::vector<std::string> sounds;
  // The hook is static and the lambda refers to a local vector, so it has to be cleared before the
  // test returns. The recorded sounds show whether a press was accepted, since the click plays
  // after the card's checks.
  UIDynamic::UIElement::playSound = [&sounds](const std::string& sound, bool) { sounds.push_back(sound); };
  UIPOMItem* card = Card();
  card->Setup(Item(1), nullptr, nullptr, nullptr);
  {
    // The wait holds until the end of this block, and the press inside it must leave no sound.
    WaitGuard wait("a purchase of another page", 60.0);
    card->Signal_OnBuyClick();
    EXPECT_TRUE(sounds.empty()) << "the interface takes no input while a wait holds";
  }
  Step(0.1);
  card->Signal_OnBuyClick();
  EXPECT_EQ(sounds, std::vector<std::string>{"click"});
  // Marks the card as ended; the press that follows must not add a second click.
  card->OnDeactivate();
  Step(0.1);
  card->Signal_OnBuyClick();
  EXPECT_EQ(sounds.size(), 1u) << "an ended promotion's card sells nothing";
  UIDynamic::UIElement::playSound = nullptr;
}

TEST_F(UIPOMItemTest, ACompletedCardVanishesUnlessItsStyleShowsTheSoldOutRibbon) {
  // One shirt is all that Item(0) requires, so both cards are complete before Setup runs.
  Own(kShirt, 1);
  UIPOMItem* vanished = Card();
  // A missing style counts as vanishing, so Setup hides the root and returns early.
  vanished->Setup(Item(0), nullptr, nullptr, nullptr);
  EXPECT_FALSE(vanished->GetIsVisible());
  EXPECT_FALSE(vanished->root->activeSelf());

  UIPOMItem* ribbon = Card();
  const POMItemUIDataSO style = Style(POMItemUIDataSO::MultiplierType::Value, POMItemUIDataSO::CompleteType::SoldOutRibbon);
  ribbon->Setup(Item(0), &style, nullptr, nullptr);
  EXPECT_TRUE(ribbon->GetIsVisible()) << "a sold-out card stays and may still be bought";
  EXPECT_TRUE(ribbon->root->activeSelf());
  EXPECT_TRUE(ribbon->ribbonGO->activeSelf());
}

TEST_F(UIPOMItemTest, AnUnchangedOrHiddenCardReportsItsUpdateAtOnce) {
  Own(kShirt, 1);
  UIPOMItem* hidden = Card();
  // Complete from the start, so this card is hidden and takes the early answer in RefreshData.
  hidden->Setup(Item(0), nullptr, nullptr, nullptr);
  UIPOMItem* unchanged = Card();
  // Owns none of the three shorts, and still owns none at the refresh, so there is nothing to
  // count up.
  unchanged->Setup(Item(1), nullptr, nullptr, nullptr);
  int ended = 0;
  hidden->OnAnimationEnded.Subscribe([&](UIPOMItem*) { ++ended; });
  unchanged->OnAnimationEnded.Subscribe([&](UIPOMItem*) { ++ended; });
  // No step of the clock follows, so both events must fire inside the calls themselves.
  hidden->RefreshData(true);
  unchanged->RefreshData(true);
  EXPECT_EQ(ended, 2) << "the section must not wait for a card with nothing to count";
}

TEST_F(UIPOMItemTest, APurchaseCountsUpOneUnitEveryHalfSecondThenWaitsBeforeReporting) {
  UIPOMItem* card = Card();
  card->Setup(Item(1), nullptr, nullptr, nullptr);
  int ended = 0;
  card->OnAnimationEnded.Subscribe([&](UIPOMItem*) { ++ended; });
  // Given after Setup, so the card has recorded 0 and has two units to count.
  Own(kShorts, 2);
  card->RefreshData(true);
  // The recorded count jumps to its target as soon as counting starts, while the label still reads
  // 0/3.
  EXPECT_EQ(card->ProgressBarLastValue(), 2);
  // Stops just short of the half second that one unit takes; the next window crosses it.
  StepSeconds(0.45, 0.05);
  EXPECT_EQ(card->progessBarValue->text(), "0/3") << "the first unit is still counting";
  StepSeconds(0.1, 0.05);
  EXPECT_EQ(card->progessBarValue->text(), "1/3");
  EXPECT_GT(Fill(card), 1.0f / 3.0f) << "the bar has moved on to the second unit";
  EXPECT_LT(Fill(card), 2.0f / 3.0f);
  // Finishes the second unit. With 2 of 3 owned the card then enters its 0.8 second pause, so no
  // event is due yet.
  StepSeconds(0.55, 0.05);
  EXPECT_EQ(card->progessBarValue->text(), "2/3");
  EXPECT_EQ(ended, 0) << "an incomplete card waits before it reports";
  // Longer than the remaining pause, after which the card reports once and stays visible.
  StepSeconds(0.9, 0.05);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(card->GetIsVisible());
}

TEST_F(UIPOMItemTest, TheLastUnitPlaysTheCompletionAndTheCardLeavesTheUpdates) {
  UIPOMItem* card = Card();
  card->Setup(Item(0), nullptr, nullptr, nullptr);
  int ended = 0;
  card->OnAnimationEnded.Subscribe([&](UIPOMItem*) { ++ended; });
  Own(kShirt, 1);
  card->RefreshData(true);
  // Enough for the single unit, but not for the animation that follows it.
  StepSeconds(0.6, 0.05);
  EXPECT_EQ(card->progessBarValue->text(), "1/1");
  EXPECT_EQ(ended, 0) << "the vanishing animation runs first";
  // The vanishing animation lasts about 1.7 seconds, so two seconds take it past its end and the
  // event.
  StepSeconds(2.0, 0.05);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(card->GetIsVisible());
  // The finished card has cleared its visible flag, so this refresh answers without any step of
  // the clock.
  card->RefreshData(true);
  EXPECT_EQ(ended, 2) << "a card gone from the updates answers at once";
}

// A pack with a chat sticker shows the sticker's own picture once its bundle is in,
// and no count beside it; the coins next to it keep their grouped amount.
TEST_F(UIPOMItemTest, TheDefaultContentsShowAStickersPictureWithoutACount) {
  StickersManager* stickers = CreateWith<StickersManager>("StickersManager");
  ConfigurationArchive archive;
  // Ties sticker 25001 to the bundle "stickers_one", the same name under which the bundle is
  // delivered further down.
  ConfigValue value = QRT::JSON::Json::Deserialize(
      R"({"stickerList": [{"id": {"_value": 25001}, "collectionName": {"_value": "one"}, "bundlePackage": {"_value": "stickers_one"}, "minClientVersion": {"_value": 0}}]})");
  ASSERT_TRUE(value.IsObject());
  archive.latestConfiguration = *value.AsObject();
  stickers->ParseFrom(archive, 0);

  engine::GameObject* go = CreateObject("contents");
  auto* contents = go->AddComponent<PomDynamicObjects>();
  // Both images start with this one sprite, so comparing pointers shows whether a picture has been
  // replaced.
  const std::shared_ptr<engine::Sprite> laidOut = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  for (const char* slot : {"sticker", "coins"}) {
    engine::GameObject* image = CreateObject(std::string(slot) + "Image");
    image->transform()->SetParent(CreateObject(std::string(slot) + "Slot")->transform(), false);
    PomDynamicObjects::ObjectComponents object;
    object.objectImage = image->AddComponent<engine::ui::Image>();
    object.objectImage->SetSprite(laidOut);
    object.textQuantity = CreateObject(std::string(slot) + "Count")->AddComponent<engine::ui::Text>();
    // A known text makes a count that was cleared distinguishable from one that was not touched.
    object.textQuantity->SetText("as laid out");
    contents->objects.push_back(object);
  }
  auto record = std::make_shared<ProductExtraData>();
  // The record lists its products in the order of the slots: the sticker belongs to objects[0] and
  // the coins to objects[1].
  record->ExtraProducts.Add("25001", 1);
  record->ExtraProducts.Add("coins", 1500);
  contents->Setup(record);
  EXPECT_EQ(contents->objects[0].objectImage->sprite(), laidOut) << "its bundle is not in yet";
  EXPECT_EQ(contents->objects[0].textQuantity->text(), "");
  EXPECT_EQ(contents->objects[1].textQuantity->text(), "1,500");

  std::vector<std::shared_ptr<engine::BundleAsset>> assets = {std::make_shared<engine::BundleAsset>(
      "stickers", "stickers_one", R"({"type": "StickerScriptableBase", "fields": {"stickers": [{"Id": 25001, "icon": "clubs/leagues"}]}})")};
  // Delivers the bundle by hand. Setup is not called again, so the contents must pick up the
  // picture on their own.
  stickers->OnRequestedBundleLoaded("stickers_one",
                                    std::make_shared<Quillon::RYAssetBundles::ContentBundleLoadedData>(std::move(assets)));
  EXPECT_NE(contents->objects[0].objectImage->sprite(), laidOut);
  EXPECT_NE(contents->objects[0].objectImage->sprite(), nullptr);
  // The picture has to be the very sprite that the manager returns for this id, not merely a
  // different one.
  EXPECT_EQ(contents->objects[0].objectImage->sprite(), stickers->GetStickerFromID(25001, nullptr));
  EXPECT_EQ(contents->objects[0].textQuantity->text(), "");
}

}  // namespace pom_item_test

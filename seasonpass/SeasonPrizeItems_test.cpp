// The season prizes' display records, views, common premium frame, pools and
// the track's snapping target, by their tables.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "customization/catalogue/CatalogueTestSupport.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "events/BadgesManager.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "engine/FieldsJson.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/ui/RectTransform.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "seasonpass/PrizeTrackParts.h"
#include "events/SeasonBundleData.h"
#include "seasonpass/SeasonItemDataFactory.h"
#include "seasonpass/SeasonPrizeListAdapter.h"
#include "seasonpass/UISeasonDoublePrizeHolder.h"
#include "seasonpass/UISeasonItemAnimationHandler.h"
#include "seasonpass/UISeasonItemAnimationHolder.h"
#include "seasonpass/UISeasonItemBase.h"
#include "seasonpass/UISeasonItemExclusiveText.h"
#include "seasonpass/UISeasonItemKinds.h"
#include "seasonpass/UISeasonItemPool.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/AnimationQueue.h"
#include "ui/widgets/MultiImageButton.h"
#include "presentation/effects/UILightEffectShader.h"

namespace {

using PrizeItemsStatus = UISeasonItemData::Status;
using PrizeItemsKind = UISeasonItemData::UISeasonItemType;
using PrizeItemsSlot = UISeasonItemData::PrizeType;

// Gives each test an active season of ten ranks at 250 points, season art without any sprites, and
// a canvas to put views on. The views come from the packaged templates, so their wiring is tested
// along with the code.
class SeasonPrizeItemsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    season = CreateWith<CorvellSeasonPassManager>("Season");
    auto data = std::make_shared<RYSeasonPass::SeasonConfigData>();
    data->ID = "s1";
    data->Package = "season_s1";
    for (int32_t rank = 0; rank < 10; ++rank) {
      RYSeasonPass::SeasonProgressionConfigData row;
      row.rank = rank;
      // Rank 0 asks for 100 points, rank 1 for 200 and so on up to 1,000 at rank 9, so 250 points
      // reach two ranks.
      row.points = 100 * (rank + 1);
      row.freePrizeId = 8000;
      row.premiumPrizeId = 8001;
      // One tag on the premium side of rank 5 and one on the free side of rank 6, so a lookup that
      // mixes up the slots is caught.
      if (rank == 5) row.premiumExclusiveTag = "battle_pass_exclusive";
      if (rank == 6) row.freeExclusiveTag = "battle_pass_exclusive";
      data->progression.Add(rank, row);
    }
    season->configurationHolder->seasonConfigurationData.emplace();
    season->configurationHolder->seasonConfigurationData->Add("s1", data);
    // The bundle is empty: the season counts as loaded, but its items find no icon in it.
    season->bundleHolder->OnBundleLoaded("season_s1", "s1", std::make_shared<CorvellSeasonBundleData>());
    // SM is declared further down in the class; member function bodies see the whole class, so the
    // order does not matter.
    SM::SeasonStatusServerData status;
    status.ID = "s1";
    status.state = SM::SeasonState::ACTIVE;
    status.points = 250;
    status.secsToEnd = 3600;
    season->OnSeasonStatusReceived(status, false);
    canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
  }

  // Instantiates a prize template under the canvas and activates it. The result is null when the
  // template has no prize view on its root, which is why several tests assert it first.
  UISeasonItemBase* View(const char* templateName) {
    engine::GameObject* go = engine::Instantiate(engine::Template::Load(templateName), canvas.go);
    go->SetActive(true);
    return go->GetComponent<UISeasonItemBase>();
  }
  // A record with only the parts the views' states depend on: no icon, no exclusive text and no
  // button, in the free slot with product 8000.
  static UISeasonItemData Data(PrizeItemsStatus status, PrizeItemsKind kind, std::optional<std::string> quantity = {}) {
    return UISeasonItemData(nullptr, status, kind, std::move(quantity), PrizeItemsSlot::FREE, std::nullopt, 8000, nullptr);
  }

  using SM = RYSeasonPass::SeasonManager;
  CorvellSeasonPassManager* season = nullptr;
  engine::ui::testsupport::TestCanvas canvas;
};

TEST_F(SeasonPrizeItemsTest, TheFactoryGivesEachProductItsKindAndIcon) {
  const SeasonItemDataFactory factory;
  struct Case {
    int32_t id;
    PrizeItemsKind kind;
  };
  const Case cases[] = {{5000, PrizeItemsKind::ITEM},      {120, PrizeItemsKind::ITEM},       {35001, PrizeItemsKind::ITEM},
                        {8000, PrizeItemsKind::CURRENCY},  {8001, PrizeItemsKind::CURRENCY},  {99990, PrizeItemsKind::LUCKYSHOT},
                        {99991, PrizeItemsKind::LUCKYSHOT}, {3100, PrizeItemsKind::BAG},      {60000, PrizeItemsKind::BAG},
                        {10001, PrizeItemsKind::BADGE},    {25000, PrizeItemsKind::STICKER}};
  for (const Case& c : cases) {
    std::shared_ptr<engine::Sprite> icon;
    // No case expects BALL, so a factory that leaves the kind untouched fails for every id.
    PrizeItemsKind kind = PrizeItemsKind::BALL;
    factory.GetItemProductData(c.id, icon, kind);
    EXPECT_EQ(kind, c.kind) << c.id;
  }
  // An id no test knows, and items of a season whose art has no sprite for them: no icon.
  std::shared_ptr<engine::Sprite> icon;
  PrizeItemsKind kind = PrizeItemsKind::BALL;
  factory.GetItemProductData(60000, icon, kind);
  EXPECT_EQ(icon, nullptr);
  factory.GetItemProductData(5000, icon, kind);
  EXPECT_EQ(icon, nullptr);

  // A quantity of 0 gives no label rather than "0"; larger ones are grouped by thousands.
  EXPECT_FALSE(factory.GetQuantity(0).has_value());
  EXPECT_EQ(factory.GetQuantity(1000), "1,000");
  EXPECT_EQ(factory.GetQuantity(1234567), "1,234,567");
}

TEST_F(SeasonPrizeItemsTest, ExclusiveTagsFollowTheirSlotAndStatusesComeFromTheSeason) {
  const SeasonItemDataFactory factory;
  // Rank 5 has only a premium tag: both premium slots share it and the free slot gets none. Rank
  // 42 is not in the table and gives no text.
  EXPECT_TRUE(factory.GetExclusiveText(5, PrizeItemsSlot::PREMIUM1).has_value());
  EXPECT_TRUE(factory.GetExclusiveText(5, PrizeItemsSlot::PREMIUM2).has_value());
  EXPECT_FALSE(factory.GetExclusiveText(5, PrizeItemsSlot::FREE).has_value());
  EXPECT_TRUE(factory.GetExclusiveText(6, PrizeItemsSlot::FREE).has_value());
  EXPECT_FALSE(factory.GetExclusiveText(42, PrizeItemsSlot::FREE).has_value());
  // 250 points: ranks 0 and 1 reached; the premium prizes are locked without the pass.
  const UISeasonItemData reached = factory.CreateSeasonItemData(8000, 200, PrizeItemsSlot::FREE, 1, nullptr);
  EXPECT_EQ(reached.itemStatus, PrizeItemsStatus::CLAIMABLE);
  EXPECT_EQ(reached.itemQuantity, "200");
  // Rank 4 asks for 500 points and the season has 250.
  EXPECT_EQ(factory.CreateSeasonItemData(8000, 200, PrizeItemsSlot::FREE, 4, nullptr).itemStatus, PrizeItemsStatus::UNCLAIMABLE);
  // Rank 0 is reached with its 100 points, so the lock comes from the missing pass and wins over
  // the points.
  EXPECT_EQ(factory.CreateSeasonItemData(8001, 5, PrizeItemsSlot::PREMIUM1, 0, nullptr).itemStatus, PrizeItemsStatus::LOCKED);
}

TEST(SeasonDoublePrizeHolderTable, TheCommonStateOfTwoPremiumPrizes) {
  using S = PrizeItemsStatus;
  struct Case {
    S a, b, common;
  };
  // The rules behind the rows: one locked prize locks the pair, two equal states stay as they are,
  // and any other mix is claimable. So claimed with unclaimable gives claimable, in either order,
  // and a pair is unclaimable only when both prizes are.
  const Case cases[] = {{S::CLAIMED, S::UNCLAIMABLE, S::CLAIMABLE},   {S::UNCLAIMABLE, S::CLAIMED, S::CLAIMABLE},
                        {S::CLAIMABLE, S::LOCKED, S::LOCKED},         {S::UNCLAIMABLE, S::UNCLAIMABLE, S::UNCLAIMABLE},
                        {S::CLAIMED, S::CLAIMED, S::CLAIMED},         {S::LOCKED, S::CLAIMED, S::LOCKED},
                        {S::CLAIMABLE, S::UNCLAIMABLE, S::CLAIMABLE}, {S::CLAIMED, S::CLAIMABLE, S::CLAIMABLE}};
  for (const Case& c : cases)
    EXPECT_EQ(UISeasonDoublePrizeHolder::GetCommonState(c.a, c.b), c.common)
        << static_cast<int>(c.a) << "," << static_cast<int>(c.b);
}

// Setup takes the prize's record with its present status, then the status it had before; a
// difference between the two queues the transition. The third argument says whether the view shows
// one of two prizes.
TEST_F(SeasonPrizeItemsTest, AClaimPlaysThreeAnimationsForOnePrizeAndTwoForOneOfTwo) {
  for (const bool two : {false, true}) {
    UISeasonItemBase* view = View("ui/season/SeasonItemCurrency");
    ASSERT_NE(view, nullptr);
    // Claimable before and now: this only puts the view into its starting state.
    view->Setup(Data(PrizeItemsStatus::CLAIMABLE, PrizeItemsKind::CURRENCY, "200"), PrizeItemsStatus::CLAIMABLE, two, false,
                "battle_pass_get_more_points");
    view->Setup(Data(PrizeItemsStatus::CLAIMED, PrizeItemsKind::CURRENCY, "200"), PrizeItemsStatus::CLAIMABLE, two, false,
                "battle_pass_get_more_points");
    // Read before any frame runs, while the whole sequence is still queued.
    EXPECT_EQ(view->animationQueue->Count(), two ? 2u : 3u) << two;
    StepSeconds(2.0);
    EXPECT_FALSE(view->animationQueue->HasQueue());
    // Both runs hand over a claimed record. A prize shown alone ends as claimed, while one of two
    // ends in the unclaimable look.
    EXPECT_EQ(view->ShownStatus(), two ? PrizeItemsStatus::UNCLAIMABLE : PrizeItemsStatus::CLAIMED) << two;
  }
}

// Each packaged prize view carries its icon's light: a claim sweeps it once,
// after the claimable layer's exit, and logs no error.
TEST_F(SeasonPrizeItemsTest, AClaimSweepsTheIconsLightOnceInEveryPackagedView) {
  for (const char* name : {"ui/season/SeasonItemCurrency", "ui/season/SeasonItemBag", "ui/season/SeasonItemBall",
                           "ui/season/SeasonItemBadge", "ui/season/SeasonItemEquip", "ui/season/SeasonItemLuckyShot",
                           "ui/season/SeasonItemSticker", "ui/season/SeasonItemTrickshotTicket"}) {
    SCOPED_TRACE(name);
    UISeasonItemBase* view = View(name);
    ASSERT_NE(view, nullptr);
    // The view holds its light by a more general type; the cast also proves that the template
    // carries this very effect.
    auto* light = dynamic_cast<UILightEffectShader*>(view->lightEffect.get());
    ASSERT_NE(light, nullptr);
    // The record is a currency for every template, because the light is under test here and not
    // the icon or the label.
    view->Setup(Data(PrizeItemsStatus::CLAIMABLE, PrizeItemsKind::CURRENCY, "200"), PrizeItemsStatus::CLAIMABLE, false,
                false, "battle_pass_get_more_points");
    view->Setup(Data(PrizeItemsStatus::CLAIMED, PrizeItemsKind::CURRENCY, "200"), PrizeItemsStatus::CLAIMABLE, false,
                false, "battle_pass_get_more_points");
    bool lit = false;
    // 120 frames of 1/30 s cover 4 seconds. The intensity is sampled in each one because the light
    // is back at 0 by the end, where a single look would miss the sweep.
    for (int32_t frame = 0; frame < 120; ++frame) {
      StepSeconds(1.0 / 30.0);
      lit = lit || light->LightIntensity() > 0.0f;
    }
    EXPECT_TRUE(lit);
    EXPECT_EQ(light->LightIntensity(), 0.0f);
    // The log collects over the whole loop, so an error from an earlier template shows up here
    // too.
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "No light effect attached"));
  }
}

// A season badge whose art is not in memory yet waits for it behind the
// loading indicator, and lets the badge go when the view is put away.
TEST_F(SeasonPrizeItemsTest, ABadgeNotLoadedYetShowsWhenItArrivesAndIsLetGoWhenPutAway) {
  // The manager has to exist before Setup, since the view registers with it to hear of the badge.
  BadgesManager* badges = CreateWith<BadgesManager>("Badges");
  auto* view = dynamic_cast<UISeasonItemBadge*>(View("ui/season/SeasonItemBadge"));
  ASSERT_NE(view, nullptr);
  constexpr int32_t kBadge = 15001;
  const UISeasonItemData data(nullptr, PrizeItemsStatus::CLAIMABLE, PrizeItemsKind::BADGE, std::nullopt,
                              PrizeItemsSlot::FREE, std::nullopt, kBadge, nullptr);
  view->Setup(data, PrizeItemsStatus::CLAIMABLE, false, false, "battle_pass_get_more_points");
  // One listener for this badge id shows that the view is waiting.
  EXPECT_EQ(badges->ListenerCount(kBadge), 1u);
  ASSERT_TRUE(view->loadinGO);
  EXPECT_TRUE(view->loadinGO->activeSelf());

  auto bundle = std::make_shared<BadgeBundleData>();
  bundle->Id = kBadge;
  // The picture's content does not matter: the test compares the sprite object itself.
  bundle->sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  badges->OnBadgeLoaded("badges", bundle);
  EXPECT_EQ(view->itemIcon->sprite(), bundle->sprite);
  EXPECT_FALSE(view->loadinGO->activeSelf());

  // Putting the view away has to remove its listener, or the manager would go on holding one for a
  // view that is back in a pool.
  view->gameObject()->SetActive(false);
  EXPECT_EQ(badges->ListenerCount(kBadge), 0u);
}

// A ball whose picture is not in memory waits for its catalogue item's
// package: another package leaves it waiting; its own ends the wait, and so
// does putting the view away or a picture at the next set-up.
TEST_F(SeasonPrizeItemsTest, ABallNotLoadedYetWaitsForItsOwnPackageOnly) {
  auto* catalogue = CreateWith<CharacterCustomizationManager>("catalogue");
  CreateWith<CustomizationDownloadsManager>("downloads");
  catalogue_test::Rows rows;
  // The package name on the catalogue row is what the wait is matched against; the ball's id alone
  // would not tell which download to wait for.
  rows.Item(4100, "Comet").package = "balls_comet";
  rows.HandTo(*catalogue);
  auto* view = dynamic_cast<UISeasonItemBall*>(View("ui/season/SeasonItemBall"));
  ASSERT_NE(view, nullptr);
  // Makes the same ball with or without its picture; a null picture is what starts the wait.
  const auto ball = [](std::shared_ptr<engine::Sprite> sprite) {
    return UISeasonItemData(std::move(sprite), PrizeItemsStatus::CLAIMABLE, PrizeItemsKind::BALL, std::nullopt,
                            PrizeItemsSlot::FREE, std::nullopt, 4100, nullptr);
  };
  view->Setup(ball(nullptr), PrizeItemsStatus::CLAIMABLE, false, false, "battle_pass_get_more_points");
  ASSERT_NE(view->downloadManagerListener, nullptr);
  EXPECT_EQ(view->downloadManagerListener->itemId, 4100);
  EXPECT_TRUE(view->loadinGO->activeSelf());

  // The load events are given straight to the listener, so no real download is needed.
  view->downloadManagerListener->OnManagedContentBundleLoaded("balls_other", {});
  ASSERT_NE(view->downloadManagerListener, nullptr);
  // The view drops its listener during this call, so it has to be read from the view again and not
  // from a pointer kept from before.
  view->downloadManagerListener->OnManagedContentBundleLoaded("balls_comet", {});
  EXPECT_EQ(view->downloadManagerListener, nullptr);

  // The last wait is over, so a second set-up without a picture has to start a new one.
  view->Setup(ball(nullptr), PrizeItemsStatus::CLAIMABLE, false, false, "battle_pass_get_more_points");
  ASSERT_NE(view->downloadManagerListener, nullptr);
  view->gameObject()->SetActive(false);
  EXPECT_EQ(view->downloadManagerListener, nullptr);

  view->gameObject()->SetActive(true);
  auto picture = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  view->Setup(ball(picture), PrizeItemsStatus::CLAIMABLE, false, false, "battle_pass_get_more_points");
  EXPECT_EQ(view->downloadManagerListener, nullptr);
  EXPECT_FALSE(view->loadinGO->activeSelf());
}

// Going from locked to claimable queues two animations. The prize must not float while they run,
// as both would move the same view.
TEST_F(SeasonPrizeItemsTest, AnUnlockedPrizeFloatsOnceItsSequenceEnds) {
  UISeasonItemBase* view = View("ui/season/SeasonItemCurrency");
  view->Setup(Data(PrizeItemsStatus::CLAIMABLE, PrizeItemsKind::CURRENCY), PrizeItemsStatus::LOCKED, false, false, "k");
  EXPECT_EQ(view->animationQueue->Count(), 2u);
  EXPECT_FALSE(view->claimableAnimationHolder->Floating());
  // One second is enough for both queued animations to end.
  StepSeconds(1.0);
  EXPECT_TRUE(view->claimableAnimationHolder->Floating());
  EXPECT_EQ(view->ShownStatus(), PrizeItemsStatus::CLAIMABLE);
  // The same status again: no transition, floating at once.
  UISeasonItemBase* other = View("ui/season/SeasonItemCurrency");
  other->Setup(Data(PrizeItemsStatus::CLAIMABLE, PrizeItemsKind::CURRENCY), PrizeItemsStatus::CLAIMABLE, false, false, "k");
  EXPECT_FALSE(other->animationQueue->HasQueue());
  EXPECT_TRUE(other->claimableAnimationHolder->Floating());
}

TEST_F(SeasonPrizeItemsTest, QuantityLabelsByKindAndPremiumLabel) {
  auto* lucky = dynamic_cast<UISeasonItemLuckyShot*>(View("ui/season/SeasonItemLuckyShot"));
  ASSERT_NE(lucky, nullptr);
  lucky->Setup(Data(PrizeItemsStatus::UNCLAIMABLE, PrizeItemsKind::LUCKYSHOT, "3"), PrizeItemsStatus::UNCLAIMABLE, false, false, "k");
  // Both labels are filled whatever the layout; the layout only decides which one is visible.
  EXPECT_EQ(lucky->tfQuantity->text(), "x3");
  EXPECT_EQ(lucky->tfQuantityTwoItems->text(), "x3");
  auto* currency = dynamic_cast<UISeasonItemCurrency*>(View("ui/season/SeasonItemCurrency"));
  ASSERT_NE(currency, nullptr);
  currency->Setup(Data(PrizeItemsStatus::UNCLAIMABLE, PrizeItemsKind::CURRENCY, "500"), PrizeItemsStatus::UNCLAIMABLE, true, true, "k");
  EXPECT_FALSE(currency->tfQuantity->gameObject()->activeSelf());
  // The label for two items is shown and hidden through its parent, so the parent's state is
  // checked and not the label's own.
  EXPECT_TRUE(currency->tfQuantityTwoItems->transform()->parent()->gameObject()->activeSelf());
  EXPECT_EQ(currency->tfQuantityTwoItems->text(), "500");
}

// The tag remembers which prize it showed last. Claimable and then claimed with the same id is a
// claim it plays; a claimed record with another id means the tag was reused for a different prize,
// so it just hides.
TEST_F(SeasonPrizeItemsTest, AnExclusiveTagAnimatesOnlyWhenItsOwnPrizeIsClaimed) {
  engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/season/SeasonItemExclusiveText"), canvas.go);
  auto* tag = go->GetComponent<UISeasonItemExclusiveText>();
  UISeasonItemData prize = Data(PrizeItemsStatus::CLAIMABLE, PrizeItemsKind::ITEM);
  prize.exclusiveText = "Exclusive";
  tag->Setup(prize);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(tag->tfExclusive->text(), "Exclusive");
  prize.itemStatus = PrizeItemsStatus::CLAIMED;
  tag->Setup(prize);
  EXPECT_TRUE(tag->playedClaim);
  UISeasonItemData other = prize;
  // Any id other than the record's 8000 makes this a different prize.
  other.itemId = 9;
  tag->Setup(other);
  EXPECT_FALSE(tag->playedClaim);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(SeasonPrizeItemsTest, PoolsGrowOneViewAtATimeAndKeepTheirFirstParent) {
  engine::GameObject* holder = engine::GameObject::Create("Pools");
  auto* pools = holder->AddComponent<UISeasonItemPool>();
  pools->bagTemplate = "ui/season/SeasonItemBag";
  pools->currencyTemplate = "ui/season/SeasonItemCurrency";
  engine::GameObject* first = engine::GameObject::Create("First");
  engine::GameObject* second = engine::GameObject::Create("Second");
  pools->Malloc(first->transform());
  // The pools already exist, so the second call changes nothing and the first parent stays.
  pools->Malloc(second->transform());
  EXPECT_EQ(pools->PoolerParent(), first->transform());
  EXPECT_EQ(pools->GetSeasonItem(PrizeItemsKind::BADGE), nullptr);  // no template, no pool
  std::vector<UISeasonItemBase*> bags;
  // A fresh pool holds seven views, as the currency pool further down shows, so the eighth request
  // has to create one more. Growing by one leaves 8 in all; doubling would leave 14.
  for (int i = 0; i < 8; ++i) bags.push_back(pools->GetSeasonItem(PrizeItemsKind::BAG));
  for (UISeasonItemBase* bag : bags) ASSERT_NE(bag, nullptr);
  EXPECT_EQ(pools->PoolOf(PrizeItemsKind::BAG)->items().size(), 8u);
  for (UISeasonItemBase* bag : bags) pools->AddSeasonItem(PrizeItemsKind::BAG, bag);
  EXPECT_EQ(pools->PoolOf(PrizeItemsKind::BAG)->freeCount(), 8u);

  // A view in use while the pools go joins the new pool of its kind.
  UISeasonItemBase* inUse = pools->GetSeasonItem(PrizeItemsKind::CURRENCY);
  // After this no kind has a pool, and a request gives null instead of a new view.
  pools->Dealloc();
  EXPECT_EQ(pools->GetSeasonItem(PrizeItemsKind::CURRENCY), nullptr);
  pools->AddSeasonItem(PrizeItemsKind::CURRENCY, inUse);  // no pools: left where it is
  // With the old pools gone this call does take effect, and the second object becomes the parent.
  pools->Malloc(second->transform());
  // The new pool starts with its own seven views; the one still in use belongs to none until it is
  // handed back, which makes eight.
  EXPECT_EQ(pools->PoolOf(PrizeItemsKind::CURRENCY)->freeCount(), 7u);
  pools->AddSeasonItem(PrizeItemsKind::CURRENCY, inUse);
  EXPECT_EQ(pools->PoolOf(PrizeItemsKind::CURRENCY)->freeCount(), 8u);
  // Handing the view back also moves it from the old parent to the new pool's.
  EXPECT_EQ(inUse->transform()->parent(), second->transform());
}

// The career's and the season's rows hold their prize views this way.
TEST_F(SeasonPrizeItemsTest, ARowsPrizeViewSitsOnItsPlaceTintsUnderItsButtonAndGoesBackOnce) {
  engine::GameObject* holder = engine::GameObject::Create("Pools");
  auto* pools = holder->AddComponent<UISeasonItemPool>();
  pools->bagTemplate = "ui/season/SeasonItemBag";
  pools->Malloc(holder->transform());
  // Taken as a baseline, so the test does not depend on how many views a pool starts with.
  const size_t freeAtStart = pools->PoolOf(PrizeItemsKind::BAG)->freeCount();

  engine::GameObject* placeGo = engine::GameObject::Create("Place");
  auto* place = placeGo->AddComponent<engine::ui::RectTransform>();
  placeGo->transform()->SetParent(canvas.go->transform(), false);
  // An uneven position, so a view left at the origin is noticed.
  place->SetPosition({120.0f, -40.0f, 0.0f});
  engine::GameObject* buttonGo = engine::GameObject::Create("Button");
  auto* button = buttonGo->AddComponent<MultiImageButton>();
  auto* stale = buttonGo->AddComponent<engine::ui::Image>();
  button->_sourceImages.emplace_back(stale);  // the icon of a view the row showed before

  // The button travels in the record, and the view reaches it from there to add its own icon.
  const UISeasonItemData bag(nullptr, PrizeItemsStatus::CLAIMABLE, PrizeItemsKind::BAG, std::nullopt,
                             PrizeItemsSlot::FREE, std::nullopt, 8000, button);
  prize_track::PooledSeasonItem slot;
  // Locked before and claimable now. ShownStatus below already gives the new status, although no
  // frame has run and the transition has yet to play.
  ASSERT_TRUE(slot.Take(pools, place, bag, PrizeItemsStatus::LOCKED, false, false, "battle_pass_get_more_points"));
  ASSERT_TRUE(slot.item);
  EXPECT_EQ(slot.itemType, PrizeItemsKind::BAG);
  EXPECT_EQ(slot.item->transform()->parent(), place);
  EXPECT_EQ(slot.item->transform()->position().x, 120.0f);
  EXPECT_EQ(slot.item->transform()->position().y, -40.0f);
  EXPECT_EQ(slot.item->ShownStatus(), PrizeItemsStatus::CLAIMABLE);
  // The stale icon has been replaced, not added to; otherwise the button would go on tinting an
  // image of a view that is no longer in the row.
  ASSERT_EQ(button->_sourceImages.size(), 1u);
  EXPECT_EQ(button->_sourceImages[0].get(), slot.item->itemIcon.get());
  EXPECT_EQ(pools->PoolOf(PrizeItemsKind::BAG)->freeCount(), freeAtStart - 1);

  // A recycled row releases more than once; the view goes back once.
  slot.Release(pools);
  // The first release empties the slot, so this one finds nothing to give back. Returning the view
  // twice would let two rows get the same one.
  slot.Release(pools);
  EXPECT_FALSE(slot.item);
  EXPECT_EQ(pools->PoolOf(PrizeItemsKind::BAG)->freeCount(), freeAtStart);

  // No pool of the kind: the slot stays empty; no pool at all: the view is only let go.
  const UISeasonItemData badge(nullptr, PrizeItemsStatus::LOCKED, PrizeItemsKind::BADGE, std::nullopt,
                               PrizeItemsSlot::FREE, std::nullopt, 8000, nullptr);
  // Only the bag has a template here, so there is no badge pool to take from.
  EXPECT_FALSE(slot.Take(pools, place, badge, PrizeItemsStatus::LOCKED, false, false, ""));
  EXPECT_FALSE(slot.item);
  EXPECT_FALSE(slot.Take(nullptr, place, bag, PrizeItemsStatus::LOCKED, false, false, ""));
  // A missing place does not stop the slot from taking a view; only a missing pool does.
  ASSERT_TRUE(slot.Take(pools, nullptr, bag, PrizeItemsStatus::LOCKED, false, false, ""));
  slot.Release(nullptr);
  EXPECT_FALSE(slot.item);
  // Released without pools, the view did not go back, so one fewer is free than at the start.
  EXPECT_EQ(pools->PoolOf(PrizeItemsKind::BAG)->freeCount(), freeAtStart - 1);
}

TEST_F(SeasonPrizeItemsTest, TrackMarkersLoadTheirClipsOnceAndReplayThemFromTheStart) {
  auto* player = engine::GameObject::Create("Marker")->AddComponent<engine::Animation>();
  // A name without a clip is passed over, so only one of the two is added.
  prize_track::AddMissingClips(player, {"SeasonActualRankAppear@", "NoSuchClip@"});
  // The clip is already there by name, so the count stays at 1.
  prize_track::AddMissingClips(player, {"SeasonActualRankAppear@"});
  ASSERT_EQ(player->GetClipCount(), 1);
  engine::AnimationState* appear = player->GetState("SeasonActualRankAppear@");
  ASSERT_NE(appear, nullptr);

  prize_track::PlayFromStart(player, "SeasonActualRankAppear@", 1.5f);
  // Moves the clip off 0 first; otherwise the check after the second call would pass without any
  // rewind.
  player->Advance(0.05f);
  ASSERT_GT(appear->time, 0.0f);
  prize_track::PlayFromStart(player, "SeasonActualRankAppear@", 1.5f);
  EXPECT_EQ(appear->time, 0.0f);
  EXPECT_EQ(appear->speed, 1.5f);
  EXPECT_TRUE(player->IsPlaying("SeasonActualRankAppear@"));
  prize_track::PlayFromStart(nullptr, "SeasonActualRankAppear@", 1.0f);  // a row without a marker
}

TEST(SeasonPrizeListSnapping, TheTargetIsTheMiddleOfTheScreenfulAndNeverPastTheLastRow) {
  // The middle is the first row plus half of the visible count less one, rounded down: 10 + (5 -
  // 1) / 2 = 12. With 4 visible rows, 3 / 2 gives 1 and the target is 11.
  EXPECT_EQ(SeasonPrizeListAdapter::SnapTarget(10, 5, 100), 12);
  EXPECT_EQ(SeasonPrizeListAdapter::SnapTarget(10, 4, 100), 11);
  // 8 + 2 would be 10, but ten rows end at index 9.
  EXPECT_EQ(SeasonPrizeListAdapter::SnapTarget(8, 5, 10), 9);
  // An empty list gives 0, not the -1 that the last index of no rows would be.
  EXPECT_EQ(SeasonPrizeListAdapter::SnapTarget(0, 0, 0), 0);
}

// The sequence follower lets each step go once it has stopped playing, starts
// none itself, and stops following when both have gone or it is told to.
TEST_F(SeasonPrizeItemsTest, TheAnimationSequenceFollowsItsTwoStepsAndStartsNone) {
  auto player = [](const char* clipName) {
    engine::GameObject* go = engine::GameObject::Create(clipName);
    auto* anim = go->AddComponent<engine::Animation>();
    // Otherwise the second player could start by itself, and the test could not tell that from the
    // follower starting it.
    anim->playAutomatically = false;
    anim->AddClip(engine::AnimationClip::Load(clipName), clipName);
    return anim;
  };
  engine::Animation* current = player("SeasonItemLocked@Exit");
  engine::Animation* next = player("SeasonItemClaimable@Enter");
  ASSERT_TRUE(current->Play("SeasonItemLocked@Exit"));
  auto* handler = engine::GameObject::Create("Handler")->AddComponent<UISeasonItemAnimationHandler>();
  // With an empty queue the handler switches itself off in its first frame, so it costs nothing
  // until a sequence is given to it.
  StepSeconds(1.0 / 60.0);
  EXPECT_FALSE(handler->enabled()) << "nothing to follow";

  handler->PlayAnimationSequence(current, next);
  EXPECT_TRUE(handler->enabled());
  ASSERT_EQ(handler->animQueue.size(), 2u);
  StepSeconds(1.0 / 60.0);
  EXPECT_EQ(handler->animQueue.size(), 2u) << "the first step still plays";
  // Long enough for the first clip to run out.
  StepSeconds(3.0);
  EXPECT_FALSE(current->isPlaying());
  EXPECT_FALSE(next->isPlaying()) << "the follower starts nothing";
  // One more frame, so the follower can see that both players have stopped and switch itself off.
  StepSeconds(1.0 / 60.0);
  EXPECT_TRUE(handler->animQueue.empty());
  EXPECT_FALSE(handler->enabled());

  ASSERT_TRUE(current->Play("SeasonItemLocked@Exit"));
  // The second step may be missing; the sequence is then stopped while the first clip has only
  // just begun.
  handler->PlayAnimationSequence(current, nullptr);
  handler->StopAnimationSequence();
  EXPECT_TRUE(handler->animQueue.empty());
  EXPECT_FALSE(handler->enabled());
}

TEST(SeasonItemAnimationClips, TheClipHolderGivesItsClipsByTheirNamesAndNoneForAnEmptyName) {
  // The third name is empty on purpose: it is a valid value that stands for no clip, not a read
  // error.
  const nlohmann::json doc = nlohmann::json::parse(
      R"({"premiumUnlockedAnim": "SeasonItemClaimable@Enter", "claimEnterAnim": "SeasonItemLocked@Exit", "claimedEnterAnim": ""})");
  UISeasonItemAnimationClipHolder clips;
  engine::JsonFieldReader reader(doc, "clips.json");
  // The message is built only when the assertion fails, so front() is not called on the empty
  // error list of a good read.
  ASSERT_TRUE(reader.Read(clips)) << reader.errors().front();
  ASSERT_NE(clips.premiumUnlockedAnim(), nullptr);
  EXPECT_EQ(clips.premiumUnlockedAnim()->name, "SeasonItemClaimable@Enter");
  ASSERT_NE(clips.claimEnterAnim(), nullptr);
  EXPECT_EQ(clips.claimEnterAnim()->name, "SeasonItemLocked@Exit");
  EXPECT_EQ(clips.claimedEnterAnim(), nullptr);
}

}  // namespace

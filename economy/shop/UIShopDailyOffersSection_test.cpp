// The shop's daily offers over a daily-deals set: where the special offers
// stand for each mix of sizes, the seen and hidden marks kept per set, the
// A/B group that always sees them, and the last seconds of a set, whose
// input the next set gives back.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "config/records/ShopSectionData.h"
#include "economy/DailyDealsManager.h"
#include "economy/UIinApp.h"
#include "economy/dailydeals/UIDailyDealsOfferItem.h"
#include "economy/shop/UIShopBallItem.h"
#include "economy/shop/UIShopDailyOffersSection.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/EngineFixture.h"
#include "ui/UIRoot.h"

namespace daily_offers_section_test {

using DailyDeals::DailyDealType;
using DailyDeals::DailyOfferData;

// Builds an offer with a ladder of two price steps: 500 (formerly 800) and then 900 (formerly
// 1500). With remaining equal to max_buyable nothing is bought yet, so a fresh offer stands on
// step 0. A test moves it up the ladder by lowering remaining.
std::shared_ptr<DailyOfferData> Offer(const std::string& id, DailyDealType type, int32_t items = 1) {
  auto data = std::make_shared<DailyOfferData>();
  data->offerID = id;
  data->OfferType = type;
  data->prizes = {500, 900};
  data->discounts = {800, 1500};
  data->currencies = {"coins"};
  data->remaining = 2;
  data->max_buyable = 2;
  // An id no item view draws: the views' layout is what is tested here.
  for (int32_t i = 0; i < items; ++i) data->items.push_back({99999, 1, ""});
  return data;
}

// Each test runs over real managers and templates: it hands a set to the deals manager with
// NewSet, then opens a section by hand on the shop page, without a scroller. The managers are made
// before the page, so they already exist when its objects wake.
class DailyOffersSectionTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<ConfigurationManager>("configuration");
    tests = CreateWith<ReroraABTests>("abtests");
    deals = CreateWith<DailyDeals::DailyDealsManager>("deals");
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/pages/ShopScrollerPage"));
    ASSERT_NE(made, nullptr);
    made->SetActive(true);
    page = made;
    StepFrames(2);
  }

  // The server's sets always hold the ball deal besides their special offers.
  void NewSet(std::vector<std::shared_ptr<DailyOfferData>> offers, int64_t stamp = 100, float seconds = 3600) {
    // The parameter is the method's own copy, so putting the ball deal in front leaves the
    // caller's list alone. TheSpecialOffersAreOneBig... relies on this: it names its expected
    // offers without the ball deal.
    offers.insert(offers.begin(), Offer("deal_daily", DailyDealType::SMALL));
    NewSetAsIs(std::move(offers), stamp, seconds);
  }
  // Hands the list over unchanged, for a set that must lack the ball deal. The stamp is what tells
  // one set from another: a set sent again with the same stamp does not count as new for the
  // player, whatever offers it holds.
  void NewSetAsIs(std::vector<std::shared_ptr<DailyOfferData>> offers, int64_t stamp, float seconds = 3600) {
    DailyDeals::DailyOffers set;
    set.offers = std::move(offers);
    set.generation_timestamp = stamp;
    set.seconds_remaining = seconds;
    deals->SetupDeals(set);
  }

  // Created and shown as the scroller does, a phase a step.
  UIShopDailyOffersSection* Open() {
    // Returns null when the template cannot be made. The section hangs under the page, and a test
    // that needs a single live section has to destroy the earlier one itself.
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/shop/ShopDailyOffersSection"), page);
    if (made == nullptr) return nullptr;
    made->SetActive(true);
    auto* section = made->GetComponent<UIShopDailyOffersSection>();
    auto data = std::make_shared<ShopSectionData>();
    data->sectionID = "DailyDeals";
    data->sectionName = "shop_daily_deals";
    data->itemTemplateName = "ShopItem";
    section->OnCreate(std::any(data), nullptr, "");
    // The call comes before the bound in the condition, so phases 0 to 10 are tried at most. A
    // section that never reports itself finished then fails the expectations below instead of
    // hanging the run.
    for (int32_t phase = 0; !section->OnInstantiate(phase) && phase < 10; ++phase) {
    }
    for (int32_t phase = 0; !section->OnShow(phase) && phase < 10; ++phase) {
    }
    return section;
  }

  // Reads the offer ids in view order and skips empty references, so the result can be shorter
  // than SpecialOffers().
  static std::vector<std::string> Shown(const UIShopDailyOffersSection& section) {
    std::vector<std::string> ids;
    for (const auto& view : section.SpecialOffers())
      if (view) ids.push_back(view->dailyOffer->offerData->offerID);
    return ids;
  }
  // The horizontal offset from the anchor; the tests read its sign as the side the view stands on.
  static float X(const engine::Ref<UIDailyDealsOfferItem>& view) {
    return view->gameObject()->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x;
  }
  // The seen and hidden marks are kept per player, so queries about them need this id.
  static const std::string& User() { return RYPlayerPref::PlayerPrefWrapper::CurrentUserId(); }

  ReroraABTests* tests = nullptr;
  DailyDeals::DailyDealsManager* deals = nullptr;
  engine::GameObject* page = nullptr;
};

// Expects views to be added in the set's order until a big one has been placed. In "a big after a
// medium", m1 and b are shown and m2, which follows the big one, is left out; in "a big first", b
// stands alone.
TEST_F(DailyOffersSectionTest, TheSpecialOffersAreOneBigOrMediumsLeftAndRightAndNeverTheBallDeal) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<DailyOfferData>> offers;
    std::vector<std::string> shown;
    std::vector<float> sides;  // -1 left, 0 centre, 1 right
  };
  // Sides compare the sign of x and not the distance, so in "three mediums" both m2 and m3 count
  // as right.
  const std::vector<Case> cases = {
      {"two mediums", {Offer("m1", DailyDealType::MEDIUM), Offer("m2", DailyDealType::MEDIUM)}, {"m1", "m2"}, {-1, 1}},
      {"a big first", {Offer("b", DailyDealType::BIG), Offer("m1", DailyDealType::MEDIUM)}, {"b"}, {0}},
      {"a big after a medium", {Offer("m1", DailyDealType::MEDIUM), Offer("b", DailyDealType::BIG, 2), Offer("m2", DailyDealType::MEDIUM)},
       {"m1", "b"}, {-1, 0}},
      {"three mediums", {Offer("m1", DailyDealType::MEDIUM), Offer("m2", DailyDealType::MEDIUM), Offer("m3", DailyDealType::MEDIUM)},
       {"m1", "m2", "m3"}, {-1, 1, 1}},
  };
  int64_t stamp = 1;
  for (const Case& c : cases) {
    // A fresh stamp for each case makes its set new, so marks left by the case before do not apply
    // to it. The first case runs with stamp 2.
    NewSet(c.offers, ++stamp);
    UIShopDailyOffersSection* section = Open();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(Shown(*section), c.shown) << c.name;
    // Bounded by both lists: if too few views were made, the comparison of ids above has already
    // failed, and this loop must not read past the end.
    for (size_t i = 0; i < c.sides.size() && i < section->SpecialOffers().size(); ++i) {
      const float x = X(section->SpecialOffers()[i]);
      EXPECT_EQ(x < 0 ? -1.0f : (x > 0 ? 1.0f : 0.0f), c.sides[i]) << c.name << " view " << i;
    }
    EXPECT_GT(section->offerYoffset, 0.0f) << c.name << ": the cells stand below the offers";
    // Destroyed at once and not at the end of the frame, so the next case's set does not reach a
    // section left over from this one.
    engine::Object::DestroyImmediate(section->gameObject());
  }
}

TEST_F(DailyOffersSectionTest, ASetWithOnlyTheBallDealShowsThreeCellsRightUnderTheHeader) {
  NewSet({});
  UIShopDailyOffersSection* section = Open();
  ASSERT_NE(section, nullptr);
  EXPECT_TRUE(section->SpecialOffers().empty());
  EXPECT_FALSE(section->AreSpecialOfferInstantiated());
  // Without special offers the offset is exactly -30, while a set that has them gives a positive
  // one.
  EXPECT_EQ(section->offerYoffset, -30.0f);
  // An assertion and not an expectation, because the lines below index the third cell.
  ASSERT_EQ(section->CellList().size(), 3u) << "free coins, free reward and the ball card";
  // The list holds the cells by their base type, so the cast proves that the third one really is a
  // ball card.
  auto* card = dynamic_cast<UIShopBallItem*>(section->CellList()[2].get());
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isNewDeal) << "pressing it opens the ball description for the deal";
  EXPECT_EQ(card->newDealId, "deal_daily");
  std::vector<float> xs;
  for (const auto& cell : section->CellList()) {
    const auto* rect = cell->gameObject()->GetComponent<engine::ui::RectTransform>();
    xs.push_back(rect->anchoredPosition().x);
    // The cells hang 15 below the container's top.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y + rect->sizeDelta().y * 0.5f, -15.0f);
    EXPECT_TRUE(cell->gameObject()->activeSelf());
  }
  // The positions were gathered in phase order: free coins on the left, free reward in the centre,
  // ball card on the right.
  EXPECT_LT(xs[0], 0.0f);
  EXPECT_EQ(xs[1], 0.0f);
  EXPECT_GT(xs[2], 0.0f);

  // Without the ball deal there is no third cell.
  NewSetAsIs({Offer("m1", DailyDealType::MEDIUM), Offer("m2", DailyDealType::MEDIUM)}, 200);
  UIShopDailyOffersSection* other = Open();
  EXPECT_EQ(other->CellList().size(), 2u);
}

TEST_F(DailyOffersSectionTest, ASetIsSeenOnceShownAndAHiddenSetStaysHiddenUntilTheNextSetButNotForGroupA) {
  NewSet({Offer("m1", DailyDealType::MEDIUM)}, 300);
  // Checked before opening, so that the mark found afterwards can only come from showing the
  // section.
  ASSERT_TRUE(deals->isDealNew(User()));
  UIShopDailyOffersSection* first = Open();
  EXPECT_EQ(Shown(*first), (std::vector<std::string>{"m1"}));
  EXPECT_FALSE(deals->isDealNew(User())) << "the entrance marked the set seen";
  EXPECT_FALSE(first->isNewOffer);

  // The set is hidden (as when other offers showed their bubbles when it came).
  NewSet({Offer("m1", DailyDealType::MEDIUM), Offer("m2", DailyDealType::MEDIUM)}, 301);
  engine::Object::DestroyImmediate(first->gameObject());
  // Open() cannot be used here: shouldKillDeal has to be set after OnCreate and before the first
  // phase, and Open() runs straight through.
  engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/shop/ShopDailyOffersSection"), page);
  made->SetActive(true);
  auto* hidden = made->GetComponent<UIShopDailyOffersSection>();
  auto data = std::make_shared<ShopSectionData>();
  data->sectionID = "DailyDeals";
  hidden->OnCreate(std::any(data), nullptr, "");
  hidden->shouldKillDeal = true;
  for (int32_t phase = 0; !hidden->OnInstantiate(phase) && phase < 10; ++phase) {
  }
  for (int32_t phase = 0; !hidden->OnShow(phase) && phase < 10; ++phase) {
  }
  EXPECT_TRUE(hidden->SpecialOffers().empty());
  EXPECT_TRUE(deals->IsDealKilled(User()));
  engine::Object::DestroyImmediate(hidden->gameObject());

  // Opened again for the same set: still hidden.
  UIShopDailyOffersSection* again = Open();
  // The new section was never told to hide anything. It takes the flag from the mark kept for this
  // player and set, which outlives the destroyed section.
  EXPECT_TRUE(again->shouldKillDeal);
  EXPECT_TRUE(again->SpecialOffers().empty());
  engine::Object::DestroyImmediate(again->gameObject());

  // Group "A" of the visibility test always sees them.
  tests->TreatABTestData(std::vector<ReroraABTests::Registration>{{"deal_visibility", "A"}});
  UIShopDailyOffersSection* groupA = Open();
  EXPECT_EQ(Shown(*groupA), (std::vector<std::string>{"m1", "m2"}));
  engine::Object::DestroyImmediate(groupA->gameObject());
  // The group is taken away before the next set arrives, so m3 appearing below is due to the new
  // stamp and not to group "A".
  tests->TreatABTestData(std::nullopt);

  // The next set is shown again.
  NewSet({Offer("m3", DailyDealType::MEDIUM)}, 302);
  UIShopDailyOffersSection* next = Open();
  EXPECT_EQ(Shown(*next), (std::vector<std::string>{"m3"}));
}

TEST_F(DailyOffersSectionTest, TheLastSecondsTakeTheInputAndTheNextSetGivesItBack) {
  // The 10.5 seconds are chosen for the countdown: after one frame a little under 10.5 are left,
  // less the four held back gives about 6.5, and the text drops the fraction to show 6.
  NewSet({Offer("m1", DailyDealType::MEDIUM)}, 400, 10.5f);
  UIShopDailyOffersSection* section = Open();
  ASSERT_NE(section, nullptr);
  ASSERT_TRUE(section->childCanvasGroup);
  engine::ui::CanvasGroup* group = section->childCanvasGroup.get();
  StepFrames(1);
  EXPECT_EQ(section->tfCountDown->text(), UIRoot::SecondsToTimeString(6.0f)) << "four seconds short of the end";
  EXPECT_TRUE(group->interactable());

  // Just under 4.5 seconds of the set are left after this step, so the input goes and the end is
  // told before the time has fully run out.
  StepSeconds(6.0);
  EXPECT_FALSE(group->interactable());
  EXPECT_FALSE(group->blocksRaycasts());
  EXPECT_TRUE(section->waitingForUpdate) << "the set's end was told";
  EXPECT_EQ(section->tfCountDown->text(), "");
  ASSERT_EQ(section->SpecialOffers().size(), 1u);
  EXPECT_TRUE(section->SpecialOffers()[0]->RibbonShown()) << "the offer shows it expired";

  // No frame is stepped between this and the next three checks: the input must come back within
  // the notification itself, while the offers may take until the second below to be replaced.
  NewSet({Offer("m2", DailyDealType::MEDIUM)}, 401, 3600);
  EXPECT_TRUE(group->interactable()) << "the new set takes input again";
  EXPECT_TRUE(group->blocksRaycasts());
  EXPECT_FALSE(section->waitingForUpdate);
  StepSeconds(1.0);
  EXPECT_EQ(Shown(*section), (std::vector<std::string>{"m2"})) << "the new set's offers replaced the old";
  EXPECT_FALSE(deals->isDealNew(User()));
  EXPECT_TRUE(group->interactable());
}

TEST_F(DailyOffersSectionTest, ASetThatIsNotNewForThePlayerChangesNothingOnScreen) {
  NewSet({Offer("m1", DailyDealType::MEDIUM)}, 500);
  UIShopDailyOffersSection* section = Open();
  ASSERT_EQ(section->SpecialOffers().size(), 1u);
  UIDailyDealsOfferItem* view = section->SpecialOffers()[0].get();
  // Same stamp but one offer more: the difference in content must not be enough to rebuild the
  // views.
  NewSet({Offer("m1", DailyDealType::MEDIUM), Offer("m2", DailyDealType::MEDIUM)}, 500);
  // Twice the time the previous test gives a new set to replace its offers, so a delayed rebuild
  // would have happened by now.
  StepSeconds(2.0);
  ASSERT_EQ(section->SpecialOffers().size(), 1u);
  // Comparing the pointer also catches a view that was destroyed and made again with the same
  // offer.
  EXPECT_EQ(section->SpecialOffers()[0].get(), view);
}

TEST_F(DailyOffersSectionTest, ACoinOfferShowsTheLadderStepsPriceAndItsFormerPrice) {
  auto offer = Offer("m1", DailyDealType::MEDIUM);
  // Step 1 picks the second entry of both ladders: 900 as the price and 1500 as the former price,
  // which the text shows with a thousands separator.
  offer->remaining = 1;  // one bought of two: ladder step 1
  NewSet({offer}, 600);
  UIShopDailyOffersSection* section = Open();
  ASSERT_EQ(section->SpecialOffers().size(), 1u);
  const UIDailyDealsOfferItem* view = section->SpecialOffers()[0].get();
  EXPECT_EQ(view->tfProductPrice->text(), "900");
  EXPECT_EQ(view->tfProductPriceDiscounted->text(), "1,500");
  // The offer's currency is coins, so the soft price is shown and the in-app purchase button is
  // not.
  EXPECT_TRUE(view->softPriceSingle->activeSelf());
  EXPECT_FALSE(view->inAppSingle->gameObject()->activeSelf());
  EXPECT_FALSE(view->RibbonShown());
}

}  // namespace daily_offers_section_test

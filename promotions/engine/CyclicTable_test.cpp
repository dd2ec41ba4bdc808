// The engine's carousel of offers: which views it asks for, how its manager
// slides them in, its arrows and dots, the periodic turn and the cooldown
// that outlives a restart.

#include "promotions/engine/CyclicTable.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "promotions/engine/DefaultCyclicTableManager.h"
#include "promotions/engine/DefaultDelegates.h"
#include "testing/PromoTestSupport.h"

namespace cyclic_table_test {

using namespace Quillon::PromoSystem;

constexpr int32_t kSection = 40;  // ShopOffersSection of the engine's default layout

// Keeps the first string of each posted pair and drops the parameters. The strings stay in posting
// order, so a test can compare a whole sequence at once.
class PostedEvents : public DefaultHalvardDelegate {
 public:
  void PostHalvardEvent(const std::pair<std::string, std::string>& pair, const AnalyticsParameters&) override {
    posted.push_back(pair.first);
  }
  std::vector<std::string> posted;
};

// A table in a 400 wide section, with its placeholders, arrows and dots.
struct Table {
  // These pointers own nothing: the helpers read live objects through them, so a Table must not be
  // used once its component's game object is destroyed.
  CyclicTable* component = nullptr;
  DefaultCyclicTableManager* manager = nullptr;
  engine::GameObject* placeholder = nullptr;
  engine::GameObject* dotsParent = nullptr;
  engine::GameObject* previousParent = nullptr;
  engine::GameObject* nextParent = nullptr;
  // Null while no view is shown, which the tests use as the sign of a closed or waiting table.
  engine::GameObject* View() const { return PromotionComponent::ViewObject(component->currentDisplayObject); }
  std::string Current() const { return component->CurrentOffer != nullptr ? component->CurrentOffer->OfferName() : ""; }
  // Positions relative to the dots' parent, in the order of Dots(), so they show the layout of the
  // row and not the order of the panel's children.
  std::vector<float> DotXs() const {
    std::vector<float> xs;
    for (const auto& dot : component->Dots()) xs.push_back(dot->transform()->localPosition().x);
    return xs;
  }
  // Counts active children of the panel instead of asking Dots(), so a dot that the component has
  // forgotten but left in the row is still counted.
  int32_t LiveDotsInRow() const {
    int32_t live = 0;
    engine::Transform* row = component->dotsPanel->transform();
    for (int32_t i = 0; i < row->childCount(); ++i) live += row->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    return live;
  }
};

class CyclicTableTest : public promo_test::PromoEngineFixture {
 protected:
  // The initialisers of analytics_ and delivery_ run before this body although they stand at the
  // end of the class, so the base fixture gets pointers to real objects.
  CyclicTableTest() {
    analyticsDelegate_ = analytics_;
    deliveryDelegate_ = delivery_;
  }

  // The tests give falling priorities to fix the order: with 3, 2 and 1 the offers stand as a, b,
  // c and a is shown first. The offer is automatic, so a table can open for it without a call from
  // the test.
  std::shared_ptr<OfferConfig> Offer(const std::string& name, int32_t priority = 0) {
    auto config = NewConfig(name);
    config->isAuto = true;
    config->badgePriority = priority;
    config->displayConfigs.push_back({kSection, "Layout_" + name});
    // The template is filed under the same layout name that the display config carries, since that
    // name is what the delivery is asked for.
    delivery_->templates["Layout_" + name] = std::make_shared<engine::Template>(
        "Layout_" + name, "test",
        nlohmann::json::parse(R"({"name": "View", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 100]}}]})"));
    return config;
  }

  // The height is fixed at 40 because these tests depend on widths alone: half the section's width
  // sets where a view starts, and the dots' widths set their places.
  engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, float width) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({width, 40.0f});
    return go;
  }

  // A `cooldown` of 0 lets the table open at once, and `secondsForCycling` of 0 leaves it without
  // a periodic turn. The caller must load and push its offers first, because the tests expect
  // requests and a view as soon as this returns.
  Table MakeTable(const std::string& family, uint32_t cooldown, int32_t secondsForCycling) {
    Table t;
    engine::GameObject* section = Rect("Section", nullptr, 400.0f);
    engine::GameObject* templates = engine::GameObject::Create("Templates");
    // The originals sit under an inactive parent, so they stay out of the scene while the table
    // copies them.
    templates->SetActive(false);
    t.placeholder = Rect("Placeholder", section, 300.0f);
    t.dotsParent = Rect("DotsParent", section, 200.0f);
    t.previousParent = Rect("PreviousParent", section, 40.0f);
    t.nextParent = Rect("NextParent", section, 40.0f);
    engine::GameObject* go = Rect("Table", section, 400.0f);
    // The object stays inactive while the component and its manager are filled in. Activating it
    // as the last step makes the table start with its templates, transforms and timings in place;
    // activated earlier, it would start without them.
    go->SetActive(false);
    t.component = go->AddComponent<CyclicTable>();
    t.component->displayType = kSection;
    t.component->promotionComponentName = "table";
    t.component->promotionComponentFamily = family;
    t.component->autoCooldownSeconds = cooldown;
    t.component->showsAutoDisplays = true;
    t.component->secondsForOfferCycling = secondsForCycling;
    t.component->nextOfferArrowTemplate = Rect("Next", templates, 40.0f);
    t.component->previousOfferArrowTemplate = Rect("Previous", templates, 40.0f);
    t.component->dotTemplate = Rect("Dot", templates, 20.0f);
    t.component->selectedDotTemplate = Rect("SelectedDot", templates, 30.0f);
    t.manager = go->AddComponent<DefaultCyclicTableManager>();
    t.manager->displayPlaceholderTransform = t.placeholder->transform();
    t.manager->dotsParentTransform = t.dotsParent->transform();
    t.manager->previousOfferArrowTransform = t.previousParent->transform();
    t.manager->nextOfferArrowTransform = t.nextParent->transform();
    go->SetActive(true);
    return t;
  }

  // The marker "(none)" tells a key with nothing stored from one that holds an empty string.
  static std::string Stored(const std::string& key) {
    std::string value;
    return PromoManager::Instance()->LoadFromPromoSystemDomain(key, value) ? value : "(none)";
  }

  std::shared_ptr<PostedEvents> analytics_ = std::make_shared<PostedEvents>();
  std::shared_ptr<promo_test::TemplateDelivery> delivery_ = std::make_shared<promo_test::TemplateDelivery>();
};

TEST_F(CyclicTableTest, TheFirstViewBringsInItsNeighboursAndSlidesInFromTheRight) {
  Load({Offer("a", 3), Offer("b", 2), Offer("c", 1)});
  Push(now_);
  Table t = MakeTable("", 0, 0);
  // The current offer comes first, then its previous neighbour, then its next. From index 0 the
  // previous one wraps round to the last, so c is asked for before b.
  EXPECT_EQ(delivery_->loaded, (std::vector<std::string>{"Layout_a", "Layout_c", "Layout_b"}));
  ASSERT_NE(t.View(), nullptr);
  EXPECT_EQ(t.Current(), "a");
  EXPECT_EQ(t.View()->transform()->parent(), t.placeholder->transform());
  EXPECT_TRUE(t.View()->activeSelf());
  // Half the section's width to the right, then 10 units a second to the left.
  EXPECT_FLOAT_EQ(t.View()->transform()->localPosition().x, 200.0f);
  // Five seconds at 10 units take 50 off the 200, which leaves 150. The tolerance of 1 allows for
  // movement in whole frames.
  StepSeconds(5);
  EXPECT_NEAR(t.View()->transform()->localPosition().x, 150.0f, 1.0f);
  // The slide takes 20 s and 21 have now passed, so an exact 0 also shows that the view stops at
  // its place and does not run past it.
  StepSeconds(16);
  EXPECT_FLOAT_EQ(t.View()->transform()->localPosition().x, 0.0f);
  // Arrows and dots went to their places.
  ASSERT_TRUE(t.component->nextOfferArrow);
  EXPECT_EQ(t.component->nextOfferArrow->transform()->parent(), t.nextParent->transform());
  EXPECT_EQ(t.component->previousOfferArrow->transform()->parent(), t.previousParent->transform());
  EXPECT_TRUE(t.component->nextOfferArrow->activeSelf());
  EXPECT_EQ(t.component->dotsPanel->transform()->parent(), t.dotsParent->transform());
  // 30 + 2 × 20 + 3 × 25 wide, the selected dot first.
  EXPECT_FLOAT_EQ(dynamic_cast<engine::ui::RectTransform*>(t.component->dotsPanel->transform())->sizeDelta().x, 145.0f);
  // The selected dot is 30 wide, so the second starts at 30 + 25 = 55 and the third at 55 + 20 +
  // 25 = 100. The last dot ends at 120, and the row's 145 includes one more margin after it.
  EXPECT_EQ(t.DotXs(), (std::vector<float>{0.0f, 55.0f, 100.0f}));
  EXPECT_EQ(t.component->SelectedDotIndex(), 0);
}

TEST_F(CyclicTableTest, WithFewerThanThreeOffersOnlyTheOthersAreAskedFor) {
  // With two offers the next and the previous neighbour are the same offer, and it is expected in
  // the list once. The single offer is expected to bring neither a request nor a view.
  const struct {
    std::vector<std::string> offers;
    std::vector<std::string> loaded;
    bool shown;
  } cases[] = {{{"two_a", "two_b"}, {"Layout_two_a", "Layout_two_b"}, true}, {{"one"}, {}, false}};
  for (const auto& c : cases) {
    StartEngine();
    std::vector<std::shared_ptr<OfferConfig>> configs;
    // Counting down keeps the offers in the order in which the case lists them.
    int32_t priority = 9;
    for (const std::string& name : c.offers) configs.push_back(Offer(name, priority--));
    Load(configs);
    Push(now_);
    // Drops whatever was asked for before the table existed, so the comparison covers the table's
    // own requests.
    delivery_->loaded.clear();
    Table t = MakeTable("", 0, 0);
    EXPECT_EQ(delivery_->loaded, c.loaded) << c.offers.front();
    EXPECT_EQ(t.View() != nullptr, c.shown) << c.offers.front();
    EXPECT_EQ(t.component->nextOfferArrow->activeSelf(), c.shown) << "arrows only with more than one offer";
    engine::DestroyImmediate(t.component->gameObject());
  }
}

TEST_F(CyclicTableTest, ThePreviousArrowFromTheFirstOfferSelectsTheLastAndReportsOneCycle) {
  Load({Offer("a", 3), Offer("b", 2), Offer("c", 1)});
  Push(now_);
  Table t = MakeTable("", 0, 0);
  engine::GameObject* first = t.View();
  ASSERT_NE(first, nullptr);
  StepSeconds(21);  // the first view has slid in
  // Forgets the events of the first opening, so that what remains belongs to the turn alone.
  analytics_->posted.clear();
  // Pressing the button on the copied arrow also tests that the arrow is wired to the table, which
  // a direct call would pass over.
  t.component->previousOfferArrow->GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(t.Current(), "c");
  EXPECT_TRUE(Get("a")->GetDisplay(kSection)->shown);
  EXPECT_EQ(analytics_->posted,
            (std::vector<std::string>{"promo_shopofferssection_impression", "promo_shopofferssection_click"}));
  // In from the left while the old view slides out to the right and is let go.
  ASSERT_NE(t.View(), nullptr);
  EXPECT_NE(t.View(), first);
  // The mirror image of the first opening: half of 400 again, but on the left because the turn
  // goes backwards.
  EXPECT_FLOAT_EQ(t.View()->transform()->localPosition().x, -200.0f);
  StepSeconds(45);
  EXPECT_FLOAT_EQ(t.View()->transform()->localPosition().x, 0.0f);
  // `first` is still read here, so being let go means that the old view is detached from its
  // parent, not that it is destroyed.
  EXPECT_EQ(first->transform()->parent(), nullptr);
  // The selected dot changed places with the last one.
  EXPECT_EQ(t.component->SelectedDotIndex(), 2);
  // The exchange swaps places without laying out the row again. A fresh layout with the 30 wide
  // dot at the end would give 0, 45 and 90.
  EXPECT_EQ(t.DotXs(), (std::vector<float>{0.0f, 55.0f, 100.0f}));
  // "Dot" is also part of "SelectedDot", so searching for the longer name is what tells the two
  // kinds of copy apart.
  EXPECT_NE(t.component->Dots()[2]->name().find("SelectedDot"), std::string::npos);
  EXPECT_EQ(t.component->Dots()[0]->name().find("SelectedDot"), std::string::npos);
}

TEST_F(CyclicTableTest, APlacedViewTurnsAfterThePeriodOnlyWithOne) {
  for (int32_t seconds : {0, 5}) {
    StartEngine();
    // The promotion store outlives StartEngine, as the cooldown test relies on, so each pass uses
    // offer names of its own.
    const std::string a = "a" + std::to_string(seconds), b = "b" + std::to_string(seconds);
    Load({Offer(a, 2), Offer(b, 1)});
    Push(now_);
    Table t = MakeTable("", 0, seconds);
    ASSERT_EQ(t.Current(), a) << seconds;
    EXPECT_EQ(t.component->WaitRunning(), seconds > 0) << seconds;
    // The two steps stand on either side of the period: 4.9 s is just short of 5, and 5.1 s in
    // total is just past it. With a period of 0 the same steps must change nothing.
    StepSeconds(4.9);
    EXPECT_EQ(t.Current(), a) << seconds;
    StepSeconds(0.2);
    EXPECT_EQ(t.Current(), seconds > 0 ? b : a) << seconds;
    engine::DestroyImmediate(t.component->gameObject());
  }
}

TEST_F(CyclicTableTest, ACloseStoresTheClockAndTheCooldownHoldsAutomaticOffersAfterARestart) {
  const int64_t start = now_;
  Load({Offer("a", 2), Offer("b", 1)});
  Push(start);
  Table t = MakeTable("tables", 300, 0);
  ASSERT_NE(t.View(), nullptr);
  // Moves the clock on before the close, so the stored time can be told from the time of the first
  // push.
  Push(start + 7);
  t.component->CloseDisplay();
  // The entry is filed under the component's family, "tables", and not under its name, "table".
  EXPECT_EQ(Stored("tables"), std::to_string(start + 7));
  EXPECT_EQ(t.View(), nullptr);
  EXPECT_EQ(t.Current(), "");
  EXPECT_EQ(t.component->dotsPanel->transform()->parent(), nullptr) << "the table's parts leave with it";
  engine::DestroyImmediate(t.component->gameObject());

  // A new session, 100 s later, with new offers: 207 s of the cooldown are left.
  StartEngine();
  Load({Offer("d", 2), Offer("e", 1)});
  Push(start + 100);
  ASSERT_EQ(Stored("tables"), std::to_string(start + 7)) << "kept across the restart";
  Table again = MakeTable("tables", 300, 0);
  EXPECT_EQ(again.View(), nullptr);
  // The close was at 7 and the clock now stands at 100, so 93 of the 300 s are used up and 207
  // remain. After 206 s the table must still be shut, and the next 2 s carry it past the end.
  StepSeconds(206);
  EXPECT_EQ(again.View(), nullptr);
  StepSeconds(2);
  ASSERT_NE(again.View(), nullptr);
  // The offers are new to this session and were held back all the same: the cooldown belongs to
  // the table's family, not to the offer that was closed.
  EXPECT_EQ(again.Current(), "d");
}

// Kept across a disable, the dots stood beside the new set; and two dots for
// one offer took every dot away.
TEST_F(CyclicTableTest, TheDotsFollowTheOfferCountAcrossADisableAndAnEndedOffer) {
  Load({Offer("a", 3), Offer("b", 2), Offer("c", 1)});
  Push(now_);
  Table t = MakeTable("", 0, 0);
  ASSERT_EQ(t.component->Dots().size(), 3u);
  engine::GameObject* go = t.component->gameObject();
  go->SetActive(false);
  Step();
  go->SetActive(true);
  Step();
  EXPECT_EQ(t.component->Dots().size(), 3u);
  EXPECT_EQ(t.LiveDotsInRow(), 3);

  // Opening again after the disable went on to the offer after a, so the two offers ended below
  // stand on either side of the current one.
  ASSERT_EQ(t.Current(), "b");
  t.component->OnOfferDeactivated(*Get("a"));
  t.component->OnOfferDeactivated(*Get("c"));
  Step();
  EXPECT_EQ(t.Current(), "b");
  ASSERT_EQ(t.component->Dots().size(), 1u);
  EXPECT_EQ(t.LiveDotsInRow(), 1);
  EXPECT_EQ(t.component->OffersOfType.size(), t.component->DisplaysToShow.size());
  EXPECT_FALSE(t.component->nextOfferArrow->activeSelf()) << "one offer: no arrows";
}

TEST_F(CyclicTableTest, AnOfferThatEndsBeforeTheCurrentOneKeepsItCurrentAndTheAutomaticListInStep) {
  Load({Offer("a", 3), Offer("b", 2), Offer("c", 1)});
  Push(now_);
  Table t = MakeTable("", 0, 0);
  t.component->ShowNextOffer();
  ASSERT_EQ(t.Current(), "b");
  // Offer a has had its turn, so the automatic list holds the places of b and c. Once a leaves the
  // front of the offers both places drop by one, and an unchanged {1, 2} would name c and a place
  // past the end.
  ASSERT_EQ(t.component->AutoDisplaysIndexes(), (std::vector<int32_t>{1, 2}));
  t.component->OnOfferDeactivated(*Get("a"));
  EXPECT_EQ(t.Current(), "b");
  EXPECT_EQ(t.component->CurrentOfferIndex(), 0);
  EXPECT_EQ(t.component->AutoDisplaysIndexes(), (std::vector<int32_t>{0, 1})) << "still naming b and c";
  ASSERT_EQ(t.component->DisplaysToShow.size(), 2u);
  EXPECT_EQ(t.component->DisplaysToShow[1].layoutName, "Layout_c");
}

// Closing the ended current offer opens the table again at once for the
// triggered offer waiting next: that offer stays current at its new place.
TEST_F(CyclicTableTest, WhenTheCurrentOfferEndsTheTriggeredOfferThatFollowsKeepsItsPlace) {
  std::vector<std::shared_ptr<OfferConfig>> offers{Offer("a", 3), Offer("b", 2), Offer("c", 1)};
  for (const auto& offer : offers) offer->offerType = OfferType::Triggered;
  Load(offers);
  Push(now_);
  Table t = MakeTable("", 0, 0);
  ASSERT_EQ(t.Current(), "a");
  ASSERT_NE(t.View(), nullptr);
  t.component->OnOfferDeactivated(*Get("a"));
  // At the moment of closing b stood at index 1, and with a gone it stands at 0.
  ASSERT_EQ(t.component->OffersOfType.size(), 2u);
  EXPECT_EQ(t.Current(), "b");
  EXPECT_EQ(t.component->CurrentOfferIndex(), 0);
  EXPECT_EQ(t.component->AutoDisplaysIndexes(), (std::vector<int32_t>{0, 1}));
  // The next arrow goes on to the offer after it, not back onto itself.
  t.component->ShowNextOffer();
  EXPECT_EQ(t.Current(), "c");
}

}  // namespace cyclic_table_test

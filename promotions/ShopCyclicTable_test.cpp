// The shop's carousel of offers: its cooldown counts undragged time, its
// periodic turn, the close of its last offer, and which moves it reports.

#include "promotions/ShopCyclicTable.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "promotions/engine/DefaultDelegates.h"
#include "testing/PromoTestSupport.h"

namespace shop_cyclic_table_test {

using namespace Quillon::PromoSystem;

constexpr int32_t kShopSection = 40;  // ShopOffersSection of the engine's default layout

class PostedEvents : public DefaultHalvardDelegate {
 public:
  void PostHalvardEvent(const std::pair<std::string, std::string>& pair, const AnalyticsParameters&) override {
    posted.push_back(pair.first);
  }
  std::vector<std::string> posted;
};

// Takes every switch; counts the removals.
class TableManager : public engine::MonoBehaviour, public IPromotionCyclicTableComponentManager {
 public:
  bool SwitchDisplay(const std::any&, DisplayDirection direction) override {
    directions.push_back(direction);
    return true;
  }
  void RemoveTable() override { ++removed; }
  std::vector<DisplayDirection> directions;
  int removed = 0;
};

class ShopCyclicTableTest : public promo_test::PromoEngineFixture {
 protected:
  ShopCyclicTableTest() {
    analyticsDelegate_ = analytics_;
    deliveryDelegate_ = delivery_;
  }

  std::shared_ptr<OfferConfig> Shown(const std::string& name, int32_t priority = 0) {
    auto config = NewConfig(name);
    config->isAuto = true;
    config->badgePriority = priority;
    config->displayConfigs.push_back({kShopSection, "Layout_" + name});
    delivery_->templates["Layout_" + name] = std::make_shared<engine::Template>(
        "Layout_" + name, "test",
        nlohmann::json::parse(R"({"name": "View", "children": [{"name": "root"}]})"));
    return config;
  }

  ShopCyclicTable* MakeTable(const std::string& family, uint32_t cooldown, int32_t secondsForCycling) {
    engine::GameObject* go = engine::GameObject::Create("Carousel");
    go->SetActive(false);
    manager = go->AddComponent<TableManager>();
    auto* table = go->AddComponent<ShopCyclicTable>();
    table->displayType = kShopSection;
    table->promotionComponentName = "carousel";
    table->promotionComponentFamily = family;
    table->autoCooldownSeconds = cooldown;
    table->showsAutoDisplays = true;
    table->secondsForOfferCycling = secondsForCycling;
    table->SetIsUserDragging([this] { return dragging; });
    go->SetActive(true);
    return table;
  }

  static std::string Current(const ShopCyclicTable& table) {
    return table.CurrentOffer != nullptr ? table.CurrentOffer->OfferName() : "";
  }

  std::shared_ptr<PostedEvents> analytics_ = std::make_shared<PostedEvents>();
  std::shared_ptr<promo_test::TemplateDelivery> delivery_ = std::make_shared<promo_test::TemplateDelivery>();
  TableManager* manager = nullptr;
  bool dragging = false;
};

TEST_F(ShopCyclicTableTest, AStoredCooldownWaitsItsRestInUndraggedTime) {
  engine::PlayerPrefs::SetString("shop_carousel", std::to_string(now_ - 100));
  Load({Shown("auto")});
  Push(now_);
  ShopCyclicTable* table = MakeTable("shop_carousel", 300, 0);
  EXPECT_FALSE(table->CanCycleStateValue());
  StepSeconds(150);
  // A drag holds the count at zero; it starts again once the finger is off.
  dragging = true;
  StepSeconds(1);
  dragging = false;
  StepSeconds(199);
  EXPECT_TRUE(manager->directions.empty()) << "200 s of the cooldown were left when the drag ended";
  StepSeconds(2);
  ASSERT_EQ(manager->directions.size(), 1u);
  EXPECT_EQ(manager->directions[0], DisplayDirection::FromRight);
  EXPECT_EQ(Current(*table), "auto");
  EXPECT_TRUE(table->IsShowingDisplay());
}

TEST_F(ShopCyclicTableTest, APlacedDisplaySchedulesThePeriodicTurnOnlyWithACyclingPeriod) {
  for (int32_t seconds : {0, 5}) {
    Load({Shown("a" + std::to_string(seconds))});
    Push(now_);
    ShopCyclicTable* table = MakeTable("", 0, seconds);
    ASSERT_TRUE(table->IsShowingDisplay()) << seconds;
    EXPECT_EQ(table->TimerRunning(), seconds > 0) << seconds;
    EXPECT_EQ(table->CanCycleStateValue(), seconds == 0) << seconds;
    engine::DestroyImmediate(table->gameObject());
  }
}

TEST_F(ShopCyclicTableTest, TheLastOfferEndingClosesTheCarouselAndHidesItsViewFirst) {
  Load({Shown("only")});
  Push(now_);
  ShopCyclicTable* table = MakeTable("", 0, 0);
  ASSERT_TRUE(table->IsShowingDisplay());
  engine::GameObject* view = table->GetOrderedObjectsToShow().at(0);
  engine::GameObject* root = view->transform()->Find("root")->gameObject();
  std::vector<std::string> steps;
  table->OnCloseDisplayCallback = [&steps] { steps.push_back("closed"); };
  const bool inFocus = table->IsOfferInFocus(*Get("only"), [&steps, root] {
    steps.push_back(root->activeSelf() ? "told, root shown" : "told, root hidden");
  });
  EXPECT_FALSE(inFocus) << "the engine deactivates it at once";
  EXPECT_EQ(steps, (std::vector<std::string>{"closed", "told, root hidden"}));
  EXPECT_EQ(manager->removed, 1);
  EXPECT_EQ(table->CurrentOffer, nullptr);
  EXPECT_TRUE(table->OffersOfType.empty());
  EXPECT_TRUE(table->GetOrderedObjectsToShow().empty());
  EXPECT_FALSE(table->OnCloseDisplayCallback) << "the close callback runs once";
}

// A new session empties the engine: what the carousel kept for an offer that
// ended while it was shown (the run left for the close) goes with it, so the
// next session's last close runs nothing of the old offers (the sanitizer
// build would see the freed offer).
TEST_F(ShopCyclicTableTest, ANewSessionDropsWhatWaitedForTheCloseOfTheOldOffers) {
  Load({Shown("a", 9), Shown("b", 5)});
  Push(now_);
  ShopCyclicTable* table = MakeTable("", 0, 0);
  ASSERT_EQ(Current(*table), "a");
  Get("a")->SetOfferState(OfferState::Killed, now_);
  ASSERT_TRUE(table->OnCloseDisplayCallback) << "the ended offer's run waits for the close";
  EXPECT_EQ(Current(*table), "b");
  ASSERT_FALSE(table->GetOrderedObjectsToShow().empty());
  engine::Ref<engine::GameObject> view(table->GetOrderedObjectsToShow().at(0));
  ASSERT_TRUE(view);
  view->SetActive(true);  // as the shop's scroller shows it in its strip

  PromoManager::Instance()->SaveAllDataAndCleanUp();
  EXPECT_FALSE(table->OnCloseDisplayCallback);
  // The views, whose parts name the offers, do nothing more in the frame the offers go.
  EXPECT_FALSE(view && view->activeSelf());
  StartEngine();
  // The displays in the scenes join the new engine, as the session's promotion step has them do.
  PromoManager::Instance()->RegisterDisplayComponent(table);
  Load({Shown("c")});
  Push(now_ + 1);
  ASSERT_EQ(Current(*table), "c");
  Get("c")->SetOfferState(OfferState::Killed, now_ + 1);
  EXPECT_EQ(table->CurrentOffer, nullptr);
  EXPECT_FALSE(table->OnCloseDisplayCallback);
}

TEST_F(ShopCyclicTableTest, OnlyAMoveByThePlayerIsReportedAsACycleAndAnImpression) {
  Load({Shown("a", 9), Shown("b", 5), Shown("c", 1)});
  Push(now_);
  ShopCyclicTable* table = MakeTable("", 0, 0);
  ASSERT_EQ(Current(*table), "a");
  analytics_->posted.clear();
  table->SetCurrentOfferIndex(1, false);
  EXPECT_EQ(Current(*table), "b");
  EXPECT_TRUE(analytics_->posted.empty()) << "a move by the program";
  table->SetCurrentOfferIndex(2, true);
  EXPECT_EQ(Current(*table), "c");
  EXPECT_EQ(analytics_->posted,
            (std::vector<std::string>{"promo_shopofferssection_click", "promo_shopofferssection_impression"}));
}

TEST_F(ShopCyclicTableTest, MovingPastEitherEndWrapsAround) {
  Load({Shown("a", 9), Shown("b", 5), Shown("c", 1)});
  Push(now_);
  ShopCyclicTable* table = MakeTable("", 0, 0);
  ASSERT_EQ(Current(*table), "a");
  table->ShowPreviousOffer();
  EXPECT_EQ(Current(*table), "c");
  EXPECT_EQ(manager->directions.back(), DisplayDirection::FromLeft);
  table->ShowNextOffer();
  EXPECT_EQ(Current(*table), "a");
  EXPECT_EQ(table->GetOrderedObjectsToShow().size(), 3u) << "every offer's view is kept ready";
}

}  // namespace shop_cyclic_table_test

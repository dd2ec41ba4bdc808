// The popup's carousel of offers: no timer, every offer's view kept ready,
// an unseen offer brought to the front, and what an ending offer leaves.

#include "promotions/PopupCyclicTable.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "promotions/engine/DefaultDelegates.h"
#include "testing/PromoTestSupport.h"

namespace popup_cyclic_table_test {

using namespace Quillon::PromoSystem;

constexpr int32_t kSection = 40;  // ShopOffersSection of the engine's default layout

// Keeps the event names alone, in posting order, so a test can compare the whole sequence at once;
// the parameters are dropped.
class PostedEvents : public DefaultHalvardDelegate {
 public:
  void PostHalvardEvent(const std::pair<std::string, std::string>& pair, const AnalyticsParameters&) override {
    posted.push_back(pair.first);
  }
  std::vector<std::string> posted;
};

// Takes a switch while `accept`; records what it placed and the removals.
class PopupTableManager : public engine::MonoBehaviour, public IPromotionCyclicTableComponentManager {
 public:
  // A refusal returns before anything is recorded, so `placed` and `directions` grow together and
  // one index in both describes the same switch.
  bool SwitchDisplay(const std::any& holder, DisplayDirection direction) override {
    if (!accept) return false;
    placed.push_back(PromotionComponent::ViewObject(holder));
    directions.push_back(direction);
    return true;
  }
  void RemoveTable() override { ++removed; }
  bool accept = true;
  std::vector<engine::GameObject*> placed;
  std::vector<DisplayDirection> directions;
  int removed = 0;
};

class PopupCyclicTableTest : public promo_test::PromoEngineFixture {
 protected:
  // The member initialisers below have already built both objects when this body runs, so the
  // inherited delegate slots receive real objects before a test calls Load.
  PopupCyclicTableTest() {
    analyticsDelegate_ = analytics_;
    deliveryDelegate_ = delivery_;
  }

  // Everything is derived from the name: "a" gives the campaign "Campaign_a", the layout
  // "Layout_a" and a template whose object is "View_a". The assertions spell these names out, and
  // a placed copy reads "View_a(Clone)". Higher priorities are expected first.
  std::shared_ptr<OfferConfig> Offer(const std::string& name, int32_t priority) {
    auto config = NewConfig(name, "Campaign_" + name);
    config->isAuto = true;
    config->badgePriority = priority;
    config->displayConfigs.push_back({kSection, "Layout_" + name});
    // The key must equal the layout name pushed above, as it is the link between the offer's
    // display and its template.
    delivery_->templates["Layout_" + name] = std::make_shared<engine::Template>(
        "Layout_" + name, "test", nlohmann::json::parse(R"({"name": "View_)" + name + R"("})"));
    return config;
  }

  // Everything is set while the object is inactive and activation comes last. The tests expect a
  // first switch to have been asked for by the time this returns, so `accept` has to be settled
  // before then.
  PopupCyclicTable* MakeTable(bool accept = true) {
    engine::GameObject* go = engine::GameObject::Create("PopupCarousel");
    go->SetActive(false);
    manager = go->AddComponent<PopupTableManager>();
    manager->accept = accept;
    auto* table = go->AddComponent<PopupCyclicTable>();
    table->displayType = kSection;
    table->promotionComponentName = "popupCarousel";
    go->SetActive(true);
    return table;
  }

  // An empty string stands for no current offer, so a test can compare without dereferencing null.
  static std::string Current(const PopupCyclicTable& table) {
    return table.CurrentOffer != nullptr ? table.CurrentOffer->OfferName() : "";
  }
  // Publish either queues the event or sends it at once; flushing the queue afterwards covers both
  // cases.
  static void Fire(const std::string& event) {
    PromoManager::Publish(event);
    PromoManager::PublishQueuedEvents();
  }

  std::shared_ptr<PostedEvents> analytics_ = std::make_shared<PostedEvents>();
  std::shared_ptr<promo_test::TemplateDelivery> delivery_ = std::make_shared<promo_test::TemplateDelivery>();
  PopupTableManager* manager = nullptr;
};

TEST_F(PopupCyclicTableTest, OpensOnItsFirstOfferFromTheLeftWithEveryViewReadyAndNeverTurnsByItself) {
  Load({Offer("a", 3), Offer("b", 2)});
  Push(now_);
  PopupCyclicTable* table = MakeTable();
  EXPECT_EQ(Current(*table), "a");
  // Both layouts are expected although only the first offer has been placed: the second view is
  // loaded ahead of its turn.
  EXPECT_EQ(delivery_->loaded, (std::vector<std::string>{"Layout_a", "Layout_b"}));
  ASSERT_EQ(manager->placed.size(), 1u);
  EXPECT_EQ(manager->placed[0]->name(), "View_a(Clone)");
  EXPECT_EQ(manager->directions[0], DisplayDirection::FromLeft);
  EXPECT_EQ(table->GetOrderedObjectsToShow().size(), 2u);
  // Two minutes pass with no input; the unchanged offer and the single placement show that nothing
  // turned.
  StepSeconds(120);
  EXPECT_EQ(Current(*table), "a");
  EXPECT_EQ(manager->placed.size(), 1u);
  // A move by the player reports one cycle and one impression; the program's none.
  analytics_->posted.clear();
  table->SetCurrentOfferIndex(1, false);
  EXPECT_TRUE(analytics_->posted.empty());
  // Offer 1 is current by now, so this is a real move back. Comparing whole vectors also fixes the
  // order, click before impression, and rules out a third event.
  table->SetCurrentOfferIndex(0, true);
  EXPECT_EQ(analytics_->posted,
            (std::vector<std::string>{"promo_shopofferssection_click", "promo_shopofferssection_impression"}));
}

// The message strings are matched at run time, so a renamed method would still compile and fail
// here.
TEST_F(PopupCyclicTableTest, TheArrowsMessagesByNameTurnThisCarousel) {
  Load({Offer("a", 3), Offer("b", 2)});
  Push(now_);
  PopupCyclicTable* table = MakeTable();
  ASSERT_EQ(Current(*table), "a");
  // The arrows' buttons name the messages; they must reach this carousel's own moves.
  table->gameObject()->SendMessage("ShowNextOffer");
  EXPECT_EQ(Current(*table), "b");
  table->gameObject()->SendMessage("ShowPreviousOffer");
  EXPECT_EQ(Current(*table), "a");
}

TEST_F(PopupCyclicTableTest, AnOfferReadyUnseenComesToTheFrontWithItsDisplayBesideIt) {
  auto later = Offer("first", 9);
  // The trigger holds this offer back, so the carousel opens on "a" in spite of the priority of 9.
  later->startTriggerConfig = OnEvents({"GO"});
  Load({later, Offer("a", 3), Offer("b", 2)});
  Push(now_);
  PopupCyclicTable* table = MakeTable();
  ASSERT_EQ(Current(*table), "a");
  Fire("GO");
  EXPECT_EQ(Current(*table), "first");
  ASSERT_EQ(table->OffersOfType.size(), 3u);
  ASSERT_EQ(table->DisplaysToShow.size(), 3u);
  // Had the offer been put in front without its display, "Layout_a" would still stand at index 0.
  EXPECT_EQ(table->DisplaysToShow[0].layoutName, "Layout_first") << "the displays stay beside their offers";
  EXPECT_EQ(table->DisplaysToShow[1].layoutName, "Layout_a");
  // One placement came from opening on "a", the second from the newcomer taking over.
  ASSERT_EQ(manager->placed.size(), 2u);
  EXPECT_EQ(manager->placed[1]->name(), "View_first(Clone)");
}

TEST_F(PopupCyclicTableTest, AnEndingOfferMovesOnOrClosesTheCarousel) {
  Load({Offer("a", 3), Offer("b", 2)});
  Push(now_);
  PopupCyclicTable* table = MakeTable();
  ASSERT_EQ(Current(*table), "a");
  // The table is told directly, so its own handling is what is tested here.
  table->OnOfferDeactivated(*Get("a"));
  EXPECT_EQ(Current(*table), "b");
  // "b" stood at index 1 and slides to 0 once "a" is taken out, so the index stays 0 while the
  // offer changes.
  EXPECT_EQ(table->CurrentOfferIndex(), 0);
  EXPECT_EQ(table->GetOrderedObjectsToShow().size(), 1u) << "the ended offer's view went";
  EXPECT_TRUE(table->IsShowingDisplay());
  // Earlier steps may already have counted removals, so the check asks for an increase over this
  // value and not for a fixed number.
  const int removedBefore = manager->removed;
  table->OnOfferDeactivated(*Get("b"));
  EXPECT_EQ(Current(*table), "");
  EXPECT_FALSE(table->IsShowingDisplay());
  EXPECT_GT(manager->removed, removedBefore);
  EXPECT_TRUE(table->OffersOfType.empty());
}

// A refusal must leave the queue flag set, and the retry made by Refresh, once accepted, must
// clear it.
TEST_F(PopupCyclicTableTest, ARefusedViewWaitsForARefresh) {
  Load({Offer("a", 3), Offer("b", 2)});
  Push(now_);
  PopupCyclicTable* table = MakeTable(false);
  EXPECT_FALSE(table->IsShowingDisplay());
  EXPECT_TRUE(table->hasOfferInQueue);
  manager->accept = true;
  table->Refresh();
  EXPECT_TRUE(table->IsShowingDisplay());
  EXPECT_FALSE(table->hasOfferInQueue);
}

}  // namespace popup_cyclic_table_test

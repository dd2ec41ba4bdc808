/*
 * Checks the simulation model on small sets of offers run by the fixture's promotion system. Chain
 * builds two offers, where the first one's start trigger publishes the event the second one starts
 * on, then initializes and refreshes the simulation. The tests look at the links this gives, the
 * styles and row texts taken from running offers, repeated initialization and the points where
 * links meet rows.
 */
#include "promotions/engine/SimulationSystem.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/math/Vector2.h"
#include "testing/PromoTestSupport.h"

namespace simulation_test {

using namespace promo_test;

class SimulationSystemTest : public PromoEngineFixture {
 protected:
  // "Opener" starts on "Go" and announces "OpenerStarted"; "Follower" starts on that announcement.
  void Chain() {
    auto opener = NewConfig("Opener");
    opener->startTriggerConfig = OnEvents({"Go"});
    opener->startTriggerConfig->OnActivateEvents = {"OpenerStarted"};
    auto follower = NewConfig("Follower");
    follower->startTriggerConfig = OnEvents({"OpenerStarted"});
    simulation.offers = {opener, follower};
    simulation.Initialize(PromoSystem::Instance());
    simulation.Refresh();
  }
  // at() throws for a missing node, so a wrong index fails the test instead of reading past the
  // vector.
  SimulationNode& Node(size_t i) { return *simulation.nodes.at(i); }

  SimulationSystem simulation;
};

TEST_F(SimulationSystemTest, AnEventPublishedOnActivationLinksItsTriggerToTheTriggerThatListens) {
  Chain();
  ASSERT_EQ(simulation.nodes.size(), 2u);
  // Only Opener publishes and only Follower listens for it, so of the four ordered node pairs just
  // one gives a link.
  ASSERT_EQ(simulation.linkedTriggers.size(), 1u);
  const SimulationLink& link = simulation.linkedTriggers.front();
  EXPECT_EQ(link.StartNode, &Node(0));
  EXPECT_EQ(link.EndNode, &Node(1));
  ASSERT_EQ(link.MatchedEvents.size(), 1u);
  EXPECT_EQ(link.MatchedEvents.front().EventName, "OpenerStarted");
  // Each trigger's published names come before those it listens for, so OpenerStarted precedes Go;
  // Follower's OpenerStarted is already known and adds nothing.
  EXPECT_EQ(simulation.KnownEvents, (std::vector<std::string>{"OpenerStarted", "Go"}))
      << "what is published and what is listened for, each once";
}

TEST_F(SimulationSystemTest, AnOfferListeningForItsOwnAnnouncementLinksToItself) {
  auto loop = NewConfig("Loop");
  loop->startTriggerConfig = OnEvents({"Go"});
  loop->startTriggerConfig->OnActivateEvents = {"LoopStarted"};
  loop->killTriggerConfig = OnEvents({"LoopStarted"});
  simulation.offers = {loop};
  simulation.Initialize(PromoSystem::Instance());
  simulation.Refresh();
  ASSERT_EQ(simulation.linkedTriggers.size(), 1u);
  EXPECT_EQ(simulation.linkedTriggers.front().StartNode, simulation.linkedTriggers.front().EndNode);
  EXPECT_EQ(Node(0).TriggerConfigs.size(), 2u);
}

TEST_F(SimulationSystemTest, NodesTakeTheirOffersStateAndResetBringsEveryOneBack) {
  Chain();
  Push(2000);
  PromoEventDispatcher::PublishPromoEvent("Go");
  simulation.UpdateNodes();
  EXPECT_EQ(Node(0).nodeStyle, "flow node 2") << "the opener is active";
  EXPECT_EQ(Node(1).nodeStyle, "flow node 2") << "its announcement started the follower";
  // A search from position 0 that returns 0 checks the prefix only, so the count itself is left
  // open.
  EXPECT_EQ(Node(0).RowText(0).rfind("OnEvents (evtCount: ", 0), 0u) << "an event trigger's row counts its events";
  Node(1).IsSelected = true;
  PromoSystem::Instance()->Reset();
  simulation.UpdateNodes();
  EXPECT_EQ(Node(0).nodeStyle, "flow node 0");
  EXPECT_EQ(Node(1).nodeStyle, "flow node 0 on") << "a selected node keeps its mark";
  EXPECT_EQ(PromoSystem::Instance()->CurrentTimestamp, 0);
  EXPECT_EQ(PromoSystem::Instance()->TotalActiveOffers(), 0);
}

// Set up again (as a reset does) or over a system that already runs them, the
// offers are not loaded a second time.
TEST_F(SimulationSystemTest, SettingUpAgainOverTheSameSystemLoadsNoOfferTwice) {
  auto running = NewConfig("Running");
  running->startTriggerConfig = OnEvents({"Go"});
  // Running is in the system before the simulation hears of it, and joins the simulation's list
  // only after Chain, so the next Initialize meets an offer that is loaded but has no node.
  Load({running});
  Chain();
  simulation.offers.push_back(running);
  simulation.Initialize(PromoSystem::Instance());
  PromoSystem::Instance()->Reset();
  simulation.Initialize(PromoSystem::Instance());
  simulation.Refresh();
  std::vector<std::string> names;
  for (const auto& offer : PromoSystem::Instance()->Offers()) names.push_back(offer->OfferName());
  EXPECT_EQ(names, (std::vector<std::string>{"Running", "Opener", "Follower"}));
  EXPECT_EQ(simulation.nodes.size(), 3u);
  Push(2000);
  PromoEventDispatcher::PublishPromoEvent("Go");
  EXPECT_EQ(PromoSystem::Instance()->TotalActiveOffers(), 3) << "one offer each";
}

// A link meets the publishing row 5 inside the node's right edge and the
// listening row 5 inside the left one, at the rows' middles; a trigger its
// node no longer holds has no point and says so.
TEST_F(SimulationSystemTest, LinksMeetTheirRowsAndATriggerANodeDoesNotHoldIsNotFound) {
  Chain();
  Node(0).rect = {100, 200, 200, 100};
  Node(1).rect = {400, 300, 200, 100};
  simulation.UpdateLinks();
  const SimulationLink& link = simulation.linkedTriggers.front();
  // The publishing end is 100 + 200 - 5 = 295 across and 200 + 30 + 15 = 245 down; the listening
  // end is 400 + 5 = 405 across and 300 + 30 + 15 = 345 down.
  EXPECT_EQ(link.StartPoint, (engine::Vector2{295, 245}));
  EXPECT_EQ(link.EndPoint, (engine::Vector2{405, 345}));

  // Never given to a configuration, so no node has a row for it.
  const auto kill = OnEvents({"Stop"});
  EXPECT_EQ(Node(0).GetTriggerConnectionPoint(kill.get(), true), std::nullopt);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Trigger not found"));
}

}  // namespace simulation_test

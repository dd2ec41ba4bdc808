/*
 * Feeds ReroraABTests with session lists and checks the resulting groups, purchase segment, stored
 * text, What's New list and bag prices, then lets ABTestActivate and ABTestSelector react to the
 * same groups. The fixture loads the preferences and fixes the user id first, since
 * TreatABTestData reads and writes a key built from that id. Sessions within a test build on each
 * other through the stored groups.
 */
#include "config/ReroraABTests.h"

#include <gtest/gtest.h>

#include "config/ConfigurationServices.h"
#include "config/WhatsNewData.h"
#include "testing/ConfigTestSupport.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/EngineFixture.h"

namespace {

using Rerora::Config::ConfigurationServices;
using Registrations = std::vector<ReroraABTests::Registration>;

class ReroraABTestsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(config_test::LoadPreferences(harness()));
    ConfigurationServices::userId = [] { return std::string("u42"); };
    tests = CreateWith<ReroraABTests>("ab");
  }
  // The key is the user id followed by OLD_AB_PP. The fallback tells a key that was never written
  // from the saved word "empty".
  std::string Stored() const { return RYPlayerPref::PlayerPrefWrapper::GetSharedString("u42what_new_ab_test", "<unset>"); }
  ReroraABTests* tests = nullptr;
};

TEST_F(ReroraABTestsTest, BeforeAnySessionNothingIsActive) {
  EXPECT_FALSE(tests->ABTestDataReceived());
  EXPECT_FALSE(tests->IsAbTestActive("t"));
  EXPECT_EQ(tests->GetGroupForAbTest("t"), "");
  EXPECT_FALSE(tests->IsInGroupsForAbTest("t", {"default"}));
  EXPECT_TRUE(tests->GetCurrentAbTests().empty());
}

TEST_F(ReroraABTestsTest, SessionAssignmentsReplaceEarlierOnesAndTheLastOfATestWins) {
  int raised = 0;
  tests->OnABTestDataReceived.Subscribe([&] { ++raised; });
  tests->TreatABTestData(Registrations{{"t1", "a"}, {"t2", "b"}, {"t1", "c"}});
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(tests->ABTestDataReceived());
  EXPECT_EQ(tests->GetGroupForAbTest("t1"), "c");
  EXPECT_TRUE(tests->IsInGroupsForAbTest("t2", {"x", "b"}));
  EXPECT_FALSE(tests->IsInGroupsForAbTest("t2", {"B"}));
  EXPECT_FALSE(tests->IsAbTestActive(""));
  EXPECT_EQ(tests->GetCurrentAbTests(), (Registrations{{"t1", "c"}, {"t2", "b"}}));

  tests->TreatABTestData(Registrations{{"t3", "a"}});
  EXPECT_FALSE(tests->IsAbTestActive("t1"));
  EXPECT_TRUE(tests->IsAbTestActive("t3"));

  // With no list at all the assignments are only emptied.
  tests->TreatABTestData(std::nullopt);
  EXPECT_FALSE(tests->IsAbTestActive("t3"));
  // The call without a list returns before the save and the event, so the count stays at 2 and the
  // stored text is still that of the t3 session.
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(Stored(), "t3:a");
}

TEST_F(ReroraABTestsTest, PreviousGroupsAreStoredAndComparedForWhatsNew) {
  tests->TreatABTestData(Registrations{});
  EXPECT_EQ(Stored(), "empty");
  EXPECT_TRUE(WhatsNew::WhatsNewData::ABTests.empty());

  // The stored word "empty" holds no colon and yields no previous groups, so both tests get "-" as
  // their old group.
  tests->TreatABTestData(Registrations{{"old", "a"}, {"kept", "b"}});
  ASSERT_EQ(WhatsNew::WhatsNewData::ABTests.size(), 2u);
  EXPECT_EQ(WhatsNew::WhatsNewData::ABTests[0].oldValue.second, "-");
  EXPECT_EQ(Stored(), "old:a;kept:b");

  tests->TreatABTestData(Registrations{{"kept", "c"}, {"new", "x"}});
  const auto& list = WhatsNew::WhatsNewData::ABTests;
  ASSERT_EQ(list.size(), 2u);  // "old" left the session and is not listed
  EXPECT_EQ(list[0].oldValue, (WhatsNew::WhatsNewData::TestGroup{"kept", "b"}));
  EXPECT_EQ(list[0].newValue, (WhatsNew::WhatsNewData::TestGroup{"kept", "c"}));
  EXPECT_EQ(list[1].oldValue.second, "-");
  EXPECT_EQ(Stored(), "kept:c;new:x");
}

TEST_F(ReroraABTestsTest, PurchaseSegmentFromTheSegmentGroup) {
  // "mp" has nothing after the prefix, "mp1x" has text after the number and "xp15" has another
  // prefix, so they give 0; a minus sign is accepted.
  struct Case {
    const char* group;
    int32_t dlp;
  } cases[] = {{"mp15", 15}, {"mp7", 7}, {"mp", 0}, {"mpx", 0}, {"xp15", 0}, {"mp1x", 0}, {"mp-3", -3}};
  for (const auto& c : cases) {
    tests->TreatABTestData(Registrations{{"segment_amount", c.group}});
    EXPECT_EQ(tests->Dlp(), c.dlp) << c.group;
  }
  // The last loop case left -3, so 0 here shows that a session without the segment test resets the
  // value.
  tests->TreatABTestData(Registrations{{"other", "mp9"}});
  EXPECT_EQ(tests->Dlp(), 0);
}

TEST_F(ReroraABTestsTest, BagPriceGroups) {
  EXPECT_TRUE(tests->ArePromoBagsAvailable(3004));
  EXPECT_FALSE(tests->IsBagIncrementalPricesABTestActive());
  EXPECT_EQ(tests->GetGroupBagIncrementalPrices(3001), "default");

  tests->SetBagPriceGroup("bag_premium", "b");
  // 3001 and 3004 share the category bag_premium, so one entry changes the answers for both; 3000
  // belongs to bag_common and is unaffected.
  EXPECT_FALSE(tests->ArePromoBagsAvailable(3004));
  EXPECT_TRUE(tests->ArePromoBagsAvailable(3000));
  EXPECT_EQ(tests->GetGroupBagIncrementalPrices(3001), "b");
  EXPECT_EQ(tests->GetGroupBagIncrementalPrices(42), "default");
  EXPECT_TRUE(tests->UseBagIncrementalPrices(3004));
  EXPECT_FALSE(tests->UseBagIncrementalPrices(3005));
  EXPECT_TRUE(tests->IsBagIncrementalPricesABTestActive());

  // 77 has no category and is looked up by its decimal text. An entry naming the control group
  // keeps the promotions; the group z ends them.
  tests->SetBagPriceGroup("77", "default");
  EXPECT_TRUE(tests->ArePromoBagsAvailable(77));
  tests->SetBagPriceGroup("77", "z");
  EXPECT_FALSE(tests->ArePromoBagsAvailable(77));

  tests->ResetBagPriceGroup();
  EXPECT_FALSE(tests->IsBagIncrementalPricesABTestActive());
  EXPECT_TRUE(tests->ArePromoBagsAvailable(3004));
}

}  // namespace

#include "config/ABTestActivate.h"
#include "config/ABTestSelector.h"

namespace {

TEST_F(ReroraABTestsTest, ActivateFollowsTheFirstMatchingRule) {
  ConfigurationServices::isServerConnected = [] { return true; };
  engine::GameObject* target = CreateObject("badge");
  engine::GameObject* holder = CreateObject("holder");
  // Kept inactive while the component is added and set up, so that activation finds the rules and
  // the target in place.
  holder->SetActive(false);
  auto* activate = holder->AddComponent<ABTestActivate>();
  activate->go = target;
  activate->defaulEnable = false;
  // Groups a and b switch the target on and c switches it off; for another group defaulEnable
  // decides, here false.
  activate->ABTestLogics = {{"t", {"a", "b"}, true}, {"t", {"c"}, false}};
  holder->SetActive(true);  // before the groups: waits for them
  EXPECT_TRUE(target->activeSelf());
  activate->Refresh();  // a second wait replaces the first

  tests->TreatABTestData(Registrations{{"t", "b"}});
  EXPECT_TRUE(target->activeSelf());
  // z matches neither rule, so the default hides the target, with no further Refresh needed.
  tests->TreatABTestData(Registrations{{"t", "z"}});  // the handler runs once per session
  EXPECT_FALSE(target->activeSelf());
  activate->Refresh();
  EXPECT_FALSE(target->activeSelf());
  tests->TreatABTestData(Registrations{{"t", "a"}});
  activate->Refresh();
  EXPECT_TRUE(target->activeSelf());
}

TEST_F(ReroraABTestsTest, ActivateOfflineTakesTheDefault) {
  ConfigurationServices::isServerConnected = [] { return true; };
  // No session arrives in this test, so offline mode must settle the state at activation without
  // waiting for groups.
  ConfigurationServices::isOfflineMode = [] { return true; };
  engine::GameObject* holder = CreateObject("holder");
  holder->SetActive(false);
  auto* activate = holder->AddComponent<ABTestActivate>();
  activate->ABTestLogics = {{"t", {"a"}, true}};
  holder->SetActive(true);
  EXPECT_FALSE(holder->activeSelf());  // its own object, hidden by default
}

TEST_F(ReroraABTestsTest, SelectorBranchesByGroupName) {
  ABTestSelector selector;
  selector.abTestName = "t";
  using G = ABTestSelector::Groups;
  auto outcome = [&] { return static_cast<G>(selector.OnEvaluate({}).value); };
  EXPECT_EQ(outcome(), G::GroupFail);
  // Letter case counts, so B matches and b fails; a number is accepted too, with 3 giving C.
  struct Case {
    const char* group;
    G expected;
  } cases[] = {{"B", G::B}, {"Control", G::Control}, {"3", G::C}, {"default", G::GroupFail}, {"b", G::GroupFail}};
  for (const auto& c : cases) {
    tests->TreatABTestData(Registrations{{"t", c.group}});
    EXPECT_EQ(outcome(), c.expected) << c.group;
  }
  tests->TreatABTestData(Registrations{{"t", "D"}});
  // The returned outcome isn't needed; the evaluation runs so that PossibleResults can be checked
  // for D afterwards.
  outcome();
  EXPECT_EQ(static_cast<G>(selector.PossibleResults().value), G::D);
}

}  // namespace

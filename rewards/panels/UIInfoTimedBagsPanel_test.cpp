/*
 * Drives the bag panel built from its template against real bag, boost, pass, advert and player
 * managers, and reads back its widgets and the managers' state. The fixture loads a small config,
 * creates the managers, binds the panel's hooks and only then instantiates the panel. A typical
 * test feeds slot entries to the bag manager, calls OnShow with the bag's id and slot, then checks
 * texts, buttons and prices or calls a button handler. Config must be parsed before the entries
 * that name its bags are initialised. Some state is static and outlives a test, such as the bag
 * manager's hooks and the shop's startup area, so it is cleared by hand.
 */
#include "rewards/panels/UIInfoTimedBagsPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ReroraVideoAds.h"
#include "app/LayerRewardsBindings.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "config/records/TimedBagData.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "protocol/adverts.pb.h"
#include "ui/widgets/CountdownShower.h"
#include "ui/widgets/ImagesDispatcher.h"
#include "ui/widgets/UICustomBalloon.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "rewards/BoostsHandler.h"
#include "rewards/TimedBag.h"
#include "rewards/TimedBagManager.h"
#include "economy/UIShopScrollerPage.h"
#include "seasonpass/CorvellSeasonPassManager.h"

namespace {

using protocol::user_timed_bag;
using Category = BagData::BagCategory;

// Both helpers are static and need only a plain bag record or a string, so this test runs without
// the fixture, config or panel.
TEST(UIInfoTimedBagsPanelChanceTest, TheChanceFollowsTheCategoryAndTheTier) {
  struct Case {
    Category category;
    int32_t tier;
    std::string key;
  };
  // The same tier means different odds by category: tier 1 is small for VIP, very small for
  // premium and the plain chance for common. Common bags run the other way from VIP, with tier 2
  // below tier 1, and a common tier of 0 reads like tier 1. The tutorial bag must give an empty
  // key.
  const std::vector<Case> cases = {
      {Category::timedVip, 1, "timed_bags_probability_small"},
      {Category::timedVip, 2, "timed_bags_probability_chance"},
      {Category::timedVip, 7, "timed_bags_probability_very_good"},
      {Category::timedPremium, 1, "timed_bags_probability_very_small"},
      {Category::timedPremium, 3, "timed_bags_probability_chance"},
      {Category::timedCommon, 1, "timed_bags_probability_chance"},
      {Category::timedCommon, 2, "timed_bags_probability_very_small"},
      {Category::timedCommon, 0, "timed_bags_probability_chance"},
      {Category::tutorial, 1, ""},
  };
  for (const Case& c : cases) {
    TimedBagData bag;
    bag.Category = c.category;
    bag.TierId = c.tier;
    EXPECT_EQ(UIInfoTimedBagsPanel::ChanceKey(bag), c.key) << static_cast<int32_t>(c.category) << " tier " << c.tier;
  }
  // With a dash, the part after the last one is kept, so "100-200" gives "200"; without a dash the
  // whole text comes back unchanged.
  EXPECT_EQ(UIInfoTimedBagsPanel::CoinsText("100-200"), "200");
  EXPECT_EQ(UIInfoTimedBagsPanel::CoinsText("150"), "150");
}

// The text must begin with its opening brace and nothing before it: the video tests drop that
// first character with substr(1) to splice a generalList in front. The full open-now price is time
// divided by timePerPrice, times pricePerTime, so bag 3201 costs 1020 / 60 = 17, an odd number
// that also exercises the rounding of the halved price.
constexpr const char* kPanelSheets = R"({
  "bagsList": [{"id": 3000, "tag": "bag_common", "itemsType": "common"}],
  "timedBagsList": [
    {"id": 3201, "category": "vip", "itemsNumber": 5, "time": 1020, "pricePerTime": 1, "timePerPrice": 60, "tierId": 2,
     "canGetPremium": true, "canGetVip": true, "coinsPrizeDesc": "300-500"},
    {"id": 3202, "category": "common", "itemsNumber": 3, "time": 3600, "pricePerTime": 1, "timePerPrice": 600, "tierId": 1},
    {"id": 3203, "category": "premium", "itemsNumber": 4, "time": 2400, "pricePerTime": 1, "timePerPrice": 300, "tierId": 1}]
})";

// Slots in the entries count from 1, while OnShow, BagsSlots and ArrowPosition count from 0, so an
// entry for slot 2 is shown with slot 1. Zero seconds leaves seconds_remaining unset rather than
// sending a zero.
user_timed_bag PanelEntry(int32_t slot, user_timed_bag::status_enum status, uint32_t id, uint32_t seconds = 0) {
  user_timed_bag bag;
  bag.set_slot(slot);
  bag.set_status(status);
  bag.set_id(id);
  bag.set_expiration_time(1'800'000'000);
  if (seconds > 0) bag.set_seconds_remaining(seconds);
  return bag;
}

class UIInfoTimedBagsPanelTest : public config_test::SheetsFixture {
 protected:
  // The order matters: the sheet is loaded and parsed before the managers are created, and the
  // hooks are bound before the panel exists, so its first OnShow can already ask about the pass
  // and the adverts.
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(kPanelSheets);
    manager->ParseBagsList();
    bags = CreateWith<TimedBagManager>("timed bags");
    boosts = CreateWith<BoostsHandler>("boosts");
    // The adverts and the season pass answer the panel as the composition root binds them.
    freekick::app::UnwiredList waiting;
    freekick::app::BindLayerRewards(waiting);
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/rewards/UIInfoTimedBagsPanel"));
    ASSERT_NE(go, nullptr);
    panel = go->GetComponent<UIInfoTimedBagsPanel>();
    ASSERT_NE(panel, nullptr);
  }
  // The manager's hooks are static, so they are emptied here; otherwise they would carry over into
  // the next test.
  void TearDown() override {
    TimedBagManager::hooks() = {};
    SheetsFixture::TearDown();
  }
  // A missing text gives a marker string, so a comparison fails with a readable message instead of
  // dereferencing null.
  static std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t ? t->text() : std::string("<none>"); }
  // A missing object counts as not shown, so an EXPECT_FALSE on it also passes when the template
  // lacks the object.
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

  TimedBagManager* bags = nullptr;
  BoostsHandler* boosts = nullptr;
  UIInfoTimedBagsPanel* panel = nullptr;
};

// The title takes its category's colours: yellow on black for a VIP bag,
// white on red for a premium one, white on blue for a common one.
TEST_F(UIInfoTimedBagsPanelTest, TheTitleTakesItsCategorysColours) {
  struct Case {
    uint32_t id;
    engine::Color text, outline;
  };
  // The colours are written out instead of taken from the panel's constants, so a change to a
  // constant fails here.
  const Case cases[] = {
      {3201, engine::Color(0.965f, 0.95f, 0.0f, 1.0f), engine::Color::black()},
      {3203, engine::Color::white(), engine::Color(0.64f, 0.074f, 0.074f, 1.0f)},
      {3202, engine::Color::white(), engine::Color(0.047f, 0.44f, 0.63f, 1.0f)},
  };
  ASSERT_NE(panel->tfTitleOutline, nullptr) << "the template's title carries its outline";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Slot 1 is filled again with the next bag on the same panel, so colours left from the
    // previous category would be caught.
    bags->Initialize({PanelEntry(1, user_timed_bag::Collected, c.id)}, false);
    panel->OnShow(std::to_string(c.id), 0);
    EXPECT_EQ(panel->tfTitle->color(), c.text);
    EXPECT_EQ(panel->tfTitleOutline->effectColor, c.outline);
  }
}

TEST_F(UIInfoTimedBagsPanelTest, ALockedVipBagTellsItsChanceAndOffersTheUnlock) {
  bags->Initialize({PanelEntry(2, user_timed_bag::Collected, 3201)}, false);
  panel->OnShow("3201", 1);
  EXPECT_EQ(TextOf(panel->tfTitle), "timed_bag_timedvip");
  EXPECT_EQ(TextOf(panel->tfTitleDesc), "timed_bags_find_in_tier 2");
  // The sheet's "300-500" is cut to its last part.
  EXPECT_EQ(TextOf(panel->tfCoinsDesc), "500");
  // The description's "$" is the chance's text (the key itself without a language).
  EXPECT_EQ(TextOf(panel->tfBagDesc), "timed_bag_premium_vip_desc");
  EXPECT_TRUE(Shown(panel->btUnlock));
  EXPECT_FALSE(Shown(panel->btPayToOpen));
  EXPECT_FALSE(Shown(panel->btOpen));
  EXPECT_TRUE(Shown(panel->ArrowPosition[1]));
  EXPECT_FALSE(Shown(panel->ArrowPosition[0]));
  // The price text is filled in even though the pay button is hidden: 1020 / 60 = 17.
  EXPECT_EQ(TextOf(panel->tfOpenBtnValue), "17");
}

// Half of 17 is 8.5, and the panel drops the fraction to ask 8. The old cost next to it stays the
// true 17, not twice the halved price, which would be 16.
TEST_F(UIInfoTimedBagsPanelTest, WithThePassBoostALockedBagOfSeventeenOffersEight) {
  CorvellSeasonPassManager* pass = CreateWith<CorvellSeasonPassManager>("Season");
  pass->State = RYSeasonPass::SeasonManager::SeasonState::ACTIVE;
  boosts->AddBoost(BoostsHandler::Boosts::BagAcceleration, 1000);
  // Bag 3202 in slot 1 is already counting down with 600 seconds left, which is what takes the
  // unlock button away from 3201 in slot 2.
  bags->Initialize({PanelEntry(1, user_timed_bag::Waiting, 3202, 600), PanelEntry(2, user_timed_bag::Collected, 3201)},
                   false);
  panel->OnShow("3201", 1);
  EXPECT_EQ(TextOf(panel->tfOpenBtnValue), "8");
  EXPECT_EQ(TextOf(panel->tfOldCost), "17");
  EXPECT_TRUE(Shown(panel->oldCostGO));
  EXPECT_TRUE(Shown(panel->seasonPassOwnedSection));
  // Another bag unlocks: this one can only be paid for.
  EXPECT_TRUE(Shown(panel->btPayToOpen));
  EXPECT_FALSE(Shown(panel->btUnlock));
  EXPECT_EQ(panel->OpenNowPrice(), 8);

  // The unlocking bag offers its current price, twice that as the old cost.
  panel->OnShow("3202", 0);
  EXPECT_EQ(TextOf(panel->tfOpenBtnValue), std::to_string(bags->CurrentOpeningPrice()));
  // For an unlocking bag the old cost is rebuilt by doubling the already halved current price, so
  // it is always even, unlike the 17 above.
  EXPECT_EQ(TextOf(panel->tfOldCost), std::to_string(2 * bags->CurrentOpeningPrice()));
}

// With the pass's boost the owned section counts down to the season's end;
// a season with no time left counts nothing.
TEST_F(UIInfoTimedBagsPanelTest, WithThePassBoostTheSeasonsEndIsCountedDown) {
  CorvellSeasonPassManager* pass = CreateWith<CorvellSeasonPassManager>("Season");
  pass->State = RYSeasonPass::SeasonManager::SeasonState::ACTIVE;
  boosts->AddBoost(BoostsHandler::Boosts::BagAcceleration, 1000);
  bags->Initialize({PanelEntry(1, user_timed_bag::Collected, 3201)}, false);
  ASSERT_NE(panel->passEndsIn, nullptr) << "the template's owned section holds the countdown";
  // The running season comes first on purpose: the second pass reuses the same panel, so it also
  // proves that a countdown started earlier is stopped when no time is left.
  for (const bool seasonLeft : {true, false}) {
    SCOPED_TRACE(seasonLeft ? "season running" : "season over");
    // The time left is measured from baseTime, so it is set to the present before secsToEnd; the
    // two passes then have 7200 and 0 seconds to go.
    pass->baseTime = static_cast<float>(engine::Time::realtimeSinceStartup());
    pass->secsToEnd = seasonLeft ? 7200.0f : 0.0f;
    panel->OnShow("3201", 0);
    EXPECT_TRUE(Shown(panel->seasonPassOwnedSection));
    EXPECT_EQ(panel->passEndsIn->IsRunning(), seasonLeft);
  }
}

// Without the boost the pass section invites to the pass: a tap on it
// closes the panel for the pass popup, only while the pass is active.
TEST_F(UIInfoTimedBagsPanelTest, ThePassInvitationClosesThePanelOnlyWhileThePassIsActive) {
  CorvellSeasonPassManager* pass = CreateWith<CorvellSeasonPassManager>("Season");
  bags->Initialize({PanelEntry(1, user_timed_bag::Collected, 3201)}, false);
  // The inactive case goes first because the active one leaves the panel exiting.
  for (const bool active : {false, true}) {
    SCOPED_TRACE(active ? "pass active" : "pass not active");
    pass->State = active ? RYSeasonPass::SeasonManager::SeasonState::ACTIVE : RYSeasonPass::SeasonManager::SeasonState::INACTIVE;
    panel->gameObject()->SetActive(true);
    panel->OnShow("3201", 0);
    EXPECT_EQ(Shown(panel->seasonPassNotOwnedSection), active);
    ASSERT_FALSE(panel->exiting);
    // The invitation is looked up by its path in the template, so renaming or moving any object on
    // that path breaks this test.
    engine::Transform* invitation = panel->transform()->Find("Window/Pass/NotOwned");
    ASSERT_NE(invitation, nullptr);
    auto* button = invitation->GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr) << "the invitation is a button";
    // The click goes through the button's own event, which also checks its wiring to the handler.
    // It is fired even when the section is hidden, so with the pass inactive nothing may close the
    // panel.
    button->onClick.Invoke();
    EXPECT_EQ(panel->exiting, active);
  }
}

TEST_F(UIInfoTimedBagsPanelTest, UnlockingMarksTheBagUnlockingAtOnceAndClosesThePanel) {
  bags->Initialize({PanelEntry(1, user_timed_bag::Collected, 3202)}, false);
  panel->gameObject()->SetActive(true);
  panel->OnShow("3202", 0);
  panel->Signal_OnUnlockRelease();
  // The state is read right after the press, with no server reply fed in, so the change has to be
  // made locally. The slot must also become the manager's currentOpeningBag.
  EXPECT_EQ(bags->BagsSlots[0]->state, TimedBag::TimedBagState::Waiting);
  EXPECT_EQ(bags->currentOpeningBag, bags->BagsSlots[0]);
  EXPECT_TRUE(panel->exiting);
  // A second press while it goes asks for nothing more.
  panel->Signal_OnUnlockRelease();
  EXPECT_EQ(bags->BagsSlots[0]->state, TimedBag::TimedBagState::Waiting);
}

// "timedBagAds" below one second offers a video that opens a common bag; from
// one second on, a video that shortens any bag's countdown.
TEST_F(UIInfoTimedBagsPanelTest, TheVideoButtonsFollowTheBagAdvertSetting) {
  ReroraVideoAds* ads = CreateWith<ReroraVideoAds>("video ads");
  protocol::video_ads adverts;
  // A cooldown of zero means the video can play at once, so in the table below only the setting
  // and the bag's category decide which button shows.
  adverts.mutable_video_open_timed_bag_data()->set_cooldown(0);
  ads->OnDataFromSessionStateReceived(&adverts);
  struct Case {
    int32_t seconds;
    uint32_t bag;
    bool open, shorten;
  };
  const std::vector<Case> cases = {
      {0, 3202, true, false},   // a common bag opens with a video
      {0, 3201, false, false},  // a VIP bag does not
      {1, 3202, false, true},
      {1, 3201, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("timedBagAds " + std::to_string(c.seconds) + " bag " + std::to_string(c.bag));
    // Builds one sheet from two: the new generalList supplies the opening brace and the panel
    // sheets follow without theirs. Both lists are parsed again afterwards, since loading alone
    // does not update the records.
    Load(std::string(R"({"generalList": [{"timedBagAds": )") + std::to_string(c.seconds) + "}]," +
         std::string(kPanelSheets).substr(1));
    manager->ParseBagsList();
    manager->ParseGeneralList();
    bags->Initialize({PanelEntry(1, user_timed_bag::Collected, c.bag)}, false);
    panel->OnShow(std::to_string(c.bag), 0);
    EXPECT_EQ(Shown(panel->btAdOpen), c.open);
    EXPECT_EQ(Shown(panel->btAdAccelleration), c.shorten);
    if (c.open) {
      EXPECT_TRUE(panel->btAdOpen->GetComponent<engine::ui::Selectable>()->interactable());
      EXPECT_EQ(TextOf(panel->tfAdDescription), "spin_free_button");
    }
    if (c.shorten) { EXPECT_TRUE(panel->accelerationEnabled); }
  }

  // A video cooling down: the open button shows its countdown and stays off;
  // half a second after the cooldown ends it comes on by itself.
  adverts.mutable_video_open_timed_bag_data()->set_cooldown(2);
  // The changed message has to be handed over again for the new cooldown to count.
  ads->OnDataFromSessionStateReceived(&adverts);
  Load(std::string(R"({"generalList": [{"timedBagAds": 0}],)") + std::string(kPanelSheets).substr(1));
  manager->ParseBagsList();
  manager->ParseGeneralList();
  bags->Initialize({PanelEntry(1, user_timed_bag::Collected, 3202)}, false);
  panel->gameObject()->SetActive(true);
  panel->OnShow("3202", 0);
  // The pointer is kept across the time step and OnShow is not called again, so the button must be
  // switched on by the panel's own updates.
  const engine::ui::Selectable* open = panel->btAdOpen->GetComponent<engine::ui::Selectable>();
  EXPECT_FALSE(open->interactable());
  EXPECT_NE(TextOf(panel->tfAdDescription), "spin_free_button");
  // Three seconds covers the 2 second cooldown plus the half second after it, 2.5 in total, with
  // some room for frame steps.
  StepSeconds(3.0);
  EXPECT_TRUE(open->interactable());
  EXPECT_EQ(TextOf(panel->tfAdDescription), "spin_free_button");
}

TEST_F(UIInfoTimedBagsPanelTest, AShortenPressWithoutAReadyVideoOnlyTellsWhy) {
  ReroraVideoAds* ads = CreateWith<ReroraVideoAds>("video ads");
  protocol::video_ads adverts;
  // With 600 seconds of cooldown the shorten button is still shown, but accelerationEnabled stays
  // false; a press then opens the balloon and must not pick a bag for the shortening.
  adverts.mutable_video_open_timed_bag_data()->set_cooldown(600);
  ads->OnDataFromSessionStateReceived(&adverts);
  Load(std::string(R"({"generalList": [{"timedBagAds": 5}],)") + std::string(kPanelSheets).substr(1));
  manager->ParseBagsList();
  manager->ParseGeneralList();
  bags->Initialize({PanelEntry(1, user_timed_bag::Collected, 3202)}, false);
  panel->gameObject()->SetActive(true);
  panel->OnShow("3202", 0);
  ASSERT_TRUE(Shown(panel->btAdAccelleration));
  EXPECT_FALSE(panel->accelerationEnabled);
  panel->OnVideoAdAccellerationButtonClick();
  ASSERT_TRUE(panel->balloon);
  EXPECT_TRUE(panel->balloon->IsBalloonInUse());
  EXPECT_EQ(bags->candidateBagForDecreaseTimer, nullptr);
}

// Open now: with the cash the slot is asked open at the server (its bag
// selected); without, the shop opens on its cash and nothing is selected.
TEST_F(UIInfoTimedBagsPanelTest, PayingToOpenSelectsTheBagWithTheCashAndSendsToTheShopWithout) {
  PlayerData* player = CreateWith<PlayerData>("player");
  for (const bool enough : {true, false}) {
    SCOPED_TRACE(enough ? "enough cash" : "short of cash");
    // The two amounts sit on either side of the price: 17 is exactly enough and 16 is one short,
    // so the comparison has to accept equality.
    player->userData.hardCurrency = enough ? 17 : 16;
    // The selection and the shop's area are cleared on each pass; otherwise the bag selected with
    // enough cash would still be there when the short case expects none.
    bags->currentSelectedBag.reset();
    UIShopScrollerPage::areaToBeShownAtStartup.clear();
    bags->Initialize({PanelEntry(2, user_timed_bag::Collected, 3201)}, false);
    panel->gameObject()->SetActive(true);
    panel->OnShow("3201", 1);
    ASSERT_EQ(panel->OpenNowPrice(), 17);
    panel->Signal_OnPayToOpenFullPriceRelease();
    EXPECT_EQ(bags->currentSelectedBag != nullptr, enough);
    EXPECT_EQ(UIShopScrollerPage::areaToBeShownAtStartup, enough ? "" : "Cash");
  }
  // The area is static and holds "Cash" after the last pass, so it is emptied for the tests that
  // follow.
  UIShopScrollerPage::areaToBeShownAtStartup.clear();
}

}  // namespace

TEST_F(UIInfoTimedBagsPanelTest, TheBagSparklesThickenWithItsCategoryAndACommonBagHasNone) {
  struct Case {
    uint32_t bag;
    bool sparkles;
    float interval;
  };
  // The interval is the time between sparkles, so the VIP bag's 0.2 is denser than the premium
  // bag's 0.4. The common bag's 0.0 is a filler that is never compared, because the loop moves on
  // once its sparkles are found hidden.
  const std::vector<Case> cases = {{3201, true, 0.2f}, {3203, true, 0.4f}, {3202, false, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bag);
    bags->Initialize({PanelEntry(2, user_timed_bag::Collected, c.bag)}, false);
    panel->gameObject()->SetActive(true);
    panel->OnShow(std::to_string(c.bag), 1);
    ASSERT_TRUE(panel->bagParticles);
    auto* dispatcher = panel->bagParticles->GetComponent<ImagesDispatcher>();
    ASSERT_NE(dispatcher, nullptr) << "the shipped panel carries its sparkles";
    EXPECT_EQ(panel->bagParticles->activeSelf(), c.sparkles);
    if (!c.sparkles) continue;
    EXPECT_FLOAT_EQ(dispatcher->emissionFrequency, c.interval);
    // Half a second is longer than both intervals, so at least one sparkle is due for either bag.
    StepSeconds(0.5);
    EXPECT_FALSE(dispatcher->VisibleImages().empty()) << "sparkles are scattered while the panel is up";
    // The panel is hidden before the next bag is shown on it, so the sparkles of one category are
    // not still running for the next.
    panel->OnHide();
  }
}

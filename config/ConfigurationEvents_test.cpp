/*
 * Runs the event parse and the notice, VIP pass and loop prize getters against one set of JSON
 * sheets. The fixture loads the sheets and sets the client version before each test, but the parse
 * itself is called by the tests that need it, so they can first change the version or load other
 * sheets. The parsed events are checked both in the configuration manager and in the events
 * manager that receives them through the parse's hand-off.
 */
#include <gtest/gtest.h>

#include "events/SpecialEventsManager.h"
#include "testing/config/ConfigHandOffsFixture.h"

namespace {

// The rows are built around edge cases: event 5 needs a newer client, event 6 is in both lists,
// stage 990 belongs to no event, one cup type has no name, and one VIP pass is repeated. Several
// tests rely on the order of the rows.
constexpr const char* kEventSheets = R"({
  "cupEventsList": [
    {"id": 4, "nameId": "cup_name", "numberOfLifes": 3, "beforeEndMaxPrevSecs": -5, "vipId": "vip_gold", "clientMinLevel": 6},
    {"id": 5, "clientMinVersion": 3, "startDate": "2026-06-01 12:00:00"},
    {"id": 6, "startDate": "2026-06-01 12:00:00", "hasFixedLength": "false"}],
  "cupEventsListSpecial": [{"id": 6, "nameId": "custom_six"}, {"id": 7}],
  "cupEventsStagesList": [
    {"chapterId": 4, "id": 40, "position": 2, "cup": "gold", "rewardId": "r40"},
    {"chapterId": 99, "id": 990, "position": 1},
    {"chapterId": 4, "id": 41, "position": 1, "cup": "bronze"},
    {"chapterId": 5, "id": 50, "position": 1},
    {"chapterId": 4, "id": 42, "position": 3, "cup": "platinum", "prizeID": "p42"}],
  "cupEventsCupTypes": [
    {"cupTypeName": "A", "assetBundlePackageName": "P", "cupVariantName": "X"},
    {"cupTypeName": "A", "assetBundlePackageName": "Q", "cupVariantName": "Y"},
    {"assetBundlePackageName": "nameless", "cupVariantName": "Z"},
    {"cupTypeName": "A", "assetBundlePackageName": "R", "cupVariantName": "X"}],
  "cupEventsNotices": [
    {"eventId": 4, "id": 1, "timeAnchor": "AfterStart", "timeQuantity": 1.5, "visibileInPages": "lobby,shop"},
    {"eventId": 4, "id": 2, "timeAnchor": "afterstart"},
    {"eventId": 4, "id": 3, "timeAnchor": ""},
    {"eventId": 4, "id": 4},
    {"eventId": 4, "id": 7, "timeAnchor": "1"},
    {"eventId": 5, "id": 5, "timeAnchor": "BeforeEnd"}],
  "cupEventsNoticesExtra": [{"eventId": 4, "id": 6, "timeAnchor": "BeforeEnd", "toLevel": 9}],
  "vipPassList": [
    {"vipId": "vip_gold", "purchase_id": "store.vip", "vipProduct": 9100, "groupId": "g1"},
    {"vipId": "vip_gold", "purchase_id": "second"}],
  "cupEventsStagePrizes": [
    {"rewardId": "r40", "fromLevel": 1, "toLevel": 10, "coins": 100, "prizeId": "p1"},
    {"rewardId": "other", "coins": 5},
    {"rewardId": "r40", "fromAttempt": 2, "cash": 3}]
})";

class EventSheetsTest : public config_test::HandOffSheetsFixture {
 protected:
  // The base fixture must be set up first, since it provides the manager the tests use. Version 2
  // lies just below the 3 that event 5 asks for.
  void SetUp() override {
    HandOffSheetsFixture::SetUp();
    // The events manager the parse hands its events to.
    eventsManager = SpecialEventsManager::GetOrCreate();
    ClientVersionId(2);
    Load(kEventSheets);
  }
  SpecialEventsManager* eventsManager = nullptr;
};

// Expects events 4, 6 and 7. The stages of event 4 are stored under 0, 1 and 2 in sheet order
// although their positions are 2, 1 and 3, and the rows for events 99 and 5 in between are
// dropped.
TEST_F(EventSheetsTest, EventsWithTheirStagesInSheetOrderReachTheFramework) {
  manager->ParseSpecialEvents();
  const auto& events = manager->GetParsedSpecialEventsData();
  ASSERT_EQ(events.size(), 3u);  // 5 needs a newer client
  EXPECT_EQ(events.count(5), 0u);

  auto four = std::dynamic_pointer_cast<TimedSpecialEventDescription>(events.at(4));
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(four->nameId, "cup_name");
  EXPECT_EQ(four->minEntryLevel, 6);
  EXPECT_EQ(four->beforeEndMaxPrevSecs, 0);
  EXPECT_EQ(four->beforeEndNotifHours, 13);
  // Event 4 has no startDate, so the optional stays empty while referenceDate falls back to the
  // latest date.
  EXPECT_EQ(four->startDate, std::nullopt);
  EXPECT_EQ(four->referenceDate, platform::DateTime::MaxValue());
  EXPECT_TRUE(four->hasFixedLength);
  ASSERT_EQ(four->stages.size(), 3u);
  const int32_t positions[] = {2, 1, 3};
  // The third cup is "platinum" in the sheet, which is no member of the enum and reads as None.
  const SpecialEventCup cups[] = {SpecialEventCup::Gold, SpecialEventCup::Bronze, SpecialEventCup::None};
  for (int32_t key = 0; key < 3; ++key) {
    EXPECT_EQ(four->stages.at(key)->stagePosition, positions[key]) << key;
    EXPECT_EQ(four->stages.at(key)->cup, cups[key]) << key;
  }
  EXPECT_EQ(four->stages.at(2)->prizeId, "p42");

  // A custom event replaces the timed one of its id and keeps the earliest date.
  auto six = std::dynamic_pointer_cast<CustomSpecialEventDescription>(events.at(6));
  ASSERT_NE(six, nullptr);
  EXPECT_EQ(six->nameId, "custom_six");
  EXPECT_EQ(six->referenceDate, platform::DateTime::MinValue());

  ASSERT_NE(eventsManager, nullptr);
  EXPECT_EQ(eventsManager->GetAllEvents().size(), 3u);
  EXPECT_EQ(eventsManager->GetCupTypes().size(), 1u);
}

// The version is read during the parse, so raising it after the sheets were loaded is enough. At 3
// the row's minimum of 3 no longer exceeds the client's version, and stage 50, dropped at version
// 2, now finds its event.
TEST_F(EventSheetsTest, AVersionFilterLetsANewerClientIn) {
  ClientVersionId(3);
  manager->ParseSpecialEvents();
  auto five = std::dynamic_pointer_cast<TimedSpecialEventDescription>(manager->GetParsedSpecialEventsData().at(5));
  ASSERT_NE(five, nullptr);
  ASSERT_TRUE(five->startDate.has_value());
  EXPECT_EQ(five->referenceDate, *five->startDate);
  EXPECT_EQ(five->stages.size(), 1u);
}

// Three rows named "A" make one type. P from the first row stays although Q and R follow, X is
// kept twice, and the row without a name adds nothing.
TEST_F(EventSheetsTest, CupTypesTakeTheFirstPackageAndEveryVariant) {
  manager->ParseSpecialEvents();
  const auto& types = manager->GetParsedCupTypesData();
  ASSERT_EQ(types.size(), 1u);
  const CupTypeDescription& a = *types.at("A");
  EXPECT_EQ(a.assetBundlePackageName, "P");
  std::vector<std::string> variants;
  for (const auto& variant : a.variants) variants.push_back(variant.name.value_or("-"));
  EXPECT_EQ(variants, (std::vector<std::string>{"X", "Y", "X"}));
}

// The second load has no cupEventsListSpecial, so the parse returns before changing anything: the
// three earlier events remain and event 1 appears in neither manager.
TEST_F(EventSheetsTest, WithoutEveryEventSheetTheEarlierEventsStay) {
  manager->ParseSpecialEvents();
  Load(R"({"cupEventsList": [{"id": 1}], "cupEventsStagesList": [], "cupEventsCupTypes": []})");
  manager->ParseSpecialEvents();
  EXPECT_EQ(manager->GetParsedSpecialEventsData().size(), 3u);
  EXPECT_EQ(eventsManager->GetAllEvents().count(1), 0u);
}

TEST_F(EventSheetsTest, NoticesNeedAnExactAnchorAndIncludeTheExtraSheet) {
  auto notices = manager->GetSpecialEventsNotices(4);
  ASSERT_TRUE(notices.has_value());
  // Of the rows for event 4 only 1 and 6 remain: 2 differs in case, 3 is empty, 4 has no anchor
  // and 7 gives a number in place of a name.
  ASSERT_EQ(notices->size(), 2u);
  EXPECT_EQ((*notices)[0].id, 1);
  EXPECT_EQ((*notices)[0].timeAnchor, EventNoticeTimeAnchor::AfterStart);
  EXPECT_FLOAT_EQ((*notices)[0].timeQuantity, 1.5f);
  EXPECT_EQ((*notices)[0].pages, (std::vector<std::string>{"lobby", "shop"}));
  EXPECT_EQ((*notices)[0].maxLevel, 2147483647);
  EXPECT_EQ((*notices)[1].id, 6);
  EXPECT_EQ((*notices)[1].timeAnchor, EventNoticeTimeAnchor::BeforeEnd);
  EXPECT_EQ((*notices)[1].maxLevel, 9);
  EXPECT_EQ((*notices)[1].pages, (std::vector<std::string>{""}));
  // An event without notices gets an empty list as long as the sheet exists; nullopt is kept for
  // the missing sheet, tested below.
  ASSERT_TRUE(manager->GetSpecialEventsNotices(8).has_value());
  EXPECT_TRUE(manager->GetSpecialEventsNotices(8)->empty());
  Load("{}");
  EXPECT_EQ(manager->GetSpecialEventsNotices(4), std::nullopt);
}

// The repeated row is reported once and does not overwrite the first purchase_id.
TEST_F(EventSheetsTest, VipPassesByIdKeepTheFirst) {
  auto passes = manager->GetVipPassData();
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(passes.at("vip_gold").purchase_id, "store.vip");
  EXPECT_EQ(passes.at("vip_gold").vipProduct, 9100);
  EXPECT_EQ(passes.at("vip_gold").group, "g1");
  EXPECT_EQ(Warnings("pass 'vip_gold' is already defined"), 1u);
  Load("{}");
  EXPECT_TRUE(manager->GetVipPassData().empty());
}

TEST_F(EventSheetsTest, LoopPrizesAreReadOncePerReward) {
  const auto& prizes = manager->GetAllPossibleSpecialEventLoopPrizes("r40");
  ASSERT_EQ(prizes.size(), 2u);
  EXPECT_EQ(prizes[0].coins, 100);
  EXPECT_EQ(prizes[0].toLevel, 10);
  EXPECT_EQ(prizes[0].prizeId, "p1");
  EXPECT_EQ(prizes[1].fromAttempt, 2);
  EXPECT_EQ(prizes[1].cash, 3);
  EXPECT_TRUE(manager->GetAllPossibleSpecialEventLoopPrizes("nothing").empty());
  // Equal addresses show that the cached list itself came back, and that adding the entry for
  // "nothing" in between did not move it.
  EXPECT_EQ(&manager->GetAllPossibleSpecialEventLoopPrizes("r40"), &prizes);
}

}  // namespace

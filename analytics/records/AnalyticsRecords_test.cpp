/*
 * Drives the analytics record classes through their event methods and checks the counts, ids and
 * words they end up with. What a record would ask of the running game comes through the shared
 * facts() hooks, which a test fills with lambdas and the fixture empties afterwards. Visit lengths
 * depend on StepSeconds, so the steps between a start and an end are part of each expectation. The
 * shop tests add a fixture whose hooks read its own fields: changing a field changes the answer to
 * the next query, and a visit and a replacement tracker are exercised together on top of that.
 */
#include <cmath>
#include <limits>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "analytics/builders/Seconds.h"
#include "analytics/records/MatchData.h"
#include "analytics/records/MatchMakingData.h"
#include "analytics/records/ProgressionRecords.h"
#include "analytics/records/RecordFacts.h"
#include "analytics/records/ShopRecords.h"
#include "analytics/records/SocialRecords.h"
#include "analytics/records/VisitData.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace analytics_records_test {

using namespace ReroraAnalytics::EventsData;
using Rerora::GameType;

ShotFacts Shot(float strength, float x, float y) { return ShotFacts{strength, x, y}; }

class AnalyticsRecordsTest : public EngineFixture {
 protected:
  // The hooks outlive a single test, while their lambdas capture test locals or the fixture
  // itself. Dropping them here keeps a later test from calling into objects that no longer exist.
  void TearDown() override {
    facts() = RecordFacts();
    EngineFixture::TearDown();
  }
};

TEST_F(AnalyticsRecordsTest, AverageShotPowerIsZeroWithoutALocalShot) {
  MatchData match;
  // With no shots the average must not divide by zero, even before a game has started.
  EXPECT_EQ(match.AvgShotPower(), 0.0f);
  match.OnGameStart(GameType::PenaltyKicks, false);
  match.OnShot(true, Shot(0.5f, 0, 1));
  match.OnShot(true, Shot(0.7f, 0, 1));
  // (0.5 + 0.7) / 2 = 0.6, compared with float tolerance because the sum is accumulated in floats.
  EXPECT_FLOAT_EQ(match.AvgShotPower(), 0.6f);
}

TEST_F(AnalyticsRecordsTest, TheGoalAreaAndTheVeryOutTestDecideWhatIsCounted) {
  struct Case {
    float x, y;
    bool inside;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The limits are inclusive and the sideways one is symmetric: -7.32 with height 2.44 is in,
  // while 7.33 or a height of 2.45 is out. A NaN must land outside rather than slip through a
  // comparison.
  for (const Case& c : {Case{-7.32f, 2.44f, true}, Case{7.33f, 1.0f, false}, Case{0.0f, 2.45f, false},
                        Case{nan, 1.0f, false}}) {
    EXPECT_EQ(MatchData::ShotIsInsideGoalArea(Shot(0.5f, c.x, c.y)), c.inside) << c.x << "," << c.y;
  }
  // An opponent's shot far out in a free-kick match is not counted at all; the
  // player's own is.
  MatchData match;
  // The far-out filter applies to this game type alone, so the start has to be recorded first.
  match.OnGameStart(GameType::PenaltyKicks, false);
  // Sideways 4.0 is past the 3.79 limit of the very-out test yet well within the 7.32 of the goal
  // area. That is why the same shot is dropped for the opponent but counted as inside for the
  // player.
  match.OnShot(false, Shot(0.9f, 4.0f, 1.0f));
  EXPECT_EQ(match.totalReceivedShots, 0);
  EXPECT_EQ(match.totalReceivedShots_HiPower, 0);
  match.OnShot(true, Shot(0.9f, 4.0f, 1.0f));
  EXPECT_EQ(match.totalShots, 1);
  EXPECT_EQ(match.totalShots_InsideGoalArea, 1);
}

TEST_F(AnalyticsRecordsTest, StrengthsSortReceivedShotsAndSavesWithTheStoredMove) {
  MatchData match;
  match.OnGameStart(GameType::PenaltyKicks, false);
  match.OnKicksSpecialMove(MatchData::rabona);
  match.OnKicksSpecialMove(MatchData::strong_shot);  // a plain move keeps the special one
  // One strength for each band: 0.85 is high, 0.2 is low, and 0.5 falls between the thresholds.
  // The middle one raises the total alone, so high plus low gives 2 of 3.
  match.OnShot(false, Shot(0.85f, 0, 1));
  match.OnShot(false, Shot(0.2f, 0, 1));
  match.OnShot(false, Shot(0.5f, 0, 1));
  EXPECT_EQ(match.totalReceivedShots, 3);
  EXPECT_EQ(match.totalReceivedShots_HiPower, 1);
  EXPECT_EQ(match.totalReceivedShots_LowPower, 1);
  // Receiving a shot does not use up the stored move, so all three shots are credited to it.
  EXPECT_EQ(match.GetReceivedShotsByMove(MatchData::rabona), 3);
  // A save credits the stored move and then resets it to -1, so the next save cannot be credited
  // to the same move again.
  match.OnShotSaved(true, 0.85f);
  EXPECT_EQ(match.savedShots_HiPower, 1);
  EXPECT_EQ(match.GetSavedShotsByMove(MatchData::rabona), 1);
  EXPECT_EQ(match.lastSpecialMove, -1);
  // Asking for a move that was never counted gives 0.
  EXPECT_EQ(match.GetSavedShotsByMove(MatchData::panenka), 0);

  // A save by the opponent, or in a shooting race, changes nothing.
  match.OnKicksSpecialMove(MatchData::panenka);
  // The early return for an opponent's save also skips the reset, which leaves the stored move for
  // a later call.
  match.OnShotSaved(false, 0.5f);
  EXPECT_EQ(match.savedShots, 1);
  EXPECT_EQ(match.lastSpecialMove, MatchData::panenka);
  MatchData race;
  race.OnGameStart(GameType::Targets, false);
  race.OnShotSaved(true, 0.5f);
  // Target hits are the mirror image of saves: they count outside penalty kicks, saves count
  // within them.
  race.OnTargetHit();
  EXPECT_EQ(race.savedShots, 0);
  EXPECT_EQ(race.targetHits, 1);
}

TEST_F(AnalyticsRecordsTest, SpecialMatchesAndDurationsAndClearKeepsTheFlagsSetBeforeMatchmaking) {
  MatchData match;
  // The type is still -1 here, and the unsigned comparison behind the check turns that into a huge
  // value, so an unstarted match counts as special.
  EXPECT_TRUE(match.IsSpecialMatch());  // start never recorded
  match.OnGameStart(GameType::MiniGame, false);
  EXPECT_TRUE(match.IsSpecialMatch());
  match.OnGameStart(GameType::Targets, true);
  EXPECT_FALSE(match.IsSpecialMatch());
  EXPECT_TRUE(match.isBotMatch);
  // Both times are set by hand after the last start call, which would otherwise overwrite the
  // start. The 12.9 seconds between them are cut to 12, not rounded to 13.
  match.timeAtStart = 100.0f;
  match.timeAtEnd = 112.9f;
  EXPECT_EQ(match.MatchDurationSeconds(), 12);
  match.OnMatchMakingEnd("m-1");
  // A second id is ignored once one is stored.
  match.OnMatchMakingEnd("m-2");
  EXPECT_EQ(match.matchId, "m-1");
  match.playedWithFriend = true;
  match.IsSpecialStadium = true;
  // Clearing resets everything but the two flags, which are known before matchmaking and must
  // survive into the match that follows.
  match.Clear();
  EXPECT_EQ(match.type, -1);
  EXPECT_TRUE(match.matchId.empty());
  EXPECT_TRUE(match.playedWithFriend);
  EXPECT_TRUE(match.IsSpecialStadium);
}

TEST_F(AnalyticsRecordsTest, ARematchKeepsModeAndTierAndMatchmakingKeepsTheFirstId) {
  MatchMakingData attempt;
  attempt.OnMatchMakingStart(true, 7, "TiersPage");
  attempt.OnMatchMakingEnd("success", "m-1");
  // A rematch is a new attempt with the same settings: mode and tier 7 carry over, while the old
  // match id is emptied so that the next one can be stored.
  attempt.OnMatchMakingRematch("RewardPage");
  EXPECT_TRUE(attempt.isRematch);
  EXPECT_TRUE(attempt.isFreeKicks);
  EXPECT_EQ(attempt.tierId, 7);
  EXPECT_TRUE(attempt.matchId.empty());
  EXPECT_EQ(attempt.placement, "RewardPage");
  // The bot match fills the empty id, so the later end call updates the result but cannot replace
  // the id with m-2.
  attempt.OnBotMatchStart("bot-1");
  attempt.OnMatchMakingEnd("success", "m-2");
  EXPECT_EQ(attempt.matchId, "bot-1");
  EXPECT_EQ(attempt.result, "success");
}

TEST_F(AnalyticsRecordsTest, WholeSecondsRoundHalvesToEven) {
  struct Case {
    float seconds;
    int64_t whole;
  };
  // Ties go to the even neighbour: 2.5 down to 2, 3.5 up to 4, 0.5 to 0 and -1.5 to -2. Match
  // durations differ, as they are truncated.
  for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{12.4f, 12}, Case{0.5f, 0}, Case{-1.5f, -2}}) {
    EXPECT_EQ(Services::Analytics::Events::WholeSeconds(c.seconds), c.whole) << c.seconds;
  }
  // Infinity has no integer value, and converting it directly would be undefined behaviour, so the
  // expected result is a plain 0.
  EXPECT_EQ(Services::Analytics::Events::WholeSeconds(std::numeric_limits<float>::infinity()), 0);
}

TEST_F(AnalyticsRecordsTest, AVisitLeavesItsPausesOut) {
  LeaderboardData visit;
  // Moves the clock on before the visit starts, so that time spent idle would show up if it were
  // counted.
  StepSeconds(10.0);
  visit.PauseVisit();  // idle: nothing
  visit.ResumeVisit();
  EXPECT_FALSE(visit.IsVisitStarted());
  visit.StartVisit();
  StepSeconds(5.0);
  visit.PauseVisit();
  StepSeconds(25.0);
  visit.ResumeVisit();
  StepSeconds(10.0);
  visit.EndVisit();
  // 5 seconds before the pause and 10 after it; the 25 paused seconds are left out.
  EXPECT_EQ(visit.VisitTimeSeconds(), 15);

  // Ending a paused stay counts the pause up to the end as paused.
  visit.StartVisit();
  StepSeconds(4.0);
  visit.PauseVisit();
  StepSeconds(6.0);
  // Ending without a resume has to close the pause itself: of the 10 seconds, 6 were paused and 4
  // remain. The paused state is cleared too, so it cannot leak into the next visit.
  visit.EndVisit();
  EXPECT_EQ(visit.VisitTimeSeconds(), 4);
  EXPECT_FALSE(visit.IsVisitPaused());
}

TEST_F(AnalyticsRecordsTest, FriendCountsAreSendableOnceBothAreKnown) {
  FacebookDetailsData details;
  // Zero friends is a known count, so one half is now settled and the record waits for the other.
  details.OnFacebookFriendsUpdate(0);
  EXPECT_FALSE(details.CanSend);
  // -1 is the unknown mark, so this update does not complete the pair, whereas the 0 below does.
  details.OnFacebookInvitableUpdate(-1);
  EXPECT_FALSE(details.CanSend);
  details.OnFacebookInvitableUpdate(0);
  EXPECT_TRUE(details.CanSend);
  details.Clear();
  EXPECT_FALSE(details.CanSend);
  EXPECT_EQ(details.friendsCount, -1);
}

TEST_F(AnalyticsRecordsTest, GiftActionsCountSpontaneousSendsAndKeepTheInboxWithoutTheManager) {
  GiftingData gifts;
  // No inbox hook is set yet, so Clear has nothing to read and must leave this hand-set value
  // alone.
  gifts.StartingInboxSize = 5;
  gifts.Clear();  // no gifts manager: the inbox counts stay
  EXPECT_EQ(gifts.StartingInboxSize, 5);
  // The starting size is the sum of the three parts, 2 + 3 + 1 = 6, and the suggestions are the
  // last of them.
  facts().giftInbox = [] { return RecordFacts::Inbox{2, 3, 1}; };
  gifts.Clear();
  EXPECT_EQ(gifts.StartingInboxSize, 6);
  EXPECT_EQ(gifts.StartingNumSuggestionsInInbox, 1);

  // Accepting a request also sends a gift, so accepted requests are subtracted from the sends: 3 -
  // 2 leaves 1 spontaneous gift.
  gifts.OnSendingGifts(3);
  gifts.OnAcceptingRequests(2);
  EXPECT_EQ(gifts.NumGiftsSentSpontaneously(), 1);
  EXPECT_TRUE(gifts.HasAction_Sending());
  gifts.Clear();
  // Here 2 - 2 leaves none, so the sends are fully explained by the accepted requests and no
  // sending action is reported.
  gifts.OnSendingGifts(2);
  gifts.OnAcceptingRequests(2);
  EXPECT_FALSE(gifts.HasAction_Sending());
  EXPECT_TRUE(gifts.HasAction_AcceptingRequests());
  gifts.Clear();
  // Suggested gifts are kept apart from the other sends and do not count as an action by
  // themselves.
  gifts.OnSendingSuggestedGifts(4);
  EXPECT_TRUE(gifts.HasNoAction());
}

TEST_F(AnalyticsRecordsTest, ChallengesAndNoticesTakeTheirWords) {
  FacebookChallengeData challenge;
  challenge.OnChallengeClick("MainPage");
  challenge.OnChallengeReceived(false, 3, true, false, "accepted");
  EXPECT_TRUE(challenge.isSender);  // a click before a received challenge reads as a sender's
  EXPECT_EQ(challenge.action, "accepted");
  // The tier returns to -1 rather than 0, so an unset tier cannot be mistaken for a real one.
  challenge.Clear();
  EXPECT_EQ(challenge.tier_id, -1);
  FacebookFriendStatusData notice;
  // Expiry is tried on a fresh record: letting the notice run out still reports it as seen.
  notice.OnFacebookFriendStatusNotificationExpire();
  EXPECT_EQ(notice.action, "see_notification");
}

TEST_F(AnalyticsRecordsTest, SpinsCountBeforeTheCurrentOneAndASkipReportsNoPrize) {
  SpinWinData spin;
  // The first spin has nothing before it. It joins the previous count when it is done, so the
  // second spin reports 1, and as a free spin, not a gold one.
  spin.OnSpinAndWinReceived(false, "coins", 100);
  EXPECT_EQ(spin.previousFreeSpin, 0);
  spin.OnSpinAndWinDone();
  spin.OnSpinAndWinReceived(false, "cash", 5);
  EXPECT_EQ(spin.previousFreeSpin, 1);
  EXPECT_EQ(spin.previousGoldSpin, 0);
  // Skipping wipes the prize already received, here 5 cash, so that a prize is not reported for a
  // skipped spin.
  spin.OnSpinAndWinDismissed();
  EXPECT_TRUE(spin.spinSkipped);
  EXPECT_TRUE(spin.prizeType.empty());
  EXPECT_EQ(spin.prizeAmount, 0);
}

TEST_F(AnalyticsRecordsTest, BagCardsAreListedUnderWhatTheyUpgrade) {
  // Card 9600 upgrades skill 9100; any other id has no skill and is listed as it is.
  facts().skillIdForCard = [](int32_t card) -> std::optional<int32_t> {
    if (card == 9600) return 9100;
    return std::nullopt;
  };
  SportBagData bag;
  // Each entry holds a product, an amount and a type code. The first therefore prints as "3 9100
  // skill", with the card id replaced by the skill it upgrades.
  bag.OnOpened("common", {{9600, 3, 1}, {1, 250, 4}});
  ASSERT_EQ(bag.items.size(), 2u);
  EXPECT_EQ(bag.GetItemIds(), (std::vector<int32_t>{9100, 1}));
  EXPECT_EQ(bag.items[1].type, "softCurr");
  EXPECT_EQ(bag.items[0].ToString(), "3 9100 skill");
  // A type code outside the known ones gets a word as well instead of failing.
  EXPECT_EQ(SportBagData::TypeName(42), "none");
}

TEST_F(AnalyticsRecordsTest, EmotesAreSeenOnceAndTheEquipmentIsReadAtExit) {
  std::vector<int32_t> victory = {35010};
  // The list is captured by reference, so an emote added later shows in the next answer.
  facts().equippedEmotes = [&victory](int32_t kind) {
    return kind == 0 ? std::vector<int32_t>{35001} : victory;
  };
  EmotesData emotes;
  emotes.OnPreviewEnter("HubPage");
  // Repeated sightings of one emote must leave a single entry.
  for (int i = 0; i < 3; ++i) emotes.OnEmotesSeen(35002);
  EXPECT_EQ(emotes.emotesSeen, (std::vector<int32_t>{35002}));
  // Equipped after entering and before leaving: finding 35011 in the result shows that the
  // equipment is read at exit.
  victory.push_back(35011);
  emotes.OnPreviewExit();
  EXPECT_EQ(emotes.emotesEquipped, (std::vector<int32_t>{35001, 35010, 35011}));
  // The placement survives a clear, so it need not be given again.
  emotes.Clear();
  EXPECT_EQ(emotes.placement, "HubPage");
}

TEST_F(AnalyticsRecordsTest, TutorialStepsAndAchievementsTakeTheirWords) {
  TutorialData tutorial;
  EXPECT_EQ(tutorial.result, "none");
  // The step checks look at this state text, so the test sets it directly.
  tutorial.State = "OpenTimedBagsTutorial";
  EXPECT_TRUE(tutorial.IsBagOpenedTutorialStep());
  EXPECT_FALSE(tutorial.IsShootingRaceTutorialStep());
  tutorial.OnMatchDisconnected();
  EXPECT_EQ(tutorial.result, "connection_lost");
  AchievementData achievement;
  achievement.OnCollect("ACH_GOALS", 50, true);
  EXPECT_EQ(achievement.action, "collected");
  EXPECT_TRUE(achievement.isHardCurrency);
}

// ---- the shop visit and its deals ----

// A small shop: offers, what the player owns and wears, bag records.
class ShopRecordsTest : public AnalyticsRecordsTest {
 protected:
  // The hooks capture the fixture and look at its fields when called, so tests may change offers,
  // ownership or bubbles after this point.
  void SetUp() override {
    AnalyticsRecordsTest::SetUp();
    RecordFacts& f = facts();
    f.specialOffers = [this] { return offers; };
    f.dealsEndingIn5Secs = [this] { return ending; };
    // Having no offers at all and having no offer with this id both answer with nothing.
    f.currentOfferById = [this](const std::string& id) -> std::optional<DealOfferFacts> {
      if (!offers) return std::nullopt;
      for (const DealOfferFacts& offer : *offers)
        if (offer.offerID == id) return offer;
      return std::nullopt;
    };
    // Ball 5001 exists and has the card 6001; card 6002 has no ball.
    f.ballIdForProduct = [](int32_t id) -> std::optional<int32_t> {
      if (id == 5001 || id == 6001) return 5001;
      if (id == 5002) return 5002;
      return std::nullopt;
    };
    // Balls and other products share one set of owned ids. Owning ball 5001 therefore does not
    // make its card 6001 an owned product; the card has to be translated to its ball first.
    f.ballOwned = [this](int32_t ball) { return owned.count(ball) > 0; };
    f.equippedBall = [] { return 5001; };
    f.ownsProduct = [this](int32_t id) { return owned.count(id) > 0; };
    f.customizationEquipped = [](int32_t id) { return id == 12; };
    // Only bag 3100 has a description, so its ownership comes from the quantity in bags31, while
    // other bags fall back to plain ownership.
    f.bagDescriptionId = [](int32_t id) -> std::optional<int32_t> {
      return id == 3100 ? std::optional<int32_t>(31) : std::nullopt;
    };
    f.bagQuantity = [this](int32_t description) { return description == 31 ? bags31 : 0; };
    f.skillIdForCard = [](int32_t id) -> std::optional<int32_t> {
      return id == 9501 ? std::optional<int32_t>(9001) : std::nullopt;
    };
    f.activeOffersWithBubble = [this] { return bubbles; };
    f.shopPageActive = [this] { return shopOpen; };
    visit.SetDealsRandomItemsReplacementHelper(&tracker);
  }
  static DealOfferFacts Offer(const std::string& id, int32_t type, std::vector<int32_t> products, bool canBuy = true) {
    DealOfferFacts offer;
    offer.offerID = id;
    offer.offerType = type;
    offer.productIds = std::move(products);
    offer.canBeBought = canBuy;
    return offer;
  }
  // Lists the ids after random placeholders have been replaced, in item order, so that a settled
  // 70001 shows up as 5001.
  std::vector<int32_t> Settled(const std::vector<DealsItem>& items) const {
    std::vector<int32_t> ids;
    for (const DealsItem& item : items) ids.push_back(item.SettledId());
    return ids;
  }

  // An unset value stands for no special offers being available, which is different from an empty
  // list.
  std::optional<std::vector<DealOfferFacts>> offers;
  bool ending = false;
  std::set<int32_t> owned;
  int32_t bags31 = 0;
  int32_t bubbles = 0;
  bool shopOpen = false;
  // The visit keeps a pointer to this tracker. Declaring it first means it is destroyed after the
  // visit.
  DealsRandomItemReplacements tracker;
  ShopVisitData visit;
};

// Offer types as the deal facts carry them; together with the number of products they decide the
// deal kind.
constexpr int32_t kSmall = 0, kBig = 1, kMedium = 2;

TEST_F(ShopRecordsTest, OffersGiveTheirDealKindAndStatusPerItem) {
  using Type = DealsItem::DealType;
  using Status = DealsItem::DealStatus;
  offers = std::vector<DealOfferFacts>{Offer("bundle", kBig, {100, 200}), Offer("single", kBig, {300}),
                                       Offer("medium", kMedium, {400}), Offer("small", kSmall, {500, 600}),
                                       Offer("gone", kSmall, {700}, false)};
  std::vector<std::tuple<std::string, int32_t, Type, Status>> made;
  // Each product of an offer becomes its own item, in offer order. The number of products matters
  // for big offers, where two make a bundle and one a single; a small offer with two products
  // stays an ordinary deal.
  for (const DealsItem& item : DealsItem::CreateDealsList()) made.emplace_back(item.offerId, item.id, item.type, item.dealStatus);
  EXPECT_EQ(made, (std::vector<std::tuple<std::string, int32_t, Type, Status>>{
                      {"bundle", 100, Type::SpecialBundle, Status::Proposed},
                      {"bundle", 200, Type::SpecialBundle, Status::Proposed},
                      {"single", 300, Type::SpecialSingleBig, Status::Proposed},
                      {"medium", 400, Type::SpecialSingleSmall, Status::Proposed},
                      {"small", 500, Type::Deal, Status::Proposed},
                      {"small", 600, Type::Deal, Status::Proposed},
                      {"gone", 700, Type::Deal, Status::SoldOut}}));
  // A big offer without an item list is a single one.
  DealOfferFacts empty = Offer("empty", kBig, {});
  empty.hasItemList = false;
  EXPECT_EQ(DealsItem::GetDealType(empty), Type::SpecialSingleBig);
  // Deals ending within five seconds are sold out from the start.
  ending = true;
  // The ending flag overrides each offer's own state, so even offers that can still be bought are
  // sold out.
  for (const DealsItem& item : DealsItem::CreateDealsList()) EXPECT_EQ(item.dealStatus, Status::SoldOut) << item.id;
  // No deals manager, or one with no special offers: no items.
  offers.reset();
  EXPECT_TRUE(DealsItem::CreateDealsList().empty());
}

TEST_F(ShopRecordsTest, OwnershipOfEachKindOfProduct) {
  using S = DealsItem::ItemStatus;
  // Bag 3100 is left out on purpose, as its status must follow the bag quantity instead of this
  // set.
  owned = {5001, 5002, 10, 12, 3101, 40001};
  bags31 = 0;
  const std::pair<int32_t, S> cases[] = {
      {5001, S::Equipped},  // the equipped ball
      {5002, S::IsOwned},   {5003, S::Missing},
      {6001, S::IsOwned},   // a card of the equipped ball is never the equipped id
      {6002, S::Missing},   // a card without a ball
      {10, S::IsOwned},     {12, S::Equipped},  {11, S::Missing},
      {3100, S::Missing},   // described bag with no bag record
      {3101, S::IsOwned},   // a bag the configuration does not describe: plain ownership
      {3102, S::Missing},
      {40001, S::IsOwned},  {40002, S::Missing},  // any other product: plain ownership
      {70003, S::Undefined},  // a random placeholder is never known
  };
  for (auto [id, status] : cases) EXPECT_EQ(DealsItem::GetItemStatus(id), status) << id;
  bags31 = 1;
  EXPECT_EQ(DealsItem::GetItemStatus(3100), S::IsOwned);
  // Currencies are neither owned nor missing, so they stay undefined whatever the player has.
  EXPECT_EQ(DealsItem::GetItemStatus(PlayerData::SOFT_CURRENCY_PRODUCT_ID), S::Undefined);
  EXPECT_EQ(DealsItem::GetItemStatus(PlayerData::HARD_CURRENCY_PRODUCT_ID), S::Undefined);
}

TEST_F(ShopRecordsTest, APurchaseIdIsListedOnceAndRecordedOnTheFirstMatchingItemOnly) {
  // Product 777 is in both offers, to show that one grant is credited to a single item.
  offers = std::vector<DealOfferFacts>{Offer("a", kSmall, {777, 5001}), Offer("b", kSmall, {777, 9001})};
  visit.OnShopEnter("MainPage", "daily_deals");
  // Ownership changes after the visit has read its items, so the first 777 goes from missing
  // before the purchase to owned after it.
  owned.insert(777);
  // Two of the grants are cards: 6001 stands for ball 5001 and 9501 for stat 9001. Neither card id
  // is in a deal, so they match through translation.
  const std::vector<GrantedChange> granted{{4, 777}, {4, 6001}, {4, 9501}};
  visit.OnVirtualPurchaseEventId(41, granted);
  visit.OnVirtualPurchaseEventId(41, granted);
  visit.OnInAppPurchaseEventId(42, {{4, 555}});  // matches no deal: only the id is kept
  EXPECT_EQ(visit.VirtualPurchaseEventIds, (std::vector<uint64_t>{41}));
  EXPECT_EQ(visit.InAppPurchaseEventIds, (std::vector<uint64_t>{42}));
  const std::vector<DealsItem>& items = visit.DealsItems;
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].purchaseEventIds, (std::vector<uint64_t>{41}));
  EXPECT_EQ(items[0].dealStatus, DealsItem::DealStatus::Purchased);
  EXPECT_EQ(items[0].itemStatusBefore, DealsItem::ItemStatus::Missing);
  EXPECT_EQ(items[0].itemStatusAfter, DealsItem::ItemStatus::IsOwned);
  EXPECT_TRUE(items[2].purchaseEventIds.empty());  // the second 777
  EXPECT_EQ(items[2].dealStatus, DealsItem::DealStatus::Proposed);
  // The ball card counts for its ball, the stat card for its stat.
  EXPECT_EQ(items[1].purchaseEventIds, (std::vector<uint64_t>{41}));
  EXPECT_EQ(items[3].purchaseEventIds, (std::vector<uint64_t>{41}));
}

TEST_F(ShopRecordsTest, TwoRandomPlaceholdersTakeWhatThePurchaseGrantedBesidesTheDealsFixedProducts) {
  offers = std::vector<DealOfferFacts>{Offer("mystery", kBig, {70001, 777, 70002})};
  tracker.OnDealsChanged();
  visit.OnShopEnter("MainPage", "daily_deals");
  // Starting the purchase splits the deal's products into placeholders to fill and fixed products
  // to ignore among the grants.
  tracker.OnStartingDealPurchase("mystery");
  EXPECT_EQ(tracker.dealInProgressRandomProducts, (std::vector<int32_t>{70001, 70002}));
  EXPECT_EQ(tracker.dealInProgressNonRandomProducts, (std::vector<int32_t>{777}));
  owned = {5001, 777};
  // A ball card of an existing ball, then the deal's own fixed product.
  const std::vector<GrantedChange> granted{{4, 6001}, {4, 777}, {1, 999}};
  // The fix-up runs before the purchase id is recorded, so the first item has already settled on
  // ball 5001 when the grants are matched. Card 6001 fills 70001, 777 is the deal's own product,
  // and the remaining entry is not used for 70002.
  visit.TryFixUpDealPurchaseOnSuccess(granted);
  visit.OnVirtualPurchaseEventId(50, granted);
  EXPECT_FALSE(tracker.PurchaseInProgress());
  EXPECT_EQ(tracker.TryGetReplacementForDealItemWithProductId(70001), 5001);
  EXPECT_EQ(tracker.TryGetReplacementForDealItemWithProductId(70002), 70002);  // nothing left for it
  EXPECT_EQ(Settled(visit.DealsItems), (std::vector<int32_t>{5001, 777, 70002}));
  const DealsItem& ball = visit.DealsItems[0];
  // The original placeholder id stays on the item; the replacement is kept beside it.
  EXPECT_EQ(ball.id, 70001);
  EXPECT_EQ(ball.itemStatusBefore, DealsItem::ItemStatus::Equipped);  // statuses re-read for the ball
  EXPECT_EQ(ball.purchaseEventIds, (std::vector<uint64_t>{50}));
  EXPECT_EQ(visit.DealsItems[2].itemStatusAfter, DealsItem::ItemStatus::Undefined);
  // The next visit to the same deals still reports the ball.
  visit.OnShopEnter("MainPage", "daily_deals");
  EXPECT_EQ(Settled(visit.DealsItems), (std::vector<int32_t>{5001, 777, 70002}));
  // New deals forget it.
  tracker.OnDealsChanged();
  // Placeholder ids can be used again by other deals, so an old replacement must not carry over to
  // them.
  EXPECT_EQ(tracker.TryGetReplacementForDealItemWithProductId(70001), 70001);
}

TEST_F(ShopRecordsTest, ChangedDealsAreKeptAsElapsedAndSpecialOffersGoWhenPromotionsShowABubble) {
  offers = std::vector<DealOfferFacts>{Offer("one", kSmall, {701})};
  visit.OnShopEnter("MainPage", "daily_deals");
  offers = std::vector<DealOfferFacts>{Offer("two", kSmall, {702})};
  visit.OnDealsChanged();
  offers = std::vector<DealOfferFacts>{Offer("three", kBig, {703, 704}), Offer("four", kSmall, {705})};
  // Each change moves the current items behind the earlier elapsed ones, so 701 comes before 702,
  // and then rebuilds the list from the new offers.
  visit.OnDealsChanged();
  EXPECT_EQ(Settled(visit.ElapsedDealsItems), (std::vector<int32_t>{701, 702}));
  EXPECT_EQ(Settled(visit.DealsItems), (std::vector<int32_t>{703, 704, 705}));
  // A purchase is never matched against elapsed items.
  visit.OnVirtualPurchaseEventId(9, {{4, 701}});
  EXPECT_TRUE(visit.ElapsedDealsItems[0].purchaseEventIds.empty());

  // Without bubbles nothing is removed. With two, the bundle items 703 and 704 go and the ordinary
  // deal 705 stays.
  visit.RemoveSpecialOffersFromHalvardEvent();
  EXPECT_EQ(visit.DealsItems.size(), 3u);
  bubbles = 2;
  visit.RemoveSpecialOffersFromHalvardEvent();
  EXPECT_EQ(Settled(visit.DealsItems), (std::vector<int32_t>{705}));
}

TEST_F(ShopRecordsTest, TheOpeningButtonIsKeptForTheVisitUnlessPressedWithTheShopOpen) {
  using B = ShopVisitData::ButtonPlacement;
  using S = ShopVisitData::ShopButtonStatus;
  visit.SetOpeningButton(B::CurrencyBar);
  visit.OnShopEnter("MainPage", "coins");
  EXPECT_EQ(visit.OpeningButton, B::CurrencyBar);
  StepSeconds(12.5);
  visit.OnShopExit();
  EXPECT_NEAR(visit.Duration, 12.5f, 0.05f);
  // Once the event is sent, the button and origin are reset, so the next visit cannot inherit
  // them.
  visit.OnEventTriggered();
  EXPECT_EQ(visit.OpeningButton, B::Unknown);
  EXPECT_TRUE(visit.Origin.empty());
  shopOpen = true;
  // With the shop page already active a press does not open it, so the button stays unknown.
  visit.SetOpeningButton(B::FooterBar);
  EXPECT_EQ(visit.OpeningButton, B::Unknown);

  // The button's badges, first that shows.
  struct Case {
    bool balloon, newDeal, exclamation, red;
    S status;
  };
  // Each row turns off the strongest badge left in the row above, so together they pin the whole
  // order of precedence.
  const Case cases[] = {{true, true, true, true, S::CollectRewardsBalloon},
                        {false, true, true, true, S::NewDeal},
                        {false, false, true, true, S::MiniBadgeDeals},
                        {false, false, false, true, S::MiniBadgePromo},
                        {false, false, false, false, S::Normal}};
  for (const Case& c : cases) {
    // The case is captured by value, so the hooks stay valid after the loop variable is gone.
    facts().rewardBalloonVisible = [c] { return c.balloon; };
    facts().newDealBubbleVisible = [c] { return c.newDeal; };
    facts().exclamationPointVisible = [c] { return c.exclamation; };
    facts().redNotificationVisible = [c] { return c.red; };
    visit.SetShopButtonStatus();
    EXPECT_EQ(visit.ButtonStatus, c.status);
  }
}

}  // namespace analytics_records_test

/*
 * Hands server messages directly to the piggy bank manager and checks what it mirrors, stores and
 * reports. The fixture waits for the user's preferences, creates a level 5 player and the manager,
 * fixes the manager's clock and binds hooks that record notices and fills. Tests that need a bank
 * call Status first, because pushes are measured against it, then send a push, a claim answer or a
 * configuration event. Results that hang on a deadline or a pending save are reached by stepping
 * frames with StepSeconds or Pump.
 */
#include "economy/CorvellPiggyBankManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "core/RetroactiveEventDispatcher.h"
#include "core/qrt/Json.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/player.pb.h"
#include "protocol/prizes.pb.h"
#include "protocol/purchases.pb.h"
#include "rewards/GenericPrizeHandler.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace corvell_piggy_test {

using Piggy = CorvellPiggyBankManager;
using platform::DateTime;
using platform::TimeSpan;

class PiggyBankTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    StartShared();
    RYPlayerPref::PlayerPrefWrapper::InitializeUser("u-piggy");
    // The popup rule's two dates live in the user's preferences, so the manager is created only
    // once these are loaded; a failed wait ends the setup here.
    ASSERT_TRUE(Pump([] { return RYPlayerPref::PlayerPrefWrapper::AreCurrentUserDataReady(); }));
    player = CreateWith<PlayerData>("player");
    // Level 5 lies above the default unlock level of 3, so the feature is open unless a test
    // lowers the level or raises the limit.
    player->userData.SetLevel(5);
    piggy = CreateWith<Piggy>("piggy");
    Piggy::now = [this] { return clock; };
    Piggy::hooks().enqueueNotice = [this](const Piggy::ProgressNotice& n) {
      notices.push_back(std::to_string(n.prevProgress) + "->" + std::to_string(n.currProgress));
    };
    Piggy::hooks().filled = [this](int32_t) { ++fills; };
  }

  // Hands over a complete status for bank 1, whose id is also the level the manager reports. With
  // the default goal of 100, Status(100) is a full bank and Status(40) leaves 60 points to go.
  void Status(uint32_t current, uint32_t goal = 100) {
    protocol::piggy_status_response answer;
    protocol::piggy* bank = answer.mutable_piggy_bank();
    bank->set_id("1");
    bank->set_current_progression(current);
    bank->set_goal(goal);
    bank->set_cost(40);
    bank->set_currency("cash");
    bank->set_product_id("piggy_bank_1");
    piggy->PiggyStatusResponse(answer);
  }
  void Push(uint32_t points) {
    protocol::update_piggy_status push;
    push.set_current_progression(points);
    piggy->ReceivePiggyBankProgressionUpdateResponse(&push);
  }
  static void Store(const char* key, const DateTime& when) {
    RYPlayerPref::PlayerPrefWrapper::SaveString(key, when.ToString(Piggy::kDateFormat));
  }

  DateTime clock = DateTime(2026, 6, 15, 12, 0, 0);
  PlayerData* player = nullptr;
  Piggy* piggy = nullptr;
  std::vector<std::string> notices;
  int32_t fills = 0;
};

TEST_F(PiggyBankTest, ThePopupRuleSpacesTheFullPopupOut) {
  Status(100);
  struct Row {
    const char* what;
    double shownHoursAgo;  // < 0: never shown
    int32_t completedDaysAgo;
    bool expected;
  };
  // Once the popup has been shown, two conditions count in these rows: enough hours since then (23
  // fails, 25 passes) and a completion age of 1, 2, 3, 5, 8 or 13 days. Without a shown date the
  // popup is due at once, which is why 4 days passes in the first row and fails in the third.
  const std::vector<Row> rows = {
      {"never shown", -1, 4, true},       {"shown 23 h ago", 23, 5, false}, {"4 days", 25, 4, false},
      {"5 days", 25, 5, true},            {"1 day", 25, 1, true},           {"2 days", 25, 2, true},
      {"3 days", 25, 3, true},            {"8 days", 25, 8, true},          {"13 days", 25, 13, true},
      {"0 days", 25, 0, false},           {"6 days", 25, 6, false},         {"7 days", 25, 7, false},
      {"9 days", 25, 9, false},           {"clock turned back", -30, -2, false},
      {"shown in the future, day 3", -49, 3, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Store(Piggy::LAST_TIME_PIGGY_BANK_COMPLETED, clock - TimeSpan::FromDays(row.completedDaysAgo));
    // Exactly -1 means never shown. The other negative values are stored as dates ahead of the
    // clock: -30 gives June 16, 18:00, against a clock of June 15, 12:00.
    if (row.shownHoursAgo == -1) {
      RYPlayerPref::PlayerPrefWrapper::DeleteUserKeyIfPresent(Piggy::LAST_TIME_PIGGY_BANK_POPUP_SHOWN);
    } else {
      Store(Piggy::LAST_TIME_PIGGY_BANK_POPUP_SHOWN, clock - TimeSpan::FromHours(row.shownHoursAgo));
    }
    EXPECT_EQ(piggy->CanPiggyBankPopupBeShown(), row.expected);
  }
  // Locked: never, whatever is stored.
  player->userData.SetLevel(2);
  EXPECT_FALSE(piggy->CanPiggyBankPopupBeShown());
}

TEST_F(PiggyBankTest, ThePointsTableSkipsZeroAndRepeatedPointsAndAnEmptyListKeepsIt) {
  auto rows = [](std::vector<std::pair<uint32_t, uint32_t>> list) {
    std::vector<protocol::piggy_points> out;
    for (const auto& [id, points] : list) {
      protocol::piggy_points p;
      p.set_product_id(id);
      p.set_points(points);
      out.push_back(p);
    }
    return out;
  };
  // 3001 falls out for its zero points and 3002 because 3000 already holds 5 points. The rest is
  // ordered by points, not by id: 3101 with 1, 3000 with 5, 3100 with 20.
  piggy->OnSessionStateReceived(rows({{3000, 5}, {3001, 0}, {3002, 5}, {3100, 20}, {3101, 1}}));
  auto table = piggy->GetPiggyBankBagPoints();
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].id, 3101u);
  EXPECT_EQ(table[1].id, 3000u);
  EXPECT_EQ(table[2].id, 3100u);
  piggy->OnSessionStateReceived({});
  EXPECT_EQ(piggy->GetPiggyBankBagPoints().size(), 3u);
}

TEST_F(PiggyBankTest, PushesMoveTheBankOnceAndFillItOnce) {
  Status(40);
  Push(80);
  Push(80);
  EXPECT_EQ(piggy->GetPiggyBankCurrentProgression(), 80u);
  // 120 passes the goal of 100, so the progress is capped there and the bank counts as full.
  Push(120);
  EXPECT_EQ(piggy->GetPiggyBankCurrentProgression(), 100u);
  EXPECT_TRUE(piggy->IsPiggyBankCompleted());
  EXPECT_TRUE(piggy->IsJustCompleted());
  // The bank is already full, so this push must not call the filled hook again.
  Push(130);
  EXPECT_EQ(fills, 1);
  EXPECT_FALSE(RYPlayerPref::PlayerPrefWrapper::GetString(Piggy::LAST_TIME_PIGGY_BANK_COMPLETED, "").empty());
}

TEST_F(PiggyBankTest, TwoPushesBeforeABagOpeningKeepOnlyTheSecondNotice) {
  Status(40);
  Push(60);
  // A push replaces the waiting notice instead of merging with it: 40->60 is dropped and 60->70
  // remains, not 40->70.
  Push(70);
  EXPECT_TRUE(notices.empty());
  piggy->CheckCachedNotification();
  // The first check hands the notice over and clears it, so the second finds nothing to send.
  piggy->CheckCachedNotification();
  EXPECT_EQ(notices, std::vector<std::string>{"60->70"});
  // While a bag is being revealed the notice goes at once.
  Piggy::hooks().bagRevealing = [] { return true; };
  Push(75);
  EXPECT_EQ(notices.back(), "70->75");
  EXPECT_FALSE(piggy->HasCachedNotice());
}

TEST_F(PiggyBankTest, PushesWithoutAStatusOrPayloadAreSkipped) {
  Push(50);
  piggy->ReceivePiggyBankProgressionUpdateResponse(nullptr);
  EXPECT_FALSE(piggy->GetStatus().has_value());
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(piggy->PIGGY_BANK_PRODUCT_ID(), "");
}

TEST_F(PiggyBankTest, TheProductIdWithoutAStatusIsEmptyWithALogLineAndBuysNothing) {
  EXPECT_EQ(piggy->PIGGY_BANK_PRODUCT_ID(), "");
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "no product id: no status"), 1u);
  EXPECT_EQ(piggy->PiggyBankProductData(), nullptr);
  piggy->TryBuyPiggyBankRequest();
  EXPECT_FALSE(piggy->IsBuying());
  Status(100);
  EXPECT_EQ(piggy->PIGGY_BANK_PRODUCT_ID(), "piggy_bank_1");
}

TEST_F(PiggyBankTest, AStatusReconcilesTheStoredCompletionDate) {
  Status(100);
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetString(Piggy::LAST_TIME_PIGGY_BANK_COMPLETED, ""),
            clock.ToString(Piggy::kDateFormat));
  Status(10);
  // The delete waits for the save in flight.
  EXPECT_TRUE(Pump([] { return RYPlayerPref::PlayerPrefWrapper::GetString(Piggy::LAST_TIME_PIGGY_BANK_COMPLETED, "").empty(); }));
  EXPECT_EQ(piggy->GetPiggyBankCurrentLevel(), 1);
}

// The unlock level is the configuration's, read again whenever one becomes
// ready: an update in the session moves it, and one without the key restores the default.
TEST_F(PiggyBankTest, TheUnlockLevelFollowsEveryConfiguration) {
  auto* config = CreateWith<ConfigurationManager>("configuration");
  // Replaces the whole general dictionary before raising the event, because the level is read from
  // it; the last call, with an empty object, therefore leaves nothing of the earlier 4.
  const auto ready = [config](const std::string& general) {
    config->generalDictionary = *QRT::JSON::Json::Deserialize(general).AsObject();
    RetroactiveEventDispatcher::Get().Invoke(ConfigurationManager::CONFIG_READY_EVENT);
  };
  Step();  // the manager starts
  ready(R"({"piggyBankMinLevel": {"_value": "6"}})");
  EXPECT_EQ(piggy->GetMinLevelFeature(), 6);
  // The player stays at level 5 throughout: a limit of 6 locks the feature and 4 opens it.
  EXPECT_FALSE(piggy->IsFeatureUnlocked());
  ready(R"({"piggyBankMinLevel": {"_value": "4"}})");
  EXPECT_EQ(piggy->GetMinLevelFeature(), 4);
  EXPECT_TRUE(piggy->IsFeatureUnlocked());
  ready("{}");
  EXPECT_EQ(piggy->GetMinLevelFeature(), 3);
}

TEST_F(PiggyBankTest, ALockedPlayerAsksNothingUntilTheLevelUp) {
  // Level 2 is below the default limit of 3, so the session start brings no status and the bank
  // stays hidden.
  player->userData.SetLevel(2);
  piggy->OnSessionStateReceived({});
  EXPECT_FALSE(piggy->GetStatus().has_value());
  EXPECT_FALSE(piggy->IsPiggyBankVisible());
}

// The claim pays on its answer, even when the bank product never shows as
// owned in time; a second copy of the answer pays nothing.
// A repeat of an answer is the connection's to name (it keys the pay-out by the
// claim it answers); here each answer is a claim of its own.
TEST_F(PiggyBankTest, EachClaimAnswerPaysItsCurrenciesWhateverThePageDoes) {
  // As the app pays an opened bag.
  Piggy::hooks().payOpenedBag = [](const std::vector<protocol::item_won>& won, const std::string& key,
                                   const std::vector<GrantLine>& currencies) {
    GenericPrizeHandler::HandleOpenedBag(3000, won, {"piggy_bank", key}, currencies);
  };
  player->userData.softCurrency = 100;
  player->userData.hardCurrency = 10;
  protocol::claim_piggy_response answer;
  answer.set_status(protocol::claim_piggy_response::Success);
  protocol::item_won* coins = answer.add_items_won();
  coins->set_items_id(8000);
  coins->set_quantity(20000);
  protocol::item_won* turned = answer.add_items_won();  // a duplicate turned into cash is not counted twice
  turned->set_items_id(8001);
  turned->set_quantity(5);
  turned->set_duplicate_id(8001);
  piggy->ReceiveClaimPiggyBankResponse(answer);
  // 100 + 20000 coins; the cash stays at 10 because its 5 come from an item with a duplicate id.
  // No frame is stepped before the check, so the payment does not wait for the page.
  EXPECT_EQ(player->userData.softCurrency, 20100u);
  EXPECT_EQ(player->userData.hardCurrency, 10u);

  // The server's own currency records win over the items.
  protocol::claim_piggy_response next = answer;
  // With a currency record present, the currencies come from the records alone: cash goes from 10
  // to 17, while the 20000 coins still in the copied items add nothing.
  protocol::user_info_update* cash = next.add_prizes();
  cash->set_type(protocol::user_info_update::Cash);
  cash->set_delta_amount(7);
  piggy->ReceiveClaimPiggyBankResponse(next);
  EXPECT_EQ(player->userData.softCurrency, 20100u) << "no coins record: the items' coins are not paid twice";
  EXPECT_EQ(player->userData.hardCurrency, 17u);
}

TEST_F(PiggyBankTest, AnOpenedBankWhoseProductNeverCameIsReplacedByTheNextOne) {
  Status(100);
  ASSERT_TRUE(piggy->IsPiggyBankCompleted());
  ASSERT_FALSE(RYPlayerPref::PlayerPrefWrapper::GetString(Piggy::LAST_TIME_PIGGY_BANK_COMPLETED, "").empty());
  int32_t pages = 0;
  Piggy::hooks().openPiggyPage = [&pages](const std::vector<BagsProduct>&) { ++pages; };
  protocol::claim_piggy_response answer;
  answer.set_status(protocol::claim_piggy_response::Success);
  protocol::piggy* next = answer.mutable_next_piggy_bank();
  next->set_id("2");
  next->set_current_progression(0);
  next->set_goal(200);
  next->set_cost(60);
  next->set_currency("cash");
  next->set_product_id("piggy_bank_2");
  piggy->ReceiveClaimPiggyBankResponse(answer);
  // The product this client waits for never arrives.
  StepSeconds(Piggy::kAnswerWaitSeconds + 1.0);

  EXPECT_EQ(pages, 0) << "nothing to consume: the page does not open";
  EXPECT_EQ(piggy->GetPiggyBankCurrentLevel(), 2) << "the server opened the full bank: it is not offered again";
  EXPECT_EQ(piggy->GetPiggyBankPointMaxProgression(), 200u);
  EXPECT_FALSE(piggy->IsPiggyBankCompleted());
  EXPECT_FALSE(piggy->IsBuying());
  // The delete waits for the save in flight.
  EXPECT_TRUE(Pump([] { return RYPlayerPref::PlayerPrefWrapper::GetString(Piggy::LAST_TIME_PIGGY_BANK_COMPLETED, "").empty(); }));
}

}  // namespace corvell_piggy_test

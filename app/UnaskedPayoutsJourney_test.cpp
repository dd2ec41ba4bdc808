// What the game server pays without the client having asked, through the
// shipped client against the loopback game server: a row per kind that pays.
// Each row has the server pay twice for two causes in one session (two banks
// bought, two editions of the event won, two days' gifts, two rewards, two
// balance changes), then send the last one again. Both causes are paid, the
// copy is not, and the wallet and the row's counts end as the server's.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "economy/CorvellPiggyBankManager.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "protocol/player.pb.h"
#include "protocol/prizes.pb.h"
#include "net/RequestLedger.h"
#include "protocol/req.pb.h"
#include "rewards/bags/UIOpenPiggyPage.h"
#include "testing/DealAnswers.h"
#include "testing/DynamicElementsTestSupport.h"
#include "testing/PageDriver.h"
#include "testing/PlayerWallets.h"
#include "testing/SpecialEventAnswers.h"
#include "testing/StoreClientFixture.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIDynamicManager.h"

namespace unasked_payouts_journey {

using freekick::testing::DealAnswers;
using freekick::testing::SpecialEventAnswers;
using freekick::testing::Wallet;
using protocol::req;
using ui_test::DynamicShown;

class UnaskedPayoutsJourneyTest;

struct Row {
  const char* name;
  req::type_enum unasked;
  // The grant applier's kind of its pay-out; none: the server's balances are set without one.
  const char* payoutKind;
  // Has the server pay for cause `n` (0, then 1) and waits until the client took it.
  void (*cause)(UnaskedPayoutsJourneyTest&, int32_t n);
  // The row's own counts beside the wallet, the client's then the server's.
  void (*countsAgree)(UnaskedPayoutsJourneyTest&) = nullptr;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class UnaskedPayoutsJourneyTest : public freekick::testing::StoreClientFixture, public ::testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    ServeStore("u-unasked", "unasked-token");
    // One wallet for the player, whichever answer pays.
    wallet_.Set(1000, 100);
    answers_->UseWallet(wallet_);
    deals_.UseWallet(wallet_);
    ReturningGuest(
        "u-unasked", "unasked-token", 4,
        [this](protocol::session_state& s) {
          deals_.AddToSession(s);
          s.set_user_level(4);
          s.set_user_coins(static_cast<uint64_t>(wallet_.Coins()));
          s.set_user_bucks(static_cast<uint64_t>(wallet_.Cash()));
          // The first session's gift, when the server offers it.
          s.set_daily_bonus_type(protocol::session_state::Coins);
          s.set_daily_bonus_quantity(250);
        },
        [this](const req& request, std::vector<req>& replies) {
          return deals_.Answer(request, replies) || answers_->Answer(request, replies);
        });
    GrantApplier::OnGranted().Subscribe([this](const Payout& payout, const GrantReport& report) {
      const char* kind = GetParam().payoutKind;
      if (kind != nullptr && payout.kind == kind && (report.coins != 0 || report.cash != 0 || report.items != 0)) ++paid_;
    });
    ASSERT_TRUE(StartWithProducts());
    ASSERT_TRUE(RunUntil([] {
      const CorvellPiggyBankManager* piggy = CorvellPiggyBankManager::Instance();
      return UIManager::ActivePageName() == "MainPage" && piggy != nullptr && piggy->GetStatus().has_value() &&
             !DynamicShown("UIFeedbackMessage");
    }));
  }

 public:
  // For the rows.
  using StoreClientFixture::harness;
  using StoreClientFixture::peer_;
  using StoreClientFixture::RunSeconds;
  using StoreClientFixture::RunUntil;

  static CorvellPiggyBankManager& Piggy() { return *CorvellPiggyBankManager::Instance(); }
  static PlayerData& Player() { return *PlayerData::Instance(); }

  // Sends an unasked message and keeps it as the one to send again.
  void Push(req message) {
    last_ = message;
    ASSERT_TRUE(peer_->Push(peer_->Connections(), std::move(message)));
  }
  void PushAgain() {
    if (GetParam().unasked == req::ClaimPiggyResponse) {
      // The server's own last claim, which came with a purchase's answer.
      const std::vector<req> claims = deals_.ClaimsSent();
      ASSERT_FALSE(claims.empty());
      last_ = claims.back();
    }
    ASSERT_TRUE(last_.has_value());
    ASSERT_TRUE(peer_->Push(peer_->Connections(), *last_));
    if (afterCopy_) {
      ASSERT_TRUE(peer_->Push(peer_->Connections(), *afterCopy_));
    }
  }
  bool PaidTimes(int32_t n) {
    return RunUntil([this, n] { return paid_ >= n; }, 2400);
  }
  // The lobby offers its gift as the main page opens: entered again, it offers
  // one the server made available since. True once it was collected.
  bool CollectOfferedGift() {
    if (!RunUntil([] { return DynamicShown("UIDailyBonusPanel"); }, 240)) {
      UIManager::GoToPage("HubPage");
      if (!RunUntil([] { return UIManager::ActivePageName() == "HubPage"; })) return false;
      UIManager::GoToPage("MainPage");
      if (!RunUntil([] { return DynamicShown("UIDailyBonusPanel"); }, 1200)) return false;
    }
    // The last gift's "come back tomorrow" may still lie over it.
    PageDriver driver(harness());
    const bool collected = RunUntil([&driver] {
      if (driver.Tap("UIDailyBonusPanel/Panel/CollectButton")) return true;
      if (DynamicShown("UIFeedbackMessage")) UIDynamic::UIDynamicManager::Instance()->ManageBackButton();
      return false;
    }, 600);
    if (!collected) {
      ADD_FAILURE() << driver.lastError();
      return false;
    }
    if (!RunUntil([] { return !DynamicShown("UIDailyBonusPanel") && DynamicShown("UIFeedbackMessage"); }, 600))
      return false;
    // Its "come back tomorrow", put away with the back key.
    UIDynamic::UIDynamicManager::Instance()->ManageBackButton();
    return RunUntil([] { return !DynamicShown("UIFeedbackMessage"); }, 600);
  }
  void BackToMainPage() {
    if (UIManager::ActivePageName() != "MainPage") UIManager::GoToPage("MainPage");
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  }

  Wallet wallet_;
  DealAnswers deals_;
  SpecialEventAnswers events_;
  int32_t paid_ = 0;
  std::optional<req> last_;
  // What the server sends after the copy.
  std::optional<req> afterCopy_;
};

// ---- the rows ----

// A bank bought (the first for cash, the next at the store) is opened by the claim that follows its purchase.
void BuyAPiggyBank(UnaskedPayoutsJourneyTest& t, int32_t n) {
  t.deals_.SetProgress(DealAnswers::kPiggyGoal);
  req push;
  push.set_type(req::UpdatePiggyStatus);
  push.mutable_update_piggy_status_data()->set_current_progression(DealAnswers::kPiggyGoal);
  ASSERT_TRUE(t.peer_->Push(t.peer_->Connections(), push));
  ASSERT_TRUE(t.RunUntil([] { return UnaskedPayoutsJourneyTest::Piggy().IsPiggyBankCompleted(); }));
  EXPECT_EQ(UnaskedPayoutsJourneyTest::Piggy().IsPiggyBankInAppPurchase(), n == 1);
  UnaskedPayoutsJourneyTest::Piggy().TryBuyPiggyBankRequest();
  ASSERT_TRUE(t.RunUntil([n] { return UnaskedPayoutsJourneyTest::Piggy().GetPiggyBankCurrentLevel() == n + 2; }, 1200));
  ASSERT_TRUE(t.PaidTimes(n + 1));
  ASSERT_TRUE(t.RunUntil([] { return UIManager::ActivePageName() == UIOpenPiggyPage::kPageName; }));
  t.BackToMainPage();
}
void PiggyBanksAgree(UnaskedPayoutsJourneyTest& t) {
  EXPECT_EQ(UnaskedPayoutsJourneyTest::Piggy().GetPiggyBankCurrentLevel(), t.deals_.Level());
  EXPECT_FALSE(UnaskedPayoutsJourneyTest::Piggy().IsPiggyBankProductOwned());
  EXPECT_EQ(t.deals_.OwnedPiggyBanks(), 0);
}

// The special event's first stage won in two editions; each edition's status comes before its prize.
void WinAnEdition(UnaskedPayoutsJourneyTest& t, int32_t n) {
  if (n == 0) {
    std::vector<SpecialEventAnswers::StagePrize> prizes;
    const char* source = std::getenv("FREEKICK_SOURCE_DIR");
    auto [tiers, stages] = SpecialEventAnswers::PackagedCourse(
        std::string(source != nullptr ? source : ".") + "/data/config/GameConfiguration.json", SpecialEventAnswers::kEventId,
        prizes);
    ASSERT_FALSE(stages.empty());
    t.events_.PlayAs(tiers, stages);
  }
  constexpr int32_t kPrize = 200;
  std::vector<req> pushes = t.events_.EditionWon(t.peer_->Connections(), n + 1, {kPrize, 0});
  ASSERT_EQ(pushes.size(), 3u);
  ASSERT_EQ(pushes[1].type(), req::CupEventReward);
  // The edition's status, its prize; the status after the prize goes after
  // the last prize's copy, which a server sends straight behind it.
  t.Push(pushes[0]);
  t.Push(pushes[1]);
  if (n == 0) {
    t.Push(pushes[2]);
  } else {
    t.afterCopy_ = pushes[2];
  }
  t.wallet_.Add(Wallet::Currency::Coins, kPrize);
  ASSERT_TRUE(t.PaidTimes(n + 1));
  t.RunSeconds(1.0);
  t.BackToMainPage();
}

// The first-session gift, offered on two server days and collected on the panel.
void CollectADaysGift(UnaskedPayoutsJourneyTest& t, int32_t n) {
  if (n == 1) {
    req time;
    time.set_type(req::ServerTimeResponse);
    time.set_server_timestamp(static_cast<uint64_t>(platform::DateTime::UtcNow().ToUnixTimeMilliseconds()) +
                              24ull * 3600 * 1000);
    ASSERT_TRUE(t.peer_->Push(t.peer_->Connections(), time));
    t.RunSeconds(0.5);
  }
  req trigger;
  trigger.set_type(req::TriggerDailyBonus);
  t.Push(trigger);
  ASSERT_TRUE(t.CollectOfferedGift());
  t.wallet_.Add(Wallet::Currency::Coins, GameManager::DailyBonusQuantity);
  ASSERT_TRUE(t.PaidTimes(n + 1));
}

// A reward the server grants silently: its record carries the coins it leaves.
void GrantSilently(UnaskedPayoutsJourneyTest& t, int32_t n) {
  req push;
  push.set_type(req::SilentRewardResponse);
  t.wallet_.Pay(*push.mutable_silent_reward_response_data()->add_user_info_update_data(), Wallet::Currency::Coins,
                300 + 100 * n);
  t.Push(push);
  ASSERT_TRUE(t.PaidTimes(n + 1));
}

// The server's own change of the balance (a gift, a correction), pushed as the balance after it.
void PushABalance(UnaskedPayoutsJourneyTest& t, int32_t n) {
  req push;
  push.set_type(req::UserInfoUpdate);
  t.wallet_.Pay(*push.mutable_user_info_update_data(), Wallet::Currency::Cash, 5 + n);
  t.Push(push);
  const uint64_t cash = static_cast<uint64_t>(t.wallet_.Cash());
  ASSERT_TRUE(t.RunUntil([cash] { return UnaskedPayoutsJourneyTest::Player().userData.hardCurrency == cash; }));
}

const Row kRows[] = {
    {"PiggyBankOpenedAfterItsPurchase", req::ClaimPiggyResponse, "piggy_bank", &BuyAPiggyBank, &PiggyBanksAgree},
    {"SpecialEventPrize", req::CupEventReward, "cup", &WinAnEdition},
    {"FirstSessionGift", req::TriggerDailyBonus, "daily_bonus", &CollectADaysGift},
    {"SilentReward", req::SilentRewardResponse, "silent", &GrantSilently},
    {"BalancePush", req::UserInfoUpdate, nullptr, &PushABalance},
};

TEST_P(UnaskedPayoutsJourneyTest, TwoCausesArePaidAndACopyIsNot) {
  const Row& row = GetParam();
  ASSERT_NE(net::RequestLedger::FindUnasked(row.unasked), nullptr) << "a kind of the unasked table";
  for (int32_t n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    row.cause(*this, n);
    if (HasFatalFailure()) return;
  }
  const int32_t paid = paid_;
  if (row.payoutKind != nullptr) { EXPECT_EQ(paid, 2); }

  // The last one again, as a server's second copy of it.
  PushAgain();
  if (row.unasked == req::TriggerDailyBonus) {
    // Offered again the same day: collected, it pays nothing.
    EXPECT_TRUE(CollectOfferedGift());
  }
  RunSeconds(3.0);
  EXPECT_EQ(paid_, paid) << "the copy paid again";
  EXPECT_EQ(Player().userData.softCurrency, static_cast<uint64_t>(wallet_.Coins()));
  EXPECT_EQ(Player().userData.hardCurrency, static_cast<uint64_t>(wallet_.Cash()));
  if (row.countsAgree != nullptr) row.countsAgree(*this);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnaskedPayoutsJourneyTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace unasked_payouts_journey

// Every pay-out through the shipped client's one grant path, against the
// loopback game server. For each kind the paying answer comes in time, after
// the client's time-out, twice, or never to the run that asked (the client
// dies between its time-out and the answer, and the next start asks again).
// The wallet ends equal to the server's and the pay-out is granted once.
//
// A row of kKinds is one kind of pay-out: how the client asks (as a player
// would), which of the client's requests the paying answer belongs to, how
// long the client waits for it, and the grant applier's kind it reports.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "ads/UIFreeCashPopup.h"
#include "ads/ui/ProgressiveRewardAdContent.h"
#include "controller/GameManager.h"
#include "economy/CorvellDailyDealsManager.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/cups/UIKnockoutCollectGeneric.h"
#include "events/cups/UISpecialEventCupRewardPage.h"
#include "economy/ZeviveDoVari.h"
#include "economy/ZeviveDoVariUiHelper.h"
#include "engine/Application.h"
#include "engine/ui/Selectable.h"
#include "lobby/UIMainPage.h"
#include "lobby/UIUserPanel.h"
#include "match/control/GameplayManager.h"
#include "minigames/LuckyShotManager.h"
#include "missions/free_coins.h"
#include "minigames/UILuckyShotEnterPanel.h"
#include "platform/DesktopAdvertisingSdk.h"
#include "services/consents/DesktopGdpr.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "net/ServerConnection.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "minigames/trickshots/TrickshotsRewardProgressionHandler.h"
#include "minigames/trickshots/TrickshotsServerHandler.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "platform/DesktopPurchasePlugin.h"
#include "protocol/career.pb.h"
#include "protocol/player.pb.h"
#include "protocol/req.pb.h"
#include "testing/BundlePacker.h"
#include "testing/DealAnswers.h"
#include "testing/FeatureTrafficAnswers.h"
#include "testing/HeardGameEvents.h"
#include "testing/LuckyShotAnswers.h"
#include "testing/PageDriver.h"
#include "testing/PlayerWallets.h"
#include "testing/SpecialEventAnswers.h"
#include "testing/SessionStateSample.h"
#include "testing/ClientFixture.h"
#include "testing/StoreClientFixture.h"
#include "testing/TrickshotsAnswers.h"
#include "testing/UserInfoAnswer.h"
#include "testing/DynamicElementsTestSupport.h"

namespace grant_path_journey_test {

using protocol::req;

// DroppedThenSignInAgain: the server never handles the request; the client signs in again in the same run.
enum class When { InTime, AfterTimeOut, Twice, RestartBeforeAnswer, DroppedThenSignInAgain };


using ui_test::DynamicShown;
class GrantPathJourneyTest;

struct Kind {
  const char* name;
  req::type_enum pays;  // the client's request whose answer pays
  double clientTimeoutSeconds;
  const char* payoutKind;
  void (*start)(GrantPathJourneyTest&);
  // The items the server gave, besides the wallet: how many the player must hold in the end (none: not checked).
  int32_t (*held)() = nullptr;
  int32_t heldAtEnd = 0;
};

class GrantPathJourneyTest : public freekick::testing::StoreClientFixture,
                             public ::testing::WithParamInterface<std::tuple<Kind, When>> {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    ServeStore("u-grants", "grants-token");
    // One wallet for the player, whichever answers pay.
    wallet_.Set(answers_->Coins(), answers_->Cash());
    answers_->UseWallet(wallet_);
    deals_.UseWallet(wallet_);
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      {
        std::lock_guard lock(mutex_);
        if (request.type() == pays_ && drop_) {
          drop_ = false;
          ++dropped_;
          return;
        }
      }
      std::vector<req> answered;
      if (!deals_.Answer(request, answered)) answers_->Answer(request, answered);
      std::lock_guard lock(mutex_);
      if (request.type() == pays_ && hold_) {
        held_.insert(held_.end(), answered.begin(), answered.end());
        return;
      }
      replies.insert(replies.end(), answered.begin(), answered.end());
      if (request.type() == pays_ && twice_) replies.insert(replies.end(), answered.begin(), answered.end());
    });
    peer_->SetConnectionResponder([this](int32_t connection, const req&, std::vector<req>&) {
      std::lock_guard lock(mutex_);
      connection_ = connection;
    });
  }

 public:
  // The server's deal set, pushed as a new set is; true once the client offers it.
  bool PushDeals() {
    req push;
    push.set_type(req::UpdateShopCards);
    *push.mutable_shop_deal_status_data() = deals_.Status();
    if (!peer_->Push(peer_->Connections(), push)) return false;
    return RunUntil([] {
      const CorvellDailyDealsManager* deals = CorvellDailyDealsManager::GetInstance();
      return deals != nullptr && deals->GetCurrentOfferById(freekick::testing::DealAnswers::kCashDeal) != nullptr;
    });
  }
  // The event's VIP prizes the player reached, which the server pays with a bought pass.
  void ServerPaysPassPrizes(int64_t coins, int64_t cash) { answers_->SetPassPrizes(coins, cash); }

 protected:
  // Signed in with the store's products; the pay-outs of the row's kind are counted.
  // Counted from before the start: a restart's store reports its paid purchase
  // again while the client signs in, and that grant may land before the main page.
  bool Start() {
    GrantApplier::OnGranted().Subscribe([this](const Payout& payout, const GrantReport&) {
      if (payout.kind == std::get<0>(GetParam()).payoutKind) ++granted_;
    });
    return StartWithProducts();
  }
  size_t Held() {
    std::lock_guard lock(mutex_);
    return held_.size() + static_cast<size_t>(dropped_);
  }
  void DeliverHeld() {
    std::vector<req> held;
    int32_t connection = 0;
    {
      std::lock_guard lock(mutex_);
      held.swap(held_);
      connection = connection_;
      hold_ = false;
    }
    for (req& r : held) ASSERT_TRUE(peer_->Push(connection, std::move(r)));
  }
  static uint64_t Coins() { return PlayerData::Instance() != nullptr ? PlayerData::Instance()->userData.softCurrency : 0; }
  static uint64_t Cash() { return PlayerData::Instance() != nullptr ? PlayerData::Instance()->userData.hardCurrency : 0; }

  std::mutex mutex_;
  req::type_enum pays_ = req::ValidateTransactionRequest;
  bool hold_ = false;
  bool twice_ = false;
  bool drop_ = false;
  int32_t dropped_ = 0;
  std::vector<req> held_;
  int32_t connection_ = 0;
  int32_t granted_ = 0;
  freekick::testing::Wallet wallet_;
  freekick::testing::DealAnswers deals_;
};

void BuyCoinsPack(GrantPathJourneyTest&) { ZeviveDoVari::Instance()->PurchaseProduct("coins_pack_3"); }
void BuyCashPack(GrantPathJourneyTest&) { ZeviveDoVari::Instance()->PurchaseProduct("cash_pack_1"); }

// Bought with coins at the game server, with the shop's own buttons' calls.
void BuyBagWithCoins(GrantPathJourneyTest&) { GameManager::Instance()->BuyBag(GameManager::BagCategory::common); }
int32_t CommonBags() {
  const std::optional<PlayerData::ProductInfo> bag = PlayerData::Instance()->GetBagsInfo(3000);
  return bag ? bag->quantity : 0;
}
void BuyCashWithCoins(GrantPathJourneyTest&) { GameManager::Instance()->BuyProductByPurchaseId("cash_pack_coins_1", 0, 0.0f); }

const Kind kKinds[] = {
    {"CoinsPack", req::ValidateTransactionRequest, 30.0, "purchase", &BuyCoinsPack},
    {"CashPack", req::ValidateTransactionRequest, 30.0, "purchase", &BuyCashPack},
};

// The server charges and pays a shop purchase in its answer: nothing is left
// for a restarted client to ask again (its sign-in's holdings carry it).
const Kind kShopKinds[] = {
    {"BagForCoins", req::PurchaseProductRequest, 15.0, "shop", &BuyBagWithCoins, &CommonBags, 1},
    {"CashForCoins", req::PurchaseProductRequest, 15.0, "shop", &BuyCashWithCoins},
};

TEST_P(GrantPathJourneyTest, EachPayOutIsGrantedOnceWheneverItsAnswerComes) {
  const auto& [kind, when] = GetParam();
  pays_ = kind.pays;
  hold_ = when == When::AfterTimeOut || when == When::RestartBeforeAnswer;
  drop_ = when == When::DroppedThenSignInAgain;
  twice_ = when == When::Twice;
  // The store's paid, unfinished purchases live where the app's own store keeps them.
  plugin_->KeepOwnedIn(
      (std::filesystem::path(engine::Application::persistentDataPath()) / "desktop_store_owned.json").string());
  ASSERT_TRUE(Start());
  const uint64_t coinsBefore = Coins();
  const uint64_t cashBefore = Cash();
  kind.start(*this);

  if (hold_ || when == When::DroppedThenSignInAgain) {
    ASSERT_TRUE(RunUntil([this] { return Held() > 0; }));
    RunSeconds(kind.clientTimeoutSeconds + 1.0);
    // The client gave up waiting; nothing is paid yet.
    EXPECT_EQ(Coins(), coinsBefore);
    EXPECT_EQ(Cash(), cashBefore);
    EXPECT_EQ(granted_, 0);
    if (when == When::DroppedThenSignInAgain) {
      // The store reports the paid purchase again to the new session.
      ServerConnection::Instance()->LogoutFromServer();
    } else if (when == When::RestartBeforeAnswer) {
      {
        // The answer dies with the run that asked.
        std::lock_guard lock(mutex_);
        held_.clear();
        hold_ = false;
      }
      Restart();
      granted_ = 0;
      ASSERT_TRUE(Start());
    } else {
      DeliverHeld();
    }
  }
  ASSERT_TRUE(RunUntil([this] { return granted_ > 0; })) << kind.name;
  RunSeconds(2.0);  // room for a second answer to land

  EXPECT_EQ(granted_, 1) << kind.name;
  EXPECT_EQ(Coins(), static_cast<uint64_t>(answers_->Coins())) << kind.name;
  EXPECT_EQ(Cash(), static_cast<uint64_t>(answers_->Cash())) << kind.name;
  EXPECT_TRUE(Coins() != coinsBefore || Cash() != cashBefore) << kind.name;
  if (kind.held != nullptr) { EXPECT_EQ(kind.held(), kind.heldAtEnd) << kind.name; }
  const auto store = std::dynamic_pointer_cast<platform::DesktopPurchasePlugin>(platform::PurchasePlugin::Installed());
  ASSERT_NE(store, nullptr);
  store->WaitIdle();
  EXPECT_EQ(store->OwnedCount(), 0u) << "the store still owes the purchase";
}

std::string RowName(const ::testing::TestParamInfo<std::tuple<Kind, When>>& info) {
  static const char* const kWhen[] = {"InTime", "AfterTimeOut", "Twice", "RestartBeforeAnswer", "DroppedThenSignInAgain"};
  return std::string(std::get<0>(info.param).name) + "_" + kWhen[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Kinds, GrantPathJourneyTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::Values(When::InTime, When::AfterTimeOut, When::Twice,
                                                              When::RestartBeforeAnswer, When::DroppedThenSignInAgain)),
                         RowName);

INSTANTIATE_TEST_SUITE_P(ShopKinds, GrantPathJourneyTest,
                         ::testing::Combine(::testing::ValuesIn(kShopKinds),
                                            ::testing::Values(When::InTime, When::AfterTimeOut, When::Twice)),
                         RowName);

// A product bought again while the store still holds its first, paid
// transaction, whose validation the server answers only after the client's
// time-out: each transaction is validated, paid once under its own store
// token and consumed.
class GrantPathSameProductJourneyTest : public freekick::testing::StoreClientFixture {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    ServeStore("u-same-product", "same-product-token");
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      std::vector<req> answered;
      answers_->Answer(request, answered);
      std::lock_guard lock(mutex_);
      if (request.type() == req::ValidateTransactionRequest && hold_) {
        held_.insert(held_.end(), answered.begin(), answered.end());
        return;
      }
      replies.insert(replies.end(), answered.begin(), answered.end());
    });
  }
  size_t Held() {
    std::lock_guard lock(mutex_);
    return held_.size();
  }
  // The held answers in the order asked, each given a second to be taken through.
  void DeliverHeld() {
    std::vector<req> held;
    {
      std::lock_guard lock(mutex_);
      held.swap(held_);
      hold_ = false;
    }
    for (req& r : held) {
      ASSERT_TRUE(peer_->Push(peer_->Connections(), std::move(r)));
      RunSeconds(1.0);
    }
  }
  static uint64_t Cash() { return PlayerData::Instance()->userData.hardCurrency; }

  std::mutex mutex_;
  bool hold_ = true;
  std::vector<req> held_;
};

TEST_F(GrantPathSameProductJourneyTest, ASecondPurchaseOfAProductWhoseFirstIsAnsweredLateIsPaidOnItsOwn) {
  ASSERT_TRUE(StartWithProducts());
  int32_t paid = 0;
  GrantApplier::OnGranted().Subscribe([&paid](const Payout& payout, const GrantReport&) {
    if (payout.kind == "purchase" && payout.source == "cash_pack_3") ++paid;
  });
  const uint64_t before = Cash();
  ZeviveDoVari::Instance()->PurchaseProduct("cash_pack_3");
  ASSERT_TRUE(RunUntil([this] { return Held() == 1; }));
  RunSeconds(31.0);  // the client gives up waiting for the first
  ASSERT_FALSE(ZeviveDoVari::Instance()->PurchaseIsInProgress());
  ZeviveDoVari::Instance()->PurchaseProduct("cash_pack_3");
  // The store takes the second payment; its validation, if asked, is held too.
  RunUntil([this] { return Held() == 2; }, 120);
  DeliverHeld();
  RunUntil([&paid] { return paid == 2; }, 1200);
  RunSeconds(2.0);  // room for a stray third grant

  EXPECT_EQ(paid, 2);
  EXPECT_EQ(answers_->Cash(), static_cast<int32_t>(before) + 600);
  EXPECT_EQ(Cash(), static_cast<uint64_t>(answers_->Cash()));
  const auto store = std::dynamic_pointer_cast<platform::DesktopPurchasePlugin>(platform::PurchasePlugin::Installed());
  ASSERT_NE(store, nullptr);
  store->WaitIdle();
  EXPECT_EQ(store->OwnedCount(), 0u) << "the store still owes a purchase";
}

// The named cases, each through the app's start-up against its loopback server.
class GrantPathCasesJourneyTest : public freekick::testing::ClientFixture {
 protected:
  void SignInWithTrickshots() {
    freekick::testing::BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_Stages",
                                                  {freekick::testing::TrickshotsAnswers::StreetStadiumBundle()});
    CompleteSessionPlayer(
        5,
        [this](protocol::session_state& data) {
          data.set_user_level(5);
          *data.mutable_streetsoccer_schedule_data() = tricks_.Schedule();
        },
        [this](const req& request, std::vector<req>& replies) { return tricks_.Answer(request, replies); });
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
    UIMatchMakingPage::LoadStage();
    ASSERT_TRUE(RunUntil([] {
      TrickshotsManager* mode = TrickshotsManager::Instance();
      return mode != nullptr && mode->RewardProgressionHandler().trickshotRewardsByRank.size() == 3;
    }));
  }

  freekick::testing::TrickshotsAnswers tricks_;
};

// A claim answer that matches no claim the client sent (a repeat, a stray
// push) pays nothing: the server paid the claim it answered first.
TEST_F(GrantPathCasesJourneyTest, ATrickshotsClaimAnswerNoClaimWaitsForPaysNothing) {
  SignInWithTrickshots();
  int32_t paid = 0;
  GrantApplier::OnGranted().Subscribe([&paid](const Payout& payout, const GrantReport&) {
    if (payout.kind == "trickshots") ++paid;
  });
  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;
  req stray;
  stray.set_type(req::StreetsoccerRewardTrackPrizeResponse);
  auto* answer = stray.mutable_streetsoccer_reward_track_prize_response_data();
  answer->set_status(protocol::streetsoccer_reward_track_prize_response::Success);
  protocol::user_info_update* prize = answer->add_prizes();
  prize->set_type(protocol::user_info_update::Coins);
  prize->set_delta_amount(500);
  prize->set_final_amount(static_cast<int32_t>(coins) + 500);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), stray));
  RunSeconds(1.0);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins);
}

// The player's record holds golden shots and the free shot is spent: the
// lucky shot opens and Play kicks one of them, with no trip to the store.
TEST_F(GrantPathCasesJourneyTest, APlayerWhoOwnsGoldenShotsPlaysOneWithoutBeingSentToTheStore) {
  freekick::testing::LuckyShotAnswers lucky{1, 1, 3};
  CompleteSessionPlayer(
      5,
      [&lucky](protocol::session_state& data) {
        data.set_user_level(5);
        *data.mutable_lucky_shot_status() = lucky.Status();
        data.mutable_lucky_shot_status()->set_secs_until_next_free_lucky_shot(3600);
        protocol::product_info* shots = data.add_products();
        shots->set_id(99991);
        shots->set_quantity(2);
      },
      [&lucky](const req& request, std::vector<req>& replies) { return lucky.Answer(request, replies); });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  UIMatchMakingPage::LoadStage();
  ASSERT_TRUE(RunUntil([] { return Rerora::GameplayManager::Get() != nullptr; }));
  ASSERT_EQ(LuckyShotManager::OwnedPremiumShots(), 2);
  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;
  const uint64_t cash = PlayerData::Instance()->userData.hardCurrency;

  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  ASSERT_FALSE(luckyShot->FreeShotAvailable());
  UIRoot::Instance()->MainPage->GetComponent<UIMainPage>()->OnLuckyShot();
  ASSERT_TRUE(luckyShot->ChallengeOnGoing) << "owned shots open the lucky shot";

  constexpr const char* kIngame = "Interface/Canvas/UIRoot/Pages/LuckyShotIngame";
  constexpr const char* kEnterPanel = "Interface/Canvas/UIRoot/Dynamic/UILuckyShotEnterPanel";
  PageDriver driver(harness());
  // A first visit's wind lesson may stand over the page first.
  if (driver.StepUntilShown(std::string(kIngame) + "/Tutorial", 300)) {
    ASSERT_TRUE(driver.SetPage(kIngame)) << driver.lastError();
    StepFrames(150);
    ASSERT_TRUE(driver.Tap("Tutorial")) << driver.lastError();
    StepFrames(2);
    driver.ClearPage();
  }
  ASSERT_TRUE(driver.StepUntilShown(kEnterPanel, 900)) << driver.lastError();
  ASSERT_TRUE(driver.SetPage(kEnterPanel)) << driver.lastError();
  StepFrames(40);
  EXPECT_EQ(driver.TextOf("Content/PlayButton/Layout/Line1"), "Play");
  ASSERT_TRUE(driver.Tap("Content/PlayButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return !UIDynamic::UIDynamicManager::Instance()->IsElementActive<UILuckyShotEnterPanel>(); }, 600));
  StepFrames(60);
  EXPECT_EQ(peer_->CountOf(req::ValidateTransactionRequest), 0u) << "nothing bought";
  EXPECT_FALSE(ZeviveDoVari::Instance() != nullptr && ZeviveDoVari::Instance()->PurchaseIsInProgress());
  EXPECT_TRUE(luckyShot->ChallengeOnGoing);
  EXPECT_EQ(UIManager::ActivePageName(), "LuckyShotIngame");
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins);
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, cash);
}

// The free-cash ladder's videos: the first prize is paid in time, the second's
// reward answer comes in time, after the client's time-out or twice. The
// server counts each prize in the player's wallet; the client ends with it.
class GrantPathAdvertJourneyTest : public GrantPathCasesJourneyTest, public ::testing::WithParamInterface<When> {
 protected:
  using State = ProgressiveRewardAdContent::State;

  void SetUp() override {
    GrantPathCasesJourneyTest::SetUp();
    req session;
    session.set_type(req::SessionState);
    *session.mutable_session_state_data() = freekick::testing::CompleteSessionState();
    session.mutable_session_state_data()->set_authentication_token("advert-grants-token");
    *session.mutable_session_state_data()->mutable_video_ads_status() =
        adverts_.SessionAdverts(session.session_state_data().user_id());
    wallet_.Set(static_cast<int64_t>(session.session_state_data().user_coins()),
                static_cast<int64_t>(session.session_state_data().user_bucks()));
    adverts_.UseWallet(wallet_);
    peer_->SetSessionState(session);
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      std::vector<req> answered;
      adverts_.Answer(request, answered);
      std::lock_guard lock(mutex_);
      const bool reward = request.type() == req::VideoAdsEndRequest && ++rewards_ == 2;
      if (reward && hold_) {
        held_.insert(held_.end(), answered.begin(), answered.end());
        return;
      }
      replies.insert(replies.end(), answered.begin(), answered.end());
      if (reward && twice_) replies.insert(replies.end(), answered.begin(), answered.end());
    });
  }

  // Signed in with the advertising stand-in on its manual clock, the free-cash popup open.
  bool OpenFreeCash() {
    GrantApplier::OnGranted().Subscribe([this](const Payout& payout, const GrantReport&) {
      if (payout.kind == "advert_reward") ++granted_;
    });
    if (!StartClient()) return false;
    using Vel_Consents::GDPR;
    Vel_Consents::DesktopGdpr::Installed()
        .SetConsentsAnswer(GDPR::FetchConsentResult::Success,
                           {GDPR::ConsentData{GDPR::ConsentType::TargetedAds, GDPR::ConsentState::Answered, false, true,
                                              false}});
    if (!UseManualAdvertClock()) return false;
    if (!PumpUntil([] { return Reached("adverts: ad center ready, 6 adverts, progressiveReward preloaded") &&
                               Reached("page MainPage") && Reached("wait panel hidden"); }, 4000))
      return false;
    UIUserPanel* panel = engine::FindObjectOfType<UIUserPanel>();
    if (panel == nullptr || !panel->FreecoinsButton) return false;
    panel->FreecoinsButton->onClick.Invoke();
    return PumpUntil([] { return Popup() != nullptr && !Popup()->exiting; }, 120);
  }


  static UIFreeCashPopup* Popup() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    return dynamic != nullptr && dynamic->IsElementActive<UIFreeCashPopup>() ? dynamic->GetElement<UIFreeCashPopup>()
                                                                             : nullptr;
  }
  size_t Held() {
    std::lock_guard lock(mutex_);
    return held_.size();
  }
  static uint64_t Coins() { return PlayerData::Instance()->userData.softCurrency; }
  static uint64_t Cash() { return PlayerData::Instance()->userData.hardCurrency; }

  freekick::testing::Wallet wallet_;
  freekick::testing::FeatureTrafficAnswers adverts_;
  std::mutex mutex_;
  int32_t rewards_ = 0;
  bool hold_ = false;
  bool twice_ = false;
  std::vector<req> held_;
  int32_t granted_ = 0;
};

TEST_P(GrantPathAdvertJourneyTest, EachLadderPrizeIsPaidOnceWheneverItsRewardAnswerComes) {
  const When when = GetParam();
  hold_ = when == When::AfterTimeOut;
  twice_ = when == When::Twice;
  ASSERT_TRUE(OpenFreeCash());
  UIFreeCashPopup* popup = Popup();
  ASSERT_GE(popup->cells().size(), 2u);

  popup->cells()[0]->Signal_OnCollectRelease();
  ASSERT_TRUE(PumpUntil([&] { return granted_ == 1 && popup->cells()[1]->currentState() == State::Idle; }));
  EXPECT_EQ(Coins(), static_cast<uint64_t>(wallet_.Coins()));
  const uint64_t cashBefore = Cash();

  popup->cells()[1]->Signal_OnCollectRelease();
  if (hold_) {
    ASSERT_TRUE(PumpUntil([this] { return Held() > 0; }));
    PumpSeconds(21.0);  // the client waits 20 s for a reward answer
    EXPECT_EQ(Cash(), cashBefore);
    EXPECT_EQ(granted_, 1);
    std::vector<req> held;
    {
      std::lock_guard lock(mutex_);
      held.swap(held_);
    }
    for (req& r : held) ASSERT_TRUE(peer_->Push(peer_->Connections(), std::move(r)));
  }
  ASSERT_TRUE(PumpUntil([this] { return granted_ == 2; }));
  PumpSeconds(2.0);  // room for a second answer and the cell's collection

  EXPECT_EQ(granted_, 2);
  EXPECT_GT(Cash(), cashBefore);
  EXPECT_EQ(Coins(), static_cast<uint64_t>(wallet_.Coins()));
  EXPECT_EQ(Cash(), static_cast<uint64_t>(wallet_.Cash()));
}

std::string WhenName(const ::testing::TestParamInfo<When>& info) {
  static const char* const kWhen[] = {"InTime", "AfterTimeOut", "Twice", "RestartBeforeAnswer"};
  return kWhen[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Adverts, GrantPathAdvertJourneyTest,
                         ::testing::Values(When::InTime, When::AfterTimeOut, When::Twice), WhenName);

// Daily deals bought with coins or cash: the server charges and pays in its
// answer, so a restarted client's sign-in carries it and only the answer's
// timing is varied.
void BuyCoinDeal(GrantPathJourneyTest& test) {
  ASSERT_TRUE(test.PushDeals());
  ASSERT_TRUE(CorvellDailyDealsManager::GetInstance()->TryBuyDeal(freekick::testing::DealAnswers::kCoinDeal));
}
void BuyBagDealWithCash(GrantPathJourneyTest& test) {
  ASSERT_TRUE(test.PushDeals());
  ASSERT_TRUE(CorvellDailyDealsManager::GetInstance()->TryBuyDeal(freekick::testing::DealAnswers::kCashDeal));
}
int32_t PremiumBags() {
  const std::optional<PlayerData::ProductInfo> bag = PlayerData::Instance()->GetBagsInfo(3001);
  return bag ? bag->quantity : 0;
}

const Kind kDealKinds[] = {
    {"CoinDeal", req::PurchaseProductRequest, CorvellDailyDealsManager::kAnswerWaitSeconds, "deal", &BuyCoinDeal},
    {"BagDealForCash", req::PurchaseProductRequest, CorvellDailyDealsManager::kAnswerWaitSeconds, "deal",
     &BuyBagDealWithCash, &PremiumBags, 1},
};

INSTANTIATE_TEST_SUITE_P(DealKinds, GrantPathJourneyTest,
                         ::testing::Combine(::testing::ValuesIn(kDealKinds),
                                            ::testing::Values(When::InTime, When::AfterTimeOut, When::Twice)),
                         RowName);

// A special event's VIP pass bought at the store: the pass is owned and the
// prizes it unlocks are paid by the purchase's answer, once, even when the
// client dies before it and the store reports the purchase again.
void BuyVipPass(GrantPathJourneyTest& test) {
  test.ServerPaysPassPrizes(0, 10);
  ZeviveDoVari::Instance()->PurchaseProduct("vip_pass_summer");
}
int32_t HoldsVipPass() { return PlayerData::Instance()->OwnProduct(15001) ? 1 : 0; }

const Kind kEventKinds[] = {
    {"VipPass", req::ValidateTransactionRequest, 30.0, "vip_pass", &BuyVipPass, &HoldsVipPass, 1},
};

INSTANTIATE_TEST_SUITE_P(EventKinds, GrantPathJourneyTest,
                         ::testing::Combine(::testing::ValuesIn(kEventKinds),
                                            ::testing::Values(When::InTime, When::AfterTimeOut, When::Twice,
                                                              When::RestartBeforeAnswer)),
                         RowName);

// Two deals bought before either answer, answered in the other order: each
// answer is charged its own deal's price, in its own currency, and each
// deal's items come once.
TEST_F(GrantPathCasesJourneyTest, OverlappingDealsAreEachChargedTheirOwnPriceAndGrantedOnce) {
  using freekick::testing::DealAnswers;
  DealAnswers deals;
  std::mutex mutex;
  std::vector<req> held;
  CompleteSessionPlayer(
      4, [&deals](protocol::session_state& data) { deals.AddToPlayersSession(data); },
      [&](const req& request, std::vector<req>& replies) {
        if (request.type() != req::PurchaseProductRequest) return deals.Answer(request, replies);
        std::vector<req> answered;
        if (!deals.Answer(request, answered)) return false;
        std::lock_guard lock(mutex);
        held.insert(held.end(), answered.begin(), answered.end());
        return true;
      });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] {
    const CorvellDailyDealsManager* manager = CorvellDailyDealsManager::GetInstance();
    return Reached("page MainPage") && manager != nullptr && manager->GetThisDealNumberOfCards() == 3;
  }));
  std::vector<std::string> paid;
  GrantApplier::OnGranted().Subscribe([&paid](const Payout& payout, const GrantReport&) {
    if (payout.kind == "deal") paid.push_back(payout.source);
  });
  CorvellDailyDealsManager& manager = *CorvellDailyDealsManager::GetInstance();
  ASSERT_TRUE(manager.TryBuyDeal(DealAnswers::kCoinDeal));
  ASSERT_TRUE(manager.TryBuyDeal(DealAnswers::kCashDeal));
  ASSERT_TRUE(RunUntil([&] {
    std::lock_guard lock(mutex);
    return held.size() == 2;
  }));
  const uint64_t bags = static_cast<uint64_t>(PremiumBags());
  std::vector<req> answers;
  {
    std::lock_guard lock(mutex);
    answers.assign(held.rbegin(), held.rend());
  }
  ASSERT_EQ(answers[0].purchase_product_response_data().purchase_id(), DealAnswers::kCashDeal);
  for (req& answer : answers) ASSERT_TRUE(peer_->Push(peer_->Connections(), std::move(answer)));
  ASSERT_TRUE(RunUntil([&paid] { return paid.size() == 2; }));
  RunSeconds(1.0);

  EXPECT_EQ(paid, (std::vector<std::string>{DealAnswers::kCashDeal, DealAnswers::kCoinDeal}));
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, static_cast<uint64_t>(deals.Coins()));
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, static_cast<uint64_t>(deals.Cash()));
  EXPECT_EQ(deals.Coins(), DealAnswers::kPlayerCoins - DealAnswers::kCoinLadder[0] + DealAnswers::kCoinDealAmount);
  EXPECT_EQ(deals.Cash(), 100 - DealAnswers::kCashDealPrice);
  EXPECT_EQ(static_cast<uint64_t>(PremiumBags()), bags + 1);
  EXPECT_EQ(manager.GetCurrentOfferById(DealAnswers::kCoinDeal)->boughtInThisSession, 1);
  EXPECT_EQ(manager.GetCurrentOfferById(DealAnswers::kCashDeal)->boughtInThisSession, 1);
}

// A knockout cup's VIP holder wins a stage: the event's reward answer (sent
// twice) pays the free track's coins and the VIP track's cash once; the
// collect popup and the cup reward page's VIP prizes only show them.
TEST_F(GrantPathCasesJourneyTest, AKnockoutVipHoldersCoinsAndCashArePaidOnceByTheEventsAnswer) {
  constexpr int32_t kCup = 3;
  constexpr int32_t kStageCoins = 200;
  constexpr int32_t kVipCash = 10;
  const auto art = [](const std::string& path) {
    const char* source = std::getenv("FREEKICK_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source != nullptr ? source : ".") / "data/bundles/Linux_SpecialEvents" / path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  freekick::testing::BundlePacker::PackCategory(
      ContentRoot() / "gfx-4", "Linux_SpecialEvents",
      {{"event_summer_cup", {{"SpecialEventDataSO.json", art("event_summer_cup/SpecialEventDataSO.json")}}, {}, {}},
       {"cups_summer", {{"SpecialEventCupSO.json", art("cups_summer/SpecialEventCupSO.json")}}, {}, {}},
       {"knockout_extra", {{"SpecialEventExtraDataSO.json", art("knockout_extra/SpecialEventExtraDataSO.json")}}, {}, {}}});
  freekick::testing::Wallet wallet;
  CompleteSessionPlayer(
      5,
      [&wallet](protocol::session_state& data) {
        data.set_user_level(5);
        protocol::cup_event_wrapped_data* entry = data.add_cup_event_status_list();
        entry->set_cup_event_type("current");
        protocol::cup_event_status_data status = freekick::testing::SpecialEventAnswers::Status(true);
        status.set_current_chapter_id(kCup);
        status.set_is_playing(true);
        *entry->mutable_cup_event_status() = status;
        protocol::product_info* pass = data.add_products();
        pass->set_id(15076);
        pass->set_quantity(1);
        wallet.Set(static_cast<int64_t>(data.user_coins()), static_cast<int64_t>(data.user_bucks()));
      },
      nullptr);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] {
    SpecialEventsManager* events = SpecialEventsManager::Instance();
    return Reached("page MainPage") && events != nullptr && events->GetActiveEvent(false) != nullptr;
  }));
  int32_t paid = 0;
  GrantApplier::OnGranted().Subscribe([&paid](const Payout& payout, const GrantReport&) {
    if (payout.kind == "cup") ++paid;
  });

  // The won stage's pay, as the server counts it, and its repeat.
  req reward;
  reward.set_type(req::CupEventReward);
  protocol::item_won* coins = reward.mutable_bag_response_data()->add_items_won();
  coins->set_items_id(freekick::testing::Wallet::kCoinsProduct);
  coins->set_quantity(kStageCoins);
  protocol::item_won* cash = reward.mutable_bag_response_data()->add_vip_items_won();
  cash->set_items_id(freekick::testing::Wallet::kCashProduct);
  cash->set_quantity(kVipCash);
  wallet.Add(freekick::testing::Wallet::Currency::Coins, kStageCoins);
  wallet.Add(freekick::testing::Wallet::Currency::Cash, kVipCash);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), reward));
  ASSERT_TRUE(peer_->Push(peer_->Connections(), reward));
  const auto active = SpecialEventsManager::Instance()->GetActiveEvent(false);
  ASSERT_TRUE(RunUntil([&] { return paid > 0 && !active->GetLastVipReward().empty(); }));
  RunSeconds(1.0);
  EXPECT_EQ(paid, 1);
  const auto atServer = [&wallet] {
    EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, static_cast<uint64_t>(wallet.Coins()));
    EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, static_cast<uint64_t>(wallet.Cash()));
  };
  atServer();

  auto* collect = UIDynamic::UIDynamicManager::Instance()->Show<UIKnockoutCollectGeneric>();
  ASSERT_NE(collect, nullptr);
  collect->Setup(KnockoutCollectionPopupType::VipUserFreeAndVipPrize, "qualified",
                 {{freekick::testing::Wallet::kCoinsProduct, kStageCoins}, {freekick::testing::Wallet::kCashProduct, kVipCash}});
  RunSeconds(0.5);
  collect->Signal_OnContinueRelease();
  RunSeconds(2.0);
  atServer();

  UIPage* page = UIManager::Instance()->GetPage(UISpecialEventCupRewardPage::kPageName);
  ASSERT_NE(page, nullptr);
  auto* cup = page->GetComponent<UISpecialEventCupRewardPage>();
  ASSERT_NE(cup, nullptr);
  cup->SetData(active->GetLastCupReward(), SpecialEventCup::None, false, std::nullopt, active->GetLastVipReward());
  UIManager::GoToPage(UISpecialEventCupRewardPage::kPageName);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == UISpecialEventCupRewardPage::kPageName; }, 600));
  RunSeconds(1.0);
  cup->Signal_OnVipRewardCollect();
  RunSeconds(3.0);
  atServer();
}

}  // namespace grant_path_journey_test

// ---- prizes a panel tells of ----

namespace grant_path_journey_test {

// Dynamic elements by type name, shown.
bool AcquisitionShown() {
  UIRoot* root = UIRoot::Instance();
  return root != nullptr && root->acquisitionFeedbackGo && root->acquisitionFeedbackGo->activeSelf();
}

// The first-session gift: the server counts it and sends no balance for it, so
// the panel credits it under the server day's key. The offer a restarted
// client gets the same day pays nothing more.
TEST_F(GrantPathCasesJourneyTest, TheFirstSessionGiftIsPaidOnceADayAcrossARestart) {
  CompleteSessionPlayer(4, nullptr, nullptr);
  int32_t granted = 0;
  auto count = [&granted] {
    GrantApplier::OnGranted().Subscribe([&granted](const Payout& payout, const GrantReport&) {
      if (payout.kind == "daily_bonus") ++granted;
    });
  };
  count();
  ASSERT_TRUE(StartClient());
  const auto offerAndCollect = [this](const char* round) -> int64_t {
    SCOPED_TRACE(round);
    bool idle = RunUntil([] { return UIManager::ActivePageName() == "MainPage" && !DynamicShown("UIFeedbackMessage"); });
    EXPECT_TRUE(idle);
    RunSeconds(1.0);
    req trigger;
    trigger.set_type(req::TriggerDailyBonus);
    EXPECT_TRUE(peer_->Push(peer_->Connections(), trigger));
    if (!RunUntil([] { return DynamicShown("UIDailyBonusPanel"); }, 1200)) {
      ADD_FAILURE() << "no gift offered";
      return -1;
    }
    const uint64_t before = PlayerData::Instance()->userData.softCurrency;
    PageDriver driver(harness());
    EXPECT_TRUE(driver.Tap("UIDailyBonusPanel/Panel/CollectButton")) << driver.lastError();
    EXPECT_TRUE(RunUntil([] { return !DynamicShown("UIDailyBonusPanel"); }, 600));
    return static_cast<int64_t>(PlayerData::Instance()->userData.softCurrency) - static_cast<int64_t>(before);
  };

  EXPECT_EQ(offerAndCollect("first offer"), GameManager::DailyBonusQuantity);
  EXPECT_GT(GameManager::DailyBonusQuantity, 0);
  EXPECT_EQ(granted, 1);

  ASSERT_TRUE(RestartClient());
  granted = 0;
  count();
  EXPECT_EQ(offerAndCollect("after a restart"), 0);
  EXPECT_EQ(granted, 0);
}

// The lucky shot's consolation: its answer carries the balance after the prize
// and pays it; the acquisition popup that tells of it pays nothing on continue.
TEST_F(GrantPathCasesJourneyTest, TheConsolationAnswerPaysThePrizeOnceAndItsPopupOnlyTellsOfIt) {
  freekick::testing::LuckyShotAnswers lucky{1, 1, 3};
  lucky.consolationCoins = 50;
  freekick::testing::Wallet wallet;
  CompleteSessionPlayer(
      5,
      [&](protocol::session_state& data) {
        data.set_user_level(5);
        *data.mutable_lucky_shot_status() = lucky.Status();
        wallet.Set(static_cast<int64_t>(data.user_coins()), static_cast<int64_t>(data.user_bucks()));
      },
      [&lucky](const req& request, std::vector<req>& replies) { return lucky.Answer(request, replies); });
  lucky.UseWallet(wallet);
  const int64_t start = wallet.Coins();
  int32_t granted = 0;
  GrantApplier::OnGranted().Subscribe([&granted](const Payout& payout, const GrantReport&) {
    if (payout.kind == "consolation") ++granted;
  });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  UIMatchMakingPage::LoadStage();
  ASSERT_TRUE(RunUntil([] { return Rerora::GameplayManager::Get() != nullptr; }));
  // The due free shot is offered once the main page idles; the player declines it.
  constexpr const char* kOffer = "Interface/Canvas/UIRoot/Dynamic/UICareerUnlockedPopup";
  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown(kOffer, 600)) << driver.lastError();
  ASSERT_TRUE(driver.Tap(std::string(kOffer) + "/QuitButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil(
      [] { return UIRoot::InputsEnabled() && !UIDynamic::UIDynamicManager::Instance()->PopupOrPanelOnTop(); }, 300));
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  UIRoot::Instance()->MainPage->GetComponent<UIMainPage>()->OnLuckyShot();
  ASSERT_TRUE(luckyShot->ChallengeOnGoing);

  constexpr const char* kIngame = "Interface/Canvas/UIRoot/Pages/LuckyShotIngame";
  constexpr const char* kEnterPanel = "Interface/Canvas/UIRoot/Dynamic/UILuckyShotEnterPanel";
  if (driver.StepUntilShown(std::string(kIngame) + "/Tutorial", 300)) {
    ASSERT_TRUE(driver.SetPage(kIngame)) << driver.lastError();
    StepFrames(150);
    ASSERT_TRUE(driver.Tap("Tutorial")) << driver.lastError();
    StepFrames(2);
    driver.ClearPage();
  }
  ASSERT_TRUE(driver.StepUntilShown(kEnterPanel, 900)) << driver.lastError();
  ASSERT_TRUE(driver.SetPage(kEnterPanel)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Content/CloseButton")) << driver.lastError();
  driver.ClearPage();
  ASSERT_TRUE(RunUntil([] { return AcquisitionShown(); }, 1200)) << "the consolation's coins are shown";
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(wallet.Coins(), start + 50);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, static_cast<uint64_t>(wallet.Coins()));

  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap("AcquisitionFeedback/BG/ContinueButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return !AcquisitionShown(); }, 300));
  RunSeconds(1.0);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, static_cast<uint64_t>(wallet.Coins()));
}

// The free-coins answer carries the balance after the bonus and pays it, once;
// the screens that tell of it (the acquisition popup of a claim, the free-cash
// popup's collect) pay nothing themselves. The loopback server counts the
// bonus in the player's wallet; the client ends with that wallet.
enum class FreeCoinsScreen { AcquisitionPopup, FreeCashPopup };

class GrantPathFreeCoinsJourneyTest : public GrantPathCasesJourneyTest,
                                      public ::testing::WithParamInterface<std::tuple<FreeCoinsScreen, When>> {
 protected:
  void SetUp() override {
    GrantPathCasesJourneyTest::SetUp();
    req session;
    session.set_type(req::SessionState);
    *session.mutable_session_state_data() = freekick::testing::CompleteSessionState();
    session.mutable_session_state_data()->set_authentication_token("free-coins-grants-token");
    protocol::free_coins_bonus* bonus = session.mutable_session_state_data()->mutable_free_coins_bonus();
    bonus->set_secs_since_last(bonus->interval_in_secs());
    *session.mutable_session_state_data()->mutable_video_ads_status() =
        answers_.SessionAdverts(session.session_state_data().user_id());
    wallet_.Set(static_cast<int64_t>(session.session_state_data().user_coins()),
                static_cast<int64_t>(session.session_state_data().user_bucks()));
    answers_.UseWallet(wallet_);
    peer_->SetSessionState(session);
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      std::vector<req> answered;
      answers_.Answer(request, answered);
      for (req& r : answered) {
        if (r.type() != req::CollectFreeCoinsResponse) continue;
        // The next bonus is worth more than the one paid: the screens show the paid one.
        protocol::collect_free_coins_result* result = r.mutable_collect_free_coins_response_data();
        paid_ = result->result().delta_amount();
        result->mutable_next_bonus()->set_delta_amount(paid_ * 3);
      }
      replies.insert(replies.end(), answered.begin(), answered.end());
      if (request.type() == req::CollectFreeCoinsRequest && std::get<1>(GetParam()) == When::Twice)
        replies.insert(replies.end(), answered.begin(), answered.end());
    });
    GrantApplier::OnGranted().Subscribe([this](const Payout& payout, const GrantReport&) {
      if (payout.kind == "free_coins") ++granted_;
    });
  }

  static UIFreeCashPopup* FreeCash() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    return dynamic != nullptr && dynamic->IsElementActive<UIFreeCashPopup>() ? dynamic->GetElement<UIFreeCashPopup>()
                                                                             : nullptr;
  }
  static uint64_t Coins() { return PlayerData::Instance()->userData.softCurrency; }

  freekick::testing::Wallet wallet_;
  freekick::testing::FeatureTrafficAnswers answers_;
  int32_t granted_ = 0;
  std::atomic<int32_t> paid_{0};
};

TEST_P(GrantPathFreeCoinsJourneyTest, TheAnswerPaysTheBonusOnceAndTheScreenOnlyTellsOfIt) {
  const FreeCoinsScreen screen = std::get<0>(GetParam());
  ASSERT_TRUE(StartClient());
  using Vel_Consents::GDPR;
  Vel_Consents::DesktopGdpr::Installed()
      .SetConsentsAnswer(GDPR::FetchConsentResult::Success,
                         {GDPR::ConsentData{GDPR::ConsentType::TargetedAds, GDPR::ConsentState::Answered, false, true,
                                            false}});
  ASSERT_TRUE(UseManualAdvertClock());
  ASSERT_TRUE(PumpUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }, 4000));
  PumpSeconds(1.0);
  const uint64_t before = Coins();
  ASSERT_EQ(before, static_cast<uint64_t>(wallet_.Coins()));

  PageDriver driver(harness());
  if (screen == FreeCoinsScreen::AcquisitionPopup) {
    // The shop's claim with a popup of its own: the popup is up before the answer.
    ServerConnection::Instance()->SendFreeCoinsRequest(true);
    ASSERT_TRUE(AcquisitionShown());
    ASSERT_TRUE(PumpUntil([this] { return granted_ > 0; }));
    PumpSeconds(0.5);
    ASSERT_TRUE(driver.Tap("AcquisitionFeedback/BG/ContinueButton")) << driver.lastError();
    ASSERT_TRUE(PumpUntil([] { return !AcquisitionShown(); }, 300));
  } else {
    UIUserPanel* panel = engine::FindObjectOfType<UIUserPanel>();
    ASSERT_TRUE(panel != nullptr && panel->FreecoinsButton);
    panel->FreecoinsButton->onClick.Invoke();
    ASSERT_TRUE(PumpUntil([] { return FreeCash() != nullptr && !FreeCash()->exiting; }, 120));
    UIFreeCashPopup* popup = FreeCash();
    ASSERT_TRUE(PumpUntil([&] { return popup->collectNowGo->activeSelf(); }, 120));
    const auto heard = freekick::testing::HeardGameEvents::Listen(typeid(RYGameEvents::free_coins));
    popup->Signal_OnCollectNowRelease();
    ASSERT_TRUE(PumpUntil([&] { return granted_ > 0 && !popup->waitingGO->activeSelf(); }, 600));
    ASSERT_EQ(heard->data.size(), 1u);
    EXPECT_NE(heard->data[0].find(std::to_string(paid_.load())), std::string::npos)
        << "the missions hear what was paid: " << heard->data[0];
    EXPECT_EQ(heard->data[0].find(std::to_string(paid_.load() * 3)), std::string::npos) << "not the next bonus";
  }
  PumpSeconds(2.0);  // room for a second answer and the screen's collection

  EXPECT_EQ(granted_, 1);
  EXPECT_GT(Coins(), before);
  EXPECT_EQ(Coins(), static_cast<uint64_t>(wallet_.Coins()));
  EXPECT_EQ(peer_->CountOf(req::CollectFreeCoinsRequest), 1u);
}

std::string FreeCoinsRowName(const ::testing::TestParamInfo<std::tuple<FreeCoinsScreen, When>>& info) {
  static const char* const kScreen[] = {"AcquisitionPopup", "FreeCashPopup"};
  static const char* const kWhen[] = {"InTime", "AfterTimeOut", "Twice", "RestartBeforeAnswer"};
  return std::string(kScreen[static_cast<int>(std::get<0>(info.param))]) + "_" +
         kWhen[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(FreeCoins, GrantPathFreeCoinsJourneyTest,
                         ::testing::Combine(::testing::Values(FreeCoinsScreen::AcquisitionPopup,
                                                              FreeCoinsScreen::FreeCashPopup),
                                            ::testing::Values(When::InTime, When::Twice)),
                         FreeCoinsRowName);

}  // namespace grant_path_journey_test

// ---- answers keyed by the request they answer, pushes by what they pay ----

namespace grant_path_journey_test {

class GrantPathAnswersJourneyTest;

// InTime: the answer comes while its screen waits. AfterLeaving: it is held
// until the player has left the mode that asked. Twice: it comes twice.
enum class Late { InTime, AfterLeaving, Twice };

struct AnswerRow {
  const char* name;
  const char* payoutKind;
  req::type_enum pays;  // the request whose answers are held or doubled
  Late late;
  void (*play)(GrantPathAnswersJourneyTest&);
  int32_t paid;  // pay-outs of the kind in the end
};

class GrantPathAnswersJourneyTest : public freekick::testing::ClientFixture,
                                    public ::testing::WithParamInterface<AnswerRow> {
 public:
  using ClientFixture::RunSeconds;
  using ClientFixture::RunUntil;
  void SignIn(bool trickshots) {
    if (trickshots) {
      freekick::testing::BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_Stages",
                                                    {freekick::testing::TrickshotsAnswers::StreetStadiumBundle()});
    }
    lucky_.UseWallet(wallet_);
    tricks_.UseWallet(wallet_);
    CompleteSessionPlayer(
        5,
        [this, trickshots](protocol::session_state& data) {
          data.set_user_level(5);
          *data.mutable_lucky_shot_status() = lucky_.Status();
          if (trickshots) *data.mutable_streetsoccer_schedule_data() = tricks_.Schedule();
          wallet_.Set(static_cast<int64_t>(data.user_coins()), static_cast<int64_t>(data.user_bucks()));
        },
        [this](const req& request, std::vector<req>& replies) {
          std::vector<req> answered;
          if (!lucky_.Answer(request, answered) && !tricks_.Answer(request, answered)) return false;
          if (ticketPrize_ && request.type() == req::StreetsoccerRewardTrackPrizeRequest) {
            // The same ticket prize each time, as after a week in which the last one was spent:
            // byte for byte the same answer.
            for (req& r : answered) {
              protocol::user_info_update* prize = r.mutable_streetsoccer_reward_track_prize_response_data()->mutable_prizes(0);
              prize->Clear();
              prize->set_type(protocol::user_info_update::Product);
              prize->set_product_id(ticketId_);
              prize->set_delta_amount(1);
              prize->set_final_amount(1);
              wallet_.Add(freekick::testing::Wallet::Currency::Coins, -tricks_.coinsPerPrize);
            }
          }
          std::lock_guard lock(mutex_);
          connection_ = peer_->Connections();
          if (request.type() == GetParam().pays && GetParam().late == Late::AfterLeaving) {
            held_.insert(held_.end(), answered.begin(), answered.end());
            return true;
          }
          replies.insert(replies.end(), answered.begin(), answered.end());
          if (request.type() == GetParam().pays && GetParam().late == Late::Twice)
            replies.insert(replies.end(), answered.begin(), answered.end());
          return true;
        });
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
    UIMatchMakingPage::LoadStage();
    ASSERT_TRUE(RunUntil([] { return Rerora::GameplayManager::Get() != nullptr; }));
    if (trickshots) {
      ASSERT_TRUE(RunUntil([] {
        TrickshotsManager* mode = TrickshotsManager::Instance();
        return mode != nullptr && mode->RewardProgressionHandler().trickshotRewardsByRank.size() == 3;
      }));
    }
  }
  size_t Held() {
    std::lock_guard lock(mutex_);
    return held_.size();
  }
  void DeliverHeld() {
    std::vector<req> held;
    {
      std::lock_guard lock(mutex_);
      held.swap(held_);
    }
    for (req& r : held) ASSERT_TRUE(peer_->Push(peer_->Connections(), std::move(r)));
  }
  void PayTicketsAsPrizes() {
    ticketPrize_ = true;
    ticketId_ = PlayerData::hooks().trickshotTicketId ? PlayerData::hooks().trickshotTicketId() : -1;
    ASSERT_GT(ticketId_, 0) << "the trickshots configuration names its ticket";
  }
  // A server push: the connection's own task queue takes it like any answer.
  void Push(const req& r) { ASSERT_TRUE(peer_->Push(peer_->Connections(), r)); }
  freekick::testing::Wallet& ServerWallet() { return wallet_; }
  int32_t TicketId() const { return ticketId_; }

  freekick::testing::Wallet wallet_;
  freekick::testing::LuckyShotAnswers lucky_{1, 1, 3};
  freekick::testing::TrickshotsAnswers tricks_;

 private:
  std::mutex mutex_;
  std::vector<req> held_;
  int32_t connection_ = 0;
  bool ticketPrize_ = false;
  int32_t ticketId_ = -1;
};

// The free kick of the lucky shot, through circle 0: the server pays its coins.
void Kick(GrantPathAnswersJourneyTest& test) {
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  ASSERT_TRUE(luckyShot->FreeShotAvailable());
  UIRoot::Instance()->MainPage->GetComponent<UIMainPage>()->OnLuckyShot();
  ASSERT_TRUE(luckyShot->ChallengeOnGoing);
  ServerConnection::Instance()->SendMinigameResult(0, 1, 0.5f, 0.5f);
  if (test.GetParam().late == Late::AfterLeaving) {
    ASSERT_TRUE(test.RunUntil([&test] { return test.Held() > 0; }));
    luckyShot->ChallengeOnGoing = false;  // the player left the mode before the answer
    test.DeliverHeld();
  }
}

// Two claims sent before either answer, as the enter panel sends a lower rank
// and the max rank half a second later.
void ClaimTwoRanks(GrantPathAnswersJourneyTest&) {
  TrickshotsManager* tricks = TrickshotsManager::Instance();
  ASSERT_NE(tricks, nullptr);
  tricks->ServerHandler().CollectPrizeRequest(1);
  tricks->ServerHandler().CollectPrizeRequest(2);
}

void ClaimTwoTickets(GrantPathAnswersJourneyTest& test) {
  test.PayTicketsAsPrizes();
  ClaimTwoRanks(test);
}

// The cup's stage 1 prize of 200 coins, won in one edition, pushed again,
// won again on a re-entry and in the next edition.
void WinTheSameCupPrizeAgain(GrantPathAnswersJourneyTest& test) {
  constexpr int64_t kDay = 24 * 3600;
  const auto status = [](int32_t attempt, int64_t secsToEnd) {
    req r;
    r.set_type(req::CupEventStatusUpdate);
    protocol::cup_event_status_data* d = r.mutable_cup_event_status_update_data();
    *d = freekick::testing::SpecialEventAnswers::Status(true);
    d->set_current_chapter_id(3);
    d->set_current_stage_id(301);
    d->set_attempt_count(attempt);
    d->set_secs_to_end(secsToEnd);
    return r;
  };
  req prize;
  prize.set_type(req::CupEventReward);
  protocol::item_won* coins = prize.mutable_bag_response_data()->add_items_won();
  coins->set_items_id(freekick::testing::Wallet::kCoinsProduct);
  coins->set_quantity(200);
  const std::optional<req> before[] = {status(1, 3 * kDay), std::nullopt, status(2, 3 * kDay), status(1, 10 * kDay)};
  for (const std::optional<req>& s : before) {
    if (s) test.Push(*s);
    // A repeat of the same push pays nothing: the server's wallet moves only with a new win.
    if (s) test.ServerWallet().Add(freekick::testing::Wallet::Currency::Coins, 200);
    test.Push(prize);
    test.RunSeconds(0.5);
  }
}

TEST_P(GrantPathAnswersJourneyTest, EachAnswerPaysWhatItsOwnRequestOrStageEarned) {
  const AnswerRow& row = GetParam();
  SignIn(std::string(row.name).find("Tricks") != std::string::npos || std::string(row.name).find("Ticket") != std::string::npos);
  int32_t paid = 0;
  GrantApplier::OnGranted().Subscribe([&paid, &row](const Payout& payout, const GrantReport&) {
    if (payout.kind == row.payoutKind) ++paid;
  });
  row.play(*this);
  ASSERT_TRUE(RunUntil([&] { return paid >= row.paid; })) << row.name;
  RunSeconds(2.0);  // room for a stray pay-out
  EXPECT_EQ(paid, row.paid) << row.name;
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, static_cast<uint64_t>(wallet_.Coins())) << row.name;
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, static_cast<uint64_t>(wallet_.Cash())) << row.name;
  if (std::string(row.name).find("Tricks") != std::string::npos) {
    auto& track = TrickshotsManager::Instance()->RewardProgressionHandler();
    using PrizeType = TrickshotsRewardProgressionHandler::PrizeType;
    EXPECT_TRUE(track.IsPrizeAlreadyClaimed(1, PrizeType::FREE)) << "each answer is its own rank's";
    EXPECT_TRUE(track.IsPrizeAlreadyClaimed(2, PrizeType::FREE));
    EXPECT_TRUE(track.claimsWaiting.empty());
  }
  if (std::string(row.name).find("Ticket") != std::string::npos) {
    EXPECT_EQ(GrantApplier::ProductQuantity(*PlayerData::Instance(), TicketId()), 2)
        << "byte for byte the same answers, each its own claim's ticket";
  }
}

const AnswerRow kAnswerRows[] = {
    {"KickInTime", "lucky_shot", req::MinigameResult, Late::InTime, &Kick, 1},
    {"KickAfterLeaving", "lucky_shot", req::MinigameResult, Late::AfterLeaving, &Kick, 1},
    {"KickTwice", "lucky_shot", req::MinigameResult, Late::Twice, &Kick, 1},
    {"TwoOverlappingTrickshotsClaims", "trickshots", req::StreetsoccerRewardTrackPrizeRequest, Late::InTime,
     &ClaimTwoRanks, 2},
    {"RepeatedTicketPrize", "trickshots", req::StreetsoccerRewardTrackPrizeRequest, Late::InTime, &ClaimTwoTickets, 2},
    {"CupPrizeInTwoEditionsAndOnAReEntry", "cup", req::CupEventReward, Late::InTime, &WinTheSameCupPrizeAgain, 3},
};

INSTANTIATE_TEST_SUITE_P(Answers, GrantPathAnswersJourneyTest, ::testing::ValuesIn(kAnswerRows),
                         [](const ::testing::TestParamInfo<AnswerRow>& info) { return std::string(info.param.name); });

// A claim whose connection closed on it is never answered: the claim the next
// session sends takes its own answer, and the lost one waits no longer.
class TrickshotsClaimLostJourneyTest : public GrantPathAnswersJourneyTest {};

TEST_P(TrickshotsClaimLostJourneyTest, TheNextSessionsClaimIsPaidAsItsOwnRank) {
  SignIn(true);
  int32_t paid = 0;
  GrantApplier::OnGranted().Subscribe([&paid](const Payout& payout, const GrantReport&) {
    if (payout.kind == std::string("trickshots")) ++paid;
  });
  const int32_t first = peer_->Connections();
  peer_->SetFaultPicker([first](int32_t connection, const req& request) {
    freekick::testing::GameServerTestPeer::Fault fault;
    if (connection == first && request.type() == req::StreetsoccerRewardTrackPrizeRequest)
      fault.kind = freekick::testing::GameServerTestPeer::Fault::Kind::Close;
    return fault;
  });
  TrickshotsManager* tricks = TrickshotsManager::Instance();
  ASSERT_NE(tricks, nullptr);
  ASSERT_TRUE(tricks->ServerHandler().CollectPrizeRequest(1));
  ASSERT_TRUE(RunUntil([this, first] { return peer_->Connections() > first; }, 1800));
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && UIManager::ActivePageName() == "MainPage"; }, 1800));
  tricks = TrickshotsManager::Instance();
  ASSERT_NE(tricks, nullptr);
  ASSERT_TRUE(tricks->ServerHandler().CollectPrizeRequest(2));
  ASSERT_TRUE(RunUntil([&paid] { return paid >= 1; }));
  RunSeconds(1.0);
  auto& track = tricks->RewardProgressionHandler();
  using PrizeType = TrickshotsRewardProgressionHandler::PrizeType;
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(track.IsPrizeAlreadyClaimed(2, PrizeType::FREE)) << "the answer is rank 2's own";
  EXPECT_FALSE(track.IsPrizeAlreadyClaimed(1, PrizeType::FREE)) << "rank 1's claim was never answered";
  EXPECT_TRUE(track.claimsWaiting.empty()) << "the lost claim waits no longer";
}

const AnswerRow kLostClaimRows[] = {
    {"ClaimLostWithItsConnection", "trickshots", req::StreetsoccerRewardTrackPrizeRequest, Late::InTime, nullptr, 1},
};

INSTANTIATE_TEST_SUITE_P(LostClaim, TrickshotsClaimLostJourneyTest, ::testing::ValuesIn(kLostClaimRows),
                         [](const ::testing::TestParamInfo<AnswerRow>& info) { return std::string(info.param.name); });

}  // namespace grant_path_journey_test

// ---- a purchase the server paid before ----

namespace grant_path_journey_test {

// A count the server keeps (spins, golden shots, ball cards, a bag) and what one purchase adds to it.
struct Count {
  int32_t id;
  int32_t amount;
};

struct PaidBeforeRow {
  const char* name;
  const char* product;  // the catalogue id bought
  std::vector<Count> counts;
  int32_t cash = 0;  // the cash one purchase adds
  // The first answer comes and is applied, but the store's consume fails and
  // the store reports the purchase again at the next start.
  bool reportedAgain = false;
};

// The first validation's answer is lost after the server credited the
// purchase; the next session's sign-in holds the server's counts, and the
// store's report again gets "Duplicated" with those counts: the client ends
// on the server's counts, never on them plus the purchase again.
class GrantPathPaidBeforeJourneyTest : public freekick::testing::StoreClientFixture,
                                       public ::testing::WithParamInterface<PaidBeforeRow> {
 protected:
  // The store's screens the purchase shows, counted on their way to the player.
  class CountedScreens : public ZeviveDoVari_Utils::ZeviveDoVariUiHelper {
   public:
    explicit CountedScreens(int32_t& shown) : shown_(shown) {}
    void ShowCurrencyPopup(int32_t amount, bool isCash, int32_t shopIndex) override {
      ++shown_;
      ZeviveDoVariUiHelper::ShowCurrencyPopup(amount, isCash, shopIndex);
    }
    void ShowPackPopup(const std::string& purchaseId, const Grants& grants, const std::string& title,
                       const std::string& description) override {
      ++shown_;
      ZeviveDoVariUiHelper::ShowPackPopup(purchaseId, grants, title, description);
    }

   private:
    int32_t& shown_;
  };

  void SetUp() override {
    StoreClientFixture::SetUp();
    ServeStore("u-paid-before", "paid-before-token");
    Answer();
  }
  void Answer() {
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      if (request.type() != req::ValidateTransactionRequest) {
        answers_->Answer(request, replies);
        return;
      }
      std::lock_guard lock(mutex_);
      const protocol::validate_transaction& v = request.validate_transaction_request_data();
      const bool first = validations_++ == 0;
      if (first) {  // credited
        for (const Count& c : GetParam().counts) serverCounts_[c.id] += c.amount;
        serverCash_ += GetParam().cash;
      }
      if (first && !GetParam().reportedAgain) return;  // and the answer is lost
      req reply;
      reply.set_type(req::ValidateTransactionResponse);
      protocol::validate_transaction_result* result = reply.mutable_validate_transaction_response_data();
      result->set_transaction_id(v.transaction_id());
      result->set_result(first ? protocol::validate_transaction_result::Success
                               : protocol::validate_transaction_result::Duplicated);
      result->set_purchase_id(freekick::testing::PurchaseAnswers::ProductOf(v.receipt()));
      if (GetParam().cash != 0) {
        protocol::user_info_update* cash = result->add_product_updates();
        cash->set_type(protocol::user_info_update::Cash);
        cash->set_delta_amount(GetParam().cash);
        cash->set_final_amount(serverCash_);
      }
      for (const Count& c : GetParam().counts) {
        protocol::user_info_update* count = result->add_product_updates();
        count->set_type(protocol::user_info_update::Product);
        count->set_product_id(c.id);
        count->set_delta_amount(c.amount);
        count->set_final_amount(serverCounts_[c.id]);
      }
      replies.push_back(reply);
    });
  }
  int32_t Validations() {
    std::lock_guard lock(mutex_);
    return validations_;
  }
  // The server's counts start at the player's.
  void CountsFromPlayer() {
    std::lock_guard lock(mutex_);
    for (const Count& c : GetParam().counts) serverCounts_[c.id] = GrantApplier::ProductQuantity(*PlayerData::Instance(), c.id);
    serverCash_ = static_cast<int32_t>(PlayerData::Instance()->userData.hardCurrency);
  }
  bool HoldsServersCounts() {
    std::lock_guard lock(mutex_);
    for (const Count& c : GetParam().counts) {
      if (GrantApplier::ProductQuantity(*PlayerData::Instance(), c.id) != serverCounts_[c.id]) return false;
    }
    return PlayerData::Instance()->userData.hardCurrency == static_cast<uint64_t>(serverCash_);
  }
  void ExpectServersCounts() {
    std::lock_guard lock(mutex_);
    for (const Count& c : GetParam().counts) {
      EXPECT_EQ(GrantApplier::ProductQuantity(*PlayerData::Instance(), c.id), serverCounts_[c.id])
          << GetParam().name << ": product " << c.id;
    }
    EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, static_cast<uint64_t>(serverCash_)) << GetParam().name;
  }
  // The next sign-in's session holds the server's counts.
  void NextSessionHoldsServersCounts() {
    std::map<int32_t, int32_t> counts;
    int32_t cash = 0;
    {
      std::lock_guard lock(mutex_);
      counts = serverCounts_;
      cash = serverCash_;
    }
    ReturningGuest("u-paid-before", "paid-before-token", 4, [counts, cash](protocol::session_state& s) {
      s.set_user_coins(1000);
      s.set_user_bucks(cash);
      for (const auto& [id, quantity] : counts) {
        // Ball cards are read with their ball.
        if (PlayerData::ProductIsBallQuantity(id)) {
          protocol::product_info* ball = s.add_products();
          ball->set_id(id - 1000);
          ball->set_quantity(1);
        }
        protocol::product_info* held = s.add_products();
        held->set_id(id);
        held->set_quantity(quantity);
      }
    });
    Answer();
  }
  // Every purchase event, rule, revenue report and popup the purchase sets off, counted on their way.
  void CountWhatThePurchaseSetsOff() {
    ZeviveDoVari::Hooks& hooks = ZeviveDoVari::hooks();
    auto chain = [](int32_t& n, auto next) {
      return [&n, next](const auto&... args) {
        ++n;
        if (next) next(args...);
      };
    };
    hooks.ruledPurchaseCompleted = chain(rules_, hooks.ruledPurchaseCompleted);
    hooks.promoPurchaseEvent = chain(promotions_, hooks.promoPurchaseEvent);
    hooks.purchaseTracked = chain(revenue_, hooks.purchaseTracked);
    ZeviveDoVari::Instance()->SetUiHelper(std::make_unique<CountedScreens>(popups_));
  }
  std::shared_ptr<platform::DesktopPurchasePlugin> Store() {
    return std::dynamic_pointer_cast<platform::DesktopPurchasePlugin>(platform::PurchasePlugin::Installed());
  }
  std::mutex mutex_;
  int32_t validations_ = 0;
  std::map<int32_t, int32_t> serverCounts_;
  int32_t serverCash_ = 0;
  int32_t rules_ = 0, promotions_ = 0, revenue_ = 0, popups_ = 0;
};

TEST_P(GrantPathPaidBeforeJourneyTest, ADuplicatedVerdictAfterALostAnswerLeavesTheServersCount) {
  const PaidBeforeRow& row = GetParam();
  ASSERT_TRUE(StartWithProducts());
  CountsFromPlayer();
  CountWhatThePurchaseSetsOff();
  if (row.reportedAgain) {
    // As at a device's store, what it owns outlives the run.
    plugin_->KeepOwnedIn(
        (std::filesystem::path(engine::Application::persistentDataPath()) / "desktop_store_owned.json").string());
    // Paid and granted, but the store cannot consume it: it stays owned.
    plugin_->SetFinishFails(true);
    ZeviveDoVari::Instance()->PurchaseProduct(row.product);
    ASSERT_TRUE(RunUntil([this] { return Validations() == 1 && HoldsServersCounts() && !reports_.empty(); }));
    RunSeconds(1.0);
    plugin_->WaitIdle();
    EXPECT_EQ(plugin_->OwnedCount(), 1u) << "the failed consume leaves the purchase with the store";
    EXPECT_TRUE(plugin_->FinishedTokens().empty());
    EXPECT_EQ(rules_, 1);
    EXPECT_EQ(promotions_, 1);
    EXPECT_EQ(revenue_, 1);
    EXPECT_EQ(popups_, 1);

    // The next start's store finishes again, and reports the purchase again.
    NextSessionHoldsServersCounts();
    Restart();
    ASSERT_TRUE(StartWithProducts());
    plugin_ = Store();  // the next start's store, which reads what the last one owned
    ASSERT_NE(plugin_, nullptr);
    CountWhatThePurchaseSetsOff();
    ASSERT_TRUE(RunUntil([this] { return Validations() >= 2; }, 12000));
    ASSERT_TRUE(RunUntil([this] { return plugin_->OwnedCount() == 0; }, 1200)) << "the consume is retried";
    RunSeconds(3.0);
    ExpectServersCounts();
    EXPECT_EQ(plugin_->FinishedTokens().size(), 1u);
    EXPECT_EQ(rules_, 1) << "no second purchase rule for what was paid before";
    EXPECT_EQ(promotions_, 1) << "no second promotion purchase event";
    EXPECT_EQ(revenue_, 1) << "no second revenue report";
    EXPECT_EQ(popups_, 1) << "no second popup";
    return;
  }
  ZeviveDoVari::Instance()->PurchaseProduct(row.product);
  ASSERT_TRUE(RunUntil([this] { return Validations() == 1; }));
  RunSeconds(31.0);  // the client gives up waiting
  for (const Count& c : row.counts) {
    std::lock_guard lock(mutex_);
    ASSERT_EQ(GrantApplier::ProductQuantity(*PlayerData::Instance(), c.id), serverCounts_[c.id] - c.amount);
  }

  // A new sign-in: its session counts the purchase; the store reports it again.
  NextSessionHoldsServersCounts();
  ServerConnection::Instance()->LogoutFromServer();
  ASSERT_TRUE(RunUntil([this] { return Validations() >= 2; }, 12000)) << row.name;
  RunSeconds(3.0);

  ExpectServersCounts();
  EXPECT_EQ(rules_, 0) << "no purchase rule for what was paid before";
  EXPECT_EQ(promotions_, 0) << "no promotion purchase event for it";
  EXPECT_EQ(revenue_, 0) << "no revenue report for it";
  EXPECT_EQ(popups_, 0) << "no popup for it";
  const auto store = Store();
  ASSERT_NE(store, nullptr);
  store->WaitIdle();
  EXPECT_EQ(store->OwnedCount(), 0u) << "the store still owes the purchase";
}

// The packaged pack, as the server answers it: its cash, the cards of a ball, spins and a bag.
const std::vector<Count> kPackCounts = {{6000, 10}, {99990, 2}, {3001, 1}};

const PaidBeforeRow kPaidBeforeRows[] = {
    {"Spins", "roulette_spin_0", {{99990, 1}}},
    {"GoldenShots", "golden_shot_0", {{99991, 3}}},
    {"Pack", "pack_starter", kPackCounts, 50},
    {"PackReportedAgainAfterAFailedConsume", "pack_starter", kPackCounts, 50, true},
};

INSTANTIATE_TEST_SUITE_P(PaidBefore, GrantPathPaidBeforeJourneyTest, ::testing::ValuesIn(kPaidBeforeRows),
                         [](const ::testing::TestParamInfo<PaidBeforeRow>& info) { return std::string(info.param.name); });

}  // namespace grant_path_journey_test

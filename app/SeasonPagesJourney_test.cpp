// The shipped client's season page against the game server: the season
// button opens the track on the row of interest, a claimed prize flies its
// currency into the bar and shows as claimed, a rank-up moves the marker to
// the new row, and a season that ends takes the player back to the main page.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "economy/UICoinsFeedback.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "seasonpass/SeasonPrizeListAdapter.h"
#include "seasonpass/UISeasonItemAnimationHolder.h"
#include "seasonpass/UISeasonItemBase.h"
#include "seasonpass/UISeasonItemPool.h"
#include "seasonpass/UISeasonMainButton.h"
#include "seasonpass/UISeasonMenu.h"
#include "seasonpass/UISeasonScrollerPrizeRow.h"
#include "seasonpass/UISeasonCongratulationsPopup.h"
#include "seasonpass/UISeasonPassIncentivizerPopup.h"
#include "seasonpass/UISeasonPassPopup.h"
#include "economy/ZeviveDoVari.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/audio/AudioSource.h"
#include "seasonpass/UISeasonSkipRankPopup.h"
#include "seasonpass/UISeasonWelcomePopup.h"
#include "rewards/panels/UIGenericPrizePopup.h"
#include "ui/shell/UIDynamicManager.h"
#include "testing/BundlePacker.h"
#include "testing/ClientFixture.h"
#include "testing/StoreClientFixture.h"
#include "ui/widgets/MultiImageButton.h"
#include "testing/PageDriver.h"
#include "testing/PlayerWallets.h"
#include "testing/SeasonPassAnswers.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace {

using freekick::testing::ClientFixture;
using protocol::req;
using SeasonPagesSM = RYSeasonPass::SeasonManager;
constexpr const char* kSeasonPagePath = "Interface/Canvas/UIRoot/Pages/UISeasonMenu";

class SeasonPagesJourneyTest : public freekick::testing::StoreClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The desktop store over the packaged catalogue; its receipts validated by the server below.
    ServeStore("u-season-page", "season-page-token");
    answers_->OnSeasonPassGranted([this] { season.SetPremium(true); });
    // The server's side pays for the rank skips these journeys confirm.
    season.UseWallet(seasonWallet);
    freekick::testing::BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_SeasonPass",
                                                  freekick::testing::BundlePacker::PackagedCategory("Linux_SeasonPass"));
    SignInWith({});
  }

  // The player's session, with `more` in it, and the answers of this suite.
  void SignInWith(const std::function<void(protocol::session_state&)>& more) {
    ReturningGuest("u-season-page", "season-page-token", 12, [&more](protocol::session_state& data) {
      data.set_user_bucks(500);
      if (more) more(data);
    });
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
        return;
      }
      if (answers_->Answer(request, replies)) return;
      season.Answer(request, replies);
    });
  }

  static CorvellSeasonPassManager* Season() { return CorvellSeasonPassManager::Get(); }
  static UISeasonMenu* Page() { return UISeasonMenu::Instance(); }
  static SeasonPrizeListAdapter* Track() { return Page() != nullptr ? Page()->scrollerAdapter.get() : nullptr; }

  void OnTheMainPageWithTheSeason() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] {
      const UISeasonMainButton* button = engine::FindObjectOfType<UISeasonMainButton>();
      return Reached("page MainPage") && Reached("wait panel hidden") && Season() != nullptr &&
             Season()->State == SeasonPagesSM::SeasonState::ACTIVE && button != nullptr && button->rootGo &&
             button->rootGo->activeInHierarchy();
    }));
  }

  // Presses the season button as a player would and waits for the track.
  void OpenTheSeasonPage() {
    PageDriver driver(harness());
    ASSERT_TRUE(driver.Tap(engine::FindObjectOfType<UISeasonMainButton>()->rootGo.get())) << driver.lastError();
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "UISeasonMenu"; }));
    ASSERT_TRUE(RunUntil([] { return Page() != nullptr && Page()->AreInputsEnabled(); }));
  }

  // The first opening greets with the welcome popup; the player closes it.
  void CloseTheWelcome() {
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (!dynamic->IsNamedElementActive("UISeasonWelcomePopup")) return;
    PageDriver driver(harness());
    ASSERT_TRUE(driver.Tap(dynamic->FindElement("UISeasonWelcomePopup")->transform()->Find("Panel/btClose")->gameObject()))
        << driver.lastError();
    ASSERT_TRUE(RunUntil([&] { return !dynamic->IsNamedElementActive("UISeasonWelcomePopup"); }, 300));
  }

  void PushSeasonPoints(int32_t delta) {
    req push;
    push.set_type(req::UserInfoUpdate);
    push.mutable_user_info_update_data()->set_type(protocol::user_info_update::SeasonPoints);
    push.mutable_user_info_update_data()->set_delta_amount(delta);
    push.mutable_user_info_update_data()->set_final_amount(0);
    ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
  }

  static bool Sounding(const std::string& clip) {
    for (const engine::AudioSource* source : engine::AudioSource::all())
      for (const std::string& name : source->soundingClips())
        if (name == clip) return true;
    return false;
  }

  static UISeasonScrollerPrizeRow* Row(int32_t rank) { return Track() != nullptr ? Track()->GetItemByIndex(rank) : nullptr; }
  static bool EnterPlaying() {
    engine::Animation* a = Page()->anim.get();
    return a != nullptr && a->IsPlaying(UISeasonMenu::kCurrencyBarEnter);
  }
  static bool ExitPlaying() {
    engine::Animation* a = Page()->anim.get();
    return a != nullptr && a->IsPlaying(UISeasonMenu::kCurrencyBarExit);
  }

  freekick::testing::Wallet seasonWallet{0, 10000};
  freekick::testing::SeasonPassAnswers season;
};

TEST_F(SeasonPagesJourneyTest, TheButtonOpensTheTrackOnTheFirstClaimableRowAndAClaimShowsAsClaimed) {
  OnTheMainPageWithTheSeason();
  OpenTheSeasonPage();
  CloseTheWelcome();
  SeasonPrizeListAdapter* track = Track();
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->GetItemsCount(), 10);
  EXPECT_EQ(track->GetActualItemIdx(), 0);
  // Rank 2: rows 2 up are locked, the marker is on row 1 with its skip button.
  UISeasonScrollerPrizeRow* row0 = Row(0);
  UISeasonScrollerPrizeRow* row1 = Row(1);
  UISeasonScrollerPrizeRow* row2 = Row(2);
  ASSERT_TRUE(row0 != nullptr && row1 != nullptr && row2 != nullptr);
  EXPECT_FALSE(row0->Locked());
  EXPECT_TRUE(row2->Locked());
  EXPECT_TRUE(row1->CurrentRankShown());
  EXPECT_FALSE(row0->CurrentRankShown());
  EXPECT_TRUE(row1->SkipRankShown());
  ASSERT_TRUE(row0->freeItemData.item);
  EXPECT_EQ(row0->freeItemData.itemType, UISeasonItemData::UISeasonItemType::CURRENCY);
  EXPECT_EQ(row0->freeItemData.item->ShownStatus(), SeasonPagesSM::ItemDataStatus::CLAIMABLE);
  ASSERT_TRUE(row0->premiumItemData.item);
  EXPECT_EQ(row0->premiumItemData.item->ShownStatus(), SeasonPagesSM::ItemDataStatus::LOCKED);
  ASSERT_TRUE(row2->freeItemData.item);
  EXPECT_EQ(row2->freeItemData.itemType, UISeasonItemData::UISeasonItemType::BAG);
  // A press tints the prize's icon alone.
  auto* freeButton = dynamic_cast<MultiImageButton*>(row0->btFree.get());
  ASSERT_NE(freeButton, nullptr);
  ASSERT_EQ(freeButton->_sourceImages.size(), 1u);
  EXPECT_EQ(freeButton->_sourceImages[0].get(), row0->freeItemData.item->itemIcon.get());

  // The player taps the free prize of rank 0: 200 coins fly from it.
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kSeasonPagePath)) << driver.lastError();
  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;
  ASSERT_TRUE(driver.Tap(row0->btFree->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return !Season()->IsClaimingPrize(); }));
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins + 200);
  EXPECT_EQ(Page()->currencyCollectionsRunning, 1);
  EXPECT_TRUE(EnterPlaying());
  // The prize turns claimed after the feedback; its gift sound follows the claimable bubble's exit.
  const float bubbleExit = row0->freeItemData.item->claimableAnimationHolder->ExitLength();
  ASSERT_GT(bubbleExit, 0.1f);
  ASSERT_TRUE(RunUntil([&] { return row0->freeItemData.item->claimableAnimationHolder->GetExitAnimation()->isPlaying(); }, 120));
  EXPECT_FALSE(Sounding("sent_gift"));
  double heardAfter = 0.0;
  ASSERT_TRUE(RunUntil([&] {
    heardAfter += kFrame;
    return Sounding("sent_gift");
  }, 300));
  EXPECT_GE(heardAfter, bubbleExit - 2 * kFrame);
  ASSERT_TRUE(RunUntil([&] { return row0->freeItemData.item && row0->freeItemData.item->ShownStatus() ==
                                                                      SeasonPagesSM::ItemDataStatus::CLAIMED; },
                       300));
  ASSERT_TRUE(RunUntil([] { return Page()->currencyCollectionsRunning == 0; }, 400));
  EXPECT_TRUE(ExitPlaying());

  // Back to the main page; the pools are dropped with the page.
  driver.PressBack();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  EXPECT_FALSE(Page()->SeasonItemPool()->Allocated());
}

// A tap on a premium prize offers the pass to a player without it; with the
// pass, the same tap asks the server for that premium prize.
TEST_F(SeasonPagesJourneyTest, APremiumPrizeTapOffersThePassWithoutItAndClaimsThePrizeWithIt) {
  std::atomic<int32_t> premiumClaims{0};
  std::atomic<uint32_t> claimedPosition{0};
  peer_->SetResponder([&](const req& request, std::vector<req>& replies) {
    if (request.type() == req::SeasonPassPrizeRequest &&
        request.season_pass_prize_request_data().prize().type() == protocol::season_pass_prize::Premium) {
      claimedPosition = request.season_pass_prize_request_data().prize().position();
      ++premiumClaims;
    }
    if (request.type() == req::UserInfoRequest) {
      replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
      return;
    }
    if (answers_->Answer(request, replies)) return;
    season.Answer(request, replies);
  });
  OnTheMainPageWithTheSeason();
  OpenTheSeasonPage();
  CloseTheWelcome();
  UISeasonScrollerPrizeRow* row0 = Row(0);
  ASSERT_NE(row0, nullptr);
  ASSERT_TRUE(row0->btPremium);
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kSeasonPagePath)) << driver.lastError();

  ASSERT_FALSE(Season()->IsPremiumUser);
  ASSERT_TRUE(driver.Tap(row0->btPremium->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return dynamic->IsNamedElementActive("UISeasonPassPopup"); }));
  RunSeconds(0.5);
  EXPECT_EQ(premiumClaims.load(), 0);
  dynamic->HideElement("UISeasonPassPopup", false);
  ASSERT_TRUE(RunUntil([&] { return !dynamic->IsNamedElementActive("UISeasonPassPopup") && UIRoot::InputsEnabled(); }));

  season.SetPremium(true);
  Season()->RequestStatusUpdateDelayed(0.0f, false);
  ASSERT_TRUE(RunUntil([] { return Season()->IsPremiumUser; }));
  ASSERT_TRUE(RunUntil([] { return Page()->AreInputsEnabled() && UIRoot::InputsEnabled(); }));
  ASSERT_TRUE(driver.Tap(row0->btPremium->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return premiumClaims.load() == 1; }));
  EXPECT_EQ(claimedPosition.load(), 1u);
  ASSERT_TRUE(RunUntil([] { return !Season()->IsClaimingPrize(); }));
  EXPECT_FALSE(dynamic->IsNamedElementActive("UISeasonPassPopup"));
}

// The glow tips ride on the ends of a row's two horizontal fills, whatever moves them.
TEST_F(SeasonPagesJourneyTest, ARowsGlowTipsFollowTheEndsOfItsFills) {
  OnTheMainPageWithTheSeason();
  OpenTheSeasonPage();
  CloseTheWelcome();
  UISeasonScrollerPrizeRow* row = Row(1);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->horizontalLeftGlowBar && row->horizontalRightGlowBar && row->horizontalLeftBarRectTr &&
              row->horizontalRightBarRectTr);
  const float leftWidth = row->horizontalLeftBarRectTr->rect().width;
  const float rightWidth = row->horizontalRightBarRectTr->rect().width;
  ASSERT_GT(leftWidth, 0.0f);
  ASSERT_GT(rightWidth, 0.0f);
  for (const float fill : {0.0f, 0.25f, 1.0f}) {
    SCOPED_TRACE(fill);
    row->horizontalLeftBar->SetFillAmount(fill);
    row->horizontalRightBar->SetFillAmount(fill);
    Step(kFrame);
    EXPECT_FLOAT_EQ(row->horizontalLeftGlowBar->localPosition().x, fill * leftWidth);
    EXPECT_FLOAT_EQ(row->horizontalRightGlowBar->anchoredPosition().x, (1.0f - fill) * rightWidth);
  }
}

TEST_F(SeasonPagesJourneyTest, TwoQuickClaimsShowTheCurrencyBarOnceUntilTheSecondHasLanded) {
  OnTheMainPageWithTheSeason();
  OpenTheSeasonPage();
  CorvellSeasonPassManager* s = Season();
  s->SendClaimPrizeRequest(0, SeasonPagesSM::PrizeType::FREE);
  ASSERT_TRUE(RunUntil([&] { return !s->IsClaimingPrize(); }));
  ASSERT_TRUE(EnterPlaying());
  RunSeconds(0.5);
  s->SendClaimPrizeRequest(1, SeasonPagesSM::PrizeType::FREE);
  ASSERT_TRUE(RunUntil([&] { return !s->IsClaimingPrize(); }));
  EXPECT_EQ(Page()->currencyCollectionsRunning, 2);
  // The first collection ends: the bar stays while the second runs.
  ASSERT_TRUE(RunUntil([] { return Page()->currencyCollectionsRunning == 1; }, 400));
  EXPECT_FALSE(ExitPlaying());
  ASSERT_TRUE(RunUntil([] { return Page()->currencyCollectionsRunning == 0; }, 400));
  EXPECT_TRUE(ExitPlaying());
}

TEST_F(SeasonPagesJourneyTest, ARankUpLocksTheRowsAheadAndMovesTheMarkerToTheNewRow) {
  OnTheMainPageWithTheSeason();
  // 300 points more: 560, rank 4.
  PushSeasonPoints(300);
  ASSERT_TRUE(RunUntil([] { return Season()->ActualProgressionData.rank == 4; }));
  ASSERT_TRUE(Season()->RankUp);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(engine::FindObjectOfType<UISeasonMainButton>()->rootGo.get())) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "UISeasonMenu" && Row(3) != nullptr; }));
  // Before the presentation the track shows rank 3: rows 3 up locked, the marker on row 2.
  EXPECT_TRUE(Row(3)->Locked());
  EXPECT_FALSE(Row(2)->Locked());
  EXPECT_TRUE(Row(2)->CurrentRankShown());
  EXPECT_FALSE(Row(3)->CurrentRankShown());
  EXPECT_FALSE(Page()->AreInputsEnabled());
  // The presentation waits for the welcome to be closed.
  RunSeconds(1.0);
  EXPECT_TRUE(Row(2)->CurrentRankShown());
  CloseTheWelcome();
  ASSERT_TRUE(RunUntil([] { return Page()->AreInputsEnabled(); }, 600));
  EXPECT_FALSE(Season()->RankUp);
  EXPECT_FALSE(Row(3)->Locked());
  EXPECT_TRUE(Row(3)->CurrentRankShown());
  EXPECT_FALSE(Row(2)->CurrentRankShown());
  // Row 3's free prize became claimable with the rank.
  ASSERT_TRUE(Row(3)->freeItemData.item);
  EXPECT_EQ(Row(3)->freeItemData.item->ShownStatus(), SeasonPagesSM::ItemDataStatus::CLAIMABLE);
}

TEST_F(SeasonPagesJourneyTest, ASeasonThatEndsWhileThePageShowsGoesBackToTheMainPage) {
  OnTheMainPageWithTheSeason();
  OpenTheSeasonPage();
  // The server says the season is over.
  req push;
  push.set_type(req::SeasonPassResponse);
  push.mutable_season_pass_response_data()->set_status(protocol::season_pass_response::NotEligible);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  EXPECT_EQ(Season()->State, SeasonPagesSM::SeasonState::INACTIVE);
}

TEST_F(SeasonPagesJourneyTest, ASkipTooDearGoesToTheShopAndComesBackToThePopupAfterBuyingCash) {
  OnTheMainPageWithTheSeason();
  OpenTheSeasonPage();
  CloseTheWelcome();
  UISeasonItemPool* pool = Page()->SeasonItemPool();
  auto freeViews = [pool] {
    size_t n = 0;
    for (int32_t k = 0; k < 8; ++k)
      if (const auto* p = pool->PoolOf(static_cast<UISeasonItemData::UISeasonItemType>(k))) n += p->freeCount();
    return n;
  };
  const size_t freeBefore = freeViews();
  PageDriver driver(harness());
  // The skip button of the current row (rank 1) opens the popup with rank 2's prizes.
  ASSERT_TRUE(driver.Tap(Row(1)->skipRankGo.get())) << driver.lastError();
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return dynamic->IsNamedElementActive("UISeasonSkipRankPopup"); }));
  UISeasonSkipRankPopup* popup = dynamic->GetElement<UISeasonSkipRankPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->cost, 100);
  EXPECT_EQ(popup->tfCost->text(), "100");
  ASSERT_TRUE(popup->freeItem && popup->premiumItem);
  EXPECT_EQ(popup->freeData.itemType, UISeasonItemData::UISeasonItemType::BAG);
  EXPECT_EQ(popup->premiumItem->ShownStatus(), SeasonPagesSM::ItemDataStatus::LOCKED);
  EXPECT_EQ(freeViews(), freeBefore - 2);

  // One short of the cost: no request, the shop opens on its cash area.
  PlayerData::Instance()->userData.hardCurrency = 99;
  RunSeconds(0.1);
  ASSERT_TRUE(driver.Tap(popup->gameObject()->transform()->Find("Panel/btConfirm")->gameObject())) << driver.lastError();
  RunSeconds(0.1);
  EXPECT_EQ(peer_->CountOf(req::SeasonSkipRankRequest), 0u);
  EXPECT_TRUE(Page()->cannotAffordSkipRank);
  EXPECT_EQ(freeViews(), freeBefore);
  ASSERT_TRUE(RunUntil([] { return UIManager::Instance()->FrontPopup() != nullptr; }));

  // Cash bought in the shop: closing it brings the popup back.
  PlayerData::Instance()->AddHardCurrency(500);
  UIManager::Instance()->PopPopup();
  ASSERT_TRUE(RunUntil([&] { return !Page()->cannotAffordSkipRank; }));
  ASSERT_TRUE(RunUntil([&] { return dynamic->IsNamedElementActive("UISeasonSkipRankPopup"); }));
  // Confirmed now: the skip goes to the server.
  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap(popup->gameObject()->transform()->Find("Panel/btConfirm")->gameObject())) << driver.lastError();
  ASSERT_TRUE(peer_->WaitForCountOf(req::SeasonSkipRankRequest, 1));
  ASSERT_TRUE(RunUntil([] { return Season()->ActualProgressionData.rank == 3; }));
  ASSERT_TRUE(RunUntil([] { return !Page()->RankSkippedRunning() && Page()->AreInputsEnabled(); }, 900));
  EXPECT_TRUE(Row(2)->CurrentRankShown());
  // The popup gave its views back when it closed.
  EXPECT_FALSE(popup->HoldsViews());
}

// The season ends while the skip popup is open: the page leaves and drops its
// pools at once while the popup plays its exit; the prize views the popup held
// do not stay under its placeholders for the next opening.
TEST_F(SeasonPagesJourneyTest, ASeasonThatEndsUnderTheSkipPopupLeavesNoPrizeViewInIt) {
  OnTheMainPageWithTheSeason();
  OpenTheSeasonPage();
  CloseTheWelcome();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(Row(1)->skipRankGo.get())) << driver.lastError();
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return dynamic->IsNamedElementActive("UISeasonSkipRankPopup"); }));
  UISeasonSkipRankPopup* popup = dynamic->GetElement<UISeasonSkipRankPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->HoldsViews());
  auto viewsUnder = [popup] {
    size_t n = 0;
    for (engine::ui::RectTransform* place :
         {popup->itemFreePlaceholder.get(), popup->itemPremiumPlaceholder.get(), popup->itemPremium2Placeholder.get()})
      if (place != nullptr) n += place->gameObject()->GetComponentsInChildren<UISeasonItemBase>(true).size();
    return n;
  };
  ASSERT_EQ(viewsUnder(), 2u);

  req push;
  push.set_type(req::SeasonPassResponse);
  push.mutable_season_pass_response_data()->set_status(protocol::season_pass_response::NotEligible);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  ASSERT_TRUE(RunUntil([&] { return !dynamic->IsNamedElementActive("UISeasonSkipRankPopup"); }, 300));
  RunSeconds(0.5);
  EXPECT_FALSE(popup->HoldsViews());
  EXPECT_EQ(viewsUnder(), 0u);
}

// The pass offer shows the store's own price text and follows the store when
// it prices its products again, until it has closed; a pass the store does not
// sell shows the store's placeholder on a grey button.
TEST_F(SeasonPagesJourneyTest, ThePassOfferShowsTheStoresPriceAndFollowsItWhileOpen) {
  OnTheMainPageWithTheSeason();
  ASSERT_TRUE(RunUntil([] { return ZeviveDoVari::Instance() != nullptr && ZeviveDoVari::Instance()->ProductsHaveBeenLoadedOnce(); }));
  ZeviveDoVari* store = ZeviveDoVari::Instance();
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  const std::string packaged = Season()->GetConfigurationData()->PassPurchase;
  struct Case {
    std::string product;
    std::string price;
    bool grey;
  };
  // The packaged pass is sold by the store; a product it does not sell greys the button.
  EXPECT_EQ(packaged, "season_pass_s1");
  for (const Case& c : {Case{packaged, "$9.99", false}, Case{"season_pass_unsold", "...", true}}) {
    SCOPED_TRACE(c.product);
    Season()->GetConfigurationData()->PassPurchase = c.product;
    dynamic->ShowElement("UISeasonPassPopup");
    ASSERT_TRUE(RunUntil([&] { return dynamic->IsNamedElementActive("UISeasonPassPopup"); }));
    auto* popup = dynamic->GetElement<UISeasonPassPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->tfButton->text(), c.price);
    EXPECT_EQ(popup->btImage->material() != engine::ui::Graphic::defaultGraphicMaterial(), c.grey);

    // The store prices its products again while the offer is open.
    popup->tfButton->SetText("stale");
    store->OnConfigDataParsed();
    ASSERT_TRUE(RunUntil([&] { return popup->tfButton->text() == c.price; }));

    dynamic->HideElement("UISeasonPassPopup", false);
    ASSERT_TRUE(RunUntil([&] { return !dynamic->IsNamedElementActive("UISeasonPassPopup"); }));
    popup->tfButton->SetText("closed");
    store->OnConfigDataParsed();
    RunSeconds(1.0);
    EXPECT_EQ(popup->tfButton->text(), "closed") << "a closed offer no longer listens";
  }
  Season()->GetConfigurationData()->PassPurchase = packaged;
}

// The pass offer's buy button buys the packaged pass through the desktop
// store: a receipt the server refuses unlocks nothing; one it validates
// grants the pass product, and the season unlocks its premium prizes once;
// the same purchase reported again (a repeat, a restart) unlocks nothing more.
TEST_F(SeasonPagesJourneyTest, ThePassOffersBuyButtonBuysThePassThroughTheStoreAndUnlocksItOnce) {
  OnTheMainPageWithTheSeason();
  ASSERT_TRUE(RunUntil([] { return ZeviveDoVari::Instance() != nullptr && ZeviveDoVari::Instance()->ProductsHaveBeenLoadedOnce(); }));
  ASSERT_FALSE(Season()->IsPremiumUser);
  int32_t unlocks = 0;
  const auto unlockToken = Season()->OnPlayerBecomePremium.Subscribe([&unlocks] { ++unlocks; });
  std::vector<InAppPurchase> reports;
  const auto reportToken =
      ZeviveDoVari::Instance()->OnPurchaseReported.Subscribe([&reports](const InAppPurchase& p) { reports.push_back(p); });
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  auto buy = [&] {
    dynamic->ShowElement("UISeasonPassPopup");
    ASSERT_TRUE(RunUntil([&] { return dynamic->IsNamedElementActive("UISeasonPassPopup") && UIRoot::InputsEnabled(); }));
    auto* popup = dynamic->GetElement<UISeasonPassPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->tfButton->text(), "$9.99");
    RunSeconds(0.5);
    PageDriver driver(harness());
    const size_t before = reports.size();
    ASSERT_TRUE(driver.Tap(popup->btPurchase->gameObject())) << driver.lastError();
    ASSERT_TRUE(RunUntil([&] { return reports.size() > before; }));
    RunSeconds(0.5);
  };
  // A receipt the server refuses unlocks nothing.
  answers_->SetVerdict(protocol::validate_transaction_result::InvalidReceipt);
  ASSERT_NO_FATAL_FAILURE(buy());
  EXPECT_FALSE(reports.back().validationIsSuccessful);
  EXPECT_FALSE(Season()->IsPremiumUser);
  EXPECT_EQ(unlocks, 0);
  RunSeconds(2.0);
  answers_->SetVerdict(protocol::validate_transaction_result::Success);
  reports.clear();
  ASSERT_NO_FATAL_FAILURE(buy());
  ASSERT_TRUE(RunUntil([] { return Season()->IsPremiumUser; }));
  EXPECT_EQ(unlocks, 1);
  EXPECT_EQ(answers_->Validations(), 2);
  EXPECT_TRUE(reports.front().validationIsSuccessful);
  const auto pass = PlayerData::Instance()->GetProductInfo(21001);
  ASSERT_TRUE(pass.has_value()) << "the pass product is held";
  EXPECT_FALSE(dynamic->IsNamedElementActive("UISeasonPassPopup")) << "the offer closes on the purchase";

  Season()->OnStorePurchaseReported(reports.front());
  RunSeconds(0.5);
  EXPECT_EQ(unlocks, 1) << "one purchase unlocks once";
  // Asked again, the server's status keeps the pass.
  Season()->RequestStatusUpdateDelayed(0.0f, false);
  RunSeconds(1.0);
  EXPECT_TRUE(Season()->IsPremiumUser);
  Season()->OnPlayerBecomePremium.Unsubscribe(unlockToken);
  ZeviveDoVari::Instance()->OnPurchaseReported.Unsubscribe(reportToken);
}

// The pass is a product of no range of its own: bought, it is held, and the
// next session, which lists it as the server counts it, keeps it held. A
// product of the same gap the store does not sell as a pass is not kept.
TEST_F(SeasonPagesJourneyTest, TheBoughtPassIsStillHeldAfterTheNextSignIn) {
  OnTheMainPageWithTheSeason();
  ASSERT_TRUE(RunUntil([] { return ZeviveDoVari::Instance() != nullptr && ZeviveDoVari::Instance()->ProductsHaveBeenLoadedOnce(); }));
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  dynamic->ShowElement("UISeasonPassPopup");
  ASSERT_TRUE(RunUntil([&] { return dynamic->IsNamedElementActive("UISeasonPassPopup") && UIRoot::InputsEnabled(); }));
  RunSeconds(0.5);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(dynamic->GetElement<UISeasonPassPopup>()->btPurchase->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return Season()->IsPremiumUser; }));
  constexpr int32_t kPass = 21001, kUnsold = 21002;
  ASSERT_EQ(GrantApplier::ProductQuantity(*PlayerData::Instance(), kPass), 1);

  SignInWith([](protocol::session_state& data) {
    for (const int32_t id : {kPass, kUnsold}) {
      protocol::product_info* product = data.add_products();
      product->set_id(id);
      product->set_quantity(1);
    }
  });
  ASSERT_TRUE(RestartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && PlayerData::Instance() != nullptr; }));
  EXPECT_EQ(GrantApplier::ProductQuantity(*PlayerData::Instance(), kPass), 1) << "the session keeps the pass";
  EXPECT_FALSE(PlayerData::Instance()->GetProductInfo(kUnsold).has_value());
}

// Bought on the season page, the pass is announced by the unlock popup: its
// padlock is heard 3.82 s in, after the popup has closed itself at 2 s.
TEST_F(SeasonPagesJourneyTest, ThePassUnlockPopupsPadlockIsHeardAfterThePopupHasGone) {
  OnTheMainPageWithTheSeason();
  OpenTheSeasonPage();
  CloseTheWelcome();
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  Season()->BecomePremium();
  ASSERT_TRUE(dynamic->IsNamedElementActive("UISeasonUnlockPopup"));
  EXPECT_TRUE(Sounding("lucky_ball_in_area_ok"));
  RunSeconds(2.2);
  EXPECT_FALSE(dynamic->IsNamedElementActive("UISeasonUnlockPopup"));
  RunSeconds(1.4);
  EXPECT_FALSE(Sounding("career_padlock")) << "not before 3.82 s";
  ASSERT_TRUE(RunUntil([&] { return Sounding("career_padlock"); }, 30));
}

TEST_F(SeasonPagesJourneyTest, TheCongratulationsEnterWithoutTheirBadgeAndCloseIntoThePassOffer) {
  OnTheMainPageWithTheSeason();
  CorvellSeasonPassManager::hooks().showCongratulations();
  UIManager* pages = UIManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return pages->FrontPopup() != nullptr; }));
  auto* congratulations = pages->FrontPopup()->gameObject()->GetComponent<UISeasonCongratulationsPopup>();
  ASSERT_NE(congratulations, nullptr);
  // The last rank's prize has no badge bundle here: the loading icon stands in, and it still closes.
  EXPECT_TRUE(congratulations->loadingIcon->activeSelf());
  EXPECT_FALSE(congratulations->icon->gameObject()->activeSelf());
  EXPECT_EQ(congratulations->tfDesc->text(), "Get the Season Pass to unlock every prize");
  RunSeconds(0.5);
  congratulations->Signal_OnContinueRelease();
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return pages->FrontPopup() == nullptr || dynamic->IsNamedElementActive("UISeasonPassIncentivizerPopup"); }));
  ASSERT_TRUE(RunUntil([&] { return dynamic->IsNamedElementActive("UISeasonPassIncentivizerPopup"); }));
  // Rank 2 reached: the premium prizes of ranks 0 and 1.
  const auto* offer = dynamic->GetElement<UISeasonPassIncentivizerPopup>();
  ASSERT_NE(offer, nullptr);
  ASSERT_EQ(offer->Records().size(), 2u);
  EXPECT_EQ(offer->Records()[0].itemId, 8001);
  EXPECT_EQ(offer->tfRank->text(), "1");
}

TEST_F(SeasonPagesJourneyTest, TheFirstOpeningShowsTheWelcomeOnce) {
  OnTheMainPageWithTheSeason();
  OpenTheSeasonPage();
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return dynamic->IsNamedElementActive("UISeasonWelcomePopup"); }));
  const UISeasonWelcomePopup* welcome = dynamic->GetElement<UISeasonWelcomePopup>();
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(welcome->tfTitle->text(), "Season 1: Golden Boots");
  EXPECT_TRUE(welcome->badgeIcon->gameObject()->activeSelf());
  EXPECT_FALSE(CorvellSeasonPassManager::Get()->ShouldSeeWelcomePopup());
}

// A claim at a rank that offers the pass: the offer waits while the prize
// popup shows, over another popup or alone, and comes once it has gone.
TEST_F(SeasonPagesJourneyTest, ThePassOfferAfterAClaimWaitsForAPrizePopupInFront) {
  struct Case {
    const char* name;
    bool popupInFront;
    bool prizePopup;
    bool offerWaits;
  };
  const Case cases[] = {
      {"the prize popup over another popup", true, true, true},
      // The prize popup of the case before has closed: it no longer holds the offer.
      {"another popup alone", true, false, false},
      {"the prize popup alone", false, true, true},
  };
  OnTheMainPageWithTheSeason();
  CorvellSeasonPassManager* s = Season();
  // One rank skipped: ranks 0 to 2 are claimable, one for each case.
  s->SkipRankRequest();
  ASSERT_TRUE(RunUntil([&] { return s->ActualProgressionData.rank == 3; }));
  s->GetConfigurationSeasonData()->IncentivePassTriggers = std::vector<int32_t>{0, 1, 2};
  UIManager* pages = UIManager::Instance();
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  int32_t rank = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.popupInFront) pages->PushPopup("ShopScrollerPage");
    if (c.prizePopup) { ASSERT_NE(dynamic->Show<UIGenericPrizePopup>(), nullptr); }
    RunSeconds(0.5);
    s->SendClaimPrizeRequest(rank, SeasonPagesSM::PrizeType::FREE);
    RunSeconds(2.0);
    EXPECT_EQ(dynamic->IsNamedElementActive("UISeasonPassIncentivizerPopup"), !c.offerWaits);
    EXPECT_EQ(s->IsClaimingPrize(), c.offerWaits);
    if (c.prizePopup) dynamic->HideElement("UIGenericPrizePopup", false);
    while (pages->FrontPopup() != nullptr) pages->PopPopup();
    ASSERT_TRUE(RunUntil([&] { return dynamic->IsNamedElementActive("UISeasonPassIncentivizerPopup"); }));
    EXPECT_FALSE(s->IsClaimingPrize());
    dynamic->HideElement("UISeasonPassIncentivizerPopup", false);
    ASSERT_TRUE(RunUntil([&] { return !dynamic->IsNamedElementActive("UISeasonPassIncentivizerPopup"); }));
    ++rank;
  }
}

// The season runs, but its art is not on the content host: the client never has it.
class SeasonPassOfferWithoutArtJourneyTest : public SeasonPagesJourneyTest {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ServeStore("u-season-page", "season-page-token");
    season.UseWallet(seasonWallet);
    SignInWith({});
  }
};

// The timed-bag panel's season button opens the pass offer whenever the season
// runs; without the season's pictures the offer is not shown, and nothing of it
// stays in front of the main page (the promotions, the event badge's tap and the
// back key all look there).
TEST_F(SeasonPassOfferWithoutArtJourneyTest, ThePassOfferWithoutTheSeasonsArtLeavesNothingInFront) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] {
    return Reached("page MainPage") && Reached("wait panel hidden") && Season() != nullptr &&
           Season()->State == SeasonPagesSM::SeasonState::ACTIVE;
  }));
  RunSeconds(1.0);
  ASSERT_EQ(Season()->GetBundleData(), nullptr);
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  ASSERT_FALSE(dynamic->isDynamicPopup());
  const std::vector<UIDynamic::UIElement*> before = dynamic->ElementStack();
  // What UIInfoTimedBagsPanel::OnBattlePassClick does.
  dynamic->ShowElement("UISeasonPassPopup");
  RunSeconds(0.5);
  EXPECT_FALSE(dynamic->IsNamedElementObjectActive("UISeasonPassPopup", false));
  EXPECT_EQ(dynamic->ElementStack(), before);
  EXPECT_FALSE(dynamic->isDynamicPopup());
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

}  // namespace

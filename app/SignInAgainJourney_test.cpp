// Signing in again with screens open: a session state rebuilds the balls'
// table, the customisation catalogue and the promotion engine's offers while
// a ball card, the customise page's list and the shop's carousel still hold
// what they showed. Through the client's own start-up; the sanitizer build
// shows that none of them reads what the new session freed.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "customization/BallsManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/page/CharacterCustomizationUIManager.h"
#include "customization/page/ItemsListAdapter.h"
#include "customization/page/UICustomizationItemData.h"
#include "customization/page/UICustomizePage.h"
#include "customization/panels/ContentScrollerUI.h"
#include "customization/panels/UIBallItem.h"
#include "customization/panels/UIBallsPanel.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "lobby/UIHubPage.h"
#include "net/ServerConnection.h"
#include "promotions/ShopCyclicTable.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/PromoSystem.h"
#include "protocol/RequiredFields.h"
#include "protocol/req.pb.h"
#include "testing/BundlePacker.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/PromoCampaignSample.h"
#include "testing/SessionStateSample.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace sign_in_again_journey {

using freekick::testing::BundlePacker;
using freekick::testing::ClientFixture;
using Quillon::PromoSystem::PromoEventDispatcher;

constexpr int64_t kNow = 1735689600;  // 2025-01-01 00:00
constexpr int32_t kBall = 5000;
constexpr int32_t kBallCards = 6000;
constexpr int32_t kBlueShirt = 101;
constexpr const char* kHubPath = "Interface/Canvas/UIRoot/Pages/HubPage";

class SignInAgainJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    CharacterCustomizationUIManager::ResetForTests();
    UIBallsPanel::NoEnterAnim = true;
    engine::Application::SetTotalAllocatedMemory(int64_t{60} * 1024 * 1024);
    ReturningGuest("u-again", "again-token", 8, Player);
    BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux",
                               BundlePacker::SpecsOfFolders(BundlePacker::PackagedCategoryRoot("Linux")));
    freekick::testing::PackPromoCampaignSample(ContentRoot());
    PromoEventDispatcher::SetClockSource([] { return kNow; });
  }
  void TearDown() override {
    CharacterCustomizationUIManager::ResetForTests();
    ClientFixture::TearDown();
  }

  static void Player(protocol::session_state& data) {
    // The shop layout with the offers' carousel.
    JoinAbTest(data, "shop_layout", "b");
    freekick::testing::AddSampleEquipment(data);
    for (auto [id, quantity] : std::vector<std::pair<int32_t, int32_t>>{
             {100, 1}, {kBlueShirt, 1}, {200, 1}, {300, 1}, {kBall, 1}, {kBallCards, 5}}) {
      auto* product = data.add_products();
      product->set_id(id);
      product->set_quantity(quantity);
    }
  }

  // The server states the session again on the open connection: every table a
  // session fills is rebuilt, with the screens left as they are.
  void SessionAgain() {
    protocol::req again;
    again.set_type(protocol::req::SessionState);
    protocol::session_state* data = again.mutable_session_state_data();
    data->set_user_id("u-again");
    data->set_authentication_token("again-token");
    data->set_secs_until_next_free_bonus_spin(3600);
    Player(*data);
    protocol::RequiredFields::FillDefaults(again);
    const size_t built = log().Count(engine::LogLevel::Log, "[journey] promotion engine ready");
    ASSERT_TRUE(peer_->Push(peer_->Connections(), again));
    ASSERT_TRUE(RunUntil([&] { return log().Count(engine::LogLevel::Log, "[journey] promotion engine ready") > built; }, 3000));
    RunSeconds(1.0);
  }

  // Every record the screens hold is the new session's own.
  void HoldsTheNewRecords(const UIBallItem& card, const UICustomizationItemData& cell, const UICustomizePage& page) {
    const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(cell.GetCustomizationItemData(), catalogue->GetCustomizationItem(kBlueShirt));
    ASSERT_TRUE(page.itemsListAdapter);
    for (const CustomizationItemById& entry : page.itemsListAdapter->Data())
      EXPECT_EQ(entry.get(), entry.id() ? catalogue->GetCustomizationItem(*entry.id()) : nullptr);
    ASSERT_NE(BallsManager::Get(), nullptr);
    EXPECT_EQ(card.ball(), BallsManager::Get()->GetBallForDataAccess(kBall));
  }

  UIHubPage* ToTheHub(PageDriver& driver) {
    driver.ClearPage();
    EXPECT_TRUE(driver.StepUntilShown("Footer/BtnCustomize", 1200)) << UIManager::ActivePageName() << driver.DumpVisible();
    EXPECT_TRUE(driver.Tap("Footer/BtnCustomize")) << driver.lastError() << driver.DumpVisible();
    EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 300));
    engine::GameObject* hubGo = engine::GameObject::Find(kHubPath);
    UIHubPage* hub = hubGo != nullptr ? hubGo->GetComponent<UIHubPage>() : nullptr;
    if (hub != nullptr) {
      EXPECT_TRUE(RunUntil([&] { return !hub->checkIfEnterFinished; }, 300));
    }
    return hub;
  }

  UIBallsPanel* OpenBalls(PageDriver& driver) {
    EXPECT_TRUE(driver.SetPage(kHubPath)) << driver.lastError();
    EXPECT_TRUE(driver.Tap("BtBalls")) << driver.lastError() << driver.DumpVisible();
    UIRoot* root = UIRoot::Instance();
    UIBallsPanel* panel = root != nullptr && root->ballsPanel ? root->ballsPanel->GetComponent<UIBallsPanel>() : nullptr;
    if (panel == nullptr) return nullptr;
    EXPECT_TRUE(RunUntil([&] { return panel->gameObject()->activeInHierarchy() && CardOf(*panel, kBall) != nullptr; }, 600))
        << driver.DumpVisible();
    return panel;
  }

  static UIBallItem* CardOf(const UIBallsPanel& panel, int32_t ballId) {
    if (!panel.newScroller) return nullptr;
    for (const auto& row : panel.newScroller->pool()) {
      if (!row || !row->activeInHierarchy()) continue;
      for (UIBallItem* card : row->GetComponentsInChildren<UIBallItem>()) {
        if (card->ball() != nullptr && card->ball()->ID == ballId) return card;
      }
    }
    return nullptr;
  }

  static UICustomizationItemData* CellOf(const UICustomizePage& page, int32_t id) {
    for (UICustomizationItemData* cell : page.itemsListAdapter->VisibleCells()) {
      const CustomizationItemData* item = cell->GetCustomizationItemData();
      if (item != nullptr && item->id == id) return cell;
    }
    return nullptr;
  }

  static bool ShopShown() {
    const UIManager* pages = UIManager::Instance();
    return pages != nullptr && pages->IsPopupInStack("ShopScrollerPage");
  }
};

TEST_F(SignInAgainJourneyTest, ABallCardTheCustomiseListAndTheShopsCarouselReadTheNewSession) {
  PageDriver driver(harness());
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
      << ::testing::PrintToString(Journey()->Steps());
  // The campaign's popup over the lobby, closed with its own button.
  ASSERT_TRUE(RunUntil([this] {
    return log().Contains(engine::LogLevel::Log, "[journey] promotion starter_pack shown as StartPagePopup");
  }));
  ASSERT_TRUE(driver.Tap("StarterPackVisual(Clone)/CloseButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("StarterPackVisual(Clone)") == nullptr; }, 60));
  RunSeconds(1.5);
  UIRoot::RemoveAcquisitionFeedback();
  RunSeconds(1.0);

  // A ball card, bound to the ball of the first session; the panel goes, its cards stay.
  UIHubPage* hub = ToTheHub(driver);
  ASSERT_NE(hub, nullptr);
  UIBallsPanel* balls = OpenBalls(driver);
  ASSERT_NE(balls, nullptr);
  engine::Ref<UIBallItem> card(CardOf(*balls, kBall));
  ASSERT_TRUE(card);
  UIRoot::RemoveBallsPanel();
  RunSeconds(0.5);

  // The customise page on the shirts, then the shop over it with the offer in its carousel.
  ASSERT_TRUE(driver.SetPage(kHubPath)) << driver.lastError();
  hub->Signal_OnKitsCharacterRelease(static_cast<int32_t>(CharacterFilterFlag::Striker));
  ASSERT_TRUE(RunUntil([] { return Reached("page CustomizePage"); }, 600)) << ::testing::PrintToString(Journey()->Steps());
  engine::Ref<UICustomizePage> page(UICustomizePage::Active());
  ASSERT_TRUE(page);
  page->SelectCategory(EquipmentUICategories::outfit);
  engine::Ref<UICustomizationItemData> cell(CellOf(*page, kBlueShirt));
  ASSERT_TRUE(cell);
  UIManager::Instance()->PushPopup("ShopScrollerPage");
  ASSERT_TRUE(RunUntil(ShopShown));
  ASSERT_TRUE(RunUntil([this] {
    return log().Contains(engine::LogLevel::Log, "[journey] promotion starter_pack shown as ShopOffersSection");
  }, 3000));
  engine::Ref<Quillon::PromoSystem::ShopCyclicTable> carousel(engine::FindObjectOfType<Quillon::PromoSystem::ShopCyclicTable>());
  ASSERT_TRUE(carousel);
  ASSERT_NE(carousel->CurrentOffer, nullptr);

  // The server states the session again while all three are open.
  SessionAgain();
  ASSERT_TRUE(card && cell && page && carousel);
  ASSERT_TRUE(ShopShown());
  HoldsTheNewRecords(*card, *cell, *page);
  EXPECT_FALSE(carousel->OnCloseDisplayCallback) << "nothing of the old offers waits for the close";
  const auto& offers = Quillon::PromoSystem::PromoSystem::Instance()->Offers();
  const auto ofTheEngine = [&offers](const Quillon::PromoSystem::Offer* offer) {
    for (const auto& held : offers)
      if (held.get() == offer) return true;
    return false;
  };
  for (const Quillon::PromoSystem::Offer* offer : carousel->OffersOfType) EXPECT_TRUE(ofTheEngine(offer));
  if (carousel->CurrentOffer != nullptr) {
    EXPECT_TRUE(ofTheEngine(carousel->CurrentOffer));
  }
  // The screens go on with what they hold: a redraw, a tap, a turn of the carousel.
  cell->UpdateStatus("", false);
  page->itemsListAdapter->UpdateItemsStatus("", false);
  card->SetupStatus(false, false, false);
  card->UpdateBalloonValues();
  carousel->ShowNextOffer();
  RunSeconds(1.0);
  ASSERT_TRUE(UIManager::Instance()->PopPopup());
  ASSERT_TRUE(RunUntil([] { return !ShopShown(); }));
  cell->Signal_OnPressed();
  RunSeconds(1.0);

  // The client drops its connection and signs in again: the page and the card
  // stay, the shop closes with the connection.
  const size_t sessions = CreateSessions().size();
  ServerConnection::Instance()->ForceReconnection();
  ASSERT_TRUE(RunUntil([&] { return CreateSessions().size() > sessions && SessionOpen(); }, 3000))
      << ::testing::PrintToString(Journey()->Steps());
  RunSeconds(2.0);
  ASSERT_TRUE(card && cell && page);
  HoldsTheNewRecords(*card, *cell, *page);
  cell->UpdateStatus("", false);
  card->SetupStatus(false, false, false);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 600)) << UIManager::ActivePageName();

  // The balls panel again: its card shows the new session's ball.
  hub = ToTheHub(driver);
  ASSERT_NE(hub, nullptr);
  balls = OpenBalls(driver);
  ASSERT_NE(balls, nullptr);
  UIBallItem* again = CardOf(*balls, kBall);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->ball(), BallsManager::Get()->GetBallForDataAccess(kBall));
  EXPECT_EQ(again->tfLevel->text(), "1");
}

}  // namespace sign_in_again_journey

// The bag opener developer tool in the client's own start-up. The shipped
// client carries none of it; with the developer switch on its buttons start
// hidden, the auto-open waits for the bag page and opens its bag without a
// gesture, and the cheat-open opens the shown bag and buys another bag of
// the shop's last category at the game server, granted by its answer.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "economy/UIShopPopup.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "lobby/developer/AutomaticBagOpener.h"
#include "lobby/developer/DeveloperBuild.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "ui/UIRoot.h"
#include "testing/BagAnswers.h"
#include "testing/PageDriver.h"
#include "testing/StoreClientFixture.h"
#include "testing/UserInfoAnswer.h"
#include "ui/shell/UIManager.h"

namespace {

using protocol::req;

constexpr int32_t kCommonBag = 3000;

class AutomaticBagOpenerJourneyTest : public freekick::testing::StoreClientFixture {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    ServeStore("u-bag-opener", "bag-opener-token");
    bags_ = std::make_unique<freekick::testing::BagAnswers>(engine::Application::dataPath() +
                                                            "/config/GameConfiguration.json");
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      if (bags_->Answer(request, replies)) return;
      std::lock_guard lock(heldMutex_);
      answers_->Answer(request, holdPurchases_ && request.type() == req::PurchaseProductRequest ? heldPurchases_ : replies);
      held_.notify_all();
    });
  }
  void TearDown() override {
    StoreClientFixture::TearDown();
    Development::toolsEnabled = Development::kDeveloperBuild;
  }

  size_t Sent(req::type_enum kind) const {
    const std::vector<req> received = peer_->Received();
    return static_cast<size_t>(std::count_if(received.begin(), received.end(), [kind](const req& r) { return r.type() == kind; }));
  }
  size_t InactiveLines() {
    size_t n = 0;
    for (const LogEntry& entry : log().entries())
      if (entry.message == "open bag inactive") ++n;
    return n;
  }
  static int32_t CommonBags() {
    const std::optional<PlayerData::ProductInfo> bag = PlayerData::Instance()->GetBagsInfo(kCommonBag);
    return bag ? bag->quantity : 0;
  }
  // The tool as a developer set-up has it: both buttons shown.
  AutomaticBagOpener* ShownTool() {
    AutomaticBagOpener* tool = engine::FindObjectOfType<AutomaticBagOpener>();
    if (tool == nullptr || !tool->autoOpenBtn || !tool->opneCheatBtn) return nullptr;
    tool->autoOpenBtn->SetActive(true);
    tool->opneCheatBtn->SetActive(true);
    return tool;
  }

  // Purchases are answered only when the test lets their held answers go.
  void HoldPurchaseAnswers() {
    std::lock_guard lock(heldMutex_);
    holdPurchases_ = true;
  }
  // Sends the held answers, once the peer has made one; false when none came.
  bool ReleasePurchaseAnswers() {
    std::vector<req> held;
    {
      std::unique_lock lock(heldMutex_);
      // The peer records a request before it answers it.
      held_.wait_for(lock, std::chrono::seconds(10), [this] { return !heldPurchases_.empty(); });
      holdPurchases_ = false;
      held.swap(heldPurchases_);
    }
    if (held.empty()) return false;
    for (req& answer : held)
      if (!peer_->Push(peer_->Connections(), std::move(answer))) return false;
    return true;
  }

  std::unique_ptr<freekick::testing::BagAnswers> bags_;
  std::mutex heldMutex_;
  std::condition_variable held_;
  bool holdPurchases_ = false;
  std::vector<req> heldPurchases_;
};

TEST_F(AutomaticBagOpenerJourneyTest, TheShippedClientCarriesNoBagOpener) {
  ASSERT_FALSE(Development::toolsEnabled);
  SignedInWithProducts();
  GameManager::Instance()->OpenGiftBag("bag_common");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 120));
  EXPECT_EQ(engine::FindObjectOfType<AutomaticBagOpener>(true), nullptr);
  EXPECT_EQ(engine::GameObject::Find("AutomaticBagOpener"), nullptr);
  PageDriver driver(harness());
  EXPECT_EQ(driver.Find("AutoOpen"), nullptr);
  EXPECT_EQ(driver.Find("CheatOpen"), nullptr);
}

TEST_F(AutomaticBagOpenerJourneyTest, TheAutoOpenWaitsForTheBagPageAndOpensItsBag) {
  Development::toolsEnabled = true;
  SignedInWithProducts();
  AutomaticBagOpener* tool = engine::FindObjectOfType<AutomaticBagOpener>();
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(tool->autoOpenBtn && tool->opneCheatBtn);
  EXPECT_FALSE(tool->autoOpenBtn->activeSelf()) << "only a developer set-up shows the buttons";
  EXPECT_FALSE(tool->opneCheatBtn->activeSelf());
  ASSERT_EQ(ShownTool(), tool);
  PageDriver driver(harness());

  // Started and stopped again on the main page: it only waited.
  const size_t before = InactiveLines();
  ASSERT_TRUE(driver.Tap("AutoOpen")) << driver.lastError();
  EXPECT_TRUE(tool->isstarted);
  RunSeconds(0.2);
  const size_t waited = InactiveLines();
  EXPECT_GT(waited, before) << "each frame without the bag page says so";
  ASSERT_TRUE(driver.Tap("AutoOpen")) << driver.lastError();
  EXPECT_FALSE(tool->isstarted);
  const size_t stopped = InactiveLines();
  RunSeconds(0.2);
  EXPECT_EQ(InactiveLines(), stopped);

  // Started again, it opens the bag page's bag as soon as the page is up.
  ASSERT_TRUE(driver.Tap("AutoOpen")) << driver.lastError();
  RunSeconds(0.1);
  GameManager::Instance()->OpenGiftBag("bag_common");
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([page] { return page->IsBagOpened(); }, 240));
  EXPECT_EQ(UIManager::ActivePageName(), "OpenBagPage");
  EXPECT_FALSE(tool->isstarted);
  ASSERT_TRUE(peer_->WaitForCountOf(req::BagRequest, 1));
  ASSERT_TRUE(RunUntil([page] { return page->tokensInstantiated && page->AreBagCardsReady(); }, 600));
  EXPECT_EQ(static_cast<int32_t>(page->EquipTokens().size()), bags_->PlainItems("common"));
  RunSeconds(2.5);
  EXPECT_EQ(Sent(req::BagRequest), 1u) << "one run opens one bag";
}

TEST_F(AutomaticBagOpenerJourneyTest, TheCheatOpenOpensTheBagAndBuysTheShopsBagThroughTheStore) {
  Development::toolsEnabled = true;
  SignedInWithProducts();
  ASSERT_NE(ShownTool(), nullptr);
  UIShopPopup::SelectedBagCategory = static_cast<int32_t>(BagData::BagCategory::common);
  GameManager::Instance()->OpenGiftBag("bag_common");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 120));
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([page] { return page->canOpenWithOneTap; }, 120));
  const int32_t bagsBefore = CommonBags();
  GameManager::Instance()->BoughtAPromoBag = false;

  // The bag page's own requests hold the inputs a moment: tap once they are back.
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }));
  PageDriver driver(harness());
  // The purchase's answer sets the page up again for the bag it bought; held
  // back, the press can be seen through first.
  HoldPurchaseAnswers();
  ASSERT_TRUE(driver.Tap("CheatOpen")) << driver.lastError();
  EXPECT_TRUE(page->IsBagOpened());
  EXPECT_TRUE(GameManager::Instance()->BoughtAPromoBag);
  ASSERT_TRUE(peer_->WaitForCountOf(req::BagRequest, 1));
  ASSERT_TRUE(peer_->WaitForCountOf(req::PurchaseProductRequest, 1));
  ASSERT_TRUE(RunUntil([page] { return page->itemsReceived; }, 600));
  EXPECT_EQ(CommonBags(), bagsBefore) << "the bought bag comes only with the purchase's answer";

  // The bag comes with the server's answer, once, and waits on the page to be opened.
  ASSERT_TRUE(ReleasePurchaseAnswers());
  ASSERT_TRUE(RunUntil([&] { return CommonBags() == bagsBefore + 1; }, 600));
  EXPECT_FALSE(page->IsBagOpened()) << "set up again for the bag just bought";
  EXPECT_FALSE(GameManager::Instance()->BoughtAPromoBag);
  RunSeconds(0.5);
  EXPECT_EQ(CommonBags(), bagsBefore + 1);
  EXPECT_EQ(Sent(req::PurchaseProductRequest), 1u);
  EXPECT_EQ(Sent(req::BagRequest), 1u) << "one press opens one bag";
}

}  // namespace

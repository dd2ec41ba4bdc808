// The pack feedback through the app's own start-up: the interface scene's
// popup lays the granted records out as prize cells, flies the coins on
// collect and, once it has gone, opens the pack's bags in the pack's order.

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/BagData.h"
#include "economy/UIShopScrollerPage.h"
#include "ui/widgets/UIRuvivaScroller.h"
#include "ui/shell/UIPopup.h"
#include "config/records/OpenBagSetupData.h"
#include "protocol/player.pb.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/panels/UIAcquisitionPackFeedback.h"
#include "rewards/panels/UIPrizeItem.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/SessionStateSample.h"
#include "testing/UserInfoAnswer.h"
#include "protocol/req.pb.h"
#include "ui/UIRoot.h"
#include "ui/shell/PromoPurchaseReceiver.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "lobby/UIMainPage.h"

namespace pack_feedback_journey {

using freekick::testing::ClientFixture;
using Record = protocol::user_info_update;
using Category = BagData::BagCategory;

// Builds one grant record. A product id of 0 leaves product_id unset, so the coin records made
// here carry none. The final amount stays 0, so a record tells only what was added and not the
// balance after it.
Record Granted(Record::type_enum type, int32_t amount, int32_t productId = 0) {
  Record record;
  record.set_type(type);
  record.set_delta_amount(amount);
  record.set_final_amount(0);
  if (productId != 0) record.set_product_id(productId);
  return record;
}

class PackFeedbackJourneyTest : public ClientFixture {
 protected:
  // The fixture's own SetUp runs before peer_ is touched. Session state and responder are both in
  // place before a test calls StartClient, so the start-up requests find their answers.
  void SetUp() override {
    ClientFixture::SetUp();
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    *session.mutable_session_state_data() = freekick::testing::CompleteSessionState();
    peer_->SetSessionState(session);
    // Only a user info request gets a reply from this responder; for another type the reply list
    // is left as it came.
    peer_->SetResponder([](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
    });
  }
  // Looks the popup up afresh on each call and gives null while the root or its popup object is
  // not there, so callers check before using it.
  static UIAcquisitionPackFeedback* Pack() {
    UIRoot* root = UIRoot::Instance();
    return root != nullptr && root->acquisitionPackFeedbackGo
               ? root->acquisitionPackFeedbackGo->GetComponent<UIAcquisitionPackFeedback>()
               : nullptr;
  }
  // Reads activeInHierarchy, so a popup under an inactive parent counts as hidden too. Without a
  // popup the answer is false rather than a crash, which lets the waits poll it freely.
  static bool PackShown() {
    UIAcquisitionPackFeedback* pack = Pack();
    return pack != nullptr && pack->gameObject()->activeInHierarchy();
  }
};

TEST_F(PackFeedbackJourneyTest, APackOfTwoPremiumBagsAndAVipBagOpensThemInThatOrder) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  RunSeconds(1.0);
  // Six records make four cells: 3001, 3001, 3002 and the 20 coins. The coins therefore sit at
  // index 3, where the label "x20" is looked for, though they are the fourth record of six.
  const std::vector<Record> pack = {Granted(Record::Product, 1, 3001), Granted(Record::Product, 1, 3001),
                                    Granted(Record::Product, 1, 3002), Granted(Record::Coins, 20),
                                    Granted(Record::Product, 1, 5003), Granted(Record::Coins, 0)};
  // The callback writes to this local through a reference, so the test has to stay in scope until
  // the popup has finished with it; the flag is read after the wait for the popup to go.
  bool collected = false;
  UIRoot::ShowAcquisitionPackFeedback("pack_1", pack, [&collected] { collected = true; }, "", "");
  ASSERT_TRUE(PackShown());
  RunSeconds(0.2);
  PageDriver driver(harness());
  EXPECT_EQ(driver.TextOf("AcquisitionPackFeedback/BG/Title"), "Pack acquired!");

  // The ball is left out and the empty coin record too: four cells.
  UIAcquisitionPackFeedback* popup = Pack();
  ASSERT_EQ(popup->PrizeItems().size(), 4u);
  EXPECT_EQ(popup->PrizeItems()[3]->tfLabel->text(), "x20");
  EXPECT_EQ(popup->PrizeItems()[0]->gameObject()->name(), "prizeItem_0");
  EXPECT_TRUE(popup->EquipItems().empty());

  // Optional, so that "no setup seen yet" stays distinct from a setup whose opening flow is empty.
  std::optional<std::vector<Category>> order;
  ASSERT_TRUE(driver.Tap("AcquisitionPackFeedback/BG/ContinueButton")) << driver.lastError();
  EXPECT_TRUE(popup->Collecting());
  ASSERT_TRUE(driver.Tap("AcquisitionPackFeedback/BG/ContinueButton"));  // ignored while the coins fly
  RunSeconds(1.0);
  // A second after the taps the popup must still be up: neither tap may close it at once.
  EXPECT_TRUE(PackShown());
  ASSERT_TRUE(RunUntil(
      [&order] {
        // The flow is copied the first time a setup is seen, so a later change to the static
        // cannot alter what is compared. The wait ends only when the popup is hidden and a flow
        // was caught, which makes the dereference below valid.
        if (!order && UIOpenBagPage::openBagSetupData) order = UIOpenBagPage::openBagSetupData->ForcedOpeningFlow;
        return !PackShown() && order.has_value();
      },
      600));
  EXPECT_TRUE(collected);
  EXPECT_EQ(*order, (std::vector<Category>{Category::premium, Category::premium, Category::vip}));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 120));
}

// Stands beside the shipped main page on its object and counts what reaches it.
class CountingReceiver : public engine::MonoBehaviour, public PromoPurchaseReceiver {
 public:
  // Adds one per call, so the test can tell a single update from a repeated one.
  void UpdateOnPromoPurchase() override { ++updates; }
  int32_t updates = 0;
};

// The count must be 1 once the first tap returns and still 1 after the second tap and the popup's
// closing: the update belongs to collecting, and happens once.
TEST_F(PackFeedbackJourneyTest, CollectingThePackSetsTheActivePageUpAgain) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  RunSeconds(1.0);
  UIPage* page = UIManager::Instance()->ActivePage();
  ASSERT_NE(page, nullptr);
  engine::GameObject* pageObject = page->gameObject();
  const std::vector<PromoPurchaseReceiver*> shipped = pageObject->GetComponents<PromoPurchaseReceiver>();
  // Checked before the counter is added, so the one receiver found is the page's own.
  ASSERT_EQ(shipped.size(), 1u);
  EXPECT_NE(dynamic_cast<UIMainPage*>(shipped[0]), nullptr);
  CountingReceiver* counting = pageObject->AddComponent<CountingReceiver>();

  UIRoot::ShowAcquisitionPackFeedback("pack_3", {Granted(Record::Coins, 20)}, nullptr, "", "");
  ASSERT_TRUE(PackShown());
  RunSeconds(0.2);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("AcquisitionPackFeedback/BG/ContinueButton")) << driver.lastError();
  EXPECT_EQ(counting->updates, 1);
  ASSERT_TRUE(driver.Tap("AcquisitionPackFeedback/BG/ContinueButton"));  // ignored while the coins fly
  ASSERT_TRUE(RunUntil([] { return !PackShown(); }, 600));
  EXPECT_EQ(counting->updates, 1);
}

// Bought from the shop, the pack shows over it with the shop's list set going
// back to its top.
TEST_F(PackFeedbackJourneyTest, APackShownOverTheShopSendsTheShopsListBackToItsTop) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  RunSeconds(1.0);
  UIManager::Instance()->PushPopup("ShopScrollerPage");
  // Null when no popup is in front or the front one is not the shop, so the wait below can poll it
  // while the shop comes in.
  auto shop = [] {
    UIPopup* front = UIManager::Instance()->FrontPopup();
    return front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
  };
  // The list must exist and be at rest first; a glide left from the shop's opening would satisfy
  // the last check without the pack.
  ASSERT_TRUE(RunUntil([&] { return shop() != nullptr && shop()->shopScroller && !shop()->shopScroller->IsGliding(); },
                       600));
  RunSeconds(0.5);
  // Kept from here on, because the check after the pack is shown should not depend on which popup
  // is then in front.
  UIRuvivaScroller* list = shop()->shopScroller.get();
  ASSERT_FALSE(list->IsGliding());

  UIRoot::ShowAcquisitionPackFeedback("pack_4", {Granted(Record::Coins, 20)}, nullptr, "", "");
  ASSERT_TRUE(PackShown());
  EXPECT_TRUE(list->IsGliding()) << "the shop's list glides back to its top";
}

// Customisation items go to their own grid: more than four in three columns,
// four or fewer in the grid's own, whatever an earlier pack needed.
TEST_F(PackFeedbackJourneyTest, FiveItemsTakeThreeColumnsAndALaterFourTheGridsOwn) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  RunSeconds(1.0);
  UIAcquisitionPackFeedback* popup = Pack();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->multipleEquipmentGrid);
  // Read before this test shows a pack, so it is the grid's own count. Were it 3, both cases would
  // expect the same number and the second would prove nothing.
  const int32_t ownColumns = popup->multipleEquipmentGrid->constraintCount;
  ASSERT_NE(ownColumns, 3);
  auto items = [](std::initializer_list<int32_t> ids) {
    std::vector<Record> pack;
    for (int32_t id : ids) pack.push_back(Granted(Record::Product, 1, id));
    return pack;
  };
  // The order of the cases matters: five items bring the grid to three columns, then four must
  // bring it back to ownColumns on the same popup.
  struct Case {
    const char* name;
    std::vector<Record> pack;
    size_t shown;
    int32_t columns;
  } cases[] = {
      {"five", items({100, 101, 102, 110, 200}), 5, 3},
      {"four after five", items({201, 300, 210, 100}), 4, ownColumns},
  };
  PageDriver driver(harness());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIRoot::ShowAcquisitionPackFeedback("pack_items", c.pack, nullptr, "", "");
    ASSERT_TRUE(PackShown());
    EXPECT_TRUE(popup->equipmentRectTransform->gameObject()->activeSelf());
    size_t shown = 0;
    // Counts cells that are set and active instead of taking the list's length, so an empty or
    // switched-off entry left from the five does not add to the four.
    for (const auto& cell : popup->EquipItems()) shown += cell && cell->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(popup->multipleEquipmentGrid->constraintCount, c.columns);
    RunSeconds(0.2);
    ASSERT_TRUE(driver.Tap("AcquisitionPackFeedback/BG/ContinueButton")) << driver.lastError();
    // The popup has to be gone before the next case shows its own pack.
    ASSERT_TRUE(RunUntil([] { return !PackShown(); }, 600));
  }
}

TEST_F(PackFeedbackJourneyTest, AnEmptyPackIsNotShown) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  UIRoot::ShowAcquisitionPackFeedback("pack_2", {}, nullptr, "", "");
  EXPECT_FALSE(PackShown());
}

}  // namespace pack_feedback_journey

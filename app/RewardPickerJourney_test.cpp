// The reward picker through the app's own start-up: a scripted promotion
// (two picks for its final prize) hands its reward sheet to the page, the
// player picks a ball and an item, and the confirm sends the prize request
// with the picks in pick order; the server's bag answer moves on to the hub.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "core/qrt/Json.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/character/CharacterCustomizationModelSO.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "customization/panels/UIGenericItem.h"
#include "lobby/UIHubPage.h"
#include "rewards/picker/PickerScrollItems.h"
#include "rewards/picker/UIPickerCounter.h"
#include "rewards/picker/UIPickerSection.h"
#include "rewards/picker/UIRewardPickerPage.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/UserInfoAnswer.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace reward_picker_journey_test {

using freekick::testing::ClientFixture;
using protocol::req;

class RewardPickerJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 6));
      if (request.type() == req::PomPrizeRequest && answerPrize_) replies.push_back(PrizeAnswer(request));
    });
  }
  // The bag answer that grants the picks of a prize request.
  static req PrizeAnswer(const req& request) {
    req answer;
    answer.set_type(req::BagResponse);
    for (int32_t id : request.pom_products_list()) {
      protocol::item_won* won = answer.mutable_bag_response_data()->add_items_won();
      won->set_items_id(id);
      won->set_quantity(1);
    }
    return answer;
  }
  void TearDown() override {
    UIRewardPickerPage::hooks().numCardsForPrize = {};
    ClientFixture::TearDown();
  }

  // The promotion's redeem: the page gets the promotion's id and sheet, then is shown.
  UIRewardPickerPage* Redeem(const std::string& pomId = "pom_goalkeeper") {
    if (!StartClient() || !RunUntil([] { return UIManager::ActivePageName() == "MainPage"; })) return nullptr;
    RunSeconds(1.0);
    return Open(pomId);
  }
  // The redeem itself, from the main page.
  UIRewardPickerPage* Open(const std::string& pomId) {
    UIPage* page = UIManager::Instance()->GetPage("RewardPickerPage");
    UIRewardPickerPage* picker = page != nullptr ? page->GetComponent<UIRewardPickerPage>() : nullptr;
    if (picker == nullptr) return nullptr;
    // The promotion itself is scripted: two picks for its final prize.
    UIRewardPickerPage::hooks().numCardsForPrize = [] { return 2; };
    picker->pomId = pomId;
    picker->ParseData("pomPickerRewards");
    UIManager::GoToPage("RewardPickerPage");
    picker->fromPOM = true;
    if (!RunUntil([] { return UIManager::ActivePageName() == "RewardPickerPage"; }, 300)) return nullptr;
    return picker;
  }

  // The shown cell of a product, or null.
  static engine::GameObject* CellOf(int32_t id) {
    for (UIGenericItem* cell : engine::FindObjectsOfType<UIGenericItem>())
      if (cell->ItemId() == id && PageDriver::IsShown(cell->gameObject())) return cell->gameObject();
    return nullptr;
  }

  bool answerPrize_ = true;
};

TEST_F(RewardPickerJourneyTest, TheOfferIsShownInSectionsWithCountersAndPickedByTappingItsCells) {
  UIRewardPickerPage* picker = Redeem();
  ASSERT_NE(picker, nullptr);
  ASSERT_NE(picker->pickerScroller.get(), nullptr) << "the packaged page carries its scroller";
  ASSERT_TRUE(RunUntil([&] { return picker->pickerScroller->State() == UIRuvivaScroller::GenerationState::Idle; }, 300));
  RunSeconds(0.5);  // the list slides in
  std::vector<std::string> names;
  for (const auto& area : picker->pickerScroller->CreatedScrollableAreas()) names.push_back(area.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Balls", "Items"}));
  auto* balls = dynamic_cast<UIPickerSection*>(picker->pickerScroller->CreatedScrollableAreas().front().createdScrollableArea.get());
  ASSERT_NE(balls, nullptr);
  EXPECT_EQ(balls->headerTf->text(), "Balls x10:") << "two kinds: each section under its header";
  // One row of one pick each, two kinds: a counter per kind.
  UIPickerCounter* ballCounter = picker->pickerCounters[0].get();
  UIPickerCounter* itemCounter = picker->pickerCounters[2].get();
  ASSERT_NE(ballCounter, nullptr);
  ASSERT_NE(itemCounter, nullptr);
  EXPECT_EQ(picker->pickerCounters[1].get(), nullptr);
  EXPECT_EQ(ballCounter->maxAmount, 1);
  EXPECT_TRUE(picker->headerWithCounters->activeSelf());
  EXPECT_FALSE(picker->headerWithoutCounters->activeSelf());

  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("RewardPickerPage"));
  ASSERT_NE(CellOf(5011), nullptr) << driver.DumpVisible();
  ASSERT_TRUE(driver.Tap(CellOf(5011))) << driver.lastError();
  ASSERT_TRUE(driver.Tap(CellOf(100))) << driver.lastError();
  ASSERT_TRUE(driver.Tap(CellOf(5000))) << driver.lastError();
  EXPECT_EQ(picker->selectedItemsIds, (std::vector<int32_t>{100, 5000})) << "the ball row allows one";
  EXPECT_EQ(ballCounter->currentAmount, 1);
  EXPECT_EQ(itemCounter->currentAmount, 1);
  EXPECT_TRUE(CellOf(5000)->GetComponent<UIGenericItem>()->IsSelected());
  EXPECT_FALSE(CellOf(5011)->GetComponent<UIGenericItem>()->IsSelected()) << "the replaced pick lost its mark";
  ASSERT_TRUE(driver.Tap("Confirm")) << driver.lastError();
  ASSERT_TRUE(peer_->WaitForCountOf(req::PomPrizeRequest, 1));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 600));
  std::vector<int32_t> sent;
  for (const req& r : peer_->Received())
    if (r.type() == req::PomPrizeRequest) sent.assign(r.pom_products_list().begin(), r.pom_products_list().end());
  EXPECT_EQ(sent, (std::vector<int32_t>{100, 5000}));
  RunSeconds(0.5);
  EXPECT_TRUE(engine::FindObjectsOfType<PickerScrollItems>(true).empty()) << "the answer takes the sections down";
  EXPECT_EQ(picker->pickerCounters[0].get(), nullptr) << "and hiding the page its counters";
}

TEST_F(RewardPickerJourneyTest, PicksFromThePromotionsSheetAreSentInPickOrderAndTheAnswerGoesToTheHub) {
  UIRewardPickerPage* picker = Redeem();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->maxPickCount, 2);
  ASSERT_EQ(picker->ballList.size(), 3u) << "every listed ball is offered";
  EXPECT_EQ(picker->ballList.front().id, 5011) << "balls by descending id";
  EXPECT_EQ(picker->ballList.front().xValue, 10);
  EXPECT_FALSE(picker->useGenericCounter);
  picker->OnItemClicked(101, std::string("kits"), 101);
  picker->OnItemClicked(5006, std::string("balls"), 5006);
  picker->OnItemClicked(5000, std::string("balls"), 5000);
  EXPECT_EQ(picker->selectedItemsIds, (std::vector<int32_t>{101, 5000})) << "the ball row allows one";
  ASSERT_TRUE(picker->CanConfirm());
  picker->Signal_OnConfirmReleased();
  picker->Signal_OnConfirmReleased();
  ASSERT_TRUE(peer_->WaitForCountOf(req::PomPrizeRequest, 1));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 600));
  EXPECT_EQ(peer_->CountOf(req::PomPrizeRequest), 1u) << "a second confirm sends nothing";
  std::vector<int32_t> sent;
  for (const req& r : peer_->Received())
    if (r.type() == req::PomPrizeRequest) sent.assign(r.pom_products_list().begin(), r.pom_products_list().end());
  EXPECT_EQ(sent, (std::vector<int32_t>{101, 5000}));
  EXPECT_FALSE(picker->WaitingForAnswer());
}

TEST_F(RewardPickerJourneyTest, NoAnswerInTimeFreesThePageWithAnError) {
  answerPrize_ = false;
  UIRewardPickerPage* picker = Redeem();
  ASSERT_NE(picker, nullptr);
  UIHubPage::forcePanel = false;
  // Only the ball asks for a panel: an answer would open the hub on it.
  picker->OnItemClicked(5011, std::string("balls"), 5011);
  picker->OnItemClicked(100, std::nullopt, -1);
  picker->Signal_OnConfirmReleased();
  ASSERT_TRUE(picker->WaitingForAnswer());
  RunSeconds(picker->answerTimeoutSeconds + 1.0);
  EXPECT_FALSE(picker->WaitingForAnswer());
  EXPECT_EQ(UIManager::ActivePageName(), "RewardPickerPage");
  EXPECT_TRUE(picker->CanConfirm()) << "the player may confirm again";
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no answer to the prize request in time"));
  EXPECT_FALSE(UIHubPage::forcePanel) << "the next hub visit is not sent to a prize that never came";
}

// The answer may still come after the wait gave up: the prize is paid then,
// so the claim ends as a timely answer would have ended it, picks changed
// since or not, and nothing is claimed twice.
TEST_F(RewardPickerJourneyTest, AnAnswerAfterTheTimeOutStillEndsTheClaim) {
  answerPrize_ = false;
  UIRewardPickerPage* picker = Redeem();
  ASSERT_NE(picker, nullptr);
  UIHubPage::forcePanel = false;
  picker->OnItemClicked(5011, std::string("balls"), 5011);
  picker->OnItemClicked(100, std::nullopt, -1);
  ASSERT_TRUE(picker->CanConfirm());
  picker->Signal_OnConfirmReleased();
  ASSERT_TRUE(peer_->WaitForCountOf(req::PomPrizeRequest, 1));
  RunSeconds(picker->answerTimeoutSeconds + 1.0);
  ASSERT_FALSE(picker->WaitingForAnswer());
  // The player changes a pick meanwhile; the server answers what was sent.
  picker->OnItemClicked(5006, std::string("balls"), 5006);
  req sent;
  for (const req& r : peer_->Received())
    if (r.type() == req::PomPrizeRequest) sent = r;
  ASSERT_TRUE(peer_->Push(peer_->Connections(), PrizeAnswer(sent)));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 600))
      << "the offer of a claimed prize is left";
  EXPECT_EQ(peer_->CountOf(req::PomPrizeRequest), 1u);
  EXPECT_FALSE(picker->WaitingForAnswer());
}

// The page always has a way out: an offer that can never be confirmed is
// left by the back key or the back button; a claim waiting for its answer
// keeps the page until the answer or its time-out.
TEST_F(RewardPickerJourneyTest, BackLeavesAnOfferButNotAWaitingClaim) {
  UIRewardPickerPage* picker = Redeem("pom_without_rows");
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->ballList.empty() && picker->skillList.empty() && picker->itemList.empty());
  EXPECT_FALSE(picker->CanConfirm());
  PageDriver driver(harness());
  driver.PressBack();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 300)) << "the back key leaves";

  answerPrize_ = false;
  RunSeconds(1.0);
  picker = Open("pom_goalkeeper");
  ASSERT_NE(picker, nullptr);
  picker->OnItemClicked(5011, std::string("balls"), 5011);
  picker->OnItemClicked(100, std::nullopt, -1);
  picker->Signal_OnConfirmReleased();
  ASSERT_TRUE(picker->WaitingForAnswer());
  driver.PressBack();
  RunSeconds(1.0);
  EXPECT_EQ(UIManager::ActivePageName(), "RewardPickerPage") << "a claim waiting keeps the page";
  RunSeconds(picker->answerTimeoutSeconds);
  ASSERT_FALSE(picker->WaitingForAnswer());
  // The back key first closes the time-out's message; the page's button is then free.
  driver.PressBack();
  RunSeconds(1.0);
  EXPECT_EQ(UIManager::ActivePageName(), "RewardPickerPage");
  ASSERT_TRUE(driver.Tap("RewardPickerPage/BackButton")) << driver.lastError();
  EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 300)) << "the back button leaves";
}

// An item row may narrow the offer by rarity or by the customise page's UI
// group (numbered from 1); any other filter offers nothing but keeps its limit.
TEST_F(RewardPickerJourneyTest, AnItemRowOffersTheItemsOfItsRarityOrUIGroup) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  ConfigurationManager* config = ConfigurationManager::Instance();
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  ASSERT_NE(config, nullptr);
  ASSERT_NE(catalogue, nullptr);
  UIPage* page = UIManager::Instance()->GetPage("RewardPickerPage");
  ASSERT_NE(page, nullptr);
  UIRewardPickerPage* picker = page->GetComponent<UIRewardPickerPage>();
  ASSERT_NE(picker, nullptr);
  UIRewardPickerPage::hooks().numCardsForPrize = [] { return 1; };
  picker->pomId = "pom_filters";
  // Their art stands loaded: the row offers loaded items only.
  for (int32_t id : catalogue->GetCustomizationItemIds())
    if (CustomizationItemData* item = catalogue->GetCustomizationItem(id); item != nullptr && !item->model)
      item->model = std::make_shared<CharacterCustomizationModelSO>();
  using Groups = CharacterCustomizationManager::UIGroups;
  struct Case {
    const char* filter;
    std::function<bool(const CustomizationItemData&)> fits;  // null: the row offers nothing
  };
  const std::vector<Case> cases = {
      {"premium", [](const CustomizationItemData& item) { return item.rarity == CustomizationItemRarity::premium; }},
      {"common", [](const CustomizationItemData& item) { return item.rarity == CustomizationItemRarity::common; }},
      {"4", [&](const CustomizationItemData& item) {
         const auto& shirts = catalogue->GetFilteredItems(Groups::shirts);
         return std::find(shirts.begin(), shirts.end(), &item) != shirts.end();
       }},
      {"kits", nullptr},
      {"0", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    const std::string sheet = std::string(R"([{"promoId": {"_value": "pom_filters"}, "productType": {"_value": "item"},)") +
                              R"( "productFilter": {"_value": ")" + c.filter + R"("}, "productQuantity": {"_value": 1}}])";
    config->latestConfiguration.Set("pomPickerFilters", QRT::JSON::Json::Deserialize(sheet));
    picker->ParseData("pomPickerFilters");
    ASSERT_EQ(picker->filters.size(), 1u) << "the row keeps its limit";
    EXPECT_EQ(picker->maxPickPerItem[static_cast<size_t>(UIRewardPickerPage::ProductType::item)], 1);
    if (!c.fits) {
      EXPECT_TRUE(picker->itemList.empty());
      continue;
    }
    EXPECT_FALSE(picker->itemList.empty()) << "the packaged catalogue has loaded items of the filter";
    for (const auto& offered : picker->itemList) {
      const CustomizationItemData* item = catalogue->GetCustomizationItem(offered.id);
      ASSERT_NE(item, nullptr) << offered.id;
      EXPECT_TRUE(c.fits(*item)) << offered.id;
      EXPECT_TRUE(item->model != nullptr) << "only loaded items: " << offered.id;
    }
  }
}

}  // namespace reward_picker_journey_test

// The promotion pack's confirmation in the packaged interface: what it lists
// and where, and the answer its opener hears once the popup has left.

#include "promotions/panels/UIPopupPromoConfirm.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "customization/catalogue/CatalogueTestSupport.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "rewards/panels/UIPrizeItem.h"
#include "testing/ui/SystemPanelsTestScene.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIPopup.h"

namespace promo_confirm_test {

using Record = protocol::user_info_update;
using Slot = UIPopupPromoConfirm::Slot;

// A product id of 0 leaves the field unset, as for coins, cash and xp records.
Record Granted(Record::type_enum type, int32_t amount, int32_t productId = 0) {
  Record record;
  record.set_type(type);
  record.set_delta_amount(amount);
  record.set_final_amount(0);
  if (productId != 0) record.set_product_id(productId);
  return record;
}

// First of the five consecutive ids, 12 to 16, that SetUp puts into the catalogue.
constexpr int32_t kShirt = 12;

// Gives each test a player with known balances, a small catalogue and the confirmation popup held
// by UIRoot. Open resets the recorded answer, so one test can open the popup several times and
// judge each opening by itself.
class PromoConfirmTest : public SystemPanelsTest {
 protected:
  void SetUp() override {
    SystemPanelsTest::SetUp();
    player = CreateWith<PlayerData>("player");
    // The prices in the tests lean on these balances: 900 coins can be paid and 5000 cannot, while
    // 10 cash is exactly the balance and still counts as affordable.
    player->userData.softCurrency = 1000;
    player->userData.hardCurrency = 10;
    catalogue_test::Rows rows;
    rows.Type(1, "tshirt");
    rows.Group(1, "tshirts");
    for (int32_t id = kShirt; id < kShirt + 5; ++id) rows.Item(id, "shirt_" + std::to_string(id), 1, 1);
    rows.HandTo(*CreateWith<CharacterCustomizationManager>("catalogue"));
    popup = static_cast<UIPopupPromoConfirm*>(UIRoot::Instance()->popupPromoConfirm.get());
    // A fatal failure in SetUp keeps the test body from running, so the tests may use `popup`
    // without checking it.
    ASSERT_NE(popup, nullptr);
  }

  // Opens the popup as the registry does; the answer lands in `answer`.
  void Open(const std::vector<Record>& products, int32_t price, bool cash) {
    answers = 0;
    answer.reset();
    popup->gameObject()->SetActive(true);
    popup->OnShow(products, price, cash, "Starter pack", [this](bool bought) {
      ++answers;
      answer = bought;
    });
    // Lets the popup's Update lay the panel out before a test reads its sizes.
    Step();
  }
  // Names of the active cells in list order. Reused cells may stay in the list while hidden, so
  // the list's own size would not tell what the player sees.
  static std::vector<std::string> Shown(const std::vector<engine::Ref<UIPrizeItem>>& cells) {
    std::vector<std::string> names;
    for (const auto& cell : cells)
      if (cell && cell->gameObject()->activeSelf()) names.push_back(cell->gameObject()->name());
    return names;
  }
  // Expects a cell that has a grey background; neither pointer is checked.
  static bool GreyShown(const engine::Ref<UIPrizeItem>& cell) { return cell->bgGrey->gameObject()->activeSelf(); }

  PlayerData* player = nullptr;
  UIPopupPromoConfirm* popup = nullptr;
  // Counts the calls, since `answer` alone could not tell one report from two equal ones.
  int answers = 0;
  std::optional<bool> answer;
};

// Calls the static SlotOf directly, so no popup is opened. Id 12 is equipment only because SetUp
// put it into the catalogue; 99 is not there and so becomes a prize.
TEST_F(PromoConfirmTest, APacksRecordsAreListedAsPrizesOrEquipmentOrNotAtAll) {
  const struct {
    Record record;
    Slot slot;
  } cases[] = {
      {Granted(Record::Coins, 500), Slot::prize},
      {Granted(Record::Cash, 0), Slot::prize},  // only products are weeded out
      {Granted(Record::Xp, 30), Slot::prize},
      {Granted(Record::Product, 1, kShirt), Slot::equipment},
      {Granted(Record::Product, 0, kShirt), Slot::none},  // nothing granted
      {Granted(Record::Product, 1, 99), Slot::prize},     // an item the catalogue lacks
      {Granted(Record::Product, 1, 5003), Slot::none},    // a ball
      {Granted(Record::Product, 10, 6001), Slot::prize},  // ball cards
      {Granted(Record::Product, 1, 50002), Slot::none},   // event ticket without an event
      {Granted(Record::Product, 1, 41000), Slot::none},   // POM item
      {Granted(Record::Product, 1, 60500), Slot::none},   // promotion
  };
  for (const auto& c : cases) {
    // Names the record in a failure message, since all the cases share one assertion.
    SCOPED_TRACE(c.record.ShortDebugString());
    EXPECT_EQ(UIPopupPromoConfirm::SlotOf(c.record), c.slot);
  }
}

// Opens the same popup three times in a row on purpose: the column count and the equipment cells
// carry over from one opening to the next, and the later checks depend on that.
TEST_F(PromoConfirmTest, ShowsTheCoinsAsAPrizeCellAndTheShirtInTheGridAndDropsTheBall) {
  Open({Granted(Record::Coins, 5000), Granted(Record::Product, 1, kShirt), Granted(Record::Product, 1, 5003)}, 30, true);
  EXPECT_EQ(popup->tfTitle->text(), "Starter pack");
  EXPECT_EQ(popup->tfPrice->text(), "30");
  ASSERT_EQ(Shown(popup->PrizeItems()), std::vector<std::string>{"prizeItem_0"});
  EXPECT_FALSE(GreyShown(popup->PrizeItems()[0]));
  EXPECT_EQ(popup->PrizeItems()[0]->tfLabel->text(), UIPrizeItem::AmountLabel(5000));
  ASSERT_TRUE(popup->ShowsEquipment());
  EXPECT_TRUE(popup->equipmentRect->gameObject()->activeSelf());
  ASSERT_EQ(Shown(popup->EquipItems()), std::vector<std::string>{"prizeEquip_0"});
  EXPECT_TRUE(GreyShown(popup->EquipItems()[0]));
  EXPECT_EQ(popup->multipleEquipmentGrid->constraintCount, 4) << "four or fewer keep the scene's count";
  // The body grows by both areas.
  const float prizes = popup->prizeItemsRootRect->rect().height;
  const float equipment = popup->equipmentRect->rect().height;
  EXPECT_FLOAT_EQ(popup->mainRect->sizeDelta().y, prizes + 250.0f + equipment);

  // Five items take three columns; the equipment cells are reused, prize cells made anew.
  const engine::GameObject* firstEquip = popup->EquipItems()[0]->gameObject();
  // Five is the smallest count that goes over the limit of four and narrows the grid.
  std::vector<Record> five;
  for (int32_t id = kShirt; id < kShirt + 5; ++id) five.push_back(Granted(Record::Product, 1, id));
  Open(five, 200, false);
  EXPECT_EQ(popup->multipleEquipmentGrid->constraintCount, 3);
  EXPECT_EQ(Shown(popup->EquipItems()).size(), 5u);
  // The same object address shows that the cell was refilled rather than replaced.
  EXPECT_EQ(popup->EquipItems()[0]->gameObject(), firstEquip);
  // No record here is a prize, so the list that OnShow cleared is never filled again.
  EXPECT_TRUE(popup->PrizeItems().empty());
  EXPECT_FALSE(popup->prizeItemsRootRect->gameObject()->activeSelf());
  // A later short list has the scene's count back.
  Open({Granted(Record::Product, 1, kShirt)}, 30, true);
  EXPECT_EQ(popup->multipleEquipmentGrid->constraintCount, 4);
}

// Each case makes its presses back to back with no frame between them, so the later ones arrive
// while the exit is running. The first press settles the answer: in "buy, back, buy" with 10 cash
// the first buy stands and the other two are ignored.
TEST_F(PromoConfirmTest, TheOpenerHearsOnceWhetherThePlayerBoughtWhenThePopupHasLeft) {
  const struct {
    const char* what;
    int32_t price;
    bool cash;
    std::vector<const char*> presses;
    bool bought;
  } cases[] = {
      {"affordable buy", 900, false, {"buy"}, true},
      {"buy short of cash", 30, true, {"buy"}, false},
      {"closed", 10, true, {"close"}, false},
      {"back key after a buy short of coins", 5000, false, {"buy", "back"}, false},
      {"back key while a confirmed buy leaves", 10, true, {"buy", "back", "buy"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open({Granted(Record::Coins, 5000)}, c.price, c.cash);
    for (const char* press : c.presses) {
      if (std::string(press) == "buy") popup->Signal_OnBuyRelease();
      if (std::string(press) == "close") popup->OnClose();
      if (std::string(press) == "back") popup->OnBackButtonAction();
    }
    EXPECT_EQ(answers, 0) << "told only once the exit has ended";
    // Two frames leave the animator room to reach the resting state that Update waits for before
    // it reports.
    Step();
    Step();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer, std::optional<bool>(c.bought));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The prize cell is still in the list after closing, but OnHide must have freed it.
    EXPECT_TRUE(popup->PrizeItems().empty() || !popup->PrizeItems()[0]->Listening());
    // Only a refused buy leads to the shop; a plain close must not be held to this check.
    if (!c.bought && std::string(c.presses[0]) == "buy") {
      UIPopup* front = UIManager::Instance()->FrontPopup();
      ASSERT_NE(front, nullptr);
      EXPECT_NE(front->GetComponent<UIShopScrollerPage>(), nullptr) << "short of money: the shop";
    }
  }
}

// No exit is running when ForceClose is called, so the answer is false and arrives inside the
// call, before any frame has passed.
TEST_F(PromoConfirmTest, ClosedByTheInterfaceItTellsItsOpenerNotBoughtAtOnce) {
  Open({Granted(Record::Coins, 5000)}, 10, false);
  popup->ForceClose();
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(answer, std::optional<bool>(false));
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  // A further frame must not report again: `exiting` is down and the callback has been given up.
  Step();
  EXPECT_EQ(answers, 1);
}

}  // namespace promo_confirm_test

/*
 * Builds the real claim popup from its template against a small configuration and checks the rows
 * it makes. The fixture prepares one running knockout event with a pass, and each test decides
 * whether the pass's pack carries tickets. Rows are read back through uiPrizes, so their order is
 * checked as well as their number.
 */
#include "events/knockout/UIKnockoutVIPPrizesClaimPopup.h"

#include <gtest/gtest.h>

#include "config/records/ProductExtraData.h"
#include "config/records/SpecialEventDescription.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/SpecialEventsManager.h"
#include "events/knockout/UIKnockoutClaimedPrize.h"
#include "protocol/prizes.pb.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace knockout_claim_test {

constexpr int32_t kEvent = 5;

protocol::item_won Item(int32_t id, int32_t quantity) {
  protocol::item_won item;
  item.set_items_id(id);
  item.set_quantity(quantity);
  return item;
}

class KnockoutClaimTest : public config_test::SheetsFixture {
 protected:
  // The order matters: the pass row is loaded first, the manager then learns the event and makes
  // it active, and the popup comes last, as its Setup looks up all of these.
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(R"({"vipPassList": [{"vipId": "kc", "purchase_id": "vip_pass_kc", "vipProduct": 15076, "groupId": "k"}]})");
    events = CreateWith<SpecialEventsManager>("events");
    auto description = std::make_shared<CustomSpecialEventDescription>();
    description->id = kEvent;
    description->customEventTag = "knockout_cup";
    // Joins the event to the "kc" row loaded above, whose purchase_id leads on to the pack made in
    // Tickets.
    description->vipId = "kc";
    auto stage = std::make_shared<SpecialEventStageDescription>();
    stage->stageId = 51;
    description->stages[0] = stage;
    events->Initialize({{kEvent, description}}, {});
    EventProgressData progress;
    progress.isPlaying = true;
    progress.stageId = 51;
    events->SetActiveEvent(kEvent, progress, EventCountdowns{-1, -1, 3600, 3600, 3600, 3600}, false);
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/UIKnockoutVIPPrizesClaimPopup"), nullptr);
    ASSERT_NE(made, nullptr);
    made->SetActive(true);
    popup = made->GetComponent<UIKnockoutVIPPrizesClaimPopup>();
    ASSERT_NE(popup, nullptr);
    Step();
  }
  // Must run before Setup, which reads the pack while building the rows.
  void Tickets(int32_t count) {
    auto pack = std::make_shared<ProductExtraData>();
    pack->ID = "vip_pass_kc";
    pack->NumberOfProducts = 1;
    pack->ExtraProducts.Add("50013", count);
    manager->extraProductsDictionary["vip_pass_kc"] = pack;
  }
  std::vector<UIKnockoutClaimedPrize*> Rows() const {
    std::vector<UIKnockoutClaimedPrize*> rows;
    for (const auto& row : popup->uiPrizes) rows.push_back(row.get());
    return rows;
  }

  SpecialEventsManager* events = nullptr;
  UIKnockoutVIPPrizesClaimPopup* popup = nullptr;
};

TEST_F(KnockoutClaimTest, ThePassItselfIsLeftOutAndItsBonusTicketsComeLast) {
  Tickets(5);
  // The height before any row, which later checks build on.
  const float empty = popup->body->sizeDelta().y;
  // Three products go in and the pass, 15076, drops out; the two left and the tickets make three
  // prizes, with the tickets at index 2.
  popup->Setup({Item(8000, 500), Item(15076, 1), Item(3000, 1)});
  ASSERT_EQ(popup->prizesToClaim.size(), 3u);
  EXPECT_EQ(popup->prizesToClaim[2].itemId, 50013);
  EXPECT_EQ(popup->prizesToClaim[2].itemQuantity, 5);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  // The first row has no plus sign, and each later one does.
  EXPECT_FALSE(rows[0]->plus->activeSelf());
  EXPECT_TRUE(rows[1]->plus->activeSelf());
  EXPECT_TRUE(rows[2]->plus->activeSelf());
  EXPECT_EQ(rows[2]->txtPrize->text(), "knockout_cup_tournament_tickets") << "the plural text";
  const float rowHeight = popup->rowTemplate->gameObject()->GetComponent<engine::ui::RectTransform>()->sizeDelta().y;
  EXPECT_FLOAT_EQ(popup->body->sizeDelta().y, empty + 3 * rowHeight);

  // A second set-up rebuilds the rows from the first measure.
  popup->Setup({Item(8001, 20)});
  // One product and the tickets. The three earlier rows must be gone, and the height must not
  // start from the grown body.
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_FLOAT_EQ(popup->body->sizeDelta().y, empty + 2 * rowHeight);
}

// Tickets is not called, so the product alone gets a row.
TEST_F(KnockoutClaimTest, WithoutThePassPacksTicketsNoTicketsRowIsMade) {
  popup->Setup({Item(8000, 500)});
  EXPECT_EQ(Rows().size(), 1u);
  // Either warning will do, since a missing pack and a pack without tickets both end with no
  // tickets row.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "carries no knockout tickets") ||
              log().Contains(engine::LogLevel::Warning, "no extra products record"));
}

}  // namespace knockout_claim_test

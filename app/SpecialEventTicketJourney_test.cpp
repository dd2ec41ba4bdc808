// An event ticket won in a bag through the client's own start-up: with an
// event running, a gift bag's contents hold the event's ticket; the bag page
// deals the cards and the ticket flies to its place, a tap once every card
// is shown sends it to the ticket counter, which counts up to the tickets
// now owned, and back then leaves the page.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "events/SpecialEventsManager.h"
#include "events/notices/SpecialEventTicketItem.h"
#include "persistence/PlayerData.h"
#include "protocol/bags.pb.h"
#include "rewards/bags/EquipToken.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "testing/ClientFixture.h"
#include "testing/SpecialEventAnswers.h"
#include "testing/UserInfoAnswer.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/AnimatedTextUpdater.h"

namespace {

using freekick::testing::ClientFixture;
using freekick::testing::SpecialEventAnswers;
using protocol::req;

constexpr int32_t kTicketsOwned = 2;

class SpecialEventTicketJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // Event 1 is being played, its free ticket spent; two tickets are owned.
    ReturningGuest("u-ticket", "ticket-token", 12, [](protocol::session_state& data) {
      protocol::cup_event_wrapped_data* entry = data.add_cup_event_status_list();
      entry->set_cup_event_type("current");
      protocol::cup_event_status_data status = SpecialEventAnswers::Status(true);
      status.set_is_playing(true);
      status.set_free_ticket_available(false);
      *entry->mutable_cup_event_status() = status;
      protocol::product_info* tickets = data.add_products();
      tickets->set_id(TicketProductId());
      tickets->set_quantity(kTicketsOwned);
    });
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
        return;
      }
      if (request.type() != req::BagRequest) return;
      // Two coin cards and one event ticket; a ticket's quantity is the count now owned.
      req reply;
      reply.set_type(req::BagResponse);
      for (const auto& [id, quantity] : std::vector<std::pair<int32_t, int32_t>>{
               {PlayerData::SOFT_CURRENCY_PRODUCT_ID, 150}, {PlayerData::SOFT_CURRENCY_PRODUCT_ID, 50}, {TicketProductId(), kTicketsOwned + 1}}) {
        protocol::item_won* won = reply.mutable_bag_response_data()->add_items_won();
        won->set_items_id(id);
        won->set_quantity(quantity);
      }
      replies.push_back(reply);
    });
  }

  // The packaged event ticket product's id.
  static int32_t TicketProductId() { return 50001; }

  void TapEmptySpace() {
    const engine::Vector2 at{20.0f, static_cast<float>(engine::Screen::height()) * 0.6f};
    engine::Input::InjectTouchBegin(0, at);
    RunUntil([] { return false; }, 1);
    engine::Input::InjectTouchEnd(0, at);
    RunUntil([] { return false; }, 1);
  }
};

TEST_F(SpecialEventTicketJourneyTest, ABagsTicketFliesToTheCounterWhichCountsUpToTheOwnedTickets) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] {
    SpecialEventsManager* events = SpecialEventsManager::Instance();
    return SessionOpen() && ParsedConfiguration() != nullptr && UIManager::ActivePageName() == "MainPage" &&
           events != nullptr && events->HasActiveEvent();
  }));
  const auto product = ParsedConfiguration()->GetProductInfo("event_ticket");
  ASSERT_NE(product, nullptr) << "the packaged configuration sells the event's ticket";
  ASSERT_EQ(product->productId, TicketProductId());
  ASSERT_EQ(SpecialEventsManager::Instance()->GetTicketsQuantity(), kTicketsOwned);

  GameManager::Instance()->OpenGiftBag("bag_common");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 120));
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_NE(page, nullptr);
  engine::GameObject* counter = page->ticketLogo->transform()->parent()->gameObject();
  EXPECT_FALSE(counter->activeSelf());
  ASSERT_TRUE(RunUntil([page] { return page->canOpenWithOneTap; }, 120));
  TapEmptySpace();
  ASSERT_TRUE(page->IsBagOpened());
  ASSERT_TRUE(RunUntil([page] { return page->tokensInstantiated && page->AreBagCardsReady(); }, 900));
  EXPECT_EQ(page->EquipTokens().size(), 2u) << "the ticket makes no card";

  // The ticket was won: the counter shows it as not yet there, and it flies to its place.
  ASSERT_NE(page->ticket.get(), nullptr);
  SpecialEventTicketItem* ticket = page->ticket.get();
  EXPECT_TRUE(counter->activeSelf());
  EXPECT_EQ(SpecialEventsManager::Instance()->GetTicketsQuantity(), kTicketsOwned + 1);
  EXPECT_EQ(page->ticketCount->CurrentCounter(), kTicketsOwned);
  ASSERT_TRUE(RunUntil([ticket] { return ticket->Arrived(); }, 600));

  // Taps turn the cards; once all are shown, the next tap lets the ticket go.
  ASSERT_TRUE(RunUntil([&] {
    if (page->allTokenShown) return true;
    TapEmptySpace();
    return false;
  }, 900));
  EXPECT_FALSE(ticket->canHide) << "the ticket still waits";
  RunSeconds(0.2);
  TapEmptySpace();
  EXPECT_TRUE(ticket->canHide);
  // Up and to the right, where the counter stands on the screen.
  EXPECT_GT(ticket->dir.x, 0.0f);
  EXPECT_GT(ticket->dir.y, 0.0f);
  EXPECT_NEAR(ticket->dir.magnitude(), 1.0f, 1e-4f);
  ASSERT_TRUE(RunUntil([ticket] { return ticket->finished; }, 600));
  ASSERT_TRUE(RunUntil([page] { return page->ticketCount->CurrentCounter() == kTicketsOwned + 1; }, 600));
  EXPECT_EQ(UIManager::ActivePageName(), "OpenBagPage") << "a tap does not leave";

  // Back now leaves, as for any gift bag.
  RunSeconds(0.2);
  page->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 300)) << UIManager::ActivePageName();
  EXPECT_EQ(page->ticket.get(), nullptr) << "leaving the page takes the ticket away";
}

}  // namespace

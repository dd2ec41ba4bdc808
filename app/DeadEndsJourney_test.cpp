// No screen of the shipped client leaves the player stuck: each case starts
// the client as the app does and drives it into a shape of wait or page that
// once had no end or no way out, then checks that the player gets out.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "engine/Application.h"
#include "engine/input/Input.h"
#include "events/SpecialEventsManager.h"
#include "events/panels/UISpecialEventEnterPopup.h"
#include "net/ServerConnection.h"
#include "protocol/req.pb.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/BagAnswers.h"
#include "testing/BundlePacker.h"
#include "testing/ClientFixture.h"
#include "testing/SpecialEventAnswers.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace {

using freekick::testing::ClientFixture;
using freekick::testing::SpecialEventAnswers;
using protocol::req;

std::string PackagedEventArt(const std::string& path) {
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(source != nullptr ? source : ".") / "data/bundles/Linux_SpecialEvents" / path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DeadEndsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    bags_ = std::make_unique<freekick::testing::BagAnswers>(engine::Application::dataPath() +
                                                            "/config/GameConfiguration.json");
    ReturningGuest("u-dead-ends", "dead-ends-token", 12, {}, [this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::BagRequest && bagAnswer_) {
        replies.push_back(*bagAnswer_);
        return true;
      }
      return bags_->Answer(request, replies);
    });
  }

  void AtTheMainPage() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] {
      const ServerConnection* c = ServerConnection::Instance();
      return SessionOpen() && c->CurrentState() == ClientState::Offgame && ParsedConfiguration() != nullptr &&
             UIManager::ActivePageName() == "MainPage";
    }));
  }

  void PressBack() {
    engine::Input::InjectKeyPress(engine::KeyCode::Escape);
    RunSeconds(0.1);
  }

  // Event 1 runs, not entered yet; its entry popup opens by itself on the main page.
  void AtTheEventEnterPopup(bool freeTicket, std::function<bool(const req&, std::vector<req>&)> answers) {
    freekick::testing::BundlePacker::PackCategory(
        ContentRoot() / "gfx-4", "Linux_SpecialEvents",
        {{"event_summer_cup", {{"SpecialEventDataSO.json", PackagedEventArt("event_summer_cup/SpecialEventDataSO.json")}}, {}, {}},
         {"cups_summer", {{"SpecialEventCupSO.json", PackagedEventArt("cups_summer/SpecialEventCupSO.json")}}, {}, {}}});
    ReturningGuest("u-dead-ends", "dead-ends-token", 12, [freeTicket](protocol::session_state& data) {
      protocol::cup_event_wrapped_data* entry = data.add_cup_event_status_list();
      entry->set_cup_event_type("current");
      *entry->mutable_cup_event_status() = SpecialEventAnswers::Status(true);
      entry->mutable_cup_event_status()->set_free_ticket_available(freeTicket);
    }, std::move(answers));
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] {
      UIManager* pages = UIManager::Instance();
      UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
      return front != nullptr && front->gameObject()->name() == UISpecialEventEnterPopup::kPopupName &&
             UIRoot::InputsEnabled();
    }));
  }

  void EnterAndExpectTheInputsBack(bool freeTicket) {
    AtTheEventEnterPopup(freeTicket, [](const req& request, std::vector<req>& replies) {
      if (request.type() == req::PurchaseProductRequest) return true;  // the purchase stays unanswered
      if (request.type() == req::CupEventTicketRequest) {
        req other = SpecialEventAnswers::Push(true);
        other.mutable_cup_event_status_update_data()->set_current_chapter_id(77);
        replies.push_back(other);
        return true;
      }
      return false;
    });
    UISpecialEventEnterPopup* popup = engine::FindObjectOfType<UISpecialEventEnterPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Signal_OnEnterRelease();
    ASSERT_TRUE(RunUntil([] { return !popup_in_front(); }, 600));
    if (freeTicket) ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(req::CupEventTicketRequest) == 1; }));
    // Well within the entry's own deadline.
    EXPECT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }, 60))
        << (WaitGuard::Active().empty() ? std::string() : WaitGuard::Active().front().reason);
    EXPECT_FALSE(SpecialEventsManager::Instance()->AwaitingEntryAnswer());
  }
  static bool popup_in_front() {
    UIManager* pages = UIManager::Instance();
    UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    return front != nullptr && front->gameObject()->name() == UISpecialEventEnterPopup::kPopupName;
  }

  std::unique_ptr<freekick::testing::BagAnswers> bags_;
  std::unique_ptr<req> bagAnswer_;
};

// A bag whose answer makes no card to turn still ends with its back button,
// and the back key takes the player off the page.
TEST_F(DeadEndsJourneyTest, ABagThatMakesNoCardLetsThePlayerLeave) {
  struct Case {
    const char* name;
    std::vector<int32_t> items;  // ids won; none known to the catalogue makes no card
  };
  const std::vector<Case> cases = {
      {"an empty answer", {}},
      {"unknown items only", {999999, 999998}},
  };
  AtTheMainPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bagAnswer_ = std::make_unique<req>();
    bagAnswer_->set_type(req::BagResponse);
    for (int32_t id : c.items) {
      protocol::item_won* item = bagAnswer_->mutable_bag_response_data()->add_items_won();
      item->set_items_id(id);
      item->set_quantity(1);
    }
    GameManager::Instance()->OpenGiftBag("bag_common");
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 600));
    UIOpenBagPage* page = UIOpenBagPage::Instance();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(RunUntil([page] { return page->canOpenWithOneTap; }, 600));
    page->OpenBag();
    ASSERT_TRUE(RunUntil([page] { return page->backButton && page->backButton->activeSelf(); }, 900))
        << "cards: " << page->EquipTokens().size();
    EXPECT_TRUE(page->allTokenShown);
    EXPECT_TRUE(UIRoot::InputsEnabled());
    RunSeconds(0.2);
    PressBack();
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() != "OpenBagPage"; }, 300));
    RunSeconds(0.5);
  }
}

// An entry that does not end in the progress page still gives the inputs
// back as soon as it ends, not at its deadline: a paid entry hands over to
// the purchase, and a status that replaces the event ends the entry's wait.

TEST_F(DeadEndsJourneyTest, APaidEventEntryGivesTheInputsBack) { EnterAndExpectTheInputsBack(false); }

TEST_F(DeadEndsJourneyTest, AStatusThatReplacesTheEventEndsTheEntryWait) { EnterAndExpectTheInputsBack(true); }

// A guest never asks for a friend list: the pages that wait for one (the
// friends page, the play-with-friends and send-gifts panels) see the wait end.
TEST_F(DeadEndsJourneyTest, AGuestsFriendListWaitEnds) {
  AtTheMainPage();
  RunSeconds(PlayWithFriendsManager::friendsRequestTimeoutSeconds + 1.0);
  const PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  EXPECT_FALSE(friends.IsFriendsRequesting);
  EXPECT_FALSE(friends.IsAskingForPendingApprequests);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "the friend list did not arrive in time"));
}

}  // namespace

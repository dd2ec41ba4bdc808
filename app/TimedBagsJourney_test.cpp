// The bag lessons through the client's start-up: a returning guest whose
// first bot match left the tutorial bag in slot 1 taps it on the main page,
// unlocks it from its panel, waits out the server's countdown, opens it from
// its slot, turns its cards and goes back, and the chain is over.

#include <algorithm>
#include <chrono>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessPlayer.h"
#include "controller/TutorialManager.h"
#include "engine/Application.h"
#include "engine/animation/Animator.h"
#include "lobby/UIMainPage.h"
#include "rewards/TimedBag.h"
#include "rewards/panels/UIInfoTimedBagsPanel.h"
#include "rewards/TimedBagManager.h"
#include "rewards/timedbags/UITimedBagItem.h"
#include "rewards/timedbags/UITimedBagsBar.h"
#include "match_ui/tutorial/TutorialItem.h"
#include "testing/BagAnswers.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/PostedAnalyticsEvents.h"
#include "economy/UIShopScrollerPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"
#include "persistence/PlayerData.h"
#include "protocol/bags.pb.h"
#include "protocol/req.pb.h"
#include "protocol/session_state.pb.h"

namespace {

using freekick::app::HeadlessPlayer;
using freekick::testing::ClientFixture;
using protocol::req;

constexpr uint32_t kLessonBag = 3099;

UITimedBagsBar* LobbyBar() {
  if (UIManager::ActivePageName() != "MainPage") return nullptr;
  UIPage* page = UIManager::Instance()->ActivePage();
  UIMainPage* lobby = page != nullptr ? page->GetComponent<UIMainPage>() : nullptr;
  return lobby != nullptr ? lobby->timedBagsBar.get() : nullptr;
}

// A lobby element the tutorial locks, by its object's name, and the look its animator plays.
TutorialItem* LobbyItem(const std::string& name) {
  for (TutorialItem* item : engine::FindObjectsOfType<TutorialItem>(true)) {
    if (item->gameObject()->name() == name) return item;
  }
  return nullptr;
}

TutorialItem* FreeKicksButton() { return LobbyItem("BtFreeKicks"); }

bool Looks(const TutorialItem* item, const char* look) {
  return item != nullptr && item->myAnimator && item->myAnimator->GetCurrentAnimatorStateInfo(0).IsName(look);
}

// The play buttons and the "more" button do nothing while the bags are taught,
// and look it; the play menu's mini-games button keeps working.
struct HeldBack {
  const char* name;
  bool locked;
};
constexpr HeldBack kHeldBack[] = {
    {"BtFreeKicks", true}, {"BtShootingRace", true}, {"MoreButton", true}, {"BtSpecial", false}};

class TimedBagsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    TimedBagManager::AreTimedBagsEnabled = true;
    bags_ = std::make_unique<freekick::testing::BagAnswers>(engine::Application::dataPath() +
                                                            "/config/GameConfiguration.json");
    bags_->SetUnlockSeconds(3);
    bags_->RecordSlot(1, kLessonBag);
    // At the bag lesson, every other state of the chain done; the bag in slot 1, the rest empty.
    ReturningGuest("u-bags", "bags-guest-token", 3, [](protocol::session_state& data) {
      data.mutable_tutorial_data()->set_index(2);
      for (int32_t done : {0, 1, 5, 6, 7, 8, 9}) data.mutable_tutorial_data()->add_completed_states(done);
      for (int32_t slot = 1; slot <= 4; ++slot) {
        protocol::user_timed_bag* bag = data.add_user_timed_bags();
        bag->set_slot(slot);
        bag->set_status(slot == 1 ? protocol::user_timed_bag::Collected : protocol::user_timed_bag::Empty);
        bag->set_id(slot == 1 ? kLessonBag : 0);
        bag->set_expiration_time(0);
        bag->set_category(slot == 1 ? "tutorial" : "");
        bag->set_tier_id(slot == 1 ? 1 : 0);
      }
    });
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 3));
        return;
      }
      bags_->Answer(request, replies);
    });
  }

  static bool Starts(const std::vector<std::string>& steps, const std::string& prefix) {
    for (const std::string& step : steps)
      if (step.rfind(prefix, 0) == 0) return true;
    return false;
  }

  std::unique_ptr<freekick::testing::BagAnswers> bags_;
};

TEST_F(TimedBagsJourneyTest, TheLessonBagIsTappedUnlockedWaitedForOpenedAndTheChainEndsOnTheMainPage) {
  ASSERT_TRUE(StartClient());
  HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Lessons, 1);
  ASSERT_NE(player, nullptr);
  player->quitWhenDone = false;

  // The bar shows the lesson's bag, locked, to tap.
  ASSERT_TRUE(RunUntil([] { return TutorialManager::IsInState("TimedBagsTutorial"); }))
      << ::testing::PrintToString(Journey()->Steps());
  ASSERT_NE(LobbyBar(), nullptr);
  const UITimedBagItem* slot = LobbyBar()->ItemOf(0);
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->btInfo->activeInHierarchy());
  EXPECT_TRUE(slot->btUnlock->activeInHierarchy());
  EXPECT_FALSE(LobbyBar()->ItemOf(1)->state->activeSelf());
  TutorialItem* freeKicks = FreeKicksButton();
  for (const HeldBack& element : kHeldBack) {
    SCOPED_TRACE(element.name);
    const TutorialItem* item = LobbyItem(element.name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->usable, !element.locked);
    EXPECT_EQ(Looks(item, "locked"), element.locked);
  }

  // The panel's unlock asks the server for slot 1, whose countdown then runs on the slot.
  ASSERT_TRUE(RunUntil([] { return TutorialManager::IsInState("OpenTimedBagsTutorial"); }))
      << ::testing::PrintToString(Journey()->Steps());
  ASSERT_TRUE(peer_->WaitForCountOf(req::StartTimedBagForSlotRequest, 1));
  ASSERT_TRUE(RunUntil([] {
    const TimedBagManager* bags = TimedBagManager::Instance();
    return bags != nullptr && bags->CurrentBagTimer > 1;
  }, 600));
  ASSERT_NE(LobbyBar(), nullptr);
  EXPECT_TRUE(LobbyBar()->ItemOf(0)->btPayToOpen->activeInHierarchy());
  EXPECT_EQ(LobbyBar()->openingSlot.get(), LobbyBar()->ItemOf(0));

  EXPECT_TRUE(Looks(freeKicks, "locked"));

  // Ready, opened from the slot, its cards turned, and home again; the end of
  // the chain unlocks the free kicks with their animation.
  std::vector<std::string> unlocked;
  auto allUnlocked = [&] {
    for (const HeldBack& element : kHeldBack) {
      if (element.locked && std::find(unlocked.begin(), unlocked.end(), element.name) == unlocked.end()) return false;
    }
    return true;
  };
  ASSERT_TRUE(RunUntil([&] {
    for (const HeldBack& element : kHeldBack) {
      if (Looks(LobbyItem(element.name), "unlock")) unlocked.push_back(element.name);
    }
    return player->TutorialOver() && UIManager::ActivePageName() == "MainPage" && allUnlocked();
  }, 9000)) << ::testing::PrintToString(Journey()->Steps()) << ::testing::PrintToString(unlocked);
  for (const HeldBack& element : kHeldBack) EXPECT_TRUE(LobbyItem(element.name)->usable) << element.name;
  const std::vector<std::string>& steps = Journey()->Steps();
  EXPECT_TRUE(Starts(steps, "tutorial: tap the bag in its slot")) << ::testing::PrintToString(steps);
  EXPECT_TRUE(Starts(steps, "tutorial: tap unlock on the bag's panel"));
  EXPECT_TRUE(Starts(steps, "tutorial: tap open on the ready bag's slot"));
  EXPECT_TRUE(Starts(steps, "tutorial: the bag's 3 cards are turned"));
  EXPECT_TRUE(Reached("tutorial: the chain is over, on page MainPage"));
  EXPECT_TRUE(peer_->WaitForCountOf(req::OpenTimedBagForSlotRequest, 1));
  EXPECT_EQ(TimedBagManager::Instance()->FullSlotsNumber(), 0);
  EXPECT_FALSE(UITimedBagsBar::goingToOpenTimedBag);
}

// A player past the lessons, short of cash, with common bags in slots 1 and 2.
class TimedBagPayJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    TimedBagManager::AreTimedBagsEnabled = true;
  }

  // Taps the bag's info, then its pay-to-open, and gives back the video events posted.
  std::vector<std::string> PayShortOfCash(int32_t videoCooldown) {
    ReturningGuest("u-bag-pay", "bag-pay-token", 4, [videoCooldown](protocol::session_state& data) {
      // Slot 1 unlocks; the bag in slot 2 can only be paid open meanwhile.
      for (int32_t slot = 1; slot <= 4; ++slot) {
        protocol::user_timed_bag* bag = data.add_user_timed_bags();
        bag->set_slot(slot);
        bag->set_status(slot == 1   ? protocol::user_timed_bag::Waiting
                        : slot == 2 ? protocol::user_timed_bag::Collected
                                    : protocol::user_timed_bag::Empty);
        bag->set_id(slot <= 2 ? kCommonBag : 0);
        bag->set_expiration_time(0);
        if (slot == 1) bag->set_seconds_remaining(3000);
        bag->set_category(slot <= 2 ? "common" : "");
        bag->set_tier_id(slot <= 2 ? 1 : 0);
      }
      data.mutable_video_ads_status()->mutable_video_open_timed_bag_data()->set_cooldown(videoCooldown);
    });
    std::vector<std::string> sent;
    if (!StartClient()) return {"no start"};
    if (!RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); })) return {"no main page"};
    RunSeconds(1.5);
    UIRoot::RemoveAcquisitionFeedback();
    RunSeconds(1.0);
    const UITimedBagsBar* bar = LobbyBar();
    if (bar == nullptr || bar->ItemOf(1) == nullptr) return {"no bar"};
    freekick::testing::PostedAnalyticsEventsInScope analytics;
    PageDriver driver(harness());
    if (!driver.Tap(bar->ItemOf(1)->btInfo.get())) return {"no info: " + driver.lastError()};
    engine::GameObject* pay = nullptr;
    if (!RunUntil([&] {
          engine::GameObject* panel = UIRoot::Instance()->infoTimedBagPanel.get();
          const UIInfoTimedBagsPanel* info = panel != nullptr ? panel->GetComponent<UIInfoTimedBagsPanel>() : nullptr;
          pay = info != nullptr ? info->btPayToOpen.get() : nullptr;
          return pay != nullptr && pay->activeInHierarchy();
        }, 120))
      return {std::string("no panel: inputs ") + (UIRoot::InputsEnabled() ? "on" : "off") + ", info shown " +
              (bar->ItemOf(1)->ShowsBagToTap() ? "yes" : "no") + ", page " + UIManager::ActivePageName() +
              ", tutorial " + (TutorialManager::IsInTutorial() ? "yes" : "no")};
    RunSeconds(1.0);
    if (!driver.Tap(pay)) return {"no pay: " + driver.lastError() + driver.DumpVisible()};
    if (!RunUntil([] {
          UIManager* pages = UIManager::Instance();
          UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
          return front != nullptr && front->GetComponent<UIShopScrollerPage>() != nullptr;
        }, 120))
      return {"no shop, cash " + std::to_string(PlayerData::Instance()->userData.hardCurrency)};
    RunSeconds(0.5);
    return analytics.posted.OfType("video_ads");
  }

  static constexpr uint32_t kCommonBag = 3100;
};

// Buying instead of the video on offer is reported; with the video cooling
// down there was no offer to turn down.
TEST_F(TimedBagPayJourneyTest, PayingShortOfCashOverAReadyVideoIsReportedAsAPurchase) {
  EXPECT_EQ(PayShortOfCash(0), (std::vector<std::string>{
                                   "{\"placement\":\"openTimedBag\",\"popup_action\":\"purchase\",\"wallet_gold\":0}"}));
}

TEST_F(TimedBagPayJourneyTest, PayingShortOfCashWhileTheVideoCoolsDownReportsNoVideo) {
  EXPECT_EQ(PayShortOfCash(300), std::vector<std::string>{});
}

}  // namespace

namespace {

// A slot's unlock that the server never answers: the loading goes and the slot
// can be unlocked again once the wait is given up; the answer, when it comes
// after all, starts that slot's countdown.
TEST_F(TimedBagPayJourneyTest, AnUnansweredUnlockGivesTheSlotBackAndALateAnswerStartsIt) {
  ReturningGuest("u-bag-start", "bag-start-token", 4, [](protocol::session_state& data) {
    for (int32_t slot = 1; slot <= 4; ++slot) {
      protocol::user_timed_bag* bag = data.add_user_timed_bags();
      bag->set_slot(slot);
      bag->set_status(slot == 1 ? protocol::user_timed_bag::Collected : protocol::user_timed_bag::Empty);
      bag->set_id(slot == 1 ? kCommonBag : 0);
      bag->set_expiration_time(0);
      bag->set_category(slot == 1 ? "common" : "");
      bag->set_tier_id(slot == 1 ? 1 : 0);
    }
  });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  RunSeconds(1.5);
  UIRoot::RemoveAcquisitionFeedback();
  RunSeconds(1.0);
  TimedBagManager* slots = TimedBagManager::Instance();
  ASSERT_NE(slots, nullptr);
  const std::shared_ptr<TimedBag> bag = slots->BagsSlots[0];
  ASSERT_NE(bag, nullptr);
  UIMainPage* lobby = UIManager::Instance()->ActivePage()->GetComponent<UIMainPage>();
  ASSERT_TRUE(lobby != nullptr && lobby->loadingBG);

  // As the slot's unlock button does; the peer answers nothing.
  UITimedBagsBar::hooks().showMainPageLoading();
  slots->SendStartTimedBag(bag);
  ASSERT_TRUE(peer_->WaitForCountOf(req::StartTimedBagForSlotRequest, 1));
  RunSeconds(1.0);
  EXPECT_TRUE(lobby->loadingBG->activeSelf());
  RunSeconds(TimedBagManager::kStartAnswerDeadlineSeconds);
  EXPECT_FALSE(lobby->loadingBG->activeSelf()) << "the loading goes with the wait";
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_EQ(bag->state, TimedBag::TimedBagState::Collected);
  EXPECT_FALSE(slots->IsThereBagOpening()) << "the slot can be unlocked again";

  req late;
  late.set_type(req::StartTimedBagForSlotResponse);
  protocol::start_timed_bag_for_slot_response* answer = late.mutable_start_timed_bag_for_slot_response_field();
  answer->set_result(protocol::start_timed_bag_for_slot_response::Success);
  protocol::user_timed_bag* started = answer->add_user_timed_bags();
  started->set_slot(1);
  started->set_status(protocol::user_timed_bag::Waiting);
  started->set_id(kCommonBag);
  started->set_expiration_time(0);
  started->set_category("common");
  started->set_tier_id(1);
  started->set_seconds_remaining(600);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), late));
  ASSERT_TRUE(RunUntil([&] { return bag->state == TimedBag::TimedBagState::Waiting; }, 300));
  EXPECT_EQ(slots->BagsSlots[0], bag);
  EXPECT_TRUE(slots->IsThereBagOpening());
}

}  // namespace

namespace {

// The bag that unlocked last is done with: when a boost's push then shows a new
// bag in its slot, that bag's unlock button asks the server to start it.
TEST_F(TimedBagPayJourneyTest, ANewBagInTheSlotOfAFinishedUnlockIsStartedByItsUnlockButton) {
  auto slotList = [](protocol::user_timed_bag::status_enum first, std::optional<uint32_t> secondsLeft,
                     google::protobuf::RepeatedPtrField<protocol::user_timed_bag>& list) {
    for (int32_t slot = 1; slot <= 4; ++slot) {
      protocol::user_timed_bag* bag = list.Add();
      bag->set_slot(slot);
      bag->set_status(slot == 1 ? first : protocol::user_timed_bag::Empty);
      bag->set_id(slot == 1 ? kCommonBag : 0);
      bag->set_expiration_time(0);
      if (slot == 1 && secondsLeft) bag->set_seconds_remaining(*secondsLeft);
      bag->set_category(slot == 1 ? "common" : "");
      bag->set_tier_id(slot == 1 ? 1 : 0);
    }
  };
  ReturningGuest("u-bag-next", "bag-next-token", 4, [&](protocol::session_state& data) {
    slotList(protocol::user_timed_bag::Waiting, 3, *data.mutable_user_timed_bags());
  });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  RunSeconds(1.5);
  UIRoot::RemoveAcquisitionFeedback();
  TimedBagManager* slots = TimedBagManager::Instance();
  ASSERT_NE(slots, nullptr);
  ASSERT_TRUE(RunUntil([&] {
    return slots->BagsSlots[0] && slots->BagsSlots[0]->state == TimedBag::TimedBagState::Ready;
  }, 600));

  // The ready bag went elsewhere and a new one took its slot, as the boosts' push tells.
  req push;
  push.set_type(req::BoosterUpdate);
  slotList(protocol::user_timed_bag::Collected, std::nullopt,
           *push.mutable_booster_update_data()->mutable_user_timed_bags_update());
  ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
  UITimedBagItem* slot = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    const UITimedBagsBar* bar = LobbyBar();
    slot = bar != nullptr ? bar->ItemOf(0) : nullptr;
    return slot != nullptr && slot->btUnlock && slot->btUnlock->activeInHierarchy();
  }, 300));
  RunSeconds(1.0);

  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(slot->btUnlock.get())) << driver.lastError();
  EXPECT_TRUE(peer_->WaitForCountOf(req::StartTimedBagForSlotRequest, 1, std::chrono::seconds(3)));
}

}  // namespace

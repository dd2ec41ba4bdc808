// A special event's VIP pass bought through the shipped client: the desktop
// store prices the pass, the offer's buy button starts the purchase, the
// loopback server validates it and grants the pass product, and the player
// holds the event's pass from then on. The server pays the VIP cash already
// reached with the pass; the bought-pass popup lists it, collecting only shows
// it, and the event pages hear that the pass was bought.

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/Explorer.h"
#include "core/TaskExecutorScript.h"
#include "economy/ZeviveDoVari.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/SpecialEventsManager.h"
#include "core/state/AppStateManager.h"
#include "events/panels/SpecialEventProgressVipPrizeUI.h"
#include "events/panels/UIBecomeVipPanel.h"
#include "events/panels/UISpecialEventProgressPage.h"
#include "events/panels/UISpecialEventProgressPanelVip.h"
#include "ui/shell/UIManager.h"
#include "events/panels/VipPassBoughtPopup.h"
#include "events/panels/VipPassPrizesEventData.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "persistence/PlayerData.h"
#include "protocol/purchases.pb.h"
#include "presentation/effects/UIPulseEffect.h"
#include "protocol/req.pb.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "testing/ForcedCloses.h"
#include "testing/SpecialEventAnswers.h"
#include "testing/StoreClientFixture.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

namespace special_event_vip_journey {

using freekick::testing::SpecialEventAnswers;
using protocol::req;

constexpr int32_t kPassProduct = 15001;

template <class T>
T* Shown() {
  T* found = engine::FindObjectOfType<T>();
  return found != nullptr && found->gameObject()->activeInHierarchy() ? found : nullptr;
}

class SpecialEventVipJourneyTest : public freekick::testing::StoreClientFixture {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    ServeStore("u-vip", "vip-token");
    // The same player, with event 1 running and entered.
    ReturningGuest("u-vip", "vip-token", 4, [](protocol::session_state& s) {
      s.set_user_coins(1000);
      s.set_user_bucks(50);
      protocol::cup_event_wrapped_data* entry = s.add_cup_event_status_list();
      entry->set_cup_event_type("current");
      protocol::cup_event_status_data status = SpecialEventAnswers::Status(true);
      status.set_is_playing(true);
      // The first stage was won once: its VIP prize (10 cash) is reached.
      status.add_vip_winnings_count(1);
      *entry->mutable_cup_event_status() = status;
    });
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      if (answers_->Answer(request, replies)) return;
      events_.Answer(request, replies);
    });
  }

  void SignedInWithTheEvent() {
    SignedInWithProducts();
    ASSERT_TRUE(RunUntil([] {
      SpecialEventsManager* events = SpecialEventsManager::Instance();
      return events != nullptr && events->HasActiveEvent();
    }));
  }

  SpecialEventAnswers events_;
};

TEST_F(SpecialEventVipJourneyTest, ThePassIsBoughtFromTheOfferAndItsReachedPrizesAreCollectedOnce) {
  SignedInWithTheEvent();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  EXPECT_FALSE(events->HasVipPass(SpecialEventAnswers::kEventId));
  const auto pass = events->GetVipPassData(SpecialEventAnswers::kEventId);
  ASSERT_TRUE(pass.has_value());
  EXPECT_TRUE(PlayerData::ProductIsVipPass(pass->vipProduct)) << "the pass is owned as a pass product";
  int32_t bought = 0;
  events->OnVipPassBought.Subscribe([&bought] { ++bought; });

  // The offer: the store's price, and the unlimited attempts then the event's VIP prizes.
  UIRoot::ShowBecomeVipPanel();
  ASSERT_TRUE(RunUntil([] { return Shown<UIBecomeVipPanel>() != nullptr; }, 120));
  auto* offer = Shown<UIBecomeVipPanel>();
  EXPECT_EQ(offer->tfPrice->text(), "$4.99");
  EXPECT_TRUE(offer->btInApp->interactable());
  ASSERT_NE(offer->prizeList.scrollerContent.get(), nullptr);
  EXPECT_EQ(offer->prizeList.scrollerContent->childCount(), 2);
  // The section grows by a row (170 + 230) up to its share of the screen, then scrolls.
  const float limit = offer->prizeList.maxSizeRelative * static_cast<float>(engine::Screen::height());
  const bool scrolls = 400.0f > limit;
  EXPECT_FLOAT_EQ(offer->prizeList.scrollSection->sizeDelta().y, scrolls ? limit : 400.0f);
  EXPECT_EQ(offer->prizeList.scrollRect->vertical, scrolls);

  const uint64_t cash = PlayerData::Instance()->userData.hardCurrency;
  answers_->SetPassPrizes(0, 10);
  offer->Signal_OnBuyVipPassRelease();
  ASSERT_TRUE(RunUntil([this] { return !reports_.empty(); }));
  EXPECT_EQ(answers_->Validations(), 1);
  EXPECT_EQ(reports_[0].result, InAppPurchase::Result::Success);
  EXPECT_TRUE(PlayerData::Instance()->OwnProduct(kPassProduct));
  EXPECT_TRUE(events->HasVipPass(SpecialEventAnswers::kEventId));
  EXPECT_EQ(plugin_->FinishedTokens().size(), 1u);

  // The bought-pass popup: the reached VIP cash waits for the collect.
  ASSERT_TRUE(RunUntil([] { return Shown<VipPassBoughtPopup>() != nullptr; }, 120));
  auto* popup = Shown<VipPassBoughtPopup>();
  EXPECT_EQ(popup->cashWonQuantity, 10);
  EXPECT_EQ(popup->coinsWonQuantity, 0);
  EXPECT_FALSE(popup->BagsWon());
  EXPECT_EQ(popup->panelTransform->sizeDelta().y, VipPassBoughtPopup::ySizeForMultiplePrizes);
  EXPECT_EQ(StateManagement::AppStateManager::Get()->CurrentMajor(), StateManagement::State::SpecialEventVipPassPanel);
  EXPECT_EQ(popup->prizeList.scrollerContent->childCount(), 2) << "unlimited attempts, and the event's reached prizes";
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, cash + 10) << "the purchase's answer paid it";

  // Collect, then the back key while it runs: paid once.
  popup->Signal_OnCollectVipPassRelease();
  popup->ManageBackButton();
  RunSeconds(3.5);
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, cash + 10);
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, static_cast<uint64_t>(answers_->Cash()));
  EXPECT_FALSE(popup->IsShown());
  EXPECT_EQ(Shown<UIBecomeVipPanel>(), nullptr) << "the offer goes with it";
  EXPECT_EQ(bought, 1) << "the event pages play their VIP animation";
  EXPECT_EQ(StateManagement::AppStateManager::Get()->CurrentMinor(), "PopupDisabled");
}

// The server refuses the receipt: nothing is owned and no popup claims otherwise.
TEST_F(SpecialEventVipJourneyTest, ARefusedPurchaseLeavesThePassUnowned) {
  answers_->SetVerdict(protocol::validate_transaction_result::InvalidReceipt);
  SignedInWithTheEvent();
  UIRoot::ShowBecomeVipPanel();
  ASSERT_TRUE(RunUntil([] { return Shown<UIBecomeVipPanel>() != nullptr; }, 120));
  Shown<UIBecomeVipPanel>()->Signal_OnBuyVipPassRelease();
  ASSERT_TRUE(RunUntil([this] { return !reports_.empty(); }));
  RunSeconds(0.5);
  EXPECT_FALSE(reports_[0].validationIsSuccessful);
  EXPECT_FALSE(PlayerData::Instance()->OwnProduct(kPassProduct));
  EXPECT_FALSE(SpecialEventsManager::Instance()->HasVipPass(SpecialEventAnswers::kEventId));
  auto* popup = engine::FindObjectOfType<VipPassBoughtPopup>();
  EXPECT_TRUE(popup == nullptr || !popup->IsShown());
}

// The event's progress page carries the VIP panel: locked VIP prizes over the
// stages that pay one, the VIP button; once the pass is bought the panel
// takes the VIP look and unlocks.
TEST_F(SpecialEventVipJourneyTest, TheProgressPageShowsTheVipTrackAndUnlocksItWhenThePassIsBought) {
  SignedInWithTheEvent();
  UIManager::GoToPage("SpecialEventProgressPage");
  ASSERT_TRUE(RunUntil([] { return Shown<UISpecialEventProgressPage>() != nullptr; }, 600));
  RunSeconds(0.5);
  auto* page = Shown<UISpecialEventProgressPage>();
  auto* panel = dynamic_cast<UISpecialEventProgressPanelVip*>(page->specialEventProgressPanel.get());
  ASSERT_NE(panel, nullptr) << "an event selling a pass uses the VIP panel";
  EXPECT_FALSE(panel->hasVipPass);
  EXPECT_EQ(panel->maxProgressText->text(), "/3");
  EXPECT_TRUE(panel->vipBtGo->activeSelf());
  EXPECT_TRUE(panel->lifesContainerGO->activeSelf());
  EXPECT_FALSE(panel->infiniteLifeGO->activeSelf());
  // The first and the last stage pay a VIP prize; the last one's item is the bigger.
  ASSERT_EQ(panel->vipProgressItemList.size(), 2u);
  EXPECT_EQ(panel->commonToVipReward, (std::map<int32_t, int32_t>{{0, 0}, {1, -1}, {2, 1}}));
  for (const auto& item : panel->vipProgressItemList) EXPECT_TRUE(item->lockedGo->activeSelf());
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "SpecialEventProgressVipPrizeUI"), 0u)
      << "every packaged VIP prize is of a kind its item can picture";
  auto size = [&](size_t i) {
    return panel->vipProgressItemList[i]->gameObject()->GetComponent<engine::ui::RectTransform>()->sizeDelta().x;
  };
  EXPECT_EQ(size(0), UISpecialEventProgressPanelVip::smallRewardSize);
  EXPECT_EQ(size(1), UISpecialEventProgressPanelVip::bigRewardSize);

  // The VIP button opens the offer; buying and collecting lets the panel unlock.
  panel->Signal_OnVipRelease();
  ASSERT_TRUE(RunUntil([] { return Shown<UIBecomeVipPanel>() != nullptr; }, 120));
  EXPECT_FALSE(VipTournamentHandler::fromRewardPage);
  Shown<UIBecomeVipPanel>()->Signal_OnBuyVipPassRelease();
  ASSERT_TRUE(RunUntil([] { return Shown<VipPassBoughtPopup>() != nullptr; }, 600));
  Shown<VipPassBoughtPopup>()->Signal_OnCollectVipPassRelease();
  ASSERT_TRUE(RunUntil([panel] { return panel->hasVipPass; }, 600));
  RunSeconds(1.5);
  SpecialEventProgressUI* first = panel->progressItemsList[0].get();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->placeholder.get(), nullptr);
  EXPECT_EQ(first->placeholder->color(), panel->vipProgressPlaceholderColor) << "the bar takes the VIP look";
  // A fresh set-up now shows the pass holder's look.
  panel->Setup(false, true);
  EXPECT_TRUE(panel->infiniteLifeGO->activeSelf());
  EXPECT_FALSE(panel->vipBtGo->activeSelf());
  for (const auto& item : panel->vipProgressItemList) EXPECT_FALSE(item->lockedGo->activeSelf());
}

// A player without the pass: the panel's effects go out at each set-up, the
// VIP button pulses when the last life is lost, and the "more lives" button
// opens the offer as a purchase for more attempts.
TEST_F(SpecialEventVipJourneyTest, TheMoreLivesButtonOpensTheOfferForAttemptsAndTheVipButtonPulses) {
  SignedInWithTheEvent();
  UIManager::GoToPage("SpecialEventProgressPage");
  ASSERT_TRUE(RunUntil([] { return Shown<UISpecialEventProgressPage>() != nullptr; }, 600));
  RunSeconds(0.5);
  auto* panel = dynamic_cast<UISpecialEventProgressPanelVip*>(Shown<UISpecialEventProgressPage>()->specialEventProgressPanel.get());
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->fxs.empty());
  for (const auto& fx : panel->fxs) {
    ASSERT_TRUE(fx);
    EXPECT_FALSE(fx->activeSelf()) << fx->name() << " is switched off by the set-up";
  }
  ASSERT_NE(panel->pulseEffect.get(), nullptr);
  EXPECT_FALSE(panel->pulseEffect->animating());
  panel->AnimateVipBt();
  EXPECT_TRUE(panel->pulseEffect->animating());
  // A new set-up stops the pulse and switches the effects off again.
  panel->fxs.front()->SetActive(true);
  panel->Setup(false, true);
  EXPECT_FALSE(panel->pulseEffect->animating());
  EXPECT_FALSE(panel->fxs.front()->activeSelf());

  // The button's press reaches the panel through the template's binding.
  engine::Transform* more = panel->vipBtGo->transform()->Find("MoreLivesButton");
  ASSERT_NE(more, nullptr);
  auto* button = more->gameObject()->GetComponent<engine::ui::Button>();
  ASSERT_TRUE(button != nullptr && button->interactable());
  RunSeconds(0.1);
  button->Press();
  ASSERT_TRUE(RunUntil([] { return Shown<UIBecomeVipPanel>() != nullptr; }, 120));
  ASSERT_NE(ReroraAnalyticsEvents::Instance(), nullptr);
  EXPECT_EQ(ReroraAnalyticsEvents::Instance()->vipPassPurchasePlacement,
            ReroraAnalyticsEvents::VipPassPlacement::GetAdditionalAttempts);
}

// The server validates the pass, then at once closes the session by force (the
// account signed in elsewhere, or a ban) before the purchase's end is applied:
// the pass is paid as ever, but neither the pack's popup nor the bought-pass
// popup may come over the notice, which has to stay the one thing to tap.
// The running event's pass, bought from its offer; and the knockout's, sold as a
// pack, whose pack popup comes with its grants.
struct PassSold {
  const char* name;
  const char* purchaseId;
  int32_t product;
  bool fromTheOffer;
};

const PassSold kPassesSold[] = {
    {"EventPass", "vip_pass_summer", kPassProduct, true},
    {"KnockoutPassPack", "vip_pass_kc", 15076, false},
};

void PrintTo(const PassSold& pass, std::ostream* out) { *out << pass.name; }

using freekick::testing::ForcedClose;
using freekick::testing::kForcedCloses;
using PassAndClose = std::tuple<PassSold, ForcedClose>;

std::string PassAndCloseName(const ::testing::TestParamInfo<PassAndClose>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

class SpecialEventVipForcedCloseJourneyTest : public SpecialEventVipJourneyTest,
                                              public ::testing::WithParamInterface<PassAndClose> {
 protected:
  void SetUp() override {
    SpecialEventVipJourneyTest::SetUp();
    // The validation is held so that the test sends its answer and the close together.
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::ValidateTransactionRequest) {
        std::lock_guard lock(heldMutex_);
        held_ = request;
        return;
      }
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      if (answers_->Answer(request, replies)) return;
      events_.Answer(request, replies);
    });
  }

  std::optional<req> Held() {
    std::lock_guard lock(heldMutex_);
    return held_;
  }

  // The validation's answer then the close, both in the client's queue before
  // its next frame: the close is handled before the store's end of the purchase.
  bool AnswerThenClose(const req& validation) {
    std::vector<req> replies;
    answers_->Answer(validation, replies);
    TaskExecutorScript* tasks = TaskExecutorScript::Instance();
    if (replies.empty() || tasks == nullptr) return false;
    const int32_t queued = tasks->QueueCount();
    const int32_t connection = peer_->Connections();
    for (const req& reply : replies)
      if (!peer_->Push(connection, reply)) return false;
    if (!freekick::testing::PushForcedClose(*peer_, Reason())) return false;
    const int32_t expected = queued + static_cast<int32_t>(replies.size()) + 1;
    for (int32_t i = 0; i < 5000 && tasks->QueueCount() < expected; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return tasks->QueueCount() >= expected;
  }

  static const PassSold& Pass() { return std::get<0>(GetParam()); }
  static protocol::disconnect::reason_enum Reason() { return std::get<1>(GetParam()).reason; }

  std::mutex heldMutex_;
  std::optional<req> held_;
};

TEST_P(SpecialEventVipForcedCloseJourneyTest, ThePassIsPaidAndNoPopupComesOverTheNotice) {
  SignedInWithTheEvent();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  ASSERT_FALSE(events->HasVipPass(SpecialEventAnswers::kEventId));
  const uint64_t cash = PlayerData::Instance()->userData.hardCurrency;
  answers_->SetPassPrizes(0, 10);
  if (Pass().fromTheOffer) {
    UIRoot::ShowBecomeVipPanel();
    ASSERT_TRUE(RunUntil([] { return Shown<UIBecomeVipPanel>() != nullptr; }, 120));
    Shown<UIBecomeVipPanel>()->Signal_OnBuyVipPassRelease();
  } else {
    ASSERT_TRUE(ZeviveDoVari::Instance()->PurchaseProduct(Pass().purchaseId));
  }
  ASSERT_TRUE(RunUntil([this] { return Held().has_value(); }, 600)) << "the purchase never reached the server";

  ASSERT_TRUE(AnswerThenClose(*Held())) << "the answer and the close never reached the client";
  ASSERT_TRUE(RunUntil([this] { return !reports_.empty(); }, 600)) << "the purchase never ended";
  RunSeconds(3);
  EXPECT_TRUE(reports_[0].validationIsSuccessful);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "after the session was closed by force"))
      << "the purchase ended before the close: the test shows nothing";

  // A ban leaves the page under its notice; a sign-in elsewhere goes to the login page.
  const std::string screen = freekick::app::Explorer::Screen();
  EXPECT_EQ(screen.substr(std::min(screen.find(" > "), screen.size())), " > UIFeedbackMessage")
      << "the notice must be the only panel, on " << screen;
  if (Reason() == protocol::disconnect::LoginElsewhere) {
    EXPECT_EQ(UIManager::ActivePageName(), "LoginPage");
  }
  const std::vector<UIDynamic::UIElement*> stack = UIDynamic::UIDynamicManager::Instance()->ElementStack();
  ASSERT_FALSE(stack.empty());
  EXPECT_EQ(stack.back()->TypeName(), "UIFeedbackMessage");

  // Paid once, and the wallet is the server's.
  const PlayerData* player = PlayerData::Instance();
  ASSERT_TRUE(player->OwnProduct(Pass().product));
  EXPECT_EQ(player->GetProductInfo(Pass().product)->quantity, 1);
  if (Pass().fromTheOffer) {
    EXPECT_TRUE(events->HasVipPass(SpecialEventAnswers::kEventId)) << "the event pages read the pass at the next sign-in";
    EXPECT_EQ(player->userData.hardCurrency, cash + 10);
  }
  EXPECT_EQ(answers_->Validations(), 1);
  EXPECT_EQ(player->userData.hardCurrency, static_cast<uint64_t>(answers_->Cash()));
  EXPECT_EQ(player->userData.softCurrency, static_cast<uint64_t>(answers_->Coins()));
  EXPECT_EQ(plugin_->FinishedTokens().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Reasons, SpecialEventVipForcedCloseJourneyTest,
                         ::testing::Combine(::testing::ValuesIn(kPassesSold), ::testing::ValuesIn(kForcedCloses)),
                         PassAndCloseName);

}  // namespace special_event_vip_journey

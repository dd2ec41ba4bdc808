// The knockout cup through the shipped client: the badge opens the enter
// popup, a free entry goes out as request 145, the server's answer puts the
// player on the third stage and the bracket lists the stages from the final
// with the opponents met; a won stage's collect popup pays its coins, and
// the pass bought through the desktop store shows the claim popup.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "events/art/SpecialEventExtraDataSO.h"
#include "events/art/SpecialEventDataSO.h"
#include "ui/shell/UIData.h"
#include "app/HeadlessPlayer.h"
#include "core/state/AppStateManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/UIRewardPage.h"
#include "net/ServerConnection.h"
#include "ui/shell/UIPage.h"
#include "match_ui/pause/UIMatchSharedElements.h"
#include "events/ActiveEventState.h"
#include "engine/ui/Text.h"
#include "config/records/SpecialEventDescription.h"
#include "events/SpecialEventsManager.h"
#include "events/cups/UIKnockoutCollectFreeUser.h"
#include "events/cups/UIKnockoutCollectGeneric.h"
#include "events/postmatch/SpecialEvents.h"
#include "events/knockout/KnockoutListAdapter.h"
#include "events/knockout/UIKnockoutBadge.h"
#include "events/knockout/UIKnockoutCupProgressPage.h"
#include "events/knockout/UIKnockoutEnterPopup.h"
#include "events/knockout/UIKnockoutMatchItem.h"
#include "events/knockout/UIKnockoutVIPPopup.h"
#include "events/knockout/UIKnockoutVIPPrizesClaimPopup.h"
#include "events/panels/UISpecialEventProgressPanel.h"
#include "persistence/PlayerData.h"
#include "protocol/events.pb.h"
#include "rewards/BoostsHandler.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "controller/GameManager.h"
#include "testing/BundlePacker.h"
#include "testing/SpecialEventAnswers.h"
#include "testing/StoreClientFixture.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/UIDynamicManager.h"
#include "events/ActiveEventProgress.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace knockout_cup_journey {

using freekick::testing::SpecialEventAnswers;
using protocol::req;

constexpr int32_t kCup = 3;
constexpr int32_t kThirdStage = 303;
constexpr const char* kPage = "KnockoutCupProgressPage";

std::string Art(const std::string& path) {
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(source != nullptr ? source : ".") / "data/bundles/Linux_SpecialEvents" / path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

protocol::cup_event_status_data Cup(bool playing, bool freeTicket = true, const std::vector<int32_t>& allowed = {}) {
  protocol::cup_event_status_data s = SpecialEventAnswers::Status(true);
  s.set_current_chapter_id(kCup);
  s.set_lives(1);
  s.set_free_ticket_available(freeTicket);
  if (playing) {
    s.set_is_playing(true);
    s.set_free_ticket_available(false);
    s.set_current_stage_id(kThirdStage);
    s.set_previous_stage_id(2);
    for (int32_t tier : allowed) s.add_allowed_tier_ids(tier);
    for (const auto& [num, user, level] : {std::tuple{0u, "u-first-rival", 6u}, std::tuple{1u, "bot", 0u}}) {
      protocol::cup_event_knockout_metadata* m = s.add_matches_metadata();
      m->set_match_num(num);
      m->set_user_id(user);
      m->set_level(level);
    }
  }
  return s;
}

template <class T>
T* Shown() {
  T* found = engine::FindObjectOfType<T>();
  return found != nullptr && found->gameObject()->activeInHierarchy() ? found : nullptr;
}

bool InFront(const char* name) {
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  return front != nullptr && front->gameObject()->name() == name;
}

class KnockoutCupJourney : public freekick::testing::StoreClientFixture {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    ServeStore("u-knockout", "knockout-token");
    Signs(4, true);
  }

  // The player's level and whether the cup's free ticket is there.
  void Signs(int32_t level, bool freeTicket) {
    freekick::testing::BundlePacker::PackCategory(
        ContentRoot() / "gfx-4", "Linux_SpecialEvents",
        {{"event_summer_cup", {{"SpecialEventDataSO.json", Art("event_summer_cup/SpecialEventDataSO.json")}}, {}, {}},
         {"cups_summer", {{"SpecialEventCupSO.json", Art("cups_summer/SpecialEventCupSO.json")}}, {}, {}},
         {"knockout_extra", {{"SpecialEventExtraDataSO.json", Art("knockout_extra/SpecialEventExtraDataSO.json")}}, {}, {}}});
    // The cup runs, not entered yet, with a free ticket.
    ReturningGuest("u-knockout", "knockout-token", level, [freeTicket](protocol::session_state& s) {
      s.set_user_coins(1000);
      s.set_user_bucks(50);
      protocol::cup_event_wrapped_data* entry = s.add_cup_event_status_list();
      entry->set_cup_event_type("current");
      *entry->mutable_cup_event_status() = Cup(false, freeTicket);
    });
    peer_->SetResponder([this, level](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), level));
        return;
      }
      if (request.type() == req::CupEventTicketRequest) {
        req push;
        push.set_type(req::CupEventStatusUpdate);
        *push.mutable_cup_event_status_update_data() = Cup(true, true, allowedTiers_);
        replies.push_back(push);
        return;
      }
      answers_->Answer(request, replies);
    });
  }

  // The tiers the cup allows once it is played.
  std::vector<int32_t> allowedTiers_;

  // On the main page with the cup's enter popup in front.
  void AtTheEnterPopup() {
    ASSERT_TRUE(StartWithProducts());
    ASSERT_TRUE(RunUntil([] { return Shown<UIKnockoutBadge>() != nullptr; }));
    if (!RunUntil([] { return InFront("UIKnockoutEnterPopup"); }, 240)) {
      RunSeconds(0.5);
      Shown<UIKnockoutBadge>()->Signal_OnEventTap(true);
    }
    ASSERT_TRUE(RunUntil([] { return InFront("UIKnockoutEnterPopup") && UIRoot::InputsEnabled(); }));
  }
};

TEST_F(KnockoutCupJourney, TheBadgeLeadsIntoTheCupAndTheBracketShowsTheOpponentsMet) {
  AtTheEnterPopup();
  auto* popup = Shown<UIKnockoutEnterPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->freeEntryGO->activeSelf()) << "the free ticket enters";
  EXPECT_EQ(popup->txtTicketsAmount->text(), "1");
  // 200 coins, 30 cash, 2,500 coins and 100 cash: 2 + 30 + 25 + 100.
  EXPECT_EQ(popup->txtPrizesValueAmount->text(), "157");
  EXPECT_EQ(popup->loadedRewardList.size(), 2u) << "coins and cash";
  // Ticket and cup icons everywhere come from the running cup's own art.
  std::shared_ptr<SpecialEventExtraDataSO> art;
  ASSERT_TRUE(SpecialEventsManager::Instance()->GetExtraDataIfPresent("knockout_extra", art) && art != nullptr);
  const UIData* icons = UIData::Get();
  ASSERT_NE(icons, nullptr);
  ASSERT_NE(art->cupSprite, nullptr);
  EXPECT_EQ(icons->GetSpecialEventCupIcon(), art->cupSprite);
  EXPECT_EQ(icons->GetSpecialEventTicketIcon(), art->ticket);
  EXPECT_EQ(icons->GetSpriteById(50013, 3), art->GetSpriteById("FK_MultipleTicket_icon")) << "several tickets";
  EXPECT_NE(icons->GetSpriteById(50013, 1), art->GetSpriteById("FK_MultipleTicket_icon")) << "one ticket";

  popup->Signal_OnEnterRelease();
  ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(req::CupEventTicketRequest) == 1; }));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == kPage; }));
  auto* page = engine::FindObjectOfType<UIKnockoutCupProgressPage>(true);
  ASSERT_NE(page, nullptr);
  KnockoutListAdapter* list = page->scrollerAdapter.get();
  ASSERT_TRUE(RunUntil([list] { return list->GetItemsCount() == 4; }));
  EXPECT_EQ((*list->Data)[0].stage, 3);
  EXPECT_EQ((*list->Data)[3].opponentUserId, "u-first-rival");
  EXPECT_EQ((*list->Data)[2].opponentUserId, "bot");
  EXPECT_EQ(UIKnockoutCupProgressPage::ScrollIndex(4, UIKnockoutCupProgressPage::CurrentStagePosition(
                                                          *SpecialEventsManager::Instance()->GetActiveEvent(false))),
            1);
  RunSeconds(1.0);
  bool sawFirstRival = false;
  for (int32_t i = 0; i < list->VisibleItemsCount(); ++i) {
    auto* holder = static_cast<UIKnockoutMatchElementViewHolder*>(list->GetItemViewsHolder(i));
    UIKnockoutMatchItem* row = holder != nullptr ? holder->knockoutMatchElement.get() : nullptr;
    if (row != nullptr && row->setupElementData.stage == 0) {
      sawFirstRival = true;
      EXPECT_EQ(row->opponentLevelText->text(), "6");
    }
  }
  EXPECT_TRUE(sawFirstRival) << "the first match is on view";
  // Over its own bracket the enter popup does not stay.
  UIManager::Instance()->PushPopup("UIKnockoutEnterPopup");
  RunSeconds(0.2);
  EXPECT_FALSE(Shown<UIKnockoutEnterPopup>() != nullptr && InFront("UIKnockoutEnterPopup"));
  EXPECT_EQ(UIManager::ActivePageName(), kPage);
  EXPECT_FALSE(UIManager::Instance()->IsPopupInStack("UIKnockoutEnterPopup")) << "no closed popup left in the stack";

  // The won stage's prize: the event's reward answer paid it; its collect
  // popup only shows the coins fly in and adds none of its own.
  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;
  auto* collect = UIDynamic::UIDynamicManager::Instance()->Show<UIKnockoutCollectGeneric>();
  ASSERT_NE(collect, nullptr);
  collect->Setup(KnockoutCollectionPopupType::AnyUserNoVipPrize, "qualified", {{PlayerData::SOFT_CURRENCY_PRODUCT_ID, 200}});
  RunSeconds(0.5);
  collect->Signal_OnContinueRelease();
  RunSeconds(2.0);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins);
  EXPECT_TRUE(Reached("knockout prize collected: +200 coins"));
}

// A won round's prize over the reward page, as scripts/run meets it: the
// headless player looks, then taps its continue button.
TEST_F(KnockoutCupJourney, TheHeadlessPlayerCollectsAWonRoundsPrizeByItsContinueButton) {
  AtTheEnterPopup();
  auto* collect = UIDynamic::UIDynamicManager::Instance()->Show<UIKnockoutCollectGeneric>();
  ASSERT_NE(collect, nullptr);
  collect->Setup(KnockoutCollectionPopupType::AnyUserNoVipPrize, "qualified", {{PlayerData::SOFT_CURRENCY_PRODUCT_ID, 200}});
  freekick::app::HeadlessPlayer::Create(freekick::app::HeadlessPlayer::Mode::Race, 1);
  ASSERT_TRUE(RunUntil([] { return Reached("knockout prize collected: +200 coins"); }, 1200))
      << ::testing::PrintToString(Journey()->Steps());
  EXPECT_TRUE(Reached("tutorial: tap continue on the knockout prize"));
}

// A round with a VIP prize, won without the pass, shows the free player's
// popup: its continue collects the free prize and logs it like any other.
TEST_F(KnockoutCupJourney, TheHeadlessPlayerCollectsTheFreePrizeOfARoundWithAVipPrize) {
  AtTheEnterPopup();
  auto* collect = UIDynamic::UIDynamicManager::Instance()->Show<UIKnockoutCollectFreeUser>();
  ASSERT_NE(collect, nullptr);
  collect->Setup({PlayerData::SOFT_CURRENCY_PRODUCT_ID, 200}, {PlayerData::HARD_CURRENCY_PRODUCT_ID, 10}, "qualified");
  freekick::app::HeadlessPlayer::Create(freekick::app::HeadlessPlayer::Mode::Race, 1);
  ASSERT_TRUE(RunUntil([] { return Reached("knockout prize collected: +200 coins"); }, 1200))
      << ::testing::PrintToString(Journey()->Steps());
  EXPECT_FALSE(Reached("knockout prize collected: +200 coins +10 cash")) << "the VIP prize is shown only";
}

// A won round as the loopback server's cup plays it: its reward pays the
// coins, its status counts the round's prize as won, and the reward page's
// step shows that prize over the page; the headless player's continue
// collects it, once, and the wallet keeps what the server paid.
TEST_F(KnockoutCupJourney, TheLoopbackCupsWonRoundShowsItsFreePrizeWhichTheHeadlessPlayerCollects) {
  AtTheEnterPopup();
  std::vector<SpecialEventAnswers::StagePrize> prizes;
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  auto [tiers, stages] = SpecialEventAnswers::PackagedCourse(
      std::string(source != nullptr ? source : ".") + "/data/config/GameConfiguration.json", kCup, prizes);
  ASSERT_FALSE(tiers.empty());
  SpecialEventAnswers cup;
  cup.PlayAs(tiers, stages, kCup, prizes, 1);
  const int32_t connection = peer_->Connections();
  std::vector<req> replies;
  req entry;
  entry.set_type(req::CupEventTicketRequest);
  ASSERT_TRUE(cup.Answer(connection, entry, replies));
  for (req& reply : replies) ASSERT_TRUE(peer_->Push(connection, reply));
  ASSERT_TRUE(RunUntil([] {
    const auto active = SpecialEventsManager::Instance()->GetActiveEvent(false);
    return active != nullptr && active->IsPlaying();
  }));
  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;
  replies.clear();
  ASSERT_TRUE(cup.AfterMatch(connection, tiers.front(), true, replies));
  for (req& reply : replies) ASSERT_TRUE(peer_->Push(connection, reply));
  ASSERT_TRUE(RunUntil([] {
    const auto active = SpecialEventsManager::Instance()->GetActiveEvent(false);
    return active->currentProgress && active->currentProgress->currentStageId == 302;
  }));
  ASSERT_TRUE(RunUntil([coins] { return PlayerData::Instance()->userData.softCurrency == coins + 200; }))
      << "the reward answer pays the round's coins";
  SpecialEvents step;
  step.ShowKnockoutCollectPopup();
  // Without the pass the round's VIP prize (10 cash) is shown beside the free one.
  auto* popup = Shown<UIKnockoutCollectFreeUser>();
  ASSERT_NE(popup, nullptr) << "the free player's popup, with the round's free prize";
  EXPECT_EQ(popup->dataFreeItem.itemQuantity, 200);
  freekick::app::HeadlessPlayer::Create(freekick::app::HeadlessPlayer::Mode::Race, 1);
  ASSERT_TRUE(RunUntil([] { return Reached("knockout prize collected: +200 coins"); }, 1200))
      << ::testing::PrintToString(Journey()->Steps());
  RunSeconds(2.0);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins + 200) << "the collect adds nothing of its own";
}

// A cup's round ends on the reward page with the event's step to run but
// without the events' progress bar: the cup has its own popups.
TEST_F(KnockoutCupJourney, ACupsRoundEndsOnTheRewardPageWithoutTheEventsProgressBar) {
  AtTheEnterPopup();
  std::vector<SpecialEventAnswers::StagePrize> prizes;
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  auto [tiers, stages] = SpecialEventAnswers::PackagedCourse(
      std::string(source != nullptr ? source : ".") + "/data/config/GameConfiguration.json", kCup, prizes);
  ASSERT_FALSE(tiers.empty());
  SpecialEventAnswers cup;
  cup.PlayAs(tiers, stages, kCup, prizes, 1);
  const int32_t connection = peer_->Connections();
  std::vector<req> replies;
  req entry;
  entry.set_type(req::CupEventTicketRequest);
  ASSERT_TRUE(cup.Answer(connection, entry, replies));
  for (req& reply : replies) ASSERT_TRUE(peer_->Push(connection, reply));
  ASSERT_TRUE(RunUntil([] {
    const auto active = SpecialEventsManager::Instance()->GetActiveEvent(false);
    return active != nullptr && active->IsPlaying();
  }));
  ASSERT_TRUE(SpecialEventsManager::Instance()->ActiveEventIsKnockoutCup());

  // The round's match is over: the reward page opens as after any event's match.
  GameManager::isInSpecialEventMode = true;
  ServerConnection::Instance()->CurrentEndGameStatus.SetMatchLost(1, 3);
  GameManager::Instance()->OnChangingToPage("RewardPage", true);
  UIManager::GoToPage("RewardPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "RewardPage"; }));
  UIRewardPage* page = UIManager::Instance()->ActivePage()->GetComponent<UIRewardPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->shouldShowSpecial);
  EXPECT_EQ(page->specialEventProgress.get(), nullptr);
  ASSERT_NE(page->progressPanelContainer.get(), nullptr);
  EXPECT_EQ(page->progressPanelContainer->transform()->childCount(), 0);
  GameManager::isInSpecialEventMode = false;
}

// The bracket has one play button: the cup's free kicks, or its shooting race
// where the device cannot play the free-kick tier the cup allows (its stadium
// not downloaded): the stage's match is asked for either way.
TEST_F(KnockoutCupJourney, TheBracketsPlayButtonPlaysTheRaceWhereTheDeviceLacksTheCupsFreeKickStadiumAndNamesTheRound) {
  allowedTiers_ = {1, 5};  // the race carried by the client; tier 5's stadium is a download
  AtTheEnterPopup();
  Shown<UIKnockoutEnterPopup>()->Signal_OnEnterRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == kPage; }));
  RunSeconds(1.5);
  auto* page = engine::FindObjectOfType<UIKnockoutCupProgressPage>(true);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->playBtn->activeInHierarchy());
  GameManager* game = GameManager::Instance();
  EXPECT_FALSE(game->HasSpecialEventTier(false));
  EXPECT_TRUE(game->HasSpecialEventTier(true));
  // The button's own binding from the page's template.
  auto* button = page->playBtn->GetComponent<engine::ui::Button>();
  ASSERT_NE(button, nullptr);
  button->onClick.Invoke();
  ASSERT_TRUE(RunUntil([] { return GameManager::isInSpecialEventMode; }, 120));
  EXPECT_EQ(game->CurrentTierId, 1);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MatchMakingPage"; }, 600)) << UIManager::ActivePageName();
  // The background's shared frame names the cup's round while the queue runs.
  auto* shared = engine::FindObjectOfType<UIMatchSharedElements>(true);
  ASSERT_NE(shared, nullptr);
  engine::GameObject* frame = shared->tfEventStageName->transform()->parent()->gameObject();
  ASSERT_TRUE(RunUntil([frame] { return frame->activeInHierarchy(); }, 120));
  // The third of four rounds, in the packaged English words (not the round's key).
  EXPECT_EQ(shared->tfEventStageName->text(), "Semi-final");
  EXPECT_FALSE(engine::FindObjectOfType<UIMatchMakingPage>(true)->specialEventProgress) << "a cup shows no progress bar";
  // Leaving the queue takes the name away with the page.
  engine::FindObjectOfType<UIMatchMakingPage>(true)->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() != "MatchMakingPage"; }, 600));
  EXPECT_FALSE(frame->activeSelf());
  EXPECT_FALSE(shared->gameObject()->activeSelf());
}

TEST_F(KnockoutCupJourney, ThePassBoughtFromTheOfferShowsTheClaimPopupWithItsTickets) {
  AtTheEnterPopup();
  RunSeconds(0.5);
  Shown<UIKnockoutEnterPopup>()->Signal_OnVipPlay();
  ASSERT_TRUE(RunUntil([] { return Shown<UIKnockoutVIPPopup>() != nullptr; }, 120));
  auto* offer = Shown<UIKnockoutVIPPopup>();
  EXPECT_EQ(offer->buyButtonPrice->text(), "$4.99");
  EXPECT_EQ(offer->bonusTicketsText->text(), "Get 5 tournament tickets");
  RunSeconds(0.5);
  offer->Signal_OnBuyClick();
  ASSERT_TRUE(RunUntil([this] { return !reports_.empty(); }));
  EXPECT_TRUE(SpecialEventsManager::Instance()->HasVipPass(kCup));
  ASSERT_TRUE(RunUntil([] { return Shown<UIKnockoutVIPPrizesClaimPopup>() != nullptr; }, 240));
  auto* claim = Shown<UIKnockoutVIPPrizesClaimPopup>();
  ASSERT_FALSE(claim->prizesToClaim.empty());
  EXPECT_EQ(claim->prizesToClaim.back().itemId, 50013);
  EXPECT_EQ(claim->prizesToClaim.back().itemQuantity, 5);
}

// Timed bags among the prizes are worth their reduced opening price only
// while the season runs and the bag acceleration is on.
TEST_F(KnockoutCupJourney, TimedBagsAreWorthTheReducedPriceOnlyWhileTheSeasonRunsWithTheAcceleration) {
  AtTheEnterPopup();
  CorvellSeasonPassManager* season = CorvellSeasonPassManager::Get();
  BoostsHandler* boosts = BoostsHandler::Instance();
  ASSERT_NE(season, nullptr);
  ASSERT_NE(boosts, nullptr);
  using State = RYSeasonPass::SeasonManager::SeasonState;
  const struct {
    State season;
    bool accelerated;
    bool reduced;
  } cases[] = {
      {State::ACTIVE, true, true},
      {State::ACTIVE, false, false},
      {State::INACTIVE, true, false},
      {State::EXTENDED, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.season) * 10 + (c.accelerated ? 1 : 0));
    season->State = c.season;
    if (c.accelerated) {
      boosts->AddBoost(BoostsHandler::Boosts::BagAcceleration, 600.0f);
    } else {
      boosts->RemoveBoost(BoostsHandler::Boosts::BagAcceleration);
    }
    EXPECT_EQ(UIKnockoutEnterPopup::CurrentValueRules().timedBagsReduced, c.reduced);
  }
}

TEST_F(KnockoutCupJourney, BelowTheEntryLevelTheEnterButtonEntersNothing) {
  Signs(3, true);
  AtTheEnterPopup();
  auto* popup = Shown<UIKnockoutEnterPopup>();
  EXPECT_EQ(StateManagement::AppStateManager::Get()->CurrentMinor(), "LevelTooLow");
  EXPECT_TRUE(popup->requiredLevel->activeSelf());
  EXPECT_FALSE(popup->joinVip->activeSelf());
  EXPECT_FALSE(popup->enterBtn->IsInteractable());
  popup->Signal_OnEnterRelease();
  RunSeconds(1.0);
  EXPECT_TRUE(InFront("UIKnockoutEnterPopup"));
  EXPECT_EQ(peer_->CountOf(req::CupEventTicketRequest), 0u);
}

TEST_F(KnockoutCupJourney, WithoutATicketTheExitBuysOneInsteadOfEntering) {
  Signs(4, false);
  AtTheEnterPopup();
  auto* popup = Shown<UIKnockoutEnterPopup>();
  EXPECT_EQ(StateManagement::AppStateManager::Get()->CurrentMinor(), "PayToEnter");
  EXPECT_TRUE(popup->costEntryGO->activeSelf());
  EXPECT_EQ(popup->txtJoinCashAmount->text(), "10") << "the ticket's catalogue price";
  popup->Signal_OnEnterRelease();
  ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(req::PurchaseProductRequest) == 1; }));
  EXPECT_EQ(peer_->CountOf(req::CupEventTicketRequest), 0u);
}

TEST_F(KnockoutCupJourney, TheCupEndingWhileThePopupIsOpenClosesItOnce) {
  AtTheEnterPopup();
  auto* popup = Shown<UIKnockoutEnterPopup>();
  const auto before = StateManagement::AppStateManager::Get()->CurrentMajor();
  ASSERT_EQ(before, StateManagement::State::SpecialEventEnterPopup);
  popup->activeEvent->SetTimers(EventCountdowns{-1, -1, -1, -1, -1, -1});
  ASSERT_TRUE(RunUntil([] { return !InFront("UIKnockoutEnterPopup"); }, 600));
  RunSeconds(0.5);
  EXPECT_FALSE(UIManager::Instance()->IsPopupInStack("UIKnockoutEnterPopup"));
  EXPECT_NE(StateManagement::AppStateManager::Get()->CurrentMajor(), StateManagement::State::SpecialEventEnterPopup);
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_EQ(peer_->CountOf(req::CupEventTicketRequest), 0u);
}

// The cup's last round won with no prize to collect: the notice congratulates
// the player on the cup, not on reaching a next round that does not exist.
TEST_F(KnockoutCupJourney, ACupWonWithoutAPrizeSaysTheCupIsWon) {
  AtTheEnterPopup();
  const auto active = SpecialEventsManager::Instance()->GetActiveEvent(false);
  ASSERT_TRUE(active != nullptr && active->thisEvent != nullptr && !active->thisEvent->stages.empty());
  const int32_t last = active->thisEvent->stages.rbegin()->second->stageId;
  active->previousProgress = ActiveEventProgress(last, 0, {}, {});
  // The final names no prize, free or VIP.
  SpecialEventStageDescription& final = *active->thisEvent->stages.rbegin()->second;
  final.rewardId.clear();
  final.vipRewardId.clear();
  final.rewardsRead = final.vipRewardsRead = false;
  SpecialEvents step;
  step.ShowKnockoutCollectPopup();
  Step(kFrame);
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  auto* message = dynamic->IsElementActive<UIFeedbackMessage>() ? dynamic->GetElement<UIFeedbackMessage>() : nullptr;
  ASSERT_NE(message, nullptr) << "no prize: the notice instead of a collect popup";
  EXPECT_EQ(message->tfTitle->text(), "Congratulations!");
  EXPECT_EQ(message->tfMessage->text(), "You won the cup!");
}

// The cup's art asks for a collect popup, but the cup has none of its own:
// a round won on the progress bar pushes nothing, so the bar itself must
// reset the event's playing state.
TEST_F(KnockoutCupJourney, ARoundWonOnTheProgressBarLeavesThePlayingStateToTheBar) {
  AtTheEnterPopup();
  const auto active = SpecialEventsManager::Instance()->GetActiveEvent(false);
  ASSERT_TRUE(active != nullptr && active->thisEvent != nullptr && !active->thisEvent->stages.empty());
  const int32_t eventId = active->thisEventId;
  ASSERT_TRUE(RunUntil([eventId] {
    const auto art = SpecialEventsManager::Instance()->GetEventRamData(eventId, nullptr);
    return art && art->data != nullptr;
  }));
  ASSERT_TRUE(SpecialEventsManager::Instance()->GetEventRamData(eventId, nullptr)->data->showCollectPopup);
  ASSERT_TRUE(UISpecialEventProgressPanel::hooks().handOverStagePrize);
  EXPECT_FALSE(UISpecialEventProgressPanel::hooks().handOverStagePrize(0, std::nullopt, false, false))
      << "no popup opened, so none answers for the playing state";
  EXPECT_TRUE(InFront("UIKnockoutEnterPopup"));
}

}  // namespace knockout_cup_journey

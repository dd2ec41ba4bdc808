// The packaged country competition while it runs, through the client's own
// start-up: the main page's badge leads to the competition's progress page,
// whose phase popup opens by itself once and whose ranking is asked for; a
// won stage's collect popup shows the points it adds beside the country's
// flag, and back from the cup reward page leads to the progress page again;
// the interface's end of the edition leads to the waiting page, whose alarm
// opens the end page, which asks for the award once.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessPlayer.h"
#include "config/ConfigurationManager.h"
#include "config/records/SpecialEventDescription.h"
#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWCBufferRewardPage.h"
#include "events/UIWCCollectPopup.h"
#include "events/UIWCInfoPopup.h"
#include "events/UIWCProgressPage.h"
#include "events/UIWCprogressInfo.h"
#include "events/UIWcInfoTab.h"
#include "events/WclCountryRankPanel.h"
#include "events/WclManager.h"
#include "events/art/SpecialEventArtHold.h"
#include "events/badges/UIWclBadge.h"
#include "events/cups/UISpecialEventCupRewardPage.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "protocol/bags.pb.h"
#include "protocol/events.pb.h"
#include "testing/BundlePacker.h"
#include "testing/SpecialEventAnswers.h"
#include "testing/UserInfoAnswer.h"
#include "testing/app/RewardJourneySupport.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "events/panels/UISpecialEventEnterPage.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/AnimatedTextUpdater.h"
#include "ui/widgets/MaxContainingItems.h"
#include "ui/widgets/SScrollerController.h"
#include "engine/ui/RectTransform.h"

namespace country_competition_progress_journey {

using freekick::app::HeadlessPlayer;
using freekick::app::journey::ShownRewardPage;
using freekick::testing::SpecialEventAnswers;
using protocol::req;

// The packaged competition: its first stage pays 3 points for the country.
constexpr int32_t kEvent = 4;
constexpr int32_t kFirstStage = 401;
constexpr int32_t kSecondStage = 402;
constexpr int32_t kStageCoins = 100;
constexpr const char* kProgressPage = "WCLProgressPage";

protocol::cup_event_status_data Playing(int32_t stage, int32_t tierId) {
  protocol::cup_event_status_data s = SpecialEventAnswers::Status(true);
  s.set_current_chapter_id(kEvent);
  s.set_current_stage_id(stage);
  s.set_lives(3);
  s.set_is_playing(true);
  s.set_free_ticket_available(false);
  if (tierId > 0) s.add_allowed_tier_ids(tierId);
  return s;
}

req StatusPush(const protocol::cup_event_status_data& s) {
  req push;
  push.set_type(req::CupEventStatusUpdate);
  *push.mutable_cup_event_status_update_data() = s;
  return push;
}

req StagePaid() {
  req paid;
  paid.set_type(req::CupEventReward);
  protocol::item_won* coins = paid.mutable_bag_response_data()->add_items_won();
  coins->set_items_id(PlayerData::SOFT_CURRENCY_PRODUCT_ID);
  coins->set_quantity(kStageCoins);
  return paid;
}

// Two countries, the player's second with 20 of its points.
req Ranking() {
  req r;
  r.set_type(req::SeasonalLeaderboardResponse);
  protocol::seasonal_leaderboard_response* out = r.mutable_seasonal_leaderboard_response_data();
  const char* codes[] = {"BR", "PT"};
  for (uint32_t i = 0; i < 2; ++i) {
    protocol::leaderboard_country_entry* country = out->add_country_leaderboard();
    country->set_rank(i + 1);
    country->set_country_code(codes[i]);
    country->set_winnings(900 - 100 * i);
  }
  protocol::leaderboard_entry* user = out->mutable_user_leaderboard();
  user->set_user_id("u-wc-run");
  user->set_display_name("You");
  user->set_country_code("PT");
  user->set_winnings(20);
  user->set_rank(7);
  user->set_level(12);
  user->set_league(1);
  out->set_secs_to_next_update(600);
  return r;
}

std::string PackagedArt(const std::string& path) {
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(source != nullptr ? source : ".") / "data/bundles/Linux_SpecialEvents" / path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool InFront(const char* name) {
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  return front != nullptr && front->gameObject()->name() == name;
}

template <class T>
T* Shown() {
  T* found = engine::FindObjectOfType<T>();
  return found != nullptr && found->gameObject()->activeInHierarchy() ? found : nullptr;
}

class CountryCompetitionProgressJourneyTest : public freekick::app::journey::RewardJourneyFixture {
 protected:
  CountryCompetitionProgressJourneyTest() : RewardJourneyFixture("wc") {}

  void SetUp() override {
    RewardJourneyFixture::SetUp();
    // The packaged art on the content host: the event's look asks for the collect popup.
    freekick::testing::BundlePacker::PackCategory(
        ContentRoot() / "gfx-4", "Linux_SpecialEvents",
        {{"event_summer_cup", {{"SpecialEventDataSO.json", PackagedArt("event_summer_cup/SpecialEventDataSO.json")}}, {}, {}},
         {"cups_summer", {{"SpecialEventCupSO.json", PackagedArt("cups_summer/SpecialEventCupSO.json")}}, {}, {}},
         {"wc_extra", {{"SpecialEventExtraDataSO.json", PackagedArt("wc_extra/SpecialEventExtraDataSO.json")}}, {}, {}}});
    peer_->SetAnswerCreateSession(true);
    ReturningGuest("u-wc-run", "wc-run-token", 12, [this](protocol::session_state& data) {
      data.set_user_coins(5000);
      protocol::cup_event_wrapped_data* entry = data.add_cup_event_status_list();
      entry->set_cup_event_type("current");
      *entry->mutable_cup_event_status() = Current(kFirstStage);
      // The edition is announced too: its results follow its end.
      data.mutable_cup_event_visibility()->set_visible_chapter_id(kEvent);
      data.mutable_cup_event_visibility()->set_secs_to_end_visibility(7 * 24 * 3600);
    });
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
        return;
      }
      if (request.type() == req::SeasonalLeaderboardAwardRequest) ++asked155_;
      if (request.type() == req::CupEventTicketRequest && !entered_) {
        entered_ = true;
        replies.push_back(StatusPush(Playing(kFirstStage, tierId_)));
        return;
      }
      if (request.type() == req::SeasonalLeaderboardRequest) {
        ++asked151_;
        replies.push_back(Ranking());
        return;
      }
      if (answers_.Answer(request, replies) && request.type() == req::BotMatchEnd) {
        // The match won the first stage: its pay, then the event one stage on.
        replies.push_back(StagePaid());
        replies.push_back(StatusPush(Playing(kSecondStage, tierId_)));
      }
    });
  }

  void TearDown() override {
    art_.Release();
    RewardJourneyFixture::TearDown();
  }

  void SignedIn() {
    freekick::app::ClientOptions options;
    options.gameServer = ServerConnection::LaunchEndpoint{"localhost", peer_->Port(), certificates_->CaFile().string()};
    options.contentHost = contentHost_->BaseUrl();
    ASSERT_TRUE(freekick::app::CompositionRoot::Start(options));
    ASSERT_TRUE(Frames([] { return ParsedConfiguration() != nullptr && SessionOpen(); }, 6000));
    for (const auto& [id, tier] : ParsedConfiguration()->tiersData) {
      if (tier && tier->gameplayType == GameManager::GameplayTypes::TargetRace && !tier->isComingSoon &&
          tier->IsTierRedyOnDevice()) {
        tierId_ = id;
        break;
      }
    }
    ASSERT_GT(tierId_, 0);
    ASSERT_TRUE(peer_->Push(1, StatusPush(Current(kFirstStage))));
    ASSERT_TRUE(Frames(
        [this] {
          const auto active = SpecialEventsManager::Instance()->GetActiveEvent(false);
          return active != nullptr && active->thisEventId == kEvent && !active->allowedTierIds.empty() &&
                 active->allowedTierIds[0] == tierId_;
        },
        6000));
    ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "MainPage" && UIRoot::InputsEnabled(); }, 6000))
        << DebugState();
    art_.Hold(kEvent, nullptr);
    ASSERT_TRUE(Frames(
        [] {
          const auto art = SpecialEventsManager::Instance()->GetEventRamData(kEvent, nullptr);
          return art && art->data != nullptr;
        },
        6000));
  }

  // The edition as the player stands in it: played, or not entered yet with a free ticket.
  protocol::cup_event_status_data Current(int32_t stage) {
    protocol::cup_event_status_data s = Playing(stage, tierId_);
    if (!entered_) {
      s.set_is_playing(false);
      s.set_free_ticket_available(true);
    }
    return s;
  }

  std::string DebugState() {
    std::string out = "page " + UIManager::ActivePageName() + "\n";
    if (Journey()) {
      for (const auto& step : Journey()->Steps()) out += step + "\n";
    }
    return out;
  }

  std::atomic<int32_t> tierId_{0};
  std::atomic<int32_t> asked151_{0};
  std::atomic<int32_t> asked155_{0};
  std::atomic<bool> entered_{true};
  SpecialEventArtHold art_;
};

TEST_F(CountryCompetitionProgressJourneyTest, TheBadgeLeadsToTheProgressPageWhereAWonStageIsCollectedUntilTheInterfaceEndsTheEdition) {
  SignedIn();
  const std::shared_ptr<ActiveEventState> active = SpecialEventsManager::Instance()->GetActiveEvent(false);
  ASSERT_NE(active->thisEvent, nullptr);
  EXPECT_EQ(active->thisEvent->customEventTag.value_or(""), "world_group_phase");
  EXPECT_EQ(CustomViewManager::GetSpecialEventProgressPageName("world_group_phase"), kProgressPage);

  // The main page's badge of a competition being played goes to its progress page.
  ASSERT_TRUE(Frames([] { return Shown<UIWclBadge>() != nullptr; }, 1200)) << DebugState();
  const int32_t askedBefore = asked151_;
  Shown<UIWclBadge>()->Signal_OnEventTap(true);
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == kProgressPage; }, 120)) << DebugState();
  auto* page = Shown<UIWCProgressPage>();
  ASSERT_NE(page, nullptr);
  // The first visit's phase popup, filled a frame later, named after the competition.
  ASSERT_TRUE(Frames([page] { return page->popupRef && !page->popupRef->titleTf->localizationId.empty(); }, 10));
  EXPECT_EQ(page->popupRef->titleTf->localizationId, "wc_group_phase_name");
  EXPECT_FALSE(UserPlayerPrefsHandler::Get()->GetWorldChampionshipAutoOpenPopup());
  EXPECT_TRUE(page->rankPanel->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Frames([this, askedBefore] { return asked151_ > askedBefore; }, 120)) << "the ranking is asked for";
  // The page's layout says how many rows fit; the ranking takes the height for that many.
  const MaxContainingItems* layout = page->rankPanel->gameObject()->GetComponentInParent<MaxContainingItems>();
  ASSERT_NE(layout, nullptr) << "the page's template lays the ranking out";
  ASSERT_TRUE(Frames([layout] { return layout->MaxItems().y > 0; }, 10));
  const float rows = layout->MaxItems().y;
  const float listHeight = rows <= 6 ? 357.0f : (rows < 9 ? 415.0f : 473.0f);
  auto* list = engine::ui::RectTransform::Of(page->rankPanel->controller->gameObject());
  EXPECT_FLOAT_EQ(list->rect().height, listHeight);
  EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(page->rankPanel->gameObject())->rect().height, listHeight + 13.0f);
  // The packaged art package names the phase.
  EXPECT_TRUE(Frames([page] { return page->stageTf->localizationId == "world_group_phase"; }, 600));
  EXPECT_NE(page->userFlag->sprite(), nullptr);
  page->popupRef->Signal_OnCloseRelease();
  ASSERT_TRUE(Frames([page] { return !page->popupRef; }, 120));

  // The information button: the competition's popup, its info tab listing the three paying stages.
  Frames([] { return false; }, 6);
  page->Signal_OnInfoRelease();
  ASSERT_TRUE(Frames([] { return InFront(UIWCInfoPopup::kPopupName); }, 120));
  UIWcInfoTab* tab = Shown<UIWCInfoPopup>()->infoTab.get();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->stagesWithPrize.size(), 3u);
  EXPECT_EQ(tab->prizesPool.size(), 3u);
  Shown<UIWCInfoPopup>()->OnBackButtonAction();
  ASSERT_TRUE(Frames([] { return !UIManager::Instance()->IsPopupInStack(UIWCInfoPopup::kPopupName); }, 120));

  // A match won: the reward page's bar reaches the paying stage, whose collect popup shows its 3 points.
  HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Race, 11);
  player->quitWhenDone = false;
  player->leaveReward = false;
  player->eventMatch = true;
  ASSERT_TRUE(Frames([player] { return player->Done(); }, freekick::app::journey::kMatchFrames * 2)) << DebugState();
  ASSERT_TRUE(Frames([] { return InFront("WCCollectPopup"); }, 4800)) << DebugState();
  auto* collect = Shown<UIWCCollectPopup>();
  ASSERT_NE(collect, nullptr);
  EXPECT_EQ(collect->pointsCount->text(), "3");
  EXPECT_EQ(collect->flagImage->sprite(), UIData::Get()->GetCountryFlagSprite("PT"));
  // The stage's points reach the player's and the country's totals, now or once the ranking shows them.
  const WclManager* wcl = WclManager::Instance();
  EXPECT_EQ(wcl->userData_->winnings + static_cast<uint64_t>(wcl->playerPointsScored), 23u);
  collect->Signal_OnCollectRelease();
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == UISpecialEventCupRewardPage::kPageName; }, 600))
      << DebugState();
  auto* reward = Shown<UISpecialEventCupRewardPage>();
  ASSERT_NE(reward, nullptr);
  ASSERT_TRUE(Frames([reward] { return reward->CardsArrived(); }, 600));
  reward->OnBackButtonAction();
  ASSERT_TRUE(Frames([reward] { return reward->ShownAllCards(); }, 600));
  reward->OnBackButtonAction();
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == kProgressPage; }, 1200)) << DebugState();
  EXPECT_FALSE(page->popupRef) << "the phase popup opened once only";

  // The interface's end of the edition: the page leaves for the waiting page, whose alarm opens the
  // end page, which asks for the award once.
  protocol::cup_event_status_data ended = Playing(kSecondStage, tierId_);
  ended.set_secs_to_ui_end(0);
  ASSERT_TRUE(peer_->Push(1, StatusPush(ended)));
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "WCBufferRewardPage"; }, 600)) << DebugState();
  EXPECT_EQ(page->endLabel->localizationId, "special_event_ended_label");
  auto* waiting = Shown<UIWCBufferRewardPage>();
  ASSERT_NE(waiting, nullptr);
  // The player's picture, the same one the progress page showed, replaces the spinner.
  ASSERT_TRUE(waiting->userAvatar && waiting->loadingAvatar);
  EXPECT_TRUE(Frames([waiting] { return !waiting->loadingAvatar->activeSelf(); }, 600));
  EXPECT_TRUE(waiting->userAvatar->gameObject()->activeSelf());
  ASSERT_NE(waiting->userAvatar->sprite(), nullptr);
  EXPECT_EQ(waiting->userAvatar->sprite(), page->userAvatar->sprite());
  Frames([] { return false; }, 60);
  waiting->MinutesCounter_Driiin();
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "WCEndRewardPage"; }, 600)) << DebugState();
  EXPECT_TRUE(Frames([this] { return asked155_ == 1; }, 600)) << "the end page asks for the award";
  Frames([] { return false; }, 120);
  EXPECT_EQ(asked155_, 1) << "once";
}

// The scripted player meets the edition not entered yet: the competition's enter page opens by
// itself, and the player enters from it and leaves the progress page through its phase popup.
TEST_F(CountryCompetitionProgressJourneyTest, TheScriptedPlayerEntersFromTheEnterPageAndLeavesTheProgressPage) {
  entered_ = false;
  SignedIn();
  // The page the badge opens by itself once its art is in, opened here at once.
  ASSERT_TRUE(Frames([] { return Shown<UIWclBadge>() != nullptr && UIRoot::InputsEnabled(); }, 1200)) << DebugState();
  Shown<UIWclBadge>()->Signal_OnEventTap(true);
  ASSERT_TRUE(Frames(
      [] {
        UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
        const auto* page = dynamic != nullptr ? dynamic->GetElement<UISpecialEventEnterPage>() : nullptr;
        return page != nullptr && page->IsShown() && UIRoot::InputsEnabled();
      },
      1200))
      << DebugState();
  HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Race, 11);
  player->quitWhenDone = false;
  ASSERT_TRUE(Frames([] { return Journey()->Reached("special event progress page left"); }, 6000)) << DebugState();
  EXPECT_TRUE(Journey()->Reached("tutorial: tap the event's enter page's enter button")) << DebugState();
  EXPECT_TRUE(Journey()->Reached("page WCLProgressPage"));
  EXPECT_EQ(peer_->CountOf(req::CupEventTicketRequest), 1u);
  EXPECT_TRUE(Frames([] { return UIManager::ActivePageName() == "MainPage"; }, 600)) << DebugState();
  EXPECT_FALSE(Journey()->Reached("special event progress page never came"));
}

}  // namespace country_competition_progress_journey

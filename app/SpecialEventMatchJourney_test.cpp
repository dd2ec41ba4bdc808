// A special event's match through the client's own start-up: the entered
// event's play starts a bot match of a tier the event allows, the server's
// status after the match reaches the reward page's event step, the last
// life lost there offers the extra life, and a granted "cupevent" video
// gives it back.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ReroraVideoAds.h"
#include "ads/consent/UITargetAdsNegativeFeedbackPanel.h"
#include "app/HeadlessPlayer.h"
#include "config/ConfigurationManager.h"
#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "core/EngineThreadDispatcher.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "engine/ui/Selectable.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/cups/SpecialEventCupPrizeInfo.h"
#include "events/panels/UISpecialEventProgressPanel.h"
#include "events/panels/UISpecialEventProgressPanelVip.h"
#include "events/postmatch/SpecialEventExtraLifePopup.h"
#include "persistence/LocalizedText.h"
#include "platform/DesktopAdvertisingSdk.h"
#include "protocol/events.pb.h"
#include "services/consents/DesktopGdpr.h"
#include "testing/FeatureTrafficAnswers.h"
#include "testing/PostedAnalyticsEvents.h"
#include "testing/SpecialEventAnswers.h"
#include "testing/app/RewardJourneySupport.h"
#include "ui/shell/UIDynamicManager.h"

namespace special_event_match_journey {

using freekick::app::HeadlessPlayer;
using freekick::app::journey::ShownRewardPage;
using freekick::testing::SpecialEventAnswers;
using protocol::req;

constexpr int64_t kEventCoins = 5000;
constexpr int32_t kFirstStage = 101;

// The event being played: stage `stage`, `lives` left, the allowed tier.
protocol::cup_event_status_data Playing(uint32_t lives, bool playing, int32_t tierId) {
  protocol::cup_event_status_data s = SpecialEventAnswers::Status(true);
  s.set_current_stage_id(kFirstStage);
  s.set_lives(lives);
  s.set_is_playing(playing);
  s.set_free_ticket_available(false);
  s.set_can_refill_life(true);
  if (tierId > 0) s.add_allowed_tier_ids(tierId);
  return s;
}

req StatusPush(const protocol::cup_event_status_data& s) {
  req push;
  push.set_type(req::CupEventStatusUpdate);
  *push.mutable_cup_event_status_update_data() = s;
  return push;
}

class SpecialEventMatchJourneyTest : public freekick::app::journey::RewardJourneyFixture {
 protected:
  SpecialEventMatchJourneyTest() : RewardJourneyFixture("event") {}

  void SetUp() override {
    RewardJourneyFixture::SetUp();
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::CupEventStatusRequest && livesGranted_ > 0) {
        // After the granted life the server's status is the event going on with it.
        replies.push_back(StatusPush(Playing(1, true, tierId_)));
        return;
      }
      if (answers_.Answer(request, replies)) {
        // The server moves the event on with the match: the one life left is lost with it.
        if (request.type() == req::BotMatchEnd) {
          replies.push_back(StatusPush(Playing(0, false, tierId_)));
        }
        return;
      }
      if (request.type() == req::CupEventStatusRequest && passBought_) {
        // The pass holder's event goes on.
        replies.push_back(StatusPush(Playing(1, true, tierId_)));
        return;
      }
      if (adverts_.Answer(request, replies)) {
        if (request.type() == req::VideoAdsEndRequest && !replies.empty() &&
            replies.back().video_ads_response_data().placement() == protocol::video_ads_response::Cupevent) {
          // The granted life: the event goes on.
          replies.push_back(StatusPush(Playing(1, true, tierId_)));
          ++livesGranted_;
        }
        return;
      }
      if (request.type() != req::CreateSession) return;
      req session = freekick::app::journey::SessionStateFor(request, "event-match-token", kEventCoins, true);
      protocol::session_state* data = session.mutable_session_state_data();
      protocol::cup_event_wrapped_data* entry = data->add_cup_event_status_list();
      entry->set_cup_event_type("current");
      *entry->mutable_cup_event_status() = Playing(1, true, tierId_);
      *data->mutable_video_ads_status() = adverts_.SessionAdverts(data->user_id());
      replies.push_back(session);
    });
  }

  // Signed in, the event running with its last life, and the advert centre ready.
  void SignedIn() {
    ASSERT_TRUE(Start());
    using Vel_Consents::GDPR;
    Vel_Consents::DesktopGdpr::Installed()
        .SetConsentsAnswer(GDPR::FetchConsentResult::Success,
                           {{GDPR::ConsentType::TargetedAds, GDPR::ConsentState::Answered, false, true, false}});
    sdk_ = std::dynamic_pointer_cast<platform::DesktopAdvertisingSdk>(platform::AdvertisingSdk::Current());
    ASSERT_NE(sdk_, nullptr);
    sdk_->UseManualTime();
    Quillon::Core::EngineThreadDispatcher::Initialize();
    onFrame_ = [this] { sdk_->Advance(kFrame); };
    ASSERT_TRUE(Frames([] { return ParsedConfiguration() != nullptr && SessionOpen(); }, 6000));
    // The event allows a shooting-race tier whose stadium needs no download; the server says so in a push.
    for (const auto& [id, tier] : ParsedConfiguration()->tiersData) {
      if (tier && tier->gameplayType == GameManager::GameplayTypes::TargetRace && !tier->isComingSoon &&
          tier->IsTierRedyOnDevice()) {
        tierId_ = id;
        break;
      }
    }
    ASSERT_GT(tierId_, 0);
    ASSERT_TRUE(peer_->Push(1, StatusPush(Playing(1, true, tierId_))));
    ASSERT_TRUE(Frames(
        [this] {
          SpecialEventsManager* events = SpecialEventsManager::Instance();
          const auto active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
          return active != nullptr && !active->allowedTierIds.empty() && active->allowedTierIds[0] == tierId_;
        },
        6000)) << DebugState();
  }

  // The match's report is answered with the reward and then the status that
  // takes the last life; the reward page reads the lives once its coins are
  // counted. Frames that move no game time wait for that status, however
  // slowly the server's answer comes, so the page never reads it early.
  bool LastLifeLostArrived() {
    return StepUntil([] {
      SpecialEventsManager* events = SpecialEventsManager::Instance();
      const auto active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
      return active != nullptr && active->currentProgress && active->currentProgress->lifesRemaining == 0 &&
             !active->isPlaying;
    });
  }

  // What the run reached, for a failing wait.
  std::string DebugState() {
    SpecialEventsManager* events = SpecialEventsManager::Instance();
    const auto active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
    std::string out = active ? "event with " + std::to_string(active->allowedTierIds.size()) + " tiers" : "no event";
    out += ", page " + UIManager::ActivePageName() + ", lives granted " + std::to_string(livesGranted_) + "\n";
    if (Journey()) {
      for (const auto& step : Journey()->Steps()) out += step + "\n";
    }
    return out;
  }

  // What the dynamic manager shows, for a failed wait.
  static std::string ShownPopups() {
    std::string out = "popups:";
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr && ui->ActivePage() != nullptr) out += " page " + ui->ActivePage()->gameObject()->name();
    for (UIPage* popup : engine::Object::FindObjectsOfType<UIPage>(false))
      if (popup->gameObject()->activeInHierarchy()) out += " " + popup->gameObject()->name();
    return out;
  }

  // The last life is lost only if the match is: every shot goes wide, so the
  // result does not hang on the frames the loopback's answers arrived on.
  static void LoseEveryShot(HeadlessPlayer& player) {
    HeadlessPlayer::ScriptedSwipe wide;
    wide.move = engine::Vector2{2.0f, 1.5f};
    player.strikerScript.assign(64, wide);
  }
  // Plays the event's match losing every shot; null unless the player ended it with the last life lost.
  HeadlessPlayer* LoseTheLastLife() {
    HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Race, 11);
    player->quitWhenDone = false;
    player->leaveReward = false;
    player->eventMatch = true;
    LoseEveryShot(*player);
    if (!Frames([player] { return player->Done(); }, freekick::app::journey::kMatchFrames * 2)) return nullptr;
    return LastLifeLostArrived() ? player : nullptr;
  }
  // The cup event's video suggestions reported closed.
  static size_t CupEventVideoSkips(const freekick::testing::PostedAnalyticsEvents& posted) {
    size_t n = 0;
    for (const std::string& event : posted.OfType("video_ads")) {
      if (event.find("\"placement\":\"cupevent\"") != std::string::npos &&
          event.find("\"popup_action\":\"skip\"") != std::string::npos)
        ++n;
    }
    return n;
  }
  static SpecialEventExtraLifePopup* ExtraLifePopup() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    auto* popup = dynamic != nullptr ? dynamic->GetElement<SpecialEventExtraLifePopup>() : nullptr;
    return popup != nullptr && popup->IsShown() ? popup : nullptr;
  }

  freekick::testing::FeatureTrafficAnswers adverts_;
  std::shared_ptr<platform::DesktopAdvertisingSdk> sdk_;
  std::atomic<int32_t> tierId_{0};
  std::atomic<int32_t> livesGranted_{0};
  std::atomic<bool> passBought_{false};
};

TEST_F(SpecialEventMatchJourneyTest, TheLastLifeLostOnTheRewardPageOffersAnExtraLifeThatAGrantedVideoGivesBack) {
  SignedIn();
  // Listened to once the client's own log is set up.
  freekick::testing::PostedAnalyticsEventsInScope analytics;
  HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Race, 11);
  player->quitWhenDone = false;
  player->leaveReward = false;
  player->eventMatch = true;
  LoseEveryShot(*player);
  ASSERT_TRUE(Frames([player] { return player->Done(); }, freekick::app::journey::kMatchFrames * 2)) << DebugState();
  ASSERT_TRUE(LastLifeLostArrived()) << DebugState();
  EXPECT_EQ(player->Result().rfind("lost", 0), 0u) << player->Result();
  EXPECT_TRUE(Reached("bot match: queueing for the special event's match of tier " + std::to_string(tierId_)));
  EXPECT_EQ(GameManager::Instance()->CurrentTierId, tierId_) << "a tier the event allows";

  // The reward page carries the event's panel and its step runs once the coins are counted.
  ASSERT_TRUE(Frames([] { return ShownRewardPage() != nullptr; }, 1200));
  UIRewardPage* page = ShownRewardPage();
  EXPECT_TRUE(page->shouldShowSpecial);
  ASSERT_NE(page->specialEventProgress.get(), nullptr);
  UISpecialEventProgressPanel* panel = page->specialEventProgress->GetComponent<UISpecialEventProgressPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Reached("special event 1 match on the reward page"));
  ASSERT_TRUE(Frames([] { return ExtraLifePopup() != nullptr; }, 3600)) << "the lost last life offers the extra life; " << DebugState() << ShownPopups();
  const auto read = [page](const char* key) {
    const Quillon::BehaviourTree::Value value = page->Blackboard()->ReadProperty(key);
    const bool* flag = std::get_if<bool>(&value);
    return flag != nullptr && *flag;
  };
  EXPECT_TRUE(read("specialShown"));
  EXPECT_TRUE(read("eventJustLost"));
  EXPECT_FALSE(read("specialEventIsPlayable"));
  EXPECT_TRUE(read("extraLifeInTournament"));
  ASSERT_NE(panel->lostText.get(), nullptr);
  // The packaged event sells a VIP pass: the text says what the pass would have kept.
  EXPECT_EQ(panel->lostText->localizationId, "special_event_lost_all_lifes_vip");
  EXPECT_NE(panel->lostText->text().find('3'), std::string::npos) << panel->lostText->text();
  engine::Animator* container = page->progressPanelContainer->GetComponent<engine::Animator>();
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(container->GetCurrentAnimatorStateInfo(0).IsName("finished"));
  // Leaving waits on the popup.
  page->Signal_OnBackReleaseNew();
  RunSeconds(0.2);
  EXPECT_EQ(UIManager::ActivePageName(), "RewardPage");

  // Yes: the "cupevent" video plays, the server grants the life and the popup closes.
  SpecialEventExtraLifePopup* popup = ExtraLifePopup();
  ASSERT_NE(popup->yesBt.get(), nullptr);
  // A refused targeted-adverts answer closing gives the button back.
  popup->yesBt->SetInteractable(false);
  ASSERT_TRUE(UITargetAdsNegativeFeedbackPanel::refusedVideoClosed);
  UITargetAdsNegativeFeedbackPanel::refusedVideoClosed();
  EXPECT_TRUE(popup->yesBt->IsInteractable());
  // The offer shows what the next paying stage would bring.
  ASSERT_NE(popup->prizeInfo.get(), nullptr);
  EXPECT_TRUE(popup->prizeInfo->gameObject()->activeSelf());
  popup->Signal_OnYesRelease();
  EXPECT_FALSE(popup->yesBt->IsInteractable());
  popup->Signal_OnYesRelease();  // a second press asks nothing more
  const size_t statusAsked = peer_->CountOf(req::CupEventStatusRequest);
  ASSERT_TRUE(Frames([this] { return livesGranted_ == 1 && ExtraLifePopup() == nullptr; }, 3600)) << DebugState();
  EXPECT_TRUE(Reached("special event extra life granted"));
  // The reward page asks for the event's status; its answer makes the event playable from here.
  ASSERT_TRUE(Frames([page] { return page->specialEventIsPlayable; }, 1200)) << DebugState();
  // The request is counted when the loopback reads it, which may be after the
  // granted life's own status push has already made the page playable.
  EXPECT_TRUE(Frames([this, statusAsked] { return peer_->CountOf(req::CupEventStatusRequest) > statusAsked; }, 600));
  EXPECT_TRUE(Reached("special event playable again after the extra life"));
  EXPECT_TRUE(read("specialEventIsPlayable"));
  // Once its exit has played, the page may be left again.
  EXPECT_TRUE(Frames([&read] { return read("extraLifeInTournamentPopupShown"); }, 600));
  ASSERT_TRUE(Frames(
      [] {
        const auto active = SpecialEventsManager::Instance()->GetActiveEvent(false);
        return active != nullptr && active->currentProgress && active->currentProgress->lifesRemaining == 1;
      },
      600)) << DebugState();
  EXPECT_EQ(peer_->CountOf(req::VideoAdsTokenRequest), 1u);
  EXPECT_EQ(CupEventVideoSkips(analytics.posted), 1u) << "the video's suggestion closed, once";
}

// The offer closed without its video: the cup event's video suggestion is reported closed, once.
TEST_F(SpecialEventMatchJourneyTest, ClosingTheExtraLifeOfferWithoutItsVideoIsReportedAsTurnedDown) {
  SignedIn();
  // Listened to once the client's own log is set up.
  freekick::testing::PostedAnalyticsEventsInScope analytics;
  ASSERT_NE(LoseTheLastLife(), nullptr) << DebugState();
  ASSERT_TRUE(Frames([] { return ExtraLifePopup() != nullptr; }, 3600)) << "the last life is lost; " << DebugState();
  EXPECT_EQ(CupEventVideoSkips(analytics.posted), 0u);
  ExtraLifePopup()->Signal_OnButtonClose();
  // Reported once its exit has played.
  EXPECT_TRUE(Frames([&analytics] { return CupEventVideoSkips(analytics.posted) > 0; }, 600))
      << ::testing::PrintToString(analytics.posted.Types());
  Frames([] { return false; }, 30);
  EXPECT_EQ(CupEventVideoSkips(analytics.posted), 1u);
  EXPECT_EQ(peer_->CountOf(req::VideoAdsTokenRequest), 0u) << "no video was asked for";
}

// A pass bought right after the last life was lost, while the reward page
// shows: the page asks for the event's status and its answer makes the event
// playable again from the reward page.
TEST_F(SpecialEventMatchJourneyTest, APassBoughtOnTheLastLifeLostMakesTheEventPlayableFromTheRewardPage) {
  SignedIn();
  ASSERT_NE(LoseTheLastLife(), nullptr) << DebugState();
  ASSERT_TRUE(Frames([] { return ShownRewardPage() != nullptr; }, 1200));
  UIRewardPage* page = ShownRewardPage();
  ASSERT_TRUE(Frames([] { return ExtraLifePopup() != nullptr; }, 3600)) << "the last life is lost";
  EXPECT_FALSE(page->specialEventIsPlayable);
  const size_t asked = peer_->CountOf(req::CupEventStatusRequest);

  // As the bought-pass popup does once it is collected.
  passBought_ = true;
  SpecialEventsManager::Instance()->TriggerVipAnimation();
  ASSERT_TRUE(Frames([page] { return page->specialEventIsPlayable; }, 1200)) << DebugState();
  // The peer records what it received on its own thread, which may come after its answer.
  EXPECT_TRUE(Frames([&] { return peer_->CountOf(req::CupEventStatusRequest) >= asked + 1; }, 600));
  EXPECT_EQ(peer_->CountOf(req::CupEventStatusRequest), asked + 1);
  EXPECT_TRUE(Reached("special event playable again after the VIP pass"));
  const Quillon::BehaviourTree::Value value = page->Blackboard()->ReadProperty("specialEventIsPlayable");
  const bool* playable = std::get_if<bool>(&value);
  ASSERT_NE(playable, nullptr);
  EXPECT_TRUE(*playable);
}

// The last life lost on the reward page: the event's panel offers its pass,
// and its buttons take the press (they sell what brings the event back here).
TEST_F(SpecialEventMatchJourneyTest, TheLastLifeLostLeavesThePanelsPassButtonsPressable) {
  SignedIn();
  ASSERT_NE(LoseTheLastLife(), nullptr) << DebugState();
  ASSERT_TRUE(Frames([] { return ShownRewardPage() != nullptr; }, 1200));
  UIRewardPage* page = ShownRewardPage();
  ASSERT_TRUE(Frames([] { return ExtraLifePopup() != nullptr; }, 3600)) << "the last life is lost";
  ASSERT_NE(page->specialEventProgress.get(), nullptr);
  auto* panel = page->specialEventProgress->GetComponent<UISpecialEventProgressPanelVip>();
  ASSERT_NE(panel, nullptr) << "the packaged event sells a pass";
  ASSERT_NE(panel->vipBtGo.get(), nullptr);
  EXPECT_TRUE(panel->vipBtGo->activeInHierarchy());
  ASSERT_FALSE(panel->goVipBt.empty());
  for (const auto& button : panel->goVipBt) {
    ASSERT_NE(button.get(), nullptr);
    EXPECT_TRUE(button->IsInteractable()) << button->gameObject()->name();
  }
}

// The event's interface closes while the page shows it playable again: the
// panel says the event has ended, and it is no longer playable from here.
TEST_F(SpecialEventMatchJourneyTest, AnEventClosingWhileTheRewardPageShowsItSaysSoOnItsPanel) {
  SignedIn();
  ASSERT_NE(LoseTheLastLife(), nullptr) << DebugState();
  ASSERT_TRUE(Frames([] { return ShownRewardPage() != nullptr; }, 1200));
  UIRewardPage* page = ShownRewardPage();
  ASSERT_TRUE(Frames([] { return ExtraLifePopup() != nullptr; }, 3600)) << "the last life is lost";
  passBought_ = true;
  SpecialEventsManager::Instance()->TriggerVipAnimation();
  ASSERT_TRUE(Frames([page] { return page->specialEventIsPlayable; }, 1200)) << DebugState();
  UISpecialEventProgressPanel* panel = page->specialEventProgress->GetComponent<UISpecialEventProgressPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->lostText.get(), nullptr);
  EXPECT_NE(panel->lostText->localizationId, "world_cup_notice_ended");

  // The interface's end has passed, the session still runs.
  protocol::cup_event_status_data ended = Playing(1, true, tierId_);
  ended.set_secs_to_ui_end(-1);
  ASSERT_TRUE(peer_->Push(1, StatusPush(ended)));
  ASSERT_TRUE(Frames([page] { return !page->specialEventIsPlayable; }, 1200)) << DebugState();
  EXPECT_EQ(panel->lostText->localizationId, "world_cup_notice_ended");
  engine::Animator* container = page->progressPanelContainer->GetComponent<engine::Animator>();
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(Frames([container] { return container->GetCurrentAnimatorStateInfo(0).IsName("finished"); }, 30));
  const Quillon::BehaviourTree::Value value = page->Blackboard()->ReadProperty("specialEventIsPlayable");
  const bool* playable = std::get_if<bool>(&value);
  ASSERT_NE(playable, nullptr);
  EXPECT_FALSE(*playable);
}

}  // namespace special_event_match_journey


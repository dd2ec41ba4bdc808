// The reward page through the client's own start-up: a seeded match against
// the computer ends on it, its coins and experience are applied, its
// sequence runs and the headless player leaves it for the main page; results
// against a person left by the back button decline the rematch.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "app/HeadlessPlayer.h"
#include "config/records/TierData.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/behaviourtree/BehaviourTree.h"
#include "core/database/DatabaseHandler.h"
#include "core/database/SpriteDatabase.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "engine/animation/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "lobby/FooterBar.h"
#include "lobby/FooterManager.h"
#include "match/chat/UIChat.h"
#include "match/chat/UIChatBaloon.h"
#include "match/chat/UIChatMenu.h"
#include "match/level/LevelManager.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "rewards/TimedBagManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/UIRewardPage.h"
#include "rewards/steps/ShowBag.h"
#include "testing/app/RewardJourneySupport.h"
#include "testing/BotMatchAnswers.h"
#include "testing/ClientFixture.h"
#include "controller/TutorialManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

using freekick::app::HeadlessPlayer;
using freekick::app::journey::kDeviceStartMs;
using freekick::app::journey::kMatchFrames;
using freekick::app::journey::ShownRewardPage;
using freekick::testing::ClientFixture;
using protocol::req;

constexpr int32_t kCoins = 5000;

class RewardPageJourneyTest : public freekick::app::journey::RewardJourneyFixture {
 protected:
  RewardPageJourneyTest() : RewardJourneyFixture("reward") {}
  void SetUp() override {
    RewardJourneyFixture::SetUp();
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (answers_.Answer(request, replies)) {
        if (wonBag_ > 0 && !replies.empty() && replies.back().type() == req::BotMatchReward) {
          freekick::app::journey::PutWonBagInSlot(replies.back(), static_cast<uint32_t>(wonBag_));
        }
        return;
      }
      if (request.type() != req::CreateSession) return;
      replies.push_back(freekick::app::journey::SessionStateFor(request, "reward-journey-token", kCoins, wonBag_ > 0));
    });
  }
  size_t CountOf(req::type_enum kind) const {
    size_t n = 0;
    for (const req& r : peer_->Received()) n += r.type() == kind ? 1 : 0;
    return n;
  }

  // A match against a person of the first tier, on the match page.
  void OnTheMatchPageOfTheFirstTier() {
    GameManager* game = GameManager::Instance();
    const auto& tiers = ConfigurationManager::Instance()->tiersData;
    ASSERT_FALSE(tiers.empty());
    *game->CurrentTierData = *tiers.begin()->second;
    game->CurrentTierId = game->CurrentTierData->id;
    GameManager::BotEnabled = false;
    UIManager::GoToPage("IngamePage");
    ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "IngamePage"; }, 600));
  }

  // A lost match against a person ends on the reward page; the chat switch
  // goes into the configuration before the session reads it.
  void ResultsAgainstAStranger(bool friendsOnly) {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(Frames([] { return ParsedConfiguration() != nullptr; }, 6000));
    ASSERT_FALSE(SessionOpen());
    ASSERT_NO_FATAL_FAILURE(SetGeneralCell("miniChatEnabledForFriendsOnly", friendsOnly ? "true" : "false"));
    ASSERT_TRUE(Frames([] {
      const ServerConnection* c = ServerConnection::Instance();
      return c != nullptr && c->SessionStateArrived() && c->CurrentState() == ClientState::Offgame;
    }, 6000));
    ASSERT_TRUE(TutorialManager::GetStateDone("OpenTimedBagsTutorial"));
    ASSERT_NO_FATAL_FAILURE(OnTheMatchPageOfTheFirstTier());
    ServerConnection* connection = ServerConnection::Instance();
    connection->SetCurrentState(ClientState::Playing);
    connection->CurrentEndGameStatus.SetMatchLost(1, 3);
    connection->GameResults();
    ASSERT_TRUE(Frames([] { return ShownRewardPage() != nullptr; }, 1200));
    const UIChatMenu* menu = ShownRewardPage()->chatMenu.get();
    ASSERT_NE(menu, nullptr);
    chatButton_ = menu->showButton.get();
  }

  // The timed bag the match's reward puts in a slot (0: none, slots not sent).
  int32_t wonBag_ = 0;
  engine::GameObject* chatButton_ = nullptr;
};

TEST_F(RewardPageJourneyTest, ABotMatchEndsOnTheRewardPageWhichPaysRunsItsSequenceAndLeavesQuietly) {
  ASSERT_TRUE(Start());
  // Left behind by a bag page that went elsewhere: the match's start clears it.
  UIRewardPage::justReturned = true;
  HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Duel, 3);
  player->quitWhenDone = false;
  // What the page saw when it opened, and the sequence's first frames.
  uint64_t coinsBefore = 0;
  bool opened = false, treeRan = false, coinsCounted = false;
  size_t sentAtOpening = 0;
  std::shared_ptr<engine::Sprite> playerPicture;
  onFrame_ = [&] {
    UIRewardPage* page = ShownRewardPage();
    if (page == nullptr) return;
    if (!opened) {
      opened = true;
      coinsBefore = page->cashOnEnter;
      sentAtOpening = peer_->Received().size();
    }
    if (page->avatarImage) playerPicture = page->avatarImage->sprite();
    if (page->bt && page->bt->Executing()) treeRan = true;
    const Quillon::BehaviourTree::Value fee = page->Blackboard()->ReadProperty("feeDone");
    if (const bool* done = std::get_if<bool>(&fee); done != nullptr && *done) coinsCounted = true;
  };
  ASSERT_TRUE(Frames([player] { return player->Done(); }, kMatchFrames));
  ASSERT_TRUE(Frames([player] { return player->RewardOver(); }, 3600));
  EXPECT_TRUE(player->RewardLeft());
  ASSERT_TRUE(opened);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  // A guest without a profile picture is shown with the interface's default one.
  ASSERT_NE(playerPicture, nullptr);
  EXPECT_EQ(playerPicture, UIMatchMakingPage::DefaultAvatar());

  const GameManager* game = GameManager::Instance();
  const auto tier = ConfigurationManager::Instance()->GetTierData(game->CurrentTierId);
  ASSERT_NE(tier, nullptr);
  const ServerConnection* connection = ServerConnection::Instance();
  const bool won = connection->CurrentEndGameStatus.status == ServerConnection::EndGameStatus::Winner;
  const int64_t change = static_cast<int64_t>(PlayerData::Instance()->userData.softCurrency) - static_cast<int64_t>(coinsBefore);
  if (won) {
    EXPECT_EQ(change, tier->GetTierPrizeWithTaxes());
  } else {
    EXPECT_LE(change, 0);
  }
  if (UIRewardPage* page = UIManager::Instance()->GetPage("RewardPage")->GetComponent<UIRewardPage>()) {
    EXPECT_EQ(page->expPoints, won ? tier->rewardXpWin : tier->rewardXpLoss);
    ASSERT_NE(page->bt, nullptr);
    EXPECT_TRUE(treeRan);
    // The coin step ran to its end before the buttons came in.
    EXPECT_TRUE(coinsCounted);
  }
  // Leaving a bot match declines nothing: no decline, and the only leave is the bot match's own close.
  EXPECT_EQ(CountOf(req::DeclineMatchRequest), 0u);
  EXPECT_LE(CountOf(req::LeaveGameQueue), 1u);
  EXPECT_GE(peer_->Received().size(), sentAtOpening);
  EXPECT_FALSE(GameManager::BotEnabled);
}

// The match pauses the downloads; the reward page lets them go on, or what it
// and the career map after it ask for would wait until the main page.
TEST_F(RewardPageJourneyTest, TheDownloadsTheMatchPausedGoOnOnceTheRewardPageShows) {
  ASSERT_TRUE(Start());
  HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Duel, 3);
  player->quitWhenDone = false;
  player->leaveReward = false;
  bool pausedInMatch = false;
  std::optional<bool> pausedOnRewardPage;
  onFrame_ = [&] {
    using Quillon::RYAssetBundles::RYAssetBundlesControl;
    if (UIManager::ActivePageName() == "IngamePage" && RYAssetBundlesControl::PauseState()) pausedInMatch = true;
    if (!pausedOnRewardPage && ShownRewardPage() != nullptr) pausedOnRewardPage = RYAssetBundlesControl::PauseState();
  };
  ASSERT_TRUE(Frames([player] { return player->Done(); }, kMatchFrames));
  ASSERT_TRUE(Frames([&] { return pausedOnRewardPage.has_value(); }, 1200));
  EXPECT_TRUE(pausedInMatch) << "the match pauses the downloads";
  EXPECT_FALSE(*pausedOnRewardPage);
}

TEST_F(RewardPageJourneyTest, ResultsAgainstAPersonLeftByTheBackButtonDeclineTheRematch) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(Frames([] {
    const ServerConnection* c = ServerConnection::Instance();
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return c != nullptr && c->SessionStateArrived() && c->CurrentState() == ClientState::Offgame && config != nullptr &&
           config->dataReady;
  }, 6000));
  ServerConnection* connection = ServerConnection::Instance();
  // The match against a person has just ended, lost, on the match page.
  ASSERT_NO_FATAL_FAILURE(OnTheMatchPageOfTheFirstTier());
  connection->SetCurrentState(ClientState::Playing);
  connection->CurrentEndGameStatus.SetMatchLost(1, 3);
  connection->GameResults();
  ASSERT_TRUE(Frames([] { return ShownRewardPage() != nullptr; }, 1200));
  UIRewardPage* page = ShownRewardPage();
  EXPECT_FALSE(page->botMatch);
  // The analytics hub counts the reward page as the page the player is on.
  ASSERT_NE(ReroraAnalyticsEvents::Instance(), nullptr);
  EXPECT_EQ(ReroraAnalyticsEvents::Instance()->LastPage(), "RewardPage");
  // The sequence's level-up popup would hold the page; let the page's guard open.
  page->Blackboard()->WriteProperty("levelUp", false);
  Frames([] { return false; }, 60);
  // Rematch asked: the queue request carries is_rematch; a second press sends nothing more.
  PlayerData::Instance()->userData.softCurrency += 100000;
  const size_t queues = CountOf(req::EnterGameQueueRequest);
  page->Signal_OnRematchRelease();
  page->Signal_OnRematchRelease();
  ASSERT_TRUE(peer_->WaitForCountOf(req::EnterGameQueueRequest, queues + 1));
  Frames([] { return false; }, 10);
  EXPECT_EQ(CountOf(req::EnterGameQueueRequest), queues + 1);
  // The matchmaking record counts the search as a rematch asked from the reward page.
  EXPECT_TRUE(ReroraAnalyticsEvents::Instance()->matchmaking.isRematch);
  EXPECT_EQ(ReroraAnalyticsEvents::Instance()->matchmaking.placement, "RewardPage");
  for (const req& r : peer_->Received())
    if (r.type() == req::EnterGameQueueRequest) { EXPECT_TRUE(r.enter_game_queue_request_data().is_rematch()); }
  const size_t declines = CountOf(req::DeclineMatchRequest);
  const size_t leaves = CountOf(req::LeaveGameQueue);
  page->Signal_OnBackReleaseNew();
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "MainPage"; }, 600)) << UIManager::ActivePageName();
  ASSERT_TRUE(peer_->WaitForCountOf(req::LeaveGameQueue, leaves + 1));
  EXPECT_EQ(CountOf(req::DeclineMatchRequest), declines + 1);
  // 45 then 4.
  const std::vector<req> received = peer_->Received();
  int64_t decline = -1, leave = -1;
  for (size_t i = 0; i < received.size(); ++i) {
    if (received[i].type() == req::DeclineMatchRequest) decline = static_cast<int64_t>(i);
    if (received[i].type() == req::LeaveGameQueue) leave = static_cast<int64_t>(i);
  }
  EXPECT_LT(decline, leave);
  EXPECT_GE(decline, 0);
}

// Results against a person the player has not befriended, with chat allowed
// for everyone or for friends only: the page's chat button follows the chat.
TEST_F(RewardPageJourneyTest, TheChatButtonShowsWhenChatIsOpenToEveryone) {
  ResultsAgainstAStranger(false);
  ASSERT_NE(chatButton_, nullptr);
  EXPECT_TRUE(chatButton_->activeSelf());
}

TEST_F(RewardPageJourneyTest, TheChatButtonStaysHiddenWhenChatIsForFriendsOnly) {
  ResultsAgainstAStranger(true);
  ASSERT_NE(chatButton_, nullptr);
  EXPECT_FALSE(chatButton_->activeSelf());
}

// Every face the quick chat can carry (the shipped computer opponent sends
// them too) has its picture in the shipped picture table.
TEST_F(RewardPageJourneyTest, AnEmoticonFromTheOpponentShowsItsPicture) {
  ResultsAgainstAStranger(false);
  Frames([] { return false; }, 10);
  UIChatMenu* menu = ShownRewardPage()->chatMenu.get();
  ASSERT_NE(menu->opponentChat, nullptr);
  ServerConnection* connection = ServerConnection::Instance();
  for (int32_t id = 100; id <= 104; ++id) {
    SCOPED_TRACE(id);
    protocol::chat_message_notification chat;
    chat.set_user_id_from("opponent");
    chat.set_message_type(id);
    chat.set_message_category(33);
    connection->OnBotChat(chat);
    ASSERT_TRUE(menu->opponentChat->Emoticons->activeSelf());
    const std::shared_ptr<engine::Sprite> picture = menu->opponentChat->emoticonImage->sprite();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture, DatabaseHandler::GetDatabaseOfType<SpriteDatabase>()->Get("emoticon_" + std::to_string(id - 99)));
  }
}

// The menu's row of faces: each shows its picture, and a press sends the face
// to the opponent and shows it in the player's own balloon.
TEST_F(RewardPageJourneyTest, ThePlayerSendsAnEmoticonFromTheChatMenu) {
  ResultsAgainstAStranger(false);
  Frames([] { return false; }, 10);
  UIChatMenu* menu = ShownRewardPage()->chatMenu.get();
  menu->OnChatShowClick();
  ASSERT_EQ(menu->emoticonImages.size(), 5u);
  for (size_t i = 0; i < menu->emoticonImages.size(); ++i) {
    ASSERT_NE(menu->emoticonImages[i], nullptr);
    EXPECT_NE(menu->emoticonImages[i]->sprite(), nullptr) << i;
  }
  UIChatBaloon* face = menu->emoticonImages[2]->gameObject()->GetComponent<UIChatBaloon>();
  ASSERT_NE(face, nullptr);
  ASSERT_NE(face->menu, nullptr);
  face->OnBalloonClick();
  ASSERT_TRUE(menu->playerChat->Emoticons->activeSelf());
  ASSERT_TRUE(Frames([this] {
    for (const req& r : peer_->Received())
      if (r.type() == req::ChatMessage) return true;
    return false;
  }, 300));
  for (const req& r : peer_->Received()) {
    if (r.type() != req::ChatMessage) continue;
    EXPECT_EQ(r.chat_message_data().message_type(), 102);
    EXPECT_EQ(r.chat_message_data().message_category(), 33);
  }
  ASSERT_TRUE(menu->playerChat->Emoticons->activeSelf());
  EXPECT_EQ(menu->playerChat->emoticonImage->sprite(), menu->emoticonImages[2]->sprite());
}

TEST_F(RewardPageJourneyTest, TheComputerRefusesARematchAfterASeededBotMatchWithinItsDelay) {
  ASSERT_TRUE(Start());
  HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Duel, 3);
  player->quitWhenDone = false;
  player->leaveReward = false;
  ASSERT_TRUE(Frames([player] { return player->Done(); }, kMatchFrames));
  ASSERT_TRUE(Frames([] { return ShownRewardPage() != nullptr; }, 1200)) << UIManager::ActivePageName();
  UIRewardPage* page = ShownRewardPage();
  EXPECT_TRUE(page->botMatch);
  // Coins for another match of the tier, so the press asks for the rematch.
  PlayerData::Instance()->userData.softCurrency += 10000;
  Frames([] { return false; }, 30);
  const size_t queues = CountOf(req::EnterGameQueueRequest);
  page->Signal_OnRematchRelease();
  ASSERT_NE(page->balloonOpponentRefusedAnim, nullptr);
  const int64_t pressed = frames_;
  ASSERT_TRUE(Frames([page] { return page->balloonOpponentRefusedAnim->gameObject()->activeSelf(); }, 120));
  const double seconds = static_cast<double>(frames_ - pressed) / 60.0;
  EXPECT_GE(seconds, 0.5 - 1e-6);
  EXPECT_LE(seconds, 1.35 + 1.0 / 60 + 1e-6);
  EXPECT_TRUE(page->balloonPlayerRematchAnim->gameObject()->activeSelf());
  // No request: the computer never wanted one.
  EXPECT_EQ(CountOf(req::EnterGameQueueRequest), queues);
  EXPECT_FALSE(page->rematchStartRequested);
}

TEST_F(RewardPageJourneyTest, TheBagTheMatchWonFliesHomeBeforeTheButtonsComeIn) {
  wonBag_ = 3100;
  // A session without slots switches the timed bags off for the run; this one sends them.
  TimedBagManager::AreTimedBagsEnabled = true;
  ASSERT_TRUE(Start());
  HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Duel, 3);
  player->quitWhenDone = false;
  player->leaveReward = false;
  ASSERT_TRUE(Frames([player] { return player->Done(); }, kMatchFrames));
  ASSERT_TRUE(Frames([] { return ShownRewardPage() != nullptr; }, 1200)) << UIManager::ActivePageName();
  UIRewardPage* page = ShownRewardPage();
  const TimedBagManager* bags = TimedBagManager::Instance();
  ASSERT_NE(bags, nullptr);
  EXPECT_TRUE(bags->HaveWonTimedBag);
  ASSERT_NE(bags->lastBagWon, nullptr);
  EXPECT_FALSE(page->showBagDone);
  // The reveal shows its panel, then the bag reaches home and the step is done.
  bool revealed = false;
  ShowBag* step = nullptr;
  ASSERT_TRUE(Frames([&] {
    if (page->timedBagAnimParent && page->timedBagAnimParent->activeSelf()) revealed = true;
    if (ShowBag* showing = engine::FindObjectOfType<ShowBag>(true); showing != nullptr && showing->Revealing()) step = showing;
    const Quillon::BehaviourTree::Value done = page->Blackboard()->ReadProperty("showBagDone");
    const bool* flag = std::get_if<bool>(&done);
    return flag != nullptr && *flag;
  }, 1200));
  EXPECT_TRUE(revealed);
  EXPECT_NE(bags->BagsSlots[0], nullptr);
  // Home is the lobby footer's home button, its glow and its icon.
  ASSERT_NE(step, nullptr);
  const FooterManager* footer = FooterManager::Instance();
  ASSERT_TRUE(footer != nullptr && footer->Footer);
  engine::GameObject* home = footer->Footer->HomeIcon.get();
  engine::GameObject* glow = footer->Footer->HomeGlow.get();
  ASSERT_TRUE(home != nullptr && glow != nullptr);
  EXPECT_EQ(step->timedBagFinalPositionPlaceholder.get(), home->transform());
  EXPECT_EQ(step->timedBagFinalIcon.get(), home->GetComponent<engine::ui::Image>());
  EXPECT_EQ(step->timedBagFinalGlow.get(), glow->GetComponent<engine::ui::CanvasGroup>());
}

// The connection drops while the reward sequence has the camera on the emote
// joint: the sequence stops as StopReward stops it, so once the player is
// signed in again the main page puts the camera back where it was.
TEST_F(RewardPageJourneyTest, AConnectionLostDuringTheRewardSequencePutsTheCameraBack) {
  ASSERT_TRUE(Start());
  HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Duel, 3);
  player->quitWhenDone = false;
  player->leaveReward = false;
  auto onTheJoint = [] {
    const GameManager* game = GameManager::Instance();
    const LevelManager* level = LevelManager::Instance();
    return game != nullptr && game->IsInCutScene && level != nullptr && level->Camera && level->CameraEmoteJoint &&
           level->Camera->transform()->parent() == level->CameraEmoteJoint.get();
  };
  ASSERT_TRUE(Frames(onTheJoint, kMatchFrames));
  const engine::Ref<engine::Transform> before = GameManager::Instance()->oldCameraParent;
  ASSERT_TRUE(before);
  const size_t sessions = CountOf(req::CreateSession);

  // The server closes the connection at the client's next request (its ping).
  peer_->CloseOnNextRequest();
  ASSERT_TRUE(Frames([this, sessions] { return CountOf(req::CreateSession) > sessions; }, 1200));
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "MainPage"; }, 3600)) << UIManager::ActivePageName();
  Frames([] { return false; }, 10);
  const LevelManager* level = LevelManager::Instance();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->Camera);
  EXPECT_EQ(level->Camera->transform()->parent(), before.get());
  EXPECT_FALSE(GameManager::Instance()->IsInCutScene);
}

}  // namespace

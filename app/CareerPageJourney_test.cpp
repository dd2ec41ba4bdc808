// The career page in the shipped client: the loopback server gives the
// player 3 of 5 lives with the next one on its way; the main page's career
// button opens "Career3DPage" with the lives bar over the map. A tap on a
// mini-game stage opens the stage popup, whose play button loads the stadium
// and starts the mini-game on "IngamePage"; a tier stage goes to the
// match-making page at its tier's fee; without lives a tap opens the refill
// panel, whose purchase brings 117, the full lives of 115 and the panel's close.

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "career/UICareer3DPage.h"
#include "career/UICareerFriend.h"
#include "customization/panels/UISkillsPanel.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "career/map/scroller/QuantizedDragMovementFollower.h"
#include "career/map/scroller/QuantizedDragMovementHandler.h"
#include "core/gameevents/GameEventFunctionToDelegateBuilder.h"
#include "core/gameevents/GameEventsSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "missions/career.h"
#include "ui/shell/UIDynamicPage.h"
#include "ui/shell/UIPopup.h"
#include "career/core/CareerManager.h"
#include "career/core/CareerRanksHandler.h"
#include "career/map/Career3DManager.h"
#include "career/prizes/UICareerPrizeListAdapter.h"
#include "career/prizes/UICareerPrizeMenu.h"
#include "career/prizes/UICareerRewardsEntry.h"
#include "career/prizes/UICareerScrollerPrizeRow.h"
#include "seasonpass/UISeasonUnlockPopup.h"
#include "career/map/Career3DProgressBar.h"
#include "career/map/stadiums/Career3DStadiumHandler.h"
#include "career/map/stages/Career3DStageHandler.h"
#include "career/map/stages/Career3DStageInstance.h"
#include "career/map/stages/Career3DStageInstantiator.h"
#include "social/PlayWithFriendsManager.h"
#include "career/map/UIFriendLabel.h"
#include "career/map/UIFriendsGroup.h"
#include "career/panels/CareerChapterLockPanel.h"
#include "career/panels/CareerHealthBarHandler.h"
#include "career/panels/UICareerLockedLevelInfoPanel.h"
#include "career/panels/UICareerRefillPanel.h"
#include "career/panels/UICareerTierPanel.h"
#include "career/tiers/UITierItem.h"
#include "config/ConfigurationManager.h"
#include "config/records/CareerChapterUiData.h"
#include "config/records/CareerStageData.h"
#include "config/records/StadiumConfiguration.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "controller/TutorialManager.h"
#include "core/TaskExecutorScript.h"
#include "net/ServerConnection.h"
#include "protocol/req.pb.h"
#include "match/control/GameplayManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/UIRewardPage.h"
#include "rewards/panels/UIPrizeAcquiredPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIPage.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Mask.h"
#include "downloads/DynamicImageCacher.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "presentation/stage/StagesDownloadManager.h"
#include "testing/BundlePacker.h"
#include "testing/CareerAnswers.h"
#include "testing/FriendAnswers.h"
#include "testing/ClientFixture.h"
#include "testing/DynamicElementsTestSupport.h"
#include "testing/ForcedCloses.h"
#include "testing/PageDriver.h"
#include "testing/SessionStateSample.h"
#include "testing/UserInfoAnswer.h"
#include "social/panels/UIUserDataPanel.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/UICustomBalloon.h"
#include "testing/HeardGameEvents.h"

namespace {

using freekick::testing::BundlePacker;
using freekick::testing::BundleSpec;
using freekick::testing::ClientFixture;
using protocol::req;

constexpr const char* kCareerPageStadium = R"({"name": "CustomStadium", "components": [
  {"type": "Career3DStadiumInstance"}], "children": [{"name": "Stands", "components": [{"type": "MeshRenderer"}]}]})";
constexpr const char* kCareerPageStage = R"({"type": "CareerCustomStageHandler", "fields": {
  "chapterId": 1, "stadiumName": "career_stadium_1", "careerStadiumTemplate": "CustomStadium.json"}})";

class CareerPageJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    answers_ = std::make_shared<freekick::testing::CareerAnswers>();
    // Chapter 1's custom stadium, which the map waits for.
    BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_Stages",
                               {BundleSpec{"career_bundle_1",
                                           {{"CustomStage.json", kCareerPageStage}, {"CustomStadium.json", kCareerPageStadium}},
                                           {},
                                           {}}});
  }

  // The session's career: stage 101 won with three medals (unless fresh); the lives as given.
  void Serve(uint32_t lives, bool fresh = false) {
    answers_->lives = lives;
    req session;
    session.set_type(req::SessionState);
    *session.mutable_session_state_data() = freekick::testing::CompleteSessionState();
    session.mutable_session_state_data()->set_user_coins(5000);
    protocol::career_status_data* status = session.mutable_session_state_data()->mutable_career_status();
    *status = answers_->Status();
    if (!fresh) {
      protocol::career_stage* played = status->add_stages();
      played->set_id(101);
      played->set_status(3);
    }
    session.mutable_session_state_data()->set_career_unlocked(true);
    peer_->SetSessionState(session);
    auto answers = answers_;
    peer_->SetResponder([answers](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      answers->Answer(request, replies);
    });
  }

  // Signed in, past the tutorials, on the career page with the map shown.
  // `onMainPage` runs on the main page, just before the career button's tap.
  void EnterCareer(const std::function<void()>& onMainPage = {}) {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); })) << ::testing::PrintToString(Journey()->Steps());
    ASSERT_TRUE(RunUntil([] {
      const CareerManager* career = CareerManager::Instance();
      const StagesDownloadManager* stages = StagesDownloadManager::Get();
      return SessionOpen() && career != nullptr && career->configDataParsed() && stages != nullptr &&
             stages->IsReady() && Career3DManager::Instance() != nullptr;
    }));
    if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->EndTutorials();
    RunSeconds(1.0);
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage" && !UIRoot::WaitConnectionPanelIsEnabled(); }));
    PageDriver driver(harness());
    // The start menu lays its buttons out where its layout puts them.
    engine::GameObject* button = ShownNamed(UIRoot::Instance()->MainPage->transform(), "BtCareer");
    ASSERT_NE(button, nullptr);
    if (onMainPage) onMainPage();
    ASSERT_TRUE(driver.Tap(button)) << driver.lastError();
    ASSERT_TRUE(RunUntil([] { return Reached("page Career3DPage"); }, 600));
    ASSERT_TRUE(RunUntil([] { return Career3DManager::Instance()->IsShowing() && UICareer3DPage::canTap; }, 1800))
        << "showing " << Career3DManager::Instance()->IsShowing() << " loaded " << Career3DManager::Instance()->IsLoaded()
        << " bundles " << Career3DManager::Instance()->IsWaitingForBundles() << " canTap " << UICareer3DPage::canTap
        << " page " << UIManager::ActivePageName();
    RunSeconds(0.5);
  }

  // The social player's two friends of the loopback friend list (and an
  // entry without a player) stand on stage 103; on the map, their group shows.
  void EnterCareerWithTwoFriendsOnStage103(Career3DStageInstance*& stage) {
    using freekick::testing::FriendAnswers;
    engine::PlayerPrefs::SetString("backup_realm", "Facebook");
    Serve(3);
    auto answers = answers_;
    peer_->SetResponder([answers](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      if (FriendAnswers().Answer(request, replies)) return;
      if (request.type() == req::CareerFriendsProgressRequest) {
        req reply;
        reply.set_type(req::CareerFriendsProgressResponse);
        for (const char* id : {FriendAnswers::kOnlineId, FriendAnswers::kOfflineId, ""}) {
          protocol::friend_progress* f = reply.mutable_career_friends_progress_data()->add_progress();
          f->set_user_id(id);
          f->set_stage(103);
        }
        replies.push_back(reply);
        return;
      }
      answers->Answer(request, replies);
    });
    ASSERT_NO_FATAL_FAILURE(EnterCareer());
    ASSERT_TRUE(RunUntil([] { return PlayWithFriendsManager::Instance().IsFriend(FriendAnswers::kOfflineId); }, 600));
    ASSERT_TRUE(RunUntil([&] {
      stage = Stage(103);
      return stage != nullptr && stage->friendsGroup && stage->friendsGroup->gameObject()->activeInHierarchy() &&
             stage->friendsGroup->friendProgreses.size() == 2;
    }, 1200)) << "stage 103 " << (stage != nullptr);
  }

  // Stage 101 played from its popup and won with two medals; back on the map.
  // `starsBefore`: the medals the stage was won with before (-1: never won).
  void WinStage101FromItsPopup(int32_t starsBefore = -1) {
    ASSERT_NO_FATAL_FAILURE(WinStage101UpToItsRewardPage(starsBefore));
    RunSeconds(3.0);
    // As the back button does, once a frame until the page goes.
    UIRewardPage* reward = UIManager::Instance()->ActivePage()->GetComponent<UIRewardPage>();
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(RunUntil([reward] {
      if (UIManager::ActivePageName() == "RewardPage") reward->Signal_OnBackReleaseNew();
      return UIManager::ActivePageName() == "Career3DPage";
    }, 1800)) << "page " << UIManager::ActivePageName();
  }

  // The stage's popup opens and its play button leads to its mini-game in play.
  void PlayStageUntilItsMatch(int32_t id) {
    Career3DStageInstance* stage = Stage(id);
    ASSERT_NE(stage, nullptr);
    stage->gameObject()->SendMessage("Signal_OnSelected");
    ASSERT_NE(Popup(), nullptr);
    RunSeconds(0.5);
    PageDriver driver(harness());
    ASSERT_TRUE(driver.Tap(Popup()->btPlay->gameObject())) << driver.lastError();
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "IngamePage"; }, 1800));
    RunSeconds(1.0);
  }

  void WinStage101UpToItsRewardPage(int32_t starsBefore = -1) {
    // The stadium with the match stands behind the lobby, as after any earlier match.
    UIMatchMakingPage::LoadStage();
    ASSERT_TRUE(RunUntil([] { return Rerora::GameplayManager::Get() != nullptr; }));
    CareerManager* career = CareerManager::Instance();
    if (starsBefore < 0) { EXPECT_EQ(career->GetCurrentStageId(), 101); }
    ASSERT_NO_FATAL_FAILURE(PlayStageUntilItsMatch(101));
    // The kicks are left out: the mini-game ends with two medals as its own end does.
    Rerora::GameplayManager::Get()->ShowEndMinigame(2);
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "RewardPage"; }, 1800));
    const std::shared_ptr<CareerStageData> played = career->FindStage(101);
    EXPECT_EQ(played->starsWon, 2);
    EXPECT_EQ(played->stars, starsBefore);  // recorded only by the map
    Career3DManager* map = Career3DManager::Instance();
    ASSERT_TRUE(map->careerUpdateData);
    EXPECT_TRUE(map->careerUpdateData->won);
    EXPECT_TRUE(map->StadiumUnlockAnimationOngoing);
  }

  static engine::GameObject* ShownNamed(engine::Transform* under, const std::string& name) {
    for (int32_t i = 0; i < under->childCount(); ++i) {
      engine::Transform* child = under->GetChild(i);
      if (!child->gameObject()->activeInHierarchy()) continue;
      if (child->gameObject()->name() == name) return child->gameObject();
      if (engine::GameObject* found = ShownNamed(child, name)) return found;
    }
    return nullptr;
  }

  static Career3DStageInstance* Stage(int32_t id) {
    Career3DStageInstantiator* stages = Career3DManager::Instance()->career3DStageHandler->instantiator.get();
    return stages != nullptr ? stages->GetInstantiatedStage(id) : nullptr;
  }

  static UICareerTierPanel* Popup() {
    engine::GameObject* go = UIRoot::Instance()->careerTierPanel.get();
    return go != nullptr && go->activeInHierarchy() ? go->GetComponent<UICareerTierPanel>() : nullptr;
  }

  size_t Sent(req::type_enum type) const {
    size_t n = 0;
    for (const req& r : peer_->Received())
      if (r.type() == type) ++n;
    return n;
  }

  std::shared_ptr<freekick::testing::CareerAnswers> answers_;
};

TEST_F(CareerPageJourneyTest, AMiniGameStagePlaysFromItsPopupOnTheIngamePage) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  EXPECT_TRUE(GameManager::isInCareerMode);
  // The lives bar hangs under the page's anchor: five dots, three full.
  CareerHealthBarHandler* lives = CareerHealthBarHandler::Instance();
  ASSERT_NE(lives, nullptr);
  EXPECT_TRUE(lives->gameObject()->activeInHierarchy());
  EXPECT_EQ(lives->barDots.size(), 5u);
  EXPECT_EQ(lives->healthPrev, 3);
  EXPECT_NE(lives->tfRefillTimer->text(), "");

  Career3DStageInstance* stage = Stage(101);
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->currentMedals, 3);
  EXPECT_EQ(stage->GetState(), Career3DStageInstance::StageState::Current);  // three medals: the gold look
  stage->gameObject()->SendMessage("Signal_OnSelected");
  ASSERT_NE(Popup(), nullptr);
  EXPECT_FALSE(UICareer3DPage::canTap);
  EXPECT_EQ(Popup()->internalStageData->ID, 101);
  RunSeconds(0.5);

  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(Popup()->btPlay->gameObject())) << driver.lastError();
  EXPECT_EQ(Popup(), nullptr);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "IngamePage"; }, 1800)) << [this] {
    std::string out = "page " + UIManager::ActivePageName();
    for (const auto& e : log().entries())
      if (e.level != engine::LogLevel::Log) out += "\n" + e.message;
    return out;
  }();
  const GameManager* game = GameManager::Instance();
  ASSERT_TRUE(game->CurrentCareerStageData);
  EXPECT_EQ(game->CurrentCareerStageData->ID, 101);
  EXPECT_EQ(game->CurrentGameplay(), GameManager::GameplayTypes::MiniGame);
  EXPECT_EQ(CareerManager::StageStarsBeforeGame, 3);
}

// The side bar marks every stadium of the map, fills up to the player's
// chapter, and shows while a finger drags the map.
TEST_F(CareerPageJourneyTest, TheProgressBarMarksEveryStadiumAndShowsWhileTheMapIsDragged) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  UICareer3DPage* page = UICareer3DPage::Current();
  ASSERT_NE(page, nullptr);
  Career3DProgressBar* bar = page->progressBar.get();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->initialized);
  Career3DManager* map = Career3DManager::Instance();
  EXPECT_EQ(bar->PointsContainer->childCount(),
            static_cast<int32_t>(map->career3DStadiumHandler->GetAllStadiumsIds().size()));
  EXPECT_GT(bar->PointsContainer->childCount(), 0);
  EXPECT_FALSE(bar->visible);
  const float before = bar->normalizedPosition;
  const engine::Vector2 from{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.4f};
  engine::Input::InjectTouchBegin(0, from);
  StepFrames(2);
  for (int i = 1; i <= 20; ++i) {
    engine::Input::InjectTouchMove(0, from + engine::Vector2{0, -12.0f * i});
    StepFrames(1);
  }
  EXPECT_TRUE(bar->visible);
  EXPECT_GT(bar->canvasGroup->alpha(), 0);
  engine::Input::InjectTouchEnd(0);
  RunSeconds(3.0);
  EXPECT_FALSE(bar->visible);
  EXPECT_NE(bar->normalizedPosition, before) << "the bullet follows the view";
}

// Back from a won stage: the reward page hands the result to the map, which
// records its medals, opens the next stage, moves the label there and opens
// that stage's popup; the server's status after the match carries the stars.
TEST_F(CareerPageJourneyTest, AWonStageLeadsFromTheRewardPageToTheMapsProgressAndTheNextStagesPopup) {
  Serve(3, true);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  ASSERT_NO_FATAL_FAILURE(WinStage101FromItsPopup());
  CareerManager* career = CareerManager::Instance();
  const std::shared_ptr<CareerStageData> played = career->FindStage(101);
  Career3DManager* map = Career3DManager::Instance();
  ASSERT_TRUE(RunUntil([map] { return map->progressAnimationData.has_value(); }, 600));
  EXPECT_EQ(map->progressAnimationData->stageWonId, 101);
  EXPECT_EQ(map->progressAnimationData->stageToMoveTo, 102);
  EXPECT_FALSE(UICareer3DPage::canTap);
  ASSERT_TRUE(RunUntil([map] { return !map->progressAnimationData; }, 1800));
  EXPECT_EQ(played->stars, 2);
  EXPECT_EQ(career->GetCurrentStageId(), 102);
  EXPECT_FALSE(map->StadiumUnlockAnimationOngoing);
  // The next stage's popup opened by itself.
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->internalStageData->ID, 102);
  EXPECT_EQ(Sent(req::CareerSpEnd), 1u);
  // In order: the result recorded, then the popup of the stage moved to.
  std::vector<std::string> steps;
  for (const auto& e : log().entries())
    if (e.message.rfind("[Career] progress", 0) == 0) steps.push_back(e.message);
  ASSERT_EQ(steps.size(), 2u) << ::testing::PrintToString(steps);
  EXPECT_NE(steps[0].find("stageWonId = 101, starsWon = 2"), std::string::npos) << steps[0];
  EXPECT_NE(steps[1].find("stage 102 opens its popup"), std::string::npos) << steps[1];
  // The status that followed the match keeps the medals.
  RunSeconds(1.0);
  EXPECT_EQ(career->FindStage(101)->stars, 2);
}

// After a career stage the reward page carries the career's health bar and
// the chapter's flag, in the chapter's colours.
TEST_F(CareerPageJourneyTest, ACareerStagesRewardPageCarriesTheHealthBarAndTheChaptersFlag) {
  Serve(3, true);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  CareerManager* career = CareerManager::Instance();
  const std::shared_ptr<CareerChapterUiData> chapter = career->GetChapterUIData(career->FindStage(101)->chapterID);
  ASSERT_NE(chapter, nullptr);
  const auto stadium = StadiumPersonalization::Get()->GetStadiumConfiguration(chapter->configurationId);
  ASSERT_NE(stadium, nullptr);
  const std::shared_ptr<engine::Texture> flag = std::make_shared<engine::Texture2D>(8, 4);
  stadium->smallFlagTexture = flag;
  stadium->flagUiUv = engine::Rect{0.1f, 0.2f, 0.5f, 0.5f};

  ASSERT_NO_FATAL_FAILURE(WinStage101UpToItsRewardPage());
  UIRewardPage* reward = UIManager::Instance()->ActivePage()->GetComponent<UIRewardPage>();
  ASSERT_NE(reward, nullptr);
  CareerHealthBarHandler* lives = CareerHealthBarHandler::Instance();
  ASSERT_NE(lives, nullptr);
  ASSERT_TRUE(reward->healthBarAnchor);
  EXPECT_EQ(lives->transform()->parent(), reward->healthBarAnchor->transform());
  EXPECT_EQ(lives->transform()->localPosition(), engine::Vector3::zero());
  EXPECT_TRUE(lives->enableHealthUpdate);

  ASSERT_TRUE(reward->tierImageCareer);
  EXPECT_TRUE(reward->tierImageCareer->gameObject()->activeSelf());
  EXPECT_EQ(reward->tierImageCareer->texture(), flag);
  EXPECT_EQ(reward->tierImageCareer->uvRect(), stadium->flagUiUv);
  EXPECT_EQ(reward->tierImageBgLeft->color(), chapter->tierLogoColor);
  EXPECT_EQ(reward->tierImageBgRight->color(), chapter->tierLogoColor);
  EXPECT_FALSE(reward->tierImageName->gameObject()->activeSelf());
  // A mini-game stage plays alone: the flag's single-player mark shows.
  engine::Transform* single = reward->tierImageCareer->transform()->Find("flag");
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->gameObject()->activeSelf(), career->FindStage(101)->stageType == Rerora::CareerStageTypes::single);
  EXPECT_TRUE(reward->imagesReady);
}

// A won stage whose link carries a prize: halfway along the label's move the
// map opens the prize panel and waits; its collect pays the coins once and the
// map goes on to the next stage's popup.
TEST_F(CareerPageJourneyTest, AWonStagesLinkPrizeOpensThePanelWhoseCollectPaysOnceAndLetsTheMapGoOn) {
  Serve(3, true);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  CareerManager* career = CareerManager::Instance();
  const std::shared_ptr<CareerStageData> linked = career->FindStage(101);
  linked->specialPrizeType = Rerora::CareerPrizeTypes::link;
  linked->specialPrizeID = "coins";
  linked->specialPrizeAmount = 250;
  ASSERT_NO_FATAL_FAILURE(WinStage101FromItsPopup());
  Career3DManager* map = Career3DManager::Instance();
  auto panel = [] {
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    auto* shown = dynamic != nullptr ? dynamic->GetElement<UIPrizeAcquiredPanel>() : nullptr;
    return shown != nullptr && shown->IsShown() ? shown : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return panel() != nullptr; }, 1800)) << "page " << UIManager::ActivePageName();
  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;
  // The map waits while the panel is up.
  RunSeconds(2.0);
  ASSERT_TRUE(map->progressAnimationData.has_value());
  EXPECT_FALSE(map->progressAnimationData->prizeTaken);
  EXPECT_EQ(Popup(), nullptr);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(panel()->btContinue->gameObject())) << driver.lastError();
  panel()->Signal_OnContinueRelease();  // a second press pays nothing
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins + 250);
  ASSERT_TRUE(RunUntil([map] { return !map->progressAnimationData; }, 1800));
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(career->GetCurrentStageId(), 102);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->internalStageData->ID, 102);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins + 250);
}

// Under the new career logic the rank track pays instead of the links: a won
// stage with a link prize opens no prize panel and credits nothing.
TEST_F(CareerPageJourneyTest, UnderTheNewCareerLogicAWonStagesLinkPrizeIsNeitherShownNorPaid) {
  Serve(3, true);
  ASSERT_NO_FATAL_FAILURE(EnterCareer([] { ASSERT_NO_FATAL_FAILURE(SetGeneralCell("careerRevampABTest", "true")); }));
  CareerManager* career = CareerManager::Instance();
  const std::shared_ptr<CareerStageData> linked = career->FindStage(101);
  linked->specialPrizeType = Rerora::CareerPrizeTypes::link;
  linked->specialPrizeID = "coins";
  linked->specialPrizeAmount = 250;
  EXPECT_EQ(linked->GetPrizeType(), Rerora::CareerPrizeTypes::none);
  ASSERT_NO_FATAL_FAILURE(WinStage101FromItsPopup());
  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;
  Career3DManager* map = Career3DManager::Instance();
  bool panelShown = false;
  const auto watchPanel = [&panelShown] {
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    auto* shown = dynamic != nullptr ? dynamic->GetElement<UIPrizeAcquiredPanel>() : nullptr;
    panelShown = panelShown || (shown != nullptr && shown->IsShown());
  };
  ASSERT_TRUE(RunUntil([&] { watchPanel(); return map->progressAnimationData.has_value(); }, 600));
  ASSERT_TRUE(RunUntil([&] { watchPanel(); return !map->progressAnimationData; }, 1800));
  EXPECT_FALSE(panelShown);
  EXPECT_EQ(career->GetCurrentStageId(), 102);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins);
}

// The player leaves the map while a won stage's progress plays: the stage's
// link prize is credited once if this win is the stage's first, and not at
// all for a stage won before (a replay owes no prize).
class CareerLeftMidProgressJourneyTest : public CareerPageJourneyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CareerLeftMidProgressJourneyTest, TheLinkPrizeIsCreditedOnceForAFirstWinAndNotForAReplay) {
  const bool replay = GetParam();
  Serve(3, !replay);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  CareerManager* career = CareerManager::Instance();
  const std::shared_ptr<CareerStageData> linked = career->FindStage(101);
  linked->specialPrizeType = Rerora::CareerPrizeTypes::link;
  linked->specialPrizeID = "coins";
  linked->specialPrizeAmount = 250;
  ASSERT_NO_FATAL_FAILURE(WinStage101FromItsPopup(replay ? 3 : -1));
  Career3DManager* map = Career3DManager::Instance();
  ASSERT_TRUE(RunUntil([map] { return map->progressAnimationData.has_value(); }, 600));
  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;
  UICareer3DPage* page = UICareer3DPage::Current();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([page] {
    if (UIManager::ActivePageName() == "Career3DPage") page->Signal_OnBackRelease();
    return UIManager::ActivePageName() == "MainPage";
  }, 600)) << "page " << UIManager::ActivePageName();
  EXPECT_FALSE(map->progressAnimationData.has_value());
  RunSeconds(2.0);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins + (replay ? 0 : 250));
}

INSTANTIATE_TEST_SUITE_P(Wins, CareerLeftMidProgressJourneyTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Replay" : "FirstWin"; });

// The rank track over the loopback server: its status (208, 209) puts the
// player at rank 1 with rank 0's prize to claim, whose claim (210, 211) pays
// its coins once; a second claim of it is refused and pays nothing.
TEST_F(CareerPageJourneyTest, TheRankTracksStatusAndAClaimPayTheRanksCoinsOnce) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  CareerRanksHandler& ranks = CareerManager::Instance()->careerRanksHandler();
  ASSERT_EQ(ranks.RankTable().size(), 6u);  // the packaged "careerRanks"
  // The packaged switch keeps the track off; asked for as if it were on.
  ranks.RequestCareerRankStatus(true);
  ASSERT_TRUE(RunUntil([&ranks] { return ranks.HasStatus(); }, 600));
  EXPECT_EQ(Sent(req::CareerRewardTrackRequest), 1u);
  EXPECT_EQ(ranks.GetCurrentRank(), 1);
  EXPECT_EQ(ranks.GetFreePrizeStatus(0), CareerRanksHandler::ItemDataStatus::CLAIMABLE);
  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;
  ASSERT_TRUE(ranks.ClaimPrizeRequest(0));
  ASSERT_TRUE(RunUntil([&ranks] { return !ranks.ClaimPending(); }, 600));
  EXPECT_EQ(ranks.GetFreePrizeStatus(0), CareerRanksHandler::ItemDataStatus::CLAIMED);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins + 100);
  ASSERT_TRUE(ranks.ClaimPrizeRequest(0));
  ASSERT_TRUE(RunUntil([&ranks] { return !ranks.ClaimPending(); }, 600));
  EXPECT_EQ(Sent(req::CareerRewardTrackPrizeRequest), 2u);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins + 100);
}

TEST_F(CareerPageJourneyTest, ATierStageGoesToMatchMakingAtItsTiersFee) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  const auto tier = ConfigurationManager::Instance()->GetTierData(1);
  ASSERT_TRUE(tier);
  Career3DStageInstance* stage = Stage(102);
  ASSERT_NE(stage, nullptr);
  // The stage has no fee of its own: its tier's fee and prize after tax.
  EXPECT_EQ(stage->stageData->entryFee(), tier->entryFee);
  EXPECT_GT(stage->stageData->entryFee(), 0);
  EXPECT_EQ(stage->stageData->winPrize(), tier->prize - tier->prize * tier->taxes / 100);
  stage->gameObject()->SendMessage("Signal_OnSelected");
  ASSERT_NE(Popup(), nullptr);
  RunSeconds(0.5);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(Popup()->btPlay->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MatchMakingPage"; }, 1200));
  EXPECT_EQ(GameManager::Instance()->CurrentTierId, 1);
  // The map stays loaded behind the match pages.
  EXPECT_TRUE(Career3DManager::Instance()->IsLoaded());
}

TEST_F(CareerPageJourneyTest, WithoutLivesAStageOpensTheRefillPanelWhosePurchaseRefillsThemAndCloses) {
  Serve(0);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  Career3DStageInstance* stage = Stage(101);
  ASSERT_NE(stage, nullptr);
  // Entered from the main page: the page offers no refill by itself.
  EXPECT_FALSE(UIRoot::CanAccessCareerRefillPanel());
  stage->gameObject()->SendMessage("Signal_OnSelected");
  EXPECT_EQ(Popup(), nullptr);
  ASSERT_TRUE(UIRoot::CanAccessCareerRefillPanel());
  EXPECT_FALSE(UICareer3DPage::canTap);
  RunSeconds(0.5);
  PageDriver driver(harness());
  auto* panel = dynamic_cast<UICareerRefillPanel*>(UIRoot::Instance()->careerRefillPanel.get());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(driver.Tap(panel->btRefill->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return !UIRoot::CanAccessCareerRefillPanel(); }, 600));
  EXPECT_EQ(Sent(req::CareerRefillRequest), 1u);
  EXPECT_EQ(CareerManager::Instance()->Health, 5);
  EXPECT_TRUE(UICareer3DPage::canTap);
  // The bar animates the refilled lives.
  RunSeconds(0.2);
  EXPECT_EQ(CareerHealthBarHandler::Instance()->healthPrev, 5);
}

// The career page's visit leaves the refill panel's time out and ends with
// the page the player goes back to.
TEST_F(CareerPageJourneyTest, TheCareerVisitLeavesTheRefillPanelOutAndEndsAtTheMainPage) {
  Serve(0);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(hub->careerData.IsVisitStarted());
  EXPECT_EQ(hub->careerData.Placement, "MainPage");
  EXPECT_EQ(hub->LastPage(), "CareerPage");
  RunSeconds(2.0);
  Stage(101)->gameObject()->SendMessage("Signal_OnSelected");
  ASSERT_TRUE(RunUntil([] { return UIRoot::CanAccessCareerRefillPanel(); }, 600));
  ASSERT_TRUE(RunUntil([hub] { return hub->careerData.IsVisitPaused(); }, 600));
  RunSeconds(5.0);
  PageDriver driver(harness());
  auto* panel = dynamic_cast<UICareerRefillPanel*>(UIRoot::Instance()->careerRefillPanel.get());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(driver.Tap(panel->btRefill->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return !UIRoot::CanAccessCareerRefillPanel(); }, 600));
  EXPECT_FALSE(hub->careerData.IsVisitPaused());
  RunSeconds(3.0);
  const float enteredAt = hub->careerData.enterTimestamp;
  UICareer3DPage::Current()->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 1800));
  EXPECT_FALSE(hub->careerData.IsVisitStarted());
  EXPECT_EQ(hub->careerData.Endpoint, "MainPage");
  EXPECT_GE(hub->careerData.pauseTimeSeconds, 5.0f);
  EXPECT_LT(hub->careerData.pauseTimeSeconds, 6.0f);
  const float stayed = ReroraAnalytics::EventsData::VisitData::Now() - enteredAt - hub->careerData.pauseTimeSeconds;
  EXPECT_NEAR(static_cast<float>(hub->careerData.VisitTimeSeconds()), stayed, 1.0f);
  EXPECT_GE(hub->careerData.VisitTimeSeconds(), 5);
}

// The shop opened from the map's currency bar comes back to the map: the
// career visit goes on across it, the shop's time left out.
TEST_F(CareerPageJourneyTest, TheCareerVisitGoesOnAcrossAShopOpenedFromTheCurrencyBar) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(hub->careerData.IsVisitStarted());
  const float enteredAt = hub->careerData.enterTimestamp;
  RunSeconds(2.0);
  CurrencyBarManager* bars = CurrencyBarManager::Instance();
  ASSERT_TRUE(bars != nullptr && bars->CurrencyBar() != nullptr);
  bars->CurrencyBar()->Signal_OnSoftCurrencyPlusRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::Instance()->IsPopupInStack("ShopScrollerPage"); }, 600));
  EXPECT_TRUE(hub->careerData.IsVisitPaused());
  RunSeconds(4.0);
  UIShopScrollerPage* shop = engine::FindObjectOfType<UIShopScrollerPage>();
  ASSERT_NE(shop, nullptr);
  shop->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([] {
    return !UIManager::Instance()->IsPopupInStack("ShopScrollerPage") && UIManager::ActivePageName() == "Career3DPage" &&
           UICareer3DPage::canTap;
  }, 1800));
  // The same visit, running again.
  ASSERT_TRUE(hub->careerData.IsVisitStarted());
  EXPECT_FALSE(hub->careerData.IsVisitPaused());
  EXPECT_EQ(hub->careerData.enterTimestamp, enteredAt);
  EXPECT_EQ(hub->careerData.Placement, "MainPage");
  RunSeconds(3.0);
  UICareer3DPage::Current()->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 1800));
  EXPECT_FALSE(hub->careerData.IsVisitStarted());
  EXPECT_EQ(hub->careerData.Endpoint, "MainPage");
  EXPECT_GE(hub->careerData.pauseTimeSeconds, 4.0f);
  EXPECT_GE(hub->careerData.VisitTimeSeconds(), 5);
}

}  // namespace

namespace {

TEST_F(CareerPageJourneyTest, TheRefillPanelComesTwoSecondsAfterItIsDueAndCountsAQuitMatchsLoss) {
  Serve(1);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  UICareer3DPage* page = UICareer3DPage::Current();
  ASSERT_NE(page, nullptr);
  CareerManager* career = CareerManager::Instance();
  struct Case {
    int32_t health;
    bool lifeLostQuitting;
    bool opens;
  } cases[] = {{1, false, false}, {1, true, true}, {0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.health) + (c.lifeLostQuitting ? " quitting" : ""));
    career->Health = c.health;
    UICareer3DPage::LifeLostQuitting = c.lifeLostQuitting;
    page->hasStarsToAnimate = true;
    page->ShowCareerRefillPanel();
    EXPECT_FALSE(UIRoot::CanAccessCareerRefillPanel());  // never at once
    RunSeconds(1.5);
    EXPECT_FALSE(UIRoot::CanAccessCareerRefillPanel());
    RunSeconds(1.0);
    EXPECT_EQ(UIRoot::CanAccessCareerRefillPanel(), c.opens);
    UIRoot::RemoveCareerRefillPanel();
    RunSeconds(0.5);
  }
  UICareer3DPage::LifeLostQuitting = false;
}

TEST_F(CareerPageJourneyTest, AStagesCardShowsItsSnapshotFromTheContentHostUntilTheCareerEnds) {
  // The content host holds the package the sheet names for the picture.
  const engine::Texture2D picture(4, 2);
  const std::vector<uint8_t> png = picture.EncodeToPNG();
  BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_CareerSnaps",
                             {BundleSpec{"career_snaps_1", {{"career_snap_2.png", std::string(png.begin(), png.end())}}, {}, {}}});
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  Career3DStageInstance* stage = Stage(102);
  ASSERT_NE(stage, nullptr);
  stage->stageData->infoImageId = "career_snap_2";
  ASSERT_EQ(DynamicImageCacher::Get()->GetLoadedSprite("career_snap_2"), nullptr);
  stage->gameObject()->SendMessage("Signal_OnSelected");
  ASSERT_NE(Popup(), nullptr);
  UITierItem* card = Popup()->localTierItem.get();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(RunUntil([card] {
    const engine::ui::Image* snap = card->tierSnap.get();
    return snap != nullptr && snap->gameObject()->activeSelf() && snap->sprite() != nullptr;
  }, 1200));
  EXPECT_EQ(card->tierSnap->sprite(), DynamicImageCacher::Get()->GetLoadedSprite("career_snap_2"));
  EXPECT_EQ(card->tierSnap->sprite()->texture()->width(), 4);

  // Leaving the career lets the pictures go.
  Career3DManager::Instance()->EndCareer(false);
  EXPECT_EQ(DynamicImageCacher::Get()->GetLoadedSprite("career_snap_2"), nullptr);
}

// The rank entry appears on the map with the rank track's status and shows a
// prize waiting; its tap opens the rank reward menu: a row per rank with its
// threshold, the reached rank's prize claimed by a tap (coins paid once, the
// row refreshed, the coins flown into the currency bar), a second tap answered
// by the balloon, and back to the map, which stayed loaded.
TEST_F(CareerPageJourneyTest, TheRankRewardMenuClaimsAReachedRanksPrizeOnceAndGoesBackToTheMap) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  CareerRanksHandler& ranks = CareerManager::Instance()->careerRanksHandler();
  ranks.RequestCareerRankStatus(true);
  ASSERT_TRUE(RunUntil([&ranks] { return ranks.HasStatus(); }, 600));
  ASSERT_EQ(ranks.GetFreePrizeStatus(0), CareerRanksHandler::ItemDataStatus::CLAIMABLE);
  UICareer3DPage* page = UICareer3DPage::Current();
  ASSERT_TRUE(RunUntil([page] { return page->careerRewardsEntry.get() != nullptr; }, 60));
  UICareerRewardsEntry* entry = page->careerRewardsEntry.get();
  EXPECT_EQ(entry->currentState, UICareerRewardsEntry::CareerEntryState::completed) << "a prize waits";
  EXPECT_TRUE(entry->claimGO->activeSelf());
  EXPECT_FALSE(entry->progressBarHolder->activeSelf());
  PageDriver driver(harness());
  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap(entry->gameObject())) << driver.lastError();
  UICareerPrizeMenu* menu = UICareerPrizeMenu::Instance();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->IsShown());
  EXPECT_FALSE(menu->AutoScrollRunning()) << "no rank-up: the scroll ends inside the showing";
  StepFrames(5);
  ASSERT_EQ(menu->scrollerAdapter->GetItemsCount(), static_cast<int32_t>(ranks.RankTable().size()));
  UICareerScrollerPrizeRow* row = menu->scrollerAdapter->GetItemByIndex(0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->tfRank->text(), std::to_string(ranks.RankTable()[0].second.requiredStars));
  EXPECT_FALSE(row->Locked());
  ASSERT_TRUE(row->itemData.item) << "the prize's view came from the pool";
  UICareerScrollerPrizeRow* ahead = menu->scrollerAdapter->GetItemByIndex(1);
  ASSERT_NE(ahead, nullptr);
  EXPECT_TRUE(ahead->Locked());
  EXPECT_EQ(menu->headerDescriptionText->text(), "Earn stars in the career to unlock prizes");

  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;
  ASSERT_TRUE(driver.Tap(row->btPrize->gameObject())) << driver.lastError();
  EXPECT_TRUE(row->alreadyClicked);
  ASSERT_TRUE(RunUntil([&ranks] { return !ranks.ClaimPending(); }, 600));
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins + 100);
  EXPECT_EQ(menu->collectRoutineCount, 1) << "the coins fly";
  RunSeconds(4.0);
  EXPECT_EQ(menu->collectRoutineCount, 0);
  EXPECT_FALSE(row->alreadyClicked) << "refreshed after the claim";
  EXPECT_EQ(ranks.GetFreePrizeStatus(0), CareerRanksHandler::ItemDataStatus::CLAIMED);
  // A claimed prize asks for more stars and sends nothing.
  ASSERT_TRUE(driver.Tap(row->btPrize->gameObject())) << driver.lastError();
  RunSeconds(1.0);
  EXPECT_EQ(Sent(req::CareerRewardTrackPrizeRequest), 1u);
  EXPECT_TRUE(row->bobbleAnim->IsBalloonInUse());

  menu->Signal_OnBtBackRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "Career3DPage"; }, 600))
      << "page " << UIManager::ActivePageName();
  EXPECT_FALSE(menu->IsShown());
  EXPECT_TRUE(Career3DManager::Instance()->IsLoaded()) << "the menu is part of the visit";
  ASSERT_EQ(page->careerRewardsEntry.get(), entry);

  RunSeconds(0.5);
  EXPECT_EQ(entry->currentState, UICareerRewardsEntry::CareerEntryState::inProgress) << "re-read on the way back";
  EXPECT_TRUE(entry->progressBarHolder->activeSelf());
}

// Two reached ranks: a tap while the other rank's claim waits sends nothing,
// and leaves its row free to be tapped once that answer is in.
TEST_F(CareerPageJourneyTest, ARowWhoseClaimCouldNotGoOutStaysFreeForTheNextTap) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  CareerRanksHandler& ranks = CareerManager::Instance()->careerRanksHandler();
  ranks.RequestCareerRankStatus(true);
  ASSERT_TRUE(RunUntil([&ranks] { return ranks.HasStatus(); }, 600));
  ranks.UpdateTotalStarsCount(ranks.RankTable()[1].second.requiredStars);
  ranks.RankUp = false;
  ASSERT_EQ(ranks.GetFreePrizeStatus(0), CareerRanksHandler::ItemDataStatus::CLAIMABLE);
  ASSERT_EQ(ranks.GetFreePrizeStatus(1), CareerRanksHandler::ItemDataStatus::CLAIMABLE);
  UIDynamic::UIDynamicManager::Instance()->ShowElement("UICareerPrizeMenu");
  UICareerPrizeMenu* menu = UICareerPrizeMenu::Instance();
  ASSERT_NE(menu, nullptr);
  StepFrames(5);
  UICareerScrollerPrizeRow* first = menu->scrollerAdapter->GetItemByIndex(0);
  ASSERT_NE(first, nullptr);

  // The other rank's claim, and in the same frame the tap: its answer cannot be in yet.
  ASSERT_TRUE(ranks.ClaimPrizeRequest(1));
  first->OnPrizeClick();
  EXPECT_FALSE(first->alreadyClicked) << "nothing went out for this row";
  ASSERT_TRUE(RunUntil([&ranks] { return !ranks.ClaimPending(); }, 600));
  StepFrames(2);
  EXPECT_EQ(Sent(req::CareerRewardTrackPrizeRequest), 1u) << "one claim at a time";
  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(first->btPrize->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([&ranks] { return !ranks.ClaimPending(); }, 600));
  EXPECT_EQ(Sent(req::CareerRewardTrackPrizeRequest), 2u);
  EXPECT_EQ(ranks.GetFreePrizeStatus(0), CareerRanksHandler::ItemDataStatus::CLAIMED);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins + 100);
}

// The player left the menu before a coins claim's answer came: the coins are
// paid, and the career map keeps its own currency bar.
TEST_F(CareerPageJourneyTest, ACoinsAnswerAfterTheMenuClosedLeavesTheCurrencyBarOnTheMap) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  CareerRanksHandler& ranks = CareerManager::Instance()->careerRanksHandler();
  ranks.RequestCareerRankStatus(true);
  ASSERT_TRUE(RunUntil([&ranks] { return ranks.HasStatus(); }, 600));
  UICareer3DPage* page = UICareer3DPage::Current();
  ASSERT_NE(page, nullptr);
  UIDynamic::UIDynamicManager::Instance()->ShowElement("UICareerPrizeMenu");
  UICareerPrizeMenu* menu = UICareerPrizeMenu::Instance();
  ASSERT_NE(menu, nullptr);
  RunSeconds(0.5);

  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;
  ASSERT_TRUE(ranks.ClaimPrizeRequest(0));
  menu->Signal_OnBtBackRelease();  // in the same frame: the answer cannot be in yet
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "Career3DPage"; }, 600));
  ASSERT_TRUE(RunUntil([&ranks] { return !ranks.ClaimPending(); }, 600));
  RunSeconds(3.5);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins + 100);
  EXPECT_FALSE(menu->IsShown());
  EXPECT_EQ(menu->collectRoutineCount, 0) << "no flight for a closed menu";
  CurrencyBarManager* bars = CurrencyBarManager::Instance();
  ASSERT_NE(bars, nullptr);
  ASSERT_TRUE(bars->currencyBar);
  EXPECT_EQ(bars->currencyBar->transform()->parent(), page->currencyBarPlaceholder.get())
      << "the map's bar was taken into the closed menu";
}

// A rank reached since the last showing plays its sequence: the scroll block
// is up and the back button does nothing until it ends and clears the flag.
TEST_F(CareerPageJourneyTest, TheRankRewardMenusRankUpSequenceHoldsTheBackButtonUntilItEnds) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  CareerRanksHandler& ranks = CareerManager::Instance()->careerRanksHandler();
  ranks.RequestCareerRankStatus(true);
  ASSERT_TRUE(RunUntil([&ranks] { return ranks.HasStatus(); }, 600));
  ranks.RankUp = true;
  UIDynamic::UIDynamicManager::Instance()->ShowElement("UICareerPrizeMenu");
  UICareerPrizeMenu* menu = UICareerPrizeMenu::Instance();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->AutoScrollRunning());
  EXPECT_TRUE(menu->scrollBlock->activeSelf());
  RunSeconds(1.0);
  menu->Signal_OnBtBackRelease();
  menu->ManageBackButton();
  engine::Input::InjectKeyPress(engine::KeyCode::Escape);
  StepFrames(30);
  EXPECT_TRUE(menu->IsShown()) << "the back button waits for the sequence";
  ASSERT_TRUE(RunUntil([menu] { return !menu->AutoScrollRunning(); }, 1200));
  EXPECT_FALSE(ranks.RankUp);
  EXPECT_FALSE(menu->scrollBlock->activeSelf());
  UICareerScrollerPrizeRow* reached = menu->scrollerAdapter->GetItemByIndex(ranks.GetCurrentRank() - 1);
  ASSERT_NE(reached, nullptr);
  EXPECT_FALSE(reached->Locked());
  EXPECT_TRUE(reached->currentRankFx->activeSelf());

  // Once it has ended, the device's back key leaves the menu for the map.
  RunSeconds(0.5);
  engine::Input::InjectKeyPress(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "Career3DPage"; }, 600))
      << "page " << UIManager::ActivePageName();
  EXPECT_FALSE(menu->IsShown());
}

// The menu swept away during its rank-up sequence (the connection lost): the
// sequence stops with it, shows nothing over what follows, and plays in full
// at the next opening.
TEST_F(CareerPageJourneyTest, ARankUpSequenceCutShortByTheMenusHidingPlaysAtTheNextOpening) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  CareerRanksHandler& ranks = CareerManager::Instance()->careerRanksHandler();
  ranks.RequestCareerRankStatus(true);
  ASSERT_TRUE(RunUntil([&ranks] { return ranks.HasStatus(); }, 600));
  ranks.RankUp = true;
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  dynamic->ShowElement("UICareerPrizeMenu");
  UICareerPrizeMenu* menu = UICareerPrizeMenu::Instance();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->AutoScrollRunning());
  RunSeconds(1.0);
  dynamic->HideElementNow("UICareerPrizeMenu");
  auto popupShown = [dynamic] {
    const auto* popup = dynamic->GetElement<UISeasonUnlockPopup>(UISeasonUnlockPopup::kTierInstance);
    return popup != nullptr && popup->IsShown();
  };
  RunSeconds(1.5);  // the sequence would have shown its popup by now
  EXPECT_FALSE(popupShown()) << "the tier popup came over the page after the menu";
  RunSeconds(6.5);
  EXPECT_TRUE(ranks.RankUp) << "the player never saw the sequence";
  EXPECT_FALSE(menu->AutoScrollRunning());

  dynamic->ShowElement("UICareerPrizeMenu");
  EXPECT_TRUE(menu->AutoScrollRunning());
  ASSERT_TRUE(RunUntil([menu] { return !menu->AutoScrollRunning(); }, 1200));
  EXPECT_FALSE(ranks.RankUp);
}

// The career page carries the locked-level panel and the chapter barrier:
// the panel tells the stage's level in the packaged texts and goes once its
// exit has played; the barrier shows the medals a chapter needs and reports
// the end of its unlock.
TEST_F(CareerPageJourneyTest, TheCareerPageCarriesTheLockedLevelPanelAndTheChapterBarrier) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  UICareer3DPage* page = UICareer3DPage::Current();
  ASSERT_NE(page, nullptr);
  UICareerLockedLevelInfoPanel* locked = page->GetComponentInChildren<UICareerLockedLevelInfoPanel>(true);
  CareerChapterLockPanel* barrier = page->GetComponentInChildren<CareerChapterLockPanel>(true);
  ASSERT_NE(locked, nullptr);
  ASSERT_NE(barrier, nullptr);
  EXPECT_FALSE(locked->gameObject()->activeSelf());

  std::shared_ptr<CareerStageData> stage = CareerManager::Instance()->FindStage(102);
  ASSERT_NE(stage, nullptr);
  locked->OnShow(stage);
  EXPECT_TRUE(locked->gameObject()->activeInHierarchy());
  EXPECT_EQ(locked->tfTitle->text(), "Locked");
  EXPECT_EQ(locked->tfReachLevelPrefix->text(), "Reach level ");
  EXPECT_EQ(locked->tfLevel->text(), std::to_string(stage->requiredLevel));
  EXPECT_EQ(locked->tfReachLevelPostFix->text(), " to play this stage");
  RunSeconds(0.5);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(locked->transform()->Find("Box/Close")->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([locked] { return !locked->gameObject()->activeSelf(); }, 120));

  barrier->gameObject()->SetActive(true);
  barrier->Setup(12);
  EXPECT_EQ(barrier->RequiredMedalsText->text(), "x12");
  int ended = 0;
  barrier->OnUnlockAnimationCompleted.Subscribe([&ended](CareerChapterLockPanel*) { ++ended; });
  barrier->StartUnlockAnimation();
  RunSeconds(2.0);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(barrier->isAnimating);
}

// A social player's friend two chapters on stands on a badge beside the map,
// which asks the game server's picture address for the friend's avatar and,
// the loopback server having no pictures, stays hidden with its spinner off.
TEST_F(CareerPageJourneyTest, AFriendAheadStandsOnABadgeThatAsksForTheFriendsAvatar) {
  engine::PlayerPrefs::SetString("backup_realm", "Facebook");
  Serve(3);
  auto answers = answers_;
  peer_->SetResponder([answers](const req& request, std::vector<req>& replies) {
    if (request.type() == req::UserInfoRequest) {
      replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
      return;
    }
    if (freekick::testing::FriendAnswers().Answer(request, replies)) return;
    if (request.type() == req::CareerFriendsProgressRequest) {
      req reply;
      reply.set_type(req::CareerFriendsProgressResponse);
      protocol::friend_progress* ahead = reply.mutable_career_friends_progress_data()->add_progress();
      ahead->set_user_id(freekick::testing::FriendAnswers::kOnlineId);
      ahead->set_stage(201);
      replies.push_back(reply);
      return;
    }
    answers->Answer(request, replies);
  });
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  ASSERT_TRUE(RunUntil([this] { return Sent(req::CareerFriendsProgressRequest) >= 1; }, 600));
  UICareer3DPage* page = UICareer3DPage::Current();
  ASSERT_NE(page, nullptr);
  UICareerFriend* badge = page->friendsAboveUi[0].get();
  ASSERT_NE(badge, nullptr);
  ASSERT_TRUE(RunUntil([badge] { return badge->GetFriendInfo().user_id() == freekick::testing::FriendAnswers::kOnlineId; }, 600));
  EXPECT_EQ(badge->GetFriendInfo().display_name(), freekick::testing::FriendAnswers::kOnlineName);
  EXPECT_EQ(badge->stage, 201);
  EXPECT_NE(badge->avatarUrl.find("/v1/user/avatar/u-friend-ana/size/128"), std::string::npos) << badge->avatarUrl;
  ASSERT_TRUE(RunUntil([badge] { return !badge->loadingAvatar->gameObject()->activeSelf(); }, 1200));
  EXPECT_FALSE(badge->gameObject()->activeSelf()) << "no picture: the badge stays hidden";
  EXPECT_FALSE(page->friendsAboveUi[1]->gameObject()->activeSelf());
}

// Friends on the career map: the social player's two friends of the loopback
// friend list on the next stage gather in that stage's group, one picture
// with a plus sign; a tap fans the group out into both pictures, a tap
// beside them folds it back and returns the lent label to the pool.
TEST_F(CareerPageJourneyTest, FriendsOnTheCareerMapGatherOnTheirStageAndFanOutWhenTapped) {
  using freekick::testing::FriendAnswers;
  Career3DStageInstance* stage = nullptr;
  ASSERT_NO_FATAL_FAILURE(EnterCareerWithTwoFriendsOnStage103(stage));
  UIFriendsGroup* group = stage->friendsGroup.get();
  UIFriendLabel* main = group->mainLabel.get();
  ASSERT_NE(main, nullptr);
  // The entry without a player is dropped; the first friend stands on the badge, with the plus sign.
  EXPECT_EQ(main->friendProgres->user_id(), FriendAnswers::kOnlineId);
  ASSERT_TRUE(main->currentFriend.has_value());
  EXPECT_EQ(main->currentFriend->display_name(), FriendAnswers::kOnlineName);
  EXPECT_TRUE(main->plus->gameObject()->activeSelf());
  for (int32_t id : {102, 104}) {
    if (Career3DStageInstance* other = Stage(id)) {
      EXPECT_FALSE(other->friendsGroup->gameObject()->activeSelf()) << id;
    }
  }
  ASSERT_EQ(UIFriendsGroup::labelPool.size(), static_cast<size_t>(UIFriendsGroup::kPoolSize));

  // A tap on the badge opens the group: the second friend's picture is lent from the pool.
  main->gameObject()->SendMessage("OnClickDown");
  main->gameObject()->SendMessage("OnShowCurrentPlayer");
  RunSeconds(0.5);
  EXPECT_TRUE(group->IsOpen());
  ASSERT_EQ(group->allShownLabels.size(), 2u);
  UIFriendLabel* lent = group->allShownLabels[1].get();
  ASSERT_NE(lent, nullptr);
  EXPECT_EQ(lent, UIFriendsGroup::labelPool[1].get());
  EXPECT_TRUE(lent->gameObject()->activeInHierarchy());
  EXPECT_EQ(lent->transform()->parent(), group->transform());
  EXPECT_EQ(lent->friendProgres->user_id(), FriendAnswers::kOfflineId);
  EXPECT_FALSE(main->plus->gameObject()->activeSelf());

  // A tap beside the labels folds it back.
  const engine::Vector2 beside{static_cast<float>(engine::Screen::width()) * 0.5f,
                              static_cast<float>(engine::Screen::height()) * 0.5f};
  engine::Input::InjectMousePosition(beside);
  engine::Input::InjectMouseButtonDown(0);
  Step(kFrame);
  engine::Input::InjectMouseButtonUp(0);
  RunSeconds(0.5);
  EXPECT_EQ(UIFriendsGroup::currentOpened, -1);
  EXPECT_FALSE(lent->gameObject()->activeSelf());
  EXPECT_TRUE(main->plus->gameObject()->activeSelf());
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// A finger on a friend's picture goes through the picture's own tap
// detector, which casts from the career camera like the stages' do.
TEST_F(CareerPageJourneyTest, ARealTapOnAFriendsPictureFansTheGroupOut) {
  Career3DStageInstance* stage = nullptr;
  ASSERT_NO_FATAL_FAILURE(EnterCareerWithTwoFriendsOnStage103(stage));
  UIFriendsGroup* group = stage->friendsGroup.get();
  UIFriendLabel* main = group->mainLabel.get();
  ASSERT_NE(main, nullptr);
  ASSERT_FALSE(group->IsOpen());
  const Career3DManager* map = Career3DManager::Instance();
  ASSERT_TRUE(map->career3DCamera);
  const engine::Camera* camera = map->career3DCamera->gameObject()->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  const engine::Vector3 at = camera->WorldToScreenPoint(main->transform()->position());
  ASSERT_GT(at.z, 0.0f);
  ASSERT_TRUE(at.x > 0 && at.x < static_cast<float>(engine::Screen::width()) && at.y > 0 &&
              at.y < static_cast<float>(engine::Screen::height()))
      << at.x << ", " << at.y;

  engine::Input::InjectMousePosition({at.x, at.y});
  engine::Input::InjectMouseButtonDown(0);
  Step(kFrame);
  engine::Input::InjectMouseButtonUp(0);
  RunSeconds(0.5);
  EXPECT_TRUE(group->IsOpen());
  ASSERT_EQ(group->allShownLabels.size(), 2u);
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// In an open group a finger on a friend's picture opens that friend's
// profile; its release is a tap on a label, not one beside them, so the
// group stays open under the popup.
TEST_F(CareerPageJourneyTest, ARealTapOnAPictureOfTheOpenGroupOpensTheProfileAndLeavesTheGroupOpen) {
  using freekick::testing::FriendAnswers;
  Career3DStageInstance* stage = nullptr;
  ASSERT_NO_FATAL_FAILURE(EnterCareerWithTwoFriendsOnStage103(stage));
  UIFriendsGroup* group = stage->friendsGroup.get();
  UIFriendLabel* main = group->mainLabel.get();
  ASSERT_NE(main, nullptr);
  main->gameObject()->SendMessage("OnClickDown");
  main->gameObject()->SendMessage("OnShowCurrentPlayer");
  RunSeconds(0.5);
  ASSERT_TRUE(group->IsOpen());
  ASSERT_EQ(group->allShownLabels.size(), 2u);
  UIFriendLabel* lent = group->allShownLabels[1].get();
  ASSERT_NE(lent, nullptr);
  const Career3DManager* map = Career3DManager::Instance();
  const engine::Camera* camera = map->career3DCamera->gameObject()->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  const engine::Vector3 at = camera->WorldToScreenPoint(lent->transform()->position());
  ASSERT_GT(at.z, 0.0f);

  engine::Input::InjectMousePosition({at.x, at.y});
  engine::Input::InjectMouseButtonDown(0);
  Step(kFrame);
  engine::Input::InjectMouseButtonUp(0);
  RunSeconds(0.5);
  engine::GameObject* popupGo = UIRoot::Instance()->userDataPanel.get();
  ASSERT_NE(popupGo, nullptr);
  EXPECT_TRUE(popupGo->activeInHierarchy());
  const UIUserDataPanel* popup = popupGo->GetComponent<UIUserDataPanel>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->userId, FriendAnswers::kOfflineId);
  EXPECT_TRUE(group->IsOpen()) << "the tap was on a label";
  EXPECT_TRUE(lent->gameObject()->activeInHierarchy());
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// Missions hear the career's totals when the map shows and again once a won
// stage's medals have landed, the stage then done and the next one current.

TEST_F(CareerPageJourneyTest, TheMapTellsMissionsTheCareersTotalsWhenShownAndAsAWinsProgressGoesOn) {
  Serve(3, true);
  auto heard = std::make_shared<freekick::testing::HeardGameEvents>();
  ASSERT_NO_FATAL_FAILURE(EnterCareer([heard] {
    freekick::testing::HeardGameEvents::ListenOn(heard, typeid(RYGameEvents::career));
  }));
  ASSERT_EQ(heard->data, std::vector<std::string>{
      "updateType:CareerUpdate; careerStarsCount:0; chaptersCompleted:0; currentStageId:101; currentChapterId:1; "
      "currentChapterStars:0; currentStageStars:0"});
  ASSERT_NO_FATAL_FAILURE(WinStage101FromItsPopup());
  Career3DManager* map = Career3DManager::Instance();
  ASSERT_TRUE(RunUntil([map] { return map->progressAnimationData.has_value(); }, 600));
  ASSERT_TRUE(RunUntil([map] { return !map->progressAnimationData; }, 1800));
  EXPECT_EQ(heard->data, (std::vector<std::string>{
      heard->data.front(),
      // Back on the map: the stars won count before the map has recorded them.
      "updateType:CareerUpdate; careerStarsCount:2; chaptersCompleted:0; currentStageId:101; currentChapterId:1; "
      "currentChapterStars:0; currentStageStars:2",
      "updateType:AnimateProgress; careerStarsCount:2; chaptersCompleted:0; currentStageId:102; currentChapterId:1; "
      "currentChapterStars:2; currentStageStars:0"}));
  RYGameEvents::GameEventsSystem::RemoveAllGameEventItemsOfRequestor(heard.get());
}

// The page's layout follows the career variant of the configuration.
class CareerLayoutJourneyTest : public CareerPageJourneyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CareerLayoutJourneyTest, TheCountryPanelAndTheMedalContainerFollowTheCareerVariant) {
  const bool newCareer = GetParam();
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer([newCareer] {
    ASSERT_NO_FATAL_FAILURE(SetGeneralCell("careerRevampABTest", newCareer ? "true" : "false"));
  }));
  UICareer3DPage* page = UICareer3DPage::Current();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->countryPanelControl && page->medalContainerControl && page->countryPanelGroupA);
  EXPECT_EQ(page->countryPanelControl->activeSelf(), !newCareer);
  EXPECT_EQ(page->medalContainerControl->activeSelf(), !newCareer);
  EXPECT_EQ(page->countryPanelGroupA->activeSelf(), newCareer);
}

INSTANTIATE_TEST_SUITE_P(Variants, CareerLayoutJourneyTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "New" : "Old"; });

// The page's modes button leaves the career for the mode selection page,
// unless the page is already on its way to another.
TEST_F(CareerPageJourneyTest, TheModesButtonLeavesTheMapForTheModeSelectionPage) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  UICareer3DPage* page = UICareer3DPage::Current();
  ASSERT_NE(page, nullptr);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("Career3DPage")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Modes")) << driver.lastError();
  EXPECT_TRUE(page->exiting);
  auto modesShown = [] {
    const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    const UIDynamic::UIDynamicPage* shown = dynamic != nullptr ? dynamic->activePage.get() : nullptr;
    return shown != nullptr && shown->gameObject()->name() == "UIModeSelectionPage" && shown->gameObject()->activeInHierarchy();
  };
  EXPECT_TRUE(RunUntil(modesShown, 600));
  RunSeconds(1.0);
  EXPECT_FALSE(GameManager::isInCareerMode) << "the mode selection page ends the career visit";
}

TEST_F(CareerPageJourneyTest, TheModesButtonIsIgnoredWhileThePageLeavesForAnother) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  UICareer3DPage* page = UICareer3DPage::Current();
  ASSERT_NE(page, nullptr);
  page->Signal_OnBackRelease();
  ASSERT_EQ(page->pageToGo, "MainPage");
  page->gameObject()->SendMessage("GoToModeSelectionPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 600)) << UIManager::ActivePageName();
  RunSeconds(0.5);
  const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  const UIDynamic::UIDynamicPage* shown = dynamic != nullptr ? dynamic->activePage.get() : nullptr;
  EXPECT_TRUE(shown == nullptr || shown->gameObject()->name() != "UIModeSelectionPage");
}

// The completed chapter's title: its effect starts under its placeholder, on
// the placeholder's layer, as the second line lands (0.76 s into it), and is
// gone with the title.
TEST_F(CareerPageJourneyTest, TheCompletedChaptersTitlePlaysItsEffectAsItsSecondLineLands) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  UICareer3DPage* page = UICareer3DPage::Current();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->fxPlaceHolder);
  page->AnimateFinalText("CHAPTER ONE", "COMPLETED", 0);
  // The panel fades in for 0.2 s and the first line starts 0.3 s before the second.
  RunSeconds(1.0);
  EXPECT_FALSE(page->FxInstance) << "the second line has not landed yet";
  EXPECT_TRUE(page->FullscreenPanel->activeSelf());
  RunSeconds(0.5);
  engine::GameObject* fx = page->FxInstance.get();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform()->parent(), page->fxPlaceHolder.get());
  const int32_t layer = page->fxPlaceHolder->gameObject()->layer();
  EXPECT_EQ(fx->layer(), layer);
  ASSERT_GT(fx->transform()->childCount(), 0);
  for (int32_t i = 0; i < fx->transform()->childCount(); ++i)
    EXPECT_EQ(fx->transform()->GetChild(i)->gameObject()->layer(), layer);
  ASSERT_NE(fx->GetComponent<engine::ParticleSystem>(), nullptr);
  EXPECT_TRUE(fx->GetComponent<engine::ParticleSystem>()->isPlaying());
  RunSeconds(3.5);
  EXPECT_FALSE(page->FullscreenPanel->activeSelf());
  EXPECT_FALSE(page->FxInstance);
  EXPECT_EQ(page->fxPlaceHolder->childCount(), 0);
}

// The stage popup's play button hangs from the card's upper point down to its
// lower one, the same height in the canvas's units whatever the screen's size.
TEST_F(CareerPageJourneyTest, TheStagePopupsPlayButtonSpansTheCardsTwoPointsAtEveryScreenSize) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  struct Size {
    int32_t width, height;
  };
  for (const Size size : {Size{1080, 1920}, Size{720, 1280}, Size{1242, 2688}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    engine::Screen::SetSize(size.width, size.height);
    RunSeconds(0.2);
    Career3DStageInstance* stage = Stage(101);
    ASSERT_NE(stage, nullptr);
    stage->gameObject()->SendMessage("Signal_OnSelected");
    UICareerTierPanel* popup = Popup();
    ASSERT_NE(popup, nullptr);
    RunSeconds(0.5);
    auto* button = dynamic_cast<engine::ui::RectTransform*>(popup->btPlay->transform());
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(popup->dirtyLayout);
    EXPECT_NEAR(button->position().y, popup->HigherPoint->position().y, 0.01f);
    EXPECT_NEAR(button->sizeDelta().y, 120.0f, 0.01f);
    popup->Signal_OnBtCloseRelease();
    ASSERT_TRUE(RunUntil([] { return Popup() == nullptr && UICareer3DPage::canTap; }, 600));
  }
}

// The stage popup's card carries the flag of the chapter the map shows, and
// no flag when that chapter's stadium has none.
TEST_F(CareerPageJourneyTest, TheStagePopupsCardCarriesTheShownChaptersFlag) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  const std::shared_ptr<CareerChapterUiData> chapter = UICareer3DPage::Current()->GetCurrentVisualizedChapter();
  ASSERT_NE(chapter, nullptr);
  const auto stadium = StadiumPersonalization::Get()->GetStadiumConfiguration(chapter->configurationId);
  ASSERT_NE(stadium, nullptr);
  const std::shared_ptr<engine::Texture> flag = std::make_shared<engine::Texture2D>(8, 4);
  struct Case {
    const char* what;
    std::shared_ptr<engine::Texture> texture;
  };
  for (const Case& c : {Case{"with a flag", flag}, Case{"without one", nullptr}}) {
    SCOPED_TRACE(c.what);
    stadium->smallFlagTexture = c.texture;
    stadium->flagUiUv = engine::Rect{0.1f, 0.2f, 0.5f, 0.5f};
    Career3DStageInstance* stage = Stage(101);
    ASSERT_NE(stage, nullptr);
    stage->gameObject()->SendMessage("Signal_OnSelected");
    UICareerTierPanel* popup = Popup();
    ASSERT_NE(popup, nullptr);
    engine::ui::RawImage* shown = popup->localTierItem->careerFlagImage.get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->gameObject()->activeSelf(), c.texture != nullptr);
    if (c.texture) {
      EXPECT_EQ(shown->texture(), flag);
      EXPECT_EQ(shown->uvRect(), stadium->flagUiUv);
    }
    popup->Signal_OnBtCloseRelease();
    ASSERT_TRUE(RunUntil([] { return Popup() == nullptr && UICareer3DPage::canTap; }, 600));
  }
}

// The player's picture arrives after the map was shown: its label shows it.
TEST_F(CareerPageJourneyTest, ThePlayersPictureReachesTheMapsLabelWhenItArrives) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  UIPlayerLabel* label = Career3DManager::Instance()->uiPlayerLabel.get();
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(label->avatarImage);
  const auto picture = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  ASSERT_NE(label->avatarImage->sprite(), picture);
  PlayerData::Instance()->OnImageReceived(picture, "https://avatars.example/me.png");
  Step(kFrame);
  EXPECT_EQ(label->avatarImage->sprite(), picture);
  EXPECT_FALSE(label->loadingAvatar && label->loadingAvatar->activeSelf());
}

// The page's "My stage" button flies the view back to the player's stadium,
// with taps and drags off for the flight.
TEST_F(CareerPageJourneyTest, TheMyStageButtonFliesTheViewBackToThePlayersStadium) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  Career3DManager* map = Career3DManager::Instance();
  QuantizedDragMovementHandler* scroller = map->quantizedDragMovementHandler.get();
  ASSERT_NE(scroller, nullptr);
  const float home = scroller->GetDragPosition();
  const std::vector<QuantizedDragMovementHandler::KeyPosition>* keys = scroller->GetKeyPositions();
  ASSERT_TRUE(keys != nullptr && keys->size() >= 2);
  // Away from the player: the key position farthest from where the view rests.
  const float away = std::fabs(keys->front().dragPosition - home) > std::fabs(keys->back().dragPosition - home)
                         ? keys->front().dragPosition
                         : keys->back().dragPosition;
  ASSERT_TRUE(scroller->SetDragPosition(away, true));
  RunSeconds(0.5);
  ASSERT_NE(scroller->GetDragPosition(), home);
  engine::GameObject* button = ShownNamed(UICareer3DPage::Current()->transform(), "ResetView");
  ASSERT_NE(button, nullptr);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(button)) << driver.lastError();
  Step(kFrame);
  EXPECT_FALSE(UICareer3DPage::canTap) << "no taps during the flight";
  EXPECT_TRUE(scroller->GetIsAnimating());
  ASSERT_TRUE(RunUntil([scroller] { return !scroller->GetIsAnimating() && UICareer3DPage::canTap; }, 600));
  EXPECT_FLOAT_EQ(scroller->GetDragPosition(), home);
  EXPECT_TRUE(scroller->GetUserInteractable());
}

// The shop opened from the currency bar's "+" covers the map: the map camera
// stops drawing and takes no drags until the shop closes.
TEST_F(CareerPageJourneyTest, TheMapStopsDrawingUnderTheShopAndDrawsAgainWhenItCloses) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  Career3DManager* map = Career3DManager::Instance();
  ASSERT_TRUE(map->career3DCamera);
  engine::GameObject* camera = map->career3DCamera->gameObject();
  QuantizedDragMovementHandler* scroller = map->quantizedDragMovementHandler.get();
  ASSERT_NE(scroller, nullptr);
  ASSERT_TRUE(camera->activeSelf());
  UICareer3DPage::Current()->gameObject()->SendMessage("OnSoftCurrencyPlusRelease");
  ASSERT_TRUE(RunUntil([] { return UIManager::Instance()->IsPopupInStack("ShopScrollerPage"); }, 600));
  RunSeconds(0.5);
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_TRUE(scroller->tempBypassed());
  UIShopScrollerPage* shop = engine::FindObjectOfType<UIShopScrollerPage>();
  ASSERT_NE(shop, nullptr);
  shop->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([map] {
    return !UIManager::Instance()->IsPopupInStack("ShopScrollerPage") && UIManager::ActivePageName() == "Career3DPage" &&
           map->IsShowing() && UICareer3DPage::canTap;
  }, 1800)) << "page " << UIManager::ActivePageName() << " showing " << map->IsShowing();
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_FALSE(scroller->tempBypassed());
}

}  // namespace

namespace {

// A shop opened from the map over the skills panel tells that panel too: it
// covers its elements while the shop shows.
TEST_F(CareerPageJourneyTest, AShopOverTheMapReachesTheSkillsPanelOverIt) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  UIRoot::ShowSkillsPanel(0);
  RunSeconds(0.5);
  engine::GameObject* panel = UIRoot::Instance()->skillsPanel.get();
  ASSERT_TRUE(panel != nullptr && panel->activeInHierarchy());
  UISkillsPanel* skills = panel->GetComponent<UISkillsPanel>();
  ASSERT_NE(skills, nullptr);
  const int32_t covered = skills->disableElementsCounter;
  UICareer3DPage* page = UICareer3DPage::Current();
  ASSERT_NE(page, nullptr);
  UIManager::Instance()->PushPopup("ShopPopup");
  ASSERT_TRUE(RunUntil([skills, covered] { return skills->disableElementsCounter > covered; }, 600))
      << "page " << UIManager::ActivePageName() << " canTap " << UICareer3DPage::canTap;
  EXPECT_EQ(skills->disableElementsCounter, covered + 1);
  EXPECT_EQ(UIManager::ActivePageName(), "Career3DPage");
  EXPECT_FALSE(UICareer3DPage::canTap);
}


// The server closes the session (the account signed in elsewhere, or a ban)
// while a mini-game stage's stadium still loads: the load's end must not start
// the stage over the notice.
using freekick::testing::ForcedClose;
using freekick::testing::kForcedCloses;

class CareerStageForcedCloseJourneyTest : public CareerPageJourneyTest,
                                          public ::testing::WithParamInterface<ForcedClose> {};

TEST_P(CareerStageForcedCloseJourneyTest, TheStageWhoseStadiumStillLoadsStaysUnstartedAndTheNoticeStays) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  Career3DStageInstance* stage = Stage(101);
  ASSERT_NE(stage, nullptr);
  stage->gameObject()->SendMessage("Signal_OnSelected");
  ASSERT_NE(Popup(), nullptr);
  RunSeconds(0.5);
  const size_t signIns = CreateSessions().size();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(Popup()->btPlay->gameObject())) << driver.lastError();
  ASSERT_NE(UIManager::ActivePageName(), "IngamePage") << "the stadium loads first";

  // The close reaches the client's queue before its next frame, so it is
  // handled while the stadium still loads.
  ASSERT_TRUE(freekick::testing::PushForcedCloseAndWaitUntilQueued(*peer_, GetParam().reason))
      << "the close never reached the client";

  ASSERT_TRUE(RunUntil([] { return ui_test::DynamicShown("UIFeedbackMessage"); }, 600))
      << ::testing::PrintToString(Journey()->Steps());
  // On a loaded machine the stadium can finish loading in the frame the close
  // is read, before it: the stage then started first, and must end the same.
  RunSeconds(3);
  EXPECT_NE(UIManager::ActivePageName(), "IngamePage") << "the stage started over the notice";
  EXPECT_TRUE(ui_test::DynamicShown("UIFeedbackMessage")) << "the notice was covered, on " << UIManager::ActivePageName();
  ASSERT_NE(ServerConnection::Instance(), nullptr);
  EXPECT_NE(ServerConnection::Instance()->CurrentState(), ClientState::Playing);
  EXPECT_EQ(CreateSessions().size(), signIns) << "signed in again behind the notice";
}

// The close comes while the stage's mini-game is already played: the match is
// given up and nothing signs in again behind the notice.
TEST_P(CareerStageForcedCloseJourneyTest, TheStageInPlayIsGivenUpAndTheNoticeStaysUntilLeft) {
  Serve(3);
  ASSERT_NO_FATAL_FAILURE(EnterCareer());
  ASSERT_NO_FATAL_FAILURE(PlayStageUntilItsMatch(101));
  ASSERT_NE(ServerConnection::Instance(), nullptr);
  ASSERT_EQ(ServerConnection::Instance()->CurrentState(), ClientState::Playing);
  const size_t signIns = CreateSessions().size();

  ASSERT_TRUE(freekick::testing::PushForcedClose(*peer_, GetParam().reason));
  ASSERT_TRUE(RunUntil([] { return ui_test::DynamicShown("UIFeedbackMessage"); }, 600))
      << ::testing::PrintToString(Journey()->Steps());
  RunSeconds(5);
  EXPECT_TRUE(ui_test::DynamicShown("UIFeedbackMessage")) << "the notice went, on " << UIManager::ActivePageName()
                                                          << "\n" << ::testing::PrintToString(Journey()->Steps());
  EXPECT_NE(UIManager::ActivePageName(), "IngamePage");
  EXPECT_NE(ServerConnection::Instance()->CurrentState(), ClientState::Playing);
  EXPECT_EQ(CreateSessions().size(), signIns) << "signed in again behind the notice";

  // The back key leaves the notice for the login page, where the player decides.
  engine::Input::InjectKeyPress(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([] { return !ui_test::DynamicShown("UIFeedbackMessage") && UIManager::ActivePageName() == "LoginPage"; },
                       600))
      << "on " << UIManager::ActivePageName();
  RunSeconds(2);
  EXPECT_EQ(UIManager::ActivePageName(), "LoginPage");
  EXPECT_EQ(CreateSessions().size(), signIns) << "signed in again without the player";
}

INSTANTIATE_TEST_SUITE_P(Reasons, CareerStageForcedCloseJourneyTest, ::testing::ValuesIn(kForcedCloses),
                         freekick::testing::ForcedCloseName);

}  // namespace

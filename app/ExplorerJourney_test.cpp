// The explorer through the app's start-up against the loopback game server:
// it begins once the lobby is the player's, stops the run with the dead end it
// meets (naming what happened, the screen, what holds the inputs and its last
// steps), and ends a clean run by comparing the balances with the server's
// after signing in again.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/CompositionRoot.h"
#include "app/DeviceLoop.h"
#include "ads/ReroraVideoAds.h"
#include "app/Explorer.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "economy/CorvellPiggyBankManager.h"
#include "economy/piggy/DynamicPiggyBankFullPopup.h"
#include "minigames/LuckyShotManager.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "minigames/trickshots/TrickshotsRewardProgressionHandler.h"
#include "minigames/trickshots/TrickshotsServerHandler.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/TaskExecutorScript.h"
#include "economy/ZeviveDoVari.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/LocalPersistenceService.h"
#include "persistence/PersistenceService.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "platform/DesktopPurchasePlugin.h"
#include "controller/GameServerRequests.h"
#include "net/ServerConnection.h"
#include "economy/UIShopScrollerPage.h"
#include "persistence/LocalizedText.h"
#include "promotions/ReroraPom.h"
#include "promotions/UIPOMSection.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/control/GameplayManagerStateData.h"
#include "match/control/GameplayTypes.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"
#include "match_ui/UIMatchMakingPage.h"
#include "config/records/TierData.h"
#include "testing/BotMatchAnswers.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "testing/PromoCampaignSample.h"
#include "protocol/req.pb.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "testing/ClientFixture.h"
#include "testing/DealAnswers.h"
#include "testing/BundlePacker.h"
#include "testing/LuckyShotAnswers.h"
#include "testing/PlayerHoldings.h"
#include "testing/SeasonPassAnswers.h"
#include "testing/SpecialEventAnswers.h"
#include "testing/TrickshotsAnswers.h"
#include "testing/ContentFolder.h"
#include "testing/DynamicElementsTestSupport.h"
#include "testing/ForcedCloses.h"
#include "testing/HttpTestHost.h"
#include "testing/StoreClientFixture.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "rewards/bags/UIOpenPiggyPage.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/WaitGuard.h"

namespace {

using freekick::app::Explorer;
using freekick::testing::ClientFixture;

template <class Fixture>
class ExploringFixture : public Fixture {
 protected:
  // Frames as the app runs them: the device's loop, whose paused game runs none.
  bool RunUntil(const std::function<bool()>& condition, int32_t maxFrames = 6000, double dt = Fixture::kFrame) {
    for (int32_t i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      freekick::app::DeviceLoop::Tick(this->engine(), dt);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return condition();
  }
  void RunSeconds(double seconds) {
    RunUntil([] { return false; }, static_cast<int32_t>(seconds / Fixture::kFrame));
  }

  bool StartExploring(double seconds) {
    return Launch(seconds) && this->RunUntil([] { return Explorer::Instance()->Exploring(); }, 3000, 0.05);
  }

  // The app started again on the same device, as after a kill: the explorer reads what the last run left.
  bool RestartExploring(double seconds, const std::function<void()>& beforeStart = {}) {
    this->Restart();
    if (beforeStart) beforeStart();
    return Launch(seconds);
  }

  // `social`: the player signs in through the social network when the seed draws it (seed 7 does);
  // otherwise as the guest each fixture serves.
  bool Launch(double seconds, uint32_t seed = 7, bool social = false) {
    freekick::app::ClientOptions options;
    options.gameServer =
        ServerConnection::LaunchEndpoint{"localhost", this->GameServerPort(), this->certificates_->CaFile().string()};
    options.contentHost = this->contentHost_->BaseUrl();
    options.exploreSeed = seed;
    options.exploreSeconds = seconds;
    if (!social) options.exploreOff = {"social-sign-in"};
    if (!freekick::app::CompositionRoot::Start(options)) return false;
    Explorer* explorer = Explorer::Instance();
    if (explorer == nullptr) return false;
    explorer->settleSeconds = 1;
    // The store's bad days are each test's own choice.
    for (const char* disturbance :
         {"store-refusals", "store-holds", "consume-fails", "pause-resume", "connection-drops", "buy-twice"})
      explorer->Switch(disturbance, false);
    return true;
  }

  // Pauses the game at once and long; true once the pause has kept its journal.
  bool PauseNow(const std::function<void()>& beforeEachFrame = {}) {
    Explorer* explorer = Explorer::Instance();
    explorer->pausesEverySeconds = 0.01;
    explorer->longestPauseSeconds = 600;
    explorer->Switch("pause-resume", true);
    return this->RunUntil(
        [&] {
          if (this->log().Contains(engine::LogLevel::Log, "the game is paused: ")) return true;
          if (beforeEachFrame) beforeEachFrame();
          return false;
        },
        400, 0.05);
  }

  static bool Over() {
    const Explorer* explorer = Explorer::Instance();
    return explorer == nullptr || explorer->Finished();
  }
};

class ExplorerJourneyTest : public ExploringFixture<ClientFixture> {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // A returning player past the guided chain: the lobby is the player's at once.
    ReturningGuest("u-explorer", "explorer-token", 5);
  }
};

// One shape of dead end each: the explorer names it and the run exits with 1.
struct DeadEnd {
  const char* name;
  std::function<void()> fault;
  std::string expected;
  std::string holding;
};

const DeadEnd kDeadEnds[] = {
    {"InputsHeldOffByAWaitWithNoEnd",
     [] {
       // Each guard ends at its deadline; two that overlap by half keep the inputs off for good.
       static WaitGuard first, second;
       static int32_t calls = 0;
       if (!first.Holds()) first.Hold("a wait with no end", WaitGuard::kDefaultDeadline);
       if (++calls > 300 && !second.Holds()) second.Hold("a wait with no end, again", WaitGuard::kDefaultDeadline);
     },
     "the inputs stayed off for more than 60 s", "holding the inputs: wait guard: a wait with no end"},
    {"AnErrorLogged", [] { engine::Debug::LogError("the answer had no result"); },
     "logged Error: the answer had no result", "holding the inputs: nothing"},
    {"ABalanceBelowZero", [] { PlayerData::Instance()->userData.softCurrency = std::numeric_limits<uint64_t>::max(); },
     "a balance went negative: -1 coins, 0 cash", "holding the inputs: nothing"},
};

void PrintTo(const DeadEnd& deadEnd, std::ostream* out) { *out << deadEnd.name; }

class ExplorerDeadEndTest : public ExplorerJourneyTest, public ::testing::WithParamInterface<DeadEnd> {};

TEST_P(ExplorerDeadEndTest, StopsTheRunNamingItTheScreenWhatHoldsTheInputsAndTheLastSteps) {
  const DeadEnd& c = GetParam();
  ASSERT_TRUE(StartExploring(600));
  // Held every frame: the explorer's own taps may not undo it.
  ASSERT_TRUE(RunUntil(
      [&] {
        if (Over()) return true;
        c.fault();
        return false;
      },
      2000, 0.05));
  const Explorer* explorer = Explorer::Instance();
  ASSERT_NE(explorer, nullptr);
  ASSERT_TRUE(explorer->Stuck().has_value());
  const std::string& stuck = *explorer->Stuck();
  EXPECT_TRUE(stuck.starts_with(c.expected + ", on ")) << stuck;
  EXPECT_NE(stuck.find(c.holding), std::string::npos) << stuck;
  EXPECT_NE(stuck.find("last steps:\n  step "), std::string::npos) << stuck;
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Application::exitCode(), 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "pages visited, 1 stuck"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ExplorerDeadEndTest, ::testing::ValuesIn(kDeadEnds),
                         [](const ::testing::TestParamInfo<DeadEnd>& info) { return std::string(info.param.name); });

TEST_F(ExplorerJourneyTest, ARunEndsBySigningInAgainAndComparingTheBalancesWithTheServers) {
  ASSERT_TRUE(StartExploring(2));
  const size_t signInsBefore = CreateSessions().size();
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 3000, 0.05));
  EXPECT_FALSE(Explorer::Instance()->Stuck().has_value()) << *Explorer::Instance()->Stuck();
  EXPECT_EQ(CreateSessions().size(), signInsBefore + 1);
  EXPECT_FALSE(Explorer::Instance()->Stuck().has_value()) << *Explorer::Instance()->Stuck();
  EXPECT_EQ(engine::Application::exitCode(), 0);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "pages visited, 0 stuck"));
}

// A seed that draws the social sign-in signs its player in through the
// social network's stand-in, and every sign-in of the run, the closing one
// among them, is that account's; kept off, the player is a guest.
// The hub's entries lead to pages of their own, which random taps among its
// panels' many controls rarely reach: on the hub itself the explorer taps the
// entry of a page it has not opened yet, the customise page first.
TEST_F(ExplorerJourneyTest, OnTheHubAnEntryToAPageNotOpenedYetIsTapped) {
  ASSERT_TRUE(StartExploring(600));
  Explorer::Instance()->Switch("silent-controls", false);
  UIManager::GoToPage("HubPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "CustomizePage"; }, 3000, 0.05));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "tap the hub's way to a page not opened yet, Entries/BtKits on HubPage"));
  // The customise page opened, its entry is left to chance from then on.
  UIManager::GoToPage("HubPage");
  RunSeconds(40);
  EXPECT_EQ(log().Count(engine::LogLevel::Log, "not opened yet, Entries/BtKits"), 1u);
  EXPECT_FALSE(Explorer::Instance()->Stuck().has_value()) << *Explorer::Instance()->Stuck();
}

// An announced event waits only a while before it starts, and its badge is one
// control of the main page among many: while the event is coming, the explorer
// taps the badge, whose popup shows when it starts; once a start popup has
// opened, the badge is left to chance.
class ExplorerComingEventTest : public ExplorerJourneyTest {
 protected:
  void SetUp() override {
    ExplorerJourneyTest::SetUp();
    const char* source = std::getenv("FREEKICK_SOURCE_DIR");
    const std::filesystem::path art =
        std::filesystem::path(source != nullptr ? source : ".") / "data/bundles/Linux_SpecialEvents";
    const auto read = [&art](const char* path) {
      std::ifstream in(art / path);
      return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    freekick::testing::BundlePacker::PackCategory(
        ContentRoot() / "gfx-4", "Linux_SpecialEvents",
        {{"event_summer_cup", {{"SpecialEventDataSO.json", read("event_summer_cup/SpecialEventDataSO.json")}}, {}, {}},
         {"cups_summer", {{"SpecialEventCupSO.json", read("cups_summer/SpecialEventCupSO.json")}}, {}, {}}});
    ReturningGuest("u-explorer", "explorer-token", 12, {},
                   [this](const protocol::req& request, std::vector<protocol::req>& replies) {
                     return events_.Answer(request, replies);
                   });
  }
  freekick::testing::SpecialEventAnswers events_;
};

TEST_F(ExplorerComingEventTest, TheComingEventsBadgeIsTappedUntilItsStartPopupOpened) {
  ASSERT_TRUE(StartExploring(600));
  Explorer::Instance()->Switch("silent-controls", false);
  protocol::req coming = freekick::testing::SpecialEventAnswers::Push(false);
  coming.mutable_cup_event_status_update_data()->set_secs_to_start(3600);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), coming));
  const auto startPopupShown = [] {
    UIManager* pages = UIManager::Instance();
    return pages != nullptr && pages->IsPopupInStack("SpecialEventStartPopup");
  };
  ASSERT_TRUE(RunUntil(startPopupShown, 3000, 0.05));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "tap the coming event's badge, "));
  const size_t taps = log().Count(engine::LogLevel::Log, "tap the coming event's badge, ");
  UIManager::Instance()->RemovePopupFromStack("SpecialEventStartPopup");
  RunSeconds(40);
  EXPECT_EQ(log().Count(engine::LogLevel::Log, "tap the coming event's badge, "), taps);
  EXPECT_FALSE(Explorer::Instance()->Stuck().has_value()) << *Explorer::Instance()->Stuck();
}

class ExplorerSocialSignInTest : public ExplorerJourneyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExplorerSocialSignInTest, ASeedDrawingTheSocialSignInSignsInThroughTheNetworkToTheRunsEnd) {
  const bool social = GetParam();
  ASSERT_TRUE(Launch(2, 7, social));
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 3000, 0.05));
  EXPECT_FALSE(Explorer::Instance()->Stuck().has_value()) << *Explorer::Instance()->Stuck();
  EXPECT_EQ(engine::Application::exitCode(), 0);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, social ? "social-sign-in on" : "social-sign-in off"));
  const std::vector<protocol::create_session> sessions = CreateSessions();
  // The first sign-in and the closing one at least.
  ASSERT_GE(sessions.size(), 2u);
  for (size_t i = 0; i < sessions.size(); ++i)
    EXPECT_EQ(sessions[i].realm(), social ? protocol::create_session::Facebook : protocol::create_session::Guest) << i;
}

INSTANTIATE_TEST_SUITE_P(Drawn, ExplorerSocialSignInTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Social" : "KeptOff"; });

// A popup that comes and goes within a frame, between two of the explorer's
// looks, still counts as opened.
TEST_F(ExplorerJourneyTest, APopupShownForAFrameCountsForTheReach) {
  ASSERT_TRUE(StartExploring(2));
  // Short frames, so that the popup's one frame falls between two looks.
  bool pushed = false;
  int32_t frames = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (Over()) return true;
        UIManager* pages = UIManager::Instance();
        if (pages == nullptr || pages->GetPopup("TicketInfoPopup") == nullptr) return false;
        if (pages->IsPopupInStack("TicketInfoPopup")) {
          pages->RemovePopupFromStack("TicketInfoPopup");
        } else if (!pushed && ++frames == 7) {
          pages->PushPopup("TicketInfoPopup");
          pushed = true;
        }
        return false;
      },
      30000, 0.01));
  ASSERT_TRUE(pushed);
  std::string opened, held, apart;
  for (const auto& entry : log().At(engine::LogLevel::Log)) {
    if (entry.message.find("pages and popups opened (") != std::string::npos) opened = entry.message;
    if (entry.message.find("pages and popups of the interface: ") != std::string::npos) held = entry.message;
    if (entry.message.find("pages and popups nothing opens") != std::string::npos) apart = entry.message;
  }
  EXPECT_NE(opened.find("TicketInfoPopup"), std::string::npos) << opened;
  // A page nothing opens is named apart, not counted among those the interface holds.
  EXPECT_NE(apart.find("LoadingPopup (a legacy popup nothing pushes)"), std::string::npos) << apart;
  EXPECT_EQ(held.find("LoadingPopup"), std::string::npos) << held;
}

// The device kills the game: what the run opened before the kill still counts
// for the reach the restarted run prints, since the killed one prints none.
TEST_F(ExplorerJourneyTest, APopupOpenedBeforeAKillCountsForTheRestartedRunsReach) {
  ASSERT_TRUE(StartExploring(600));
  UIManager* pages = UIManager::Instance();
  ASSERT_NE(pages->GetPopup("TicketInfoPopup"), nullptr);
  pages->PushPopup("TicketInfoPopup");
  RunSeconds(0.5);
  pages->RemovePopupFromStack("TicketInfoPopup");
  RunSeconds(0.5);
  ASSERT_TRUE(RestartExploring(2));
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 3000, 0.05));
  EXPECT_FALSE(Explorer::Instance()->Stuck().has_value()) << *Explorer::Instance()->Stuck();
  std::string opened;
  for (const auto& entry : log().At(engine::LogLevel::Log))
    if (entry.message.find("pages and popups opened (") != std::string::npos) opened = entry.message;
  EXPECT_NE(opened.find("TicketInfoPopup"), std::string::npos) << opened;
  EXPECT_NE(opened.find("MainPage"), std::string::npos) << opened;
}

// A pay-out the client counted and the server never did shows at the end.
TEST_F(ExplorerJourneyTest, ABalanceTheServerDoesNotHoldFailsTheRun) {
  ASSERT_TRUE(StartExploring(2));
  Explorer* explorer = Explorer::Instance();
  // Into the quiet before the comparison: nothing of the run changes the coins any more.
  ASSERT_TRUE(RunUntil([&] { return log().Contains(engine::LogLevel::Log, "time is up"); }, 2000, 0.05));
  PlayerData::Instance()->userData.softCurrency += 500;
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 3000, 0.05));
  ASSERT_TRUE(explorer->Stuck().has_value());
  EXPECT_NE(explorer->Stuck()->find("the balances differ from the server's"), std::string::npos) << *explorer->Stuck();
  EXPECT_EQ(engine::Application::exitCode(), 1);
}

// The device pauses the game and resumes it; the run goes on to its end.
TEST_F(ExplorerJourneyTest, TheDevicePausesAndResumesTheGameAndTheRunEndsClean) {
  ASSERT_TRUE(StartExploring(6));
  Explorer* explorer = Explorer::Instance();
  explorer->pausesEverySeconds = 1;
  explorer->longestPauseSeconds = 1;
  explorer->Switch("pause-resume", true);
  bool sawPaused = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        sawPaused = sawPaused || engine::Application::isPaused();
        return Over();
      },
      3000, 0.05));
  EXPECT_TRUE(sawPaused);
  EXPECT_FALSE(engine::Application::isPaused());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "the device pauses the game"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "the device resumes the game after"));
  EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
}

// A page of the test's own over the lobby, covering it whole: a count the
// plus button raises, a mark the other button turns on and off, and a tab that
// shows its section (tapped again, it has nothing more to show). How the plus
// button answers after its first press is each case's own.
enum class AfterFirstPress { AnswersOn, Latches, GreysOut, ShowsABalloon };

class TestPage : public engine::MonoBehaviour {
 public:
  AfterFirstPress after = AfterFirstPress::AnswersOn;
  engine::ui::Text* count = nullptr;
  engine::ui::Text* mark = nullptr;
  engine::GameObject* section = nullptr;
  engine::GameObject* balloon = nullptr;
  engine::ui::Button* plus = nullptr;
  int32_t presses = 0, balloonFrames = 0;

  void Press() {
    ++presses;
    if (presses > 1 && after == AfterFirstPress::Latches) return;
    if (presses > 1 && after == AfterFirstPress::ShowsABalloon) {
      balloon->SetActive(true);
      balloonFrames = 20;
      return;
    }
    count->SetText(std::to_string(presses));
    if (after == AfterFirstPress::GreysOut) plus->SetInteractable(false);
  }
  void Update() override {
    if (balloonFrames > 0 && --balloonFrames == 0) balloon->SetActive(false);
  }
};

TestPage* ShowTestPage(AfterFirstPress after) {
  using namespace engine::ui::testsupport;
  engine::GameObject* root = UIRoot::Instance()->gameObject();
  engine::ui::RectTransform* pageRect =
      MakeRect("LatchTestPage", root, RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  pageRect->transform()->SetAsLastSibling();
  engine::GameObject* pageGo = pageRect->gameObject();
  pageGo->AddComponent<engine::ui::Image>()->SetRaycastTarget(true);
  TestPage* page = pageGo->AddComponent<TestPage>();
  page->after = after;
  const auto button = [pageGo](const char* name, float x) {
    auto* image = MakeRect(name, pageGo, RectSpec{{x, 0.5f}, {x, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 80}})
                      ->gameObject()
                      ->AddComponent<engine::ui::Image>();
    image->SetRaycastTarget(true);
    return image->gameObject()->AddComponent<engine::ui::Button>();
  };
  const auto label = [pageGo](const char* name, float x, const char* text) {
    auto* t = MakeRect(name, pageGo, RectSpec{{x, 0.8f}, {x, 0.8f}, {0.5f, 0.5f}, {0, 0}, {120, 40}})
                  ->gameObject()
                  ->AddComponent<engine::ui::Text>();
    t->SetText(text);
    return t;
  };
  page->count = label("Count", 0.2f, "0");
  page->mark = label("Mark", 0.5f, "off");
  page->section = label("Section", 0.8f, "the tab's section")->gameObject();
  page->section->SetActive(false);
  page->balloon = label("Balloon", 0.2f, "not now")->gameObject();
  page->balloon->SetActive(false);
  page->plus = button("PlusButton", 0.2f);
  page->plus->onClick.AddListener([page] { page->Press(); });
  button("OtherButton", 0.5f)->onClick.AddListener(
      [page] { page->mark->SetText(page->mark->text() == "off" ? "on" : "off"); });
  button("TabButton", 0.8f)->onClick.AddListener([page] { page->section->SetActive(true); });
  return page;
}

struct SilentCase {
  const char* name;
  AfterFirstPress after;
  bool fails;
};

const SilentCase kSilentCases[] = {
    {"ALatchLeftSet", AfterFirstPress::Latches, true},
    {"EveryPressAnswered", AfterFirstPress::AnswersOn, false},
    {"AGreyedLook", AfterFirstPress::GreysOut, false},
    {"ABalloon", AfterFirstPress::ShowsABalloon, false},
};

void PrintTo(const SilentCase& c, std::ostream* out) { *out << c.name; }

class ExplorerSilentControlTest : public ExplorerJourneyTest, public ::testing::WithParamInterface<SilentCase> {};

// A button that answered its first press and then answers nothing, though the
// page shows it open and nothing covers it, fails the run naming the page, the
// button and the last steps; a greyed look or a balloon is an answer, and a tab
// tapped while its section shows owes nothing.
TEST_P(ExplorerSilentControlTest, AControlThatStopsAnsweringFailsTheRunNamingIt) {
  const SilentCase& c = GetParam();
  ASSERT_TRUE(StartExploring(600));
  TestPage* page = ShowTestPage(c.after);
  // Forty seconds of taps: the latch is found well within them, and the page's missing way out is not yet a dead end.
  const bool over = RunUntil(&ExplorerJourneyTest::Over, 800, 0.05);
  EXPECT_GE(page->presses, 1);
  const Explorer* explorer = Explorer::Instance();
  if (!c.fails) {
    EXPECT_FALSE(over) << *explorer->Stuck();
    return;
  }
  ASSERT_TRUE(over);
  ASSERT_TRUE(explorer->Stuck().has_value());
  const std::string& stuck = *explorer->Stuck();
  EXPECT_TRUE(stuck.starts_with("a control stopped answering: ")) << stuck;
  EXPECT_NE(stuck.find("LatchTestPage/PlusButton answered a tap on this screen before, and now answers 3 taps in a row"),
            std::string::npos)
      << stuck;
  EXPECT_NE(stuck.find(", on MainPage at step "), std::string::npos) << stuck;
  EXPECT_NE(stuck.find("last steps:\n  step "), std::string::npos) << stuck;
  EXPECT_NE(stuck.find("tap again "), std::string::npos) << stuck;
  EXPECT_EQ(engine::Application::exitCode(), 1);
}

INSTANTIATE_TEST_SUITE_P(Pages, ExplorerSilentControlTest, ::testing::ValuesIn(kSilentCases),
                         [](const ::testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });

// "buy-twice": what a tap bought (its balances moved) is bought again in the
// same session, by the same taps, once their screen shows again.
TEST_F(ExplorerJourneyTest, WhatATapBoughtIsBoughtAgainInTheSameSession) {
  ASSERT_TRUE(StartExploring(600));
  Explorer::Instance()->Switch("silent-controls", false);
  Explorer::Instance()->Switch("buy-twice", true);
  TestPage* page = ShowTestPage(AfterFirstPress::AnswersOn);
  PlayerData::Instance()->userData.softCurrency = 1000;
  int32_t bought = 0;
  engine::GameObject* buy = engine::GameObject::Find("Interface/Canvas/UIRoot/LatchTestPage/TabButton");
  ASSERT_NE(buy, nullptr);
  buy->GetComponent<engine::ui::Button>()->onClick.AddListener([&bought] {
    ++bought;
    PlayerData::Instance()->userData.softCurrency -= 10;
  });
  ASSERT_TRUE(RunUntil([&] { return log().Contains(engine::LogLevel::Log, "buying the same again (1 of "); }, 1200));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "LatchTestPage/TabButton on MainPage: it is bought again in this session"));
  const int32_t before = bought;
  // The purchase's last tap is the button that bought.
  ASSERT_TRUE(RunUntil([&] { return bought > before; }, 200));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "buying the same again (2 of 2)"));
  EXPECT_GE(page->presses, 1);
  EXPECT_FALSE(Explorer::Instance()->Stuck().has_value()) << *Explorer::Instance()->Stuck();
}

// A count the client changed and the server never did: a ticket it was never
// paid, a spin it never spent. The closing sign-in reads another count.
struct CountApart {
  const char* name;
  std::function<void(PlayerData&)> fault;
  std::string expected;
};

const CountApart kCountsApart[] = {
    {"ATicketNeverPaid", [](PlayerData& player) { player.AddProduct(50013, 2); },
     "the count of product 50013 (a ticket) differs from the server's: the client held 2, the server has 0"},
    // The trickshots tickets are products too.
    {"ATrickshotsTicketNeverPaid", [](PlayerData& player) { player.AddProduct(TrickshotsManager::ticketId, 1); },
     "the count of product 7500 (a ticket) differs from the server's"},
    {"ASpinNeverSpent", [](PlayerData& player) { player.SetDailySpinOwned(player.GetDailySpinLeft() + 1); },
     "the count of daily spins differs from the server's"},
    // Levels and cards live with their keepers, apart from the products.
    {"ABallLevelNeverBought", [](PlayerData&) { ++BallsManager::Get()->GetBall(BallsManager::kFallbackCommonBallID)->level; },
     "the count of ball 5000's level differs from the server's"},
    {"BallCardsNeverPaid", [](PlayerData&) { BallsManager::Get()->GetBall(BallsManager::kFallbackCommonBallID)->Quantity += 3; },
     "the count of ball 5000's cards differs from the server's"},
    {"AStatLevelNeverBought", [](PlayerData&) { ++Rerora::SkillsManager::Instance().GetSkill(9001)->Level; },
     "the count of stat 9001's level differs from the server's: the client held 2, the server has 1"},
};

void PrintTo(const CountApart& apart, std::ostream* out) { *out << apart.name; }

class ExplorerCountTest : public ExplorerJourneyTest, public ::testing::WithParamInterface<CountApart> {};

TEST_P(ExplorerCountTest, ACountApartFromTheServersFailsTheRunNamingIt) {
  ASSERT_TRUE(StartExploring(2));
  Explorer* explorer = Explorer::Instance();
  ASSERT_TRUE(RunUntil([&] { return log().Contains(engine::LogLevel::Log, "time is up"); }, 2000, 0.05));
  GetParam().fault(*PlayerData::Instance());
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 3000, 0.05));
  ASSERT_TRUE(explorer->Stuck().has_value());
  EXPECT_TRUE(explorer->Stuck()->starts_with(GetParam().expected)) << *explorer->Stuck();
  EXPECT_NE(explorer->Stuck()->find("of seed 7"), std::string::npos) << *explorer->Stuck();
  EXPECT_EQ(engine::Application::exitCode(), 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, ExplorerCountTest, ::testing::ValuesIn(kCountsApart),
                         [](const ::testing::TestParamInfo<CountApart>& info) { return std::string(info.param.name); });

// The season points: the client's count before the closing sign-in against
// the status that sign-in asks for. A point the server never gave fails the
// run, naming them.
class ExplorerSeasonTest : public ExplorerJourneyTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ExplorerJourneyTest::SetUp();
    freekick::testing::BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_SeasonPass",
                                                  freekick::testing::BundlePacker::PackagedCategory("Linux_SeasonPass"));
    ReturningGuest("u-explorer", "explorer-token", 12, {},
                   [this](const protocol::req& request, std::vector<protocol::req>& replies) {
                     return season_.Answer(request, replies);
                   });
  }
  freekick::testing::SeasonPassAnswers season_;
};

TEST_P(ExplorerSeasonTest, TheSeasonPointsAreHeldAgainstTheServers) {
  const bool fault = GetParam();
  ASSERT_TRUE(StartExploring(5));
  Explorer* explorer = Explorer::Instance();
  ASSERT_TRUE(RunUntil([] {
    const CorvellSeasonPassManager* season = CorvellSeasonPassManager::Get();
    return season != nullptr && season->State == RYSeasonPass::SeasonManager::SeasonState::ACTIVE;
  }, 2000, 0.05));
  ASSERT_FALSE(log().Contains(engine::LogLevel::Log, "time is up"));
  ASSERT_TRUE(RunUntil([&] { return log().Contains(engine::LogLevel::Log, "time is up"); }, 2000, 0.05));
  if (fault) CorvellSeasonPassManager::Get()->ActualProgressionData.points += 25;
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 3000, 0.05));
  if (!fault) {
    EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "the season points agree with the server's (260)"));
    return;
  }
  ASSERT_TRUE(explorer->Stuck().has_value());
  EXPECT_TRUE(explorer->Stuck()->starts_with(
      "the season points differ from the server's: the client held 285, the server has 260"))
      << *explorer->Stuck();
}

INSTANTIATE_TEST_SUITE_P(Season, ExplorerSeasonTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "APointNeverEarned" : "PointsAgree");
                         });

// The trickshots track's points: the client's count before the closing
// sign-in against the track's status asked for once it is in. A point the
// server never counted fails the run, naming them.
class ExplorerTrackTest : public ExplorerJourneyTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ExplorerJourneyTest::SetUp();
    // The player's runs so far: 42 points.
    protocol::req run;
    run.set_type(protocol::req::StreetsoccerScoreRequest);
    run.mutable_streetsoccer_score_request_data()->add_streetsoccer_score_data()->set_score(42);
    std::vector<protocol::req> ignored;
    tricks_.Answer(run, ignored);
    ReturningGuest(
        "u-explorer", "explorer-token", 12,
        [this](protocol::session_state& s) { *s.mutable_streetsoccer_schedule_data() = tricks_.Schedule(); },
        [this](const protocol::req& request, std::vector<protocol::req>& replies) { return tricks_.Answer(request, replies); });
  }
  freekick::testing::TrickshotsAnswers tricks_;
};

TEST_P(ExplorerTrackTest, TheTrackPointsAreHeldAgainstTheServers) {
  const bool fault = GetParam();
  ASSERT_TRUE(StartExploring(5));
  Explorer* explorer = Explorer::Instance();
  ASSERT_TRUE(RunUntil([] { return TrickshotsManager::Instance() != nullptr; }, 2000, 0.05));
  // As the mode asks for it when entered.
  TrickshotsManager::Instance()->ServerHandler().GetRewardTrackStatus();
  ASSERT_TRUE(RunUntil([] { return TrickshotsManager::Instance()->RewardProgressionHandler().claimedPrizes.has_value(); },
                       2000, 0.05));
  ASSERT_EQ(TrickshotsManager::Instance()->RewardProgressionHandler().GetTotalPoints(), 42);
  ASSERT_TRUE(RunUntil([&] { return log().Contains(engine::LogLevel::Log, "time is up"); }, 2000, 0.05));
  if (fault) TrickshotsManager::Instance()->RewardProgressionHandler().totalPoints += 25;
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 3000, 0.05));
  if (!fault) {
    EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "the trickshots track points agree with the server's (42)"));
    return;
  }
  ASSERT_TRUE(explorer->Stuck().has_value());
  EXPECT_TRUE(explorer->Stuck()->starts_with(
      "the trickshots track points differ from the server's: the client held 67, the server has 42"))
      << *explorer->Stuck();
}

INSTANTIATE_TEST_SUITE_P(Track, ExplorerTrackTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "APointNeverCounted" : "PointsAgree");
                         });

// The trickshots free entry, as the server's schedule told it, against the
// schedule of the closing sign-in: a free entry the client took for spent and
// the server never counted fails the run, naming it.
class ExplorerFreeEntryTest : public ExplorerTrackTest {};

TEST_P(ExplorerFreeEntryTest, TheTrickshotsFreeEntryIsHeldAgainstTheServers) {
  const bool fault = GetParam();
  ASSERT_TRUE(StartExploring(5));
  Explorer* explorer = Explorer::Instance();
  ASSERT_TRUE(RunUntil([] { return TrickshotsManager::Instance() != nullptr && TrickshotsManager::Instance()->hasDataFromServer; },
                       2000, 0.05));
  ASSERT_TRUE(TrickshotsManager::Instance()->IsFreeTicketAvailable());
  ASSERT_TRUE(RunUntil([&] { return log().Contains(engine::LogLevel::Log, "time is up"); }, 2000, 0.05));
  if (fault) TrickshotsManager::Instance()->freeEntryAvailable = false;
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 3000, 0.05));
  if (!fault) {
    EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "the trickshots free entries ready agree with the server's (1)"));
    return;
  }
  ASSERT_TRUE(explorer->Stuck().has_value());
  EXPECT_TRUE(explorer->Stuck()->starts_with(
      "the trickshots free entries ready differ from the server's: the client held 0, the server has 1"))
      << *explorer->Stuck();
}

INSTANTIATE_TEST_SUITE_P(FreeEntry, ExplorerFreeEntryTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "AFreeEntryNeverSpent" : "FreeEntryAgrees");
                         });

// The lucky shot's circles won: the client's count before the closing sign-in
// against the status asked for once it is in. A circle the server never paid
// fails the run, naming them.
class ExplorerLuckyShotTest : public ExplorerJourneyTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ExplorerJourneyTest::SetUp();
    ReturningGuest(
        "u-explorer", "explorer-token", 12,
        [this](protocol::session_state& s) { *s.mutable_lucky_shot_status() = lucky_.Status(); },
        [this](const protocol::req& request, std::vector<protocol::req>& replies) { return lucky_.Answer(request, replies); });
  }
  freekick::testing::LuckyShotAnswers lucky_{1, 1, 3};
};

class ExplorerLuckyShotClosedTest : public ExplorerLuckyShotTest {
 protected:
  void SetUp() override {
    ExplorerLuckyShotTest::SetUp();
    peer_->SetFaultPicker([this](int32_t, const protocol::req& request) {
      freekick::testing::GameServerTestPeer::Fault fault;
      if (request.type() == protocol::req::LuckyShotUpdateRequest && closeOnStatus_ && !closed_.exchange(true))
        fault.kind = freekick::testing::GameServerTestPeer::Fault::Kind::Close;
      return fault;
    });
  }
  std::atomic<bool> closeOnStatus_{false}, closed_{false};
};

TEST_P(ExplorerLuckyShotTest, TheLuckyShotCirclesWonAreHeldAgainstTheServers) {
  const bool fault = GetParam();
  ASSERT_TRUE(StartExploring(5));
  Explorer* explorer = Explorer::Instance();
  ASSERT_TRUE(RunUntil([] { return LuckyShotManager::Instance() != nullptr && LuckyShotManager::Instance()->hasDataFromServer; },
                       2000, 0.05));
  ASSERT_TRUE(RunUntil([&] { return log().Contains(engine::LogLevel::Log, "time is up"); }, 2000, 0.05));
  if (fault) LuckyShotManager::Instance()->alreadyWonItems.at(1) = 1;
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 3000, 0.05));
  if (!fault) {
    EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "the lucky shot circles won agree with the server's (0)"));
    return;
  }
  ASSERT_TRUE(explorer->Stuck().has_value());
  EXPECT_TRUE(explorer->Stuck()->starts_with(
      "the lucky shot circles won differ from the server's: the client held 1, the server has 0"))
      << *explorer->Stuck();
}

// The status asked for at the end is lost with its connection: the session
// state of the sign-in that follows carries it, and the counts are compared.
TEST_F(ExplorerLuckyShotClosedTest, AStatusLostWithItsConnectionComesWithTheNextSession) {
  ASSERT_TRUE(StartExploring(5));
  ASSERT_TRUE(RunUntil([&] { return log().Contains(engine::LogLevel::Log, "time is up"); }, 2000, 0.05));
  closeOnStatus_ = true;
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 4000, 0.05));
  const Explorer* explorer = Explorer::Instance();
  EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
  EXPECT_TRUE(closed_) << "the status request was asked for and lost";
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "the lucky shot circles won agree with the server's (0)"));
}

INSTANTIATE_TEST_SUITE_P(LuckyShot, ExplorerLuckyShotTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "ACircleNeverPaid" : "CirclesAgree");
                         });

// The special event's lives, while the event is played: the client's count
// before the closing sign-in against the event's status asked for once it is
// in. A life the client took and the server never did fails the run.
class ExplorerEventLivesTest : public ExplorerJourneyTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ExplorerJourneyTest::SetUp();
    ReturningGuest("u-explorer", "explorer-token", 5, {},
                   [this](const protocol::req& request, std::vector<protocol::req>& replies) {
                     return events_.Answer(request, replies);
                   });
  }
  freekick::testing::SpecialEventAnswers events_;
};

TEST_P(ExplorerEventLivesTest, TheLivesOfTheEventPlayedAreHeldAgainstTheServers) {
  using freekick::testing::SpecialEventAnswers;
  const bool fault = GetParam();
  ASSERT_TRUE(StartExploring(5));
  Explorer* explorer = Explorer::Instance();
  // The event entered: played, its lives full.
  protocol::req entered = SpecialEventAnswers::Push(true);
  entered.mutable_cup_event_status_update_data()->set_is_playing(true);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), entered));
  ASSERT_TRUE(RunUntil([] {
    SpecialEventsManager* events = SpecialEventsManager::Instance();
    const auto active = events != nullptr ? events->GetActiveEvent(true) : nullptr;
    return active != nullptr && active->IsPlaying() && active->currentProgress.has_value();
  }, 2000, 0.05));
  ASSERT_TRUE(RunUntil([&] { return log().Contains(engine::LogLevel::Log, "time is up"); }, 2000, 0.05));
  const auto active = SpecialEventsManager::Instance()->GetActiveEvent(true);
  ASSERT_TRUE(active != nullptr && active->IsPlaying()) << "still played as the time is up";
  if (fault) --active->currentProgress->lifesRemaining;
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 3000, 0.05));
  if (!fault) {
    EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "the special event lives agree with the server's (3)"));
    return;
  }
  ASSERT_TRUE(explorer->Stuck().has_value());
  EXPECT_TRUE(explorer->Stuck()->starts_with("the special event lives differ from the server's: the client held 2, the server has 3"))
      << *explorer->Stuck();
}

INSTANTIATE_TEST_SUITE_P(Lives, ExplorerEventLivesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "ALifeNeverTaken" : "LivesAgree");
                         });

// The event's first stage won again for real in a later edition, as the dev
// server's "prizes-twice" pushes it: each edition's prize is paid, so the
// client ends at the server's coins. A second prize refused as a repeat (here
// the second edition's reward follows the first's with no status between, so
// the client takes it for the first one's again) leaves it short, and the run
// fails.
struct EditionCase {
  const char* name;
  bool secondEditionNamed;
  std::optional<std::string> stuck;
};

void PrintTo(const EditionCase& c, std::ostream* out) { *out << c.name; }

class ExplorerEditionTest : public ExplorerJourneyTest, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(ExplorerEditionTest, ACupStageWonAgainInALaterEditionIsPaidAgain) {
  using freekick::testing::SpecialEventAnswers;
  const EditionCase& c = GetParam();
  const auto coins = [this](uint64_t amount) {
    ReturningGuest("u-explorer", "explorer-token", 5, [amount](protocol::session_state& s) { s.set_user_coins(amount); });
  };
  coins(1000);
  ASSERT_TRUE(StartExploring(3));
  std::vector<SpecialEventAnswers::StagePrize> prizes;
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  auto [tiers, stages] = SpecialEventAnswers::PackagedCourse(
      std::string(source != nullptr ? source : ".") + "/data/config/GameConfiguration.json", SpecialEventAnswers::kEventId,
      prizes);
  ASSERT_FALSE(stages.empty());
  SpecialEventAnswers events;
  events.PlayAs(tiers, stages);
  const int32_t connection = peer_->Connections();
  for (int32_t edition = 1; edition <= 2; ++edition) {
    std::vector<protocol::req> pushes = events.EditionWon(connection, edition, {200, 0});
    for (size_t i = 0; i < pushes.size(); ++i) {
      // The fault: no status between the two rewards, so both name the first edition's stage.
      const bool status = pushes[i].type() != protocol::req::CupEventReward;
      if (!c.secondEditionNamed && status && (edition == 2 || i > 0)) continue;
      ASSERT_TRUE(peer_->Push(connection, pushes[i]));
    }
  }
  // The server paid both.
  coins(1400);
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 3000, 0.05));
  const Explorer* explorer = Explorer::Instance();
  if (!c.stuck) {
    EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
    EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, 1400u);
  } else {
    ASSERT_TRUE(explorer->Stuck().has_value());
    EXPECT_TRUE(explorer->Stuck()->starts_with(*c.stuck)) << *explorer->Stuck();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Editions, ExplorerEditionTest,
    ::testing::Values(EditionCase{"EachEditionPaysItsPrize", true, std::nullopt},
                      EditionCase{"ASecondPrizeRefusedAsARepeat", false,
                                  "the balances differ from the server's: the client held 1200 coins"}),
    [](const ::testing::TestParamInfo<EditionCase>& info) { return std::string(info.param.name); });

// A text on screen that is a key instead of its text: one of the string table,
// one only of its shape (a key the table lacks).
class ExplorerRawKeyTest : public ExplorerJourneyTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExplorerRawKeyTest, AKeyOnScreenFailsTheRun) {
  ASSERT_TRUE(StartExploring(600));
  engine::GameObject* label = engine::GameObject::Create("Label");
  label->AddComponent<engine::ui::Text>()->SetText(GetParam());
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 2000, 0.05));
  const Explorer* explorer = Explorer::Instance();
  ASSERT_TRUE(explorer->Stuck().has_value());
  EXPECT_TRUE(explorer->Stuck()->starts_with(std::string("a localisation key shows instead of its text: \"") + GetParam() +
                                             "\""))
      << *explorer->Stuck();
  EXPECT_EQ(engine::Application::exitCode(), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, ExplorerRawKeyTest,
                         ::testing::Values("network_error_title", "shop_offer_never_written", "loading"));

// A label showing what its own key translates to shows its text, even when the
// text reads as another key: "menu_loading" is "loading", as the country
// competition's end page shows while its results load (a plain label of the same
// word fails the run, above).
TEST_F(ExplorerJourneyTest, ALabelShowingItsOwnKeysTextIsNotAKeyEvenWhenItReadsAsOne) {
  ASSERT_TRUE(StartExploring(600));
  engine::GameObject* label = engine::GameObject::Create("Label");
  LocalizedText* text = label->AddComponent<LocalizedText>();
  text->SetLocalizationId("menu_loading", true, true);
  ASSERT_EQ(text->text(), "loading");
  EXPECT_FALSE(RunUntil(&ExplorerJourneyTest::Over, 100, 0.05)) << *Explorer::Instance()->Stuck();
}

// The notice of an advert with no video to show, as seed 3 met it on the free
// cash popup: its title and text are the string table's, not their keys.
TEST_F(ExplorerJourneyTest, TheNoVideoNoticeShowsItsTexts) {
  ASSERT_TRUE(StartExploring(600));
  ASSERT_NE(ReroraVideoAds::Instance(), nullptr);
  ReroraVideoAds::Instance()->OnNoVideosAvailable("progressiveReward");
  EXPECT_FALSE(RunUntil(&ExplorerJourneyTest::Over, 100, 0.05)) << *Explorer::Instance()->Stuck();
}

// A loop the audio manager plays for the match's page, still sounding on the
// lobby, fails the run; a loop of no page (the crowd's) does not.
TEST_F(ExplorerJourneyTest, ALoopingSoundOfAPageNoLongerShownFailsTheRun) {
  ASSERT_TRUE(StartExploring(600));
  engine::GameObject* sounds = engine::GameObject::Create("AudioPool");
  const auto loop = [sounds](const char* clip) {
    engine::AudioSource* source = sounds->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClip::WithLength(clip, 1.0f));
    source->SetLoop(true);
    source->Play();
  };
  loop("crowd_chant");
  EXPECT_FALSE(RunUntil(&ExplorerJourneyTest::Over, 100, 0.05)) << *Explorer::Instance()->Stuck();
  loop("hurry_up");
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 200, 0.05));
  ASSERT_TRUE(Explorer::Instance()->Stuck().has_value());
  EXPECT_TRUE(Explorer::Instance()->Stuck()->starts_with(
      "a looping sound goes on once its page is no longer shown: \"hurry_up\" of IngamePage"))
      << *Explorer::Instance()->Stuck();
}

// The device kills the game while it is paused and the player opens it again:
// every save the pause was asked to keep reads back. A save the pause's write
// never brought to the disk fails the started run at once, naming it.
class ExplorerKillWhilePausedTest : public ExplorerJourneyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExplorerKillWhilePausedTest, TheSavesThePauseKeptReadBackAfterTheKill) {
  const bool saveLost = GetParam();
  using Quillon::Persistence::LocalPersistenceService;
  using Quillon::Persistence::PersistenceService;
  ASSERT_TRUE(StartExploring(600));
  // A save asked for as the pause comes.
  int32_t mark = 0;
  ASSERT_TRUE(PauseNow([&] {
    PersistenceService::Set<int32_t>("mark", ++mark, "explorer_kill", Quillon::Persistence::PersistenceScope::Device,
                                     std::nullopt);
  }));
  EXPECT_FALSE(log().Contains(engine::LogLevel::Log, "the pause kept 0 save(s)"));
  if (saveLost) {
    // The fault put back: the pause's write of the domain never reached the disk.
    const std::filesystem::path zo1 = *LocalPersistenceService::BasePath();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(zo1))
      if (entry.is_regular_file() && entry.path().string().find("explorer_kill") != std::string::npos)
        files.push_back(entry.path());
    ASSERT_FALSE(files.empty()) << "the pause wrote no file for the domain";
    for (const auto& file : files) std::filesystem::remove(file);
  }
  ASSERT_TRUE(RestartExploring(600));
  const Explorer* explorer = Explorer::Instance();
  ASSERT_NE(explorer, nullptr);
  if (saveLost) {
    ASSERT_TRUE(explorer->Stuck().has_value());
    EXPECT_TRUE(explorer->Stuck()->starts_with("a save the pause kept was lost by the kill: ")) << *explorer->Stuck();
    EXPECT_NE(explorer->Stuck()->find("explorer_kill/d is gone"), std::string::npos) << *explorer->Stuck();
    EXPECT_NE(explorer->Stuck()->find("of seed 7"), std::string::npos) << *explorer->Stuck();
    EXPECT_EQ(engine::Application::exitCode(), 1);
    return;
  }
  EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "started again after a kill while paused: the "));
  EXPECT_EQ(PersistenceService::Get<int32_t>("mark", "explorer_kill", Quillon::Persistence::PersistenceScope::Device,
                                             std::nullopt, 0),
            mark);
}

INSTANTIATE_TEST_SUITE_P(Saves, ExplorerKillWhilePausedTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Lost" : "ReadBack"; });

// A paused game runs no frames until the device resumes it: its routines, its
// clocks and the answers that arrive meanwhile all wait for the resume.
TEST_F(ExplorerJourneyTest, APausedGameRunsNothingAndWhatArrivesWaitsForTheResume) {
  ASSERT_TRUE(StartExploring(600));
  ASSERT_TRUE(PauseNow());
  ASSERT_TRUE(engine::Application::isPaused());
  const double unscaled = engine::Time::unscaledTime();
  const int32_t frames = engine::Time::frameCount();
  const int32_t announced = ConfigurationManager::ServerUpdateCheckVersion;
  protocol::req changed;
  changed.set_type(protocol::req::ConfigurationChanged);
  changed.mutable_configuration_changed_data()->set_new_configuration_version(announced + 7);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), changed));
  RunSeconds(3);
  EXPECT_EQ(engine::Time::frameCount(), frames);
  EXPECT_EQ(engine::Time::unscaledTime(), unscaled);
  EXPECT_EQ(ConfigurationManager::ServerUpdateCheckVersion, announced) << "an answer was applied in the pause";
  // The device resumes the game: the answer that waited is applied.
  Explorer::Instance()->Switch("pause-resume", false);
  ASSERT_TRUE(RunUntil([] { return !engine::Application::isPaused(); }, 10));
  ASSERT_TRUE(RunUntil([&] { return ConfigurationManager::ServerUpdateCheckVersion == announced + 7; }, 200));
  EXPECT_GT(engine::Time::frameCount(), frames);
  EXPECT_FALSE(Explorer::Instance()->Stuck().has_value()) << *Explorer::Instance()->Stuck();
}

// What the game would save while paused is saved only once it resumes, so the
// saves a kill in the pause finds are the pause's own: the started run reads
// them back. A game that ran on in its pause left later saves on the disk,
// which the check took for lost ones.
class SavesEveryFrame : public engine::MonoBehaviour {
 public:
  // The last frame's change is written, this one's waits: a pause always finds one to keep.
  void Update() override {
    if (auto* store = dynamic_cast<Quillon::Persistence::LocalPersistenceService*>(
            Quillon::Persistence::PersistenceService::Implementation()))
      store->TrySyncPendingChanges();
    Quillon::Persistence::PersistenceService::Set<int32_t>("frame", ++frame_, "explorer_frames",
                                                           Quillon::Persistence::PersistenceScope::Device, std::nullopt);
  }

 private:
  int32_t frame_ = 0;
};

TEST_F(ExplorerJourneyTest, AKillInThePauseFindsThePausesOwnSaves) {
  ASSERT_TRUE(StartExploring(600));
  engine::GameObject::Create("Saver")->AddComponent<SavesEveryFrame>();
  ASSERT_TRUE(PauseNow());
  RunSeconds(2);
  ASSERT_TRUE(RestartExploring(600));
  const Explorer* explorer = Explorer::Instance();
  ASSERT_NE(explorer, nullptr);
  EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "started again after a kill while paused: the "));
}

// The preferences keep files of their own, written by the pause too: one the
// kill took (its save never reached the disk) fails the started run, naming
// the file; kept, the preference reads back.
class ExplorerKillWhilePausedPreferencesTest : public ExplorerJourneyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExplorerKillWhilePausedPreferencesTest, ThePreferencesThePauseSavedReadBackAfterTheKill) {
  const bool saveLost = GetParam();
  using RYPlayerPref::PlayerPrefWrapper;
  ASSERT_TRUE(StartExploring(600));
  ASSERT_TRUE(RunUntil([] { return PlayerPrefWrapper::AreCurrentUserDataReady(); }, 400, 0.05));
  int32_t mark = 0;
  ASSERT_TRUE(PauseNow([&] { PlayerPrefWrapper::SaveInt("explorer_mark", ++mark); }));
  EXPECT_FALSE(log().Contains(engine::LogLevel::Log, "and 0 preference file(s)"));
  const std::filesystem::path root = std::filesystem::path(PlayerPrefWrapper::rootPath());
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find("explorer_mark") != std::string::npos) files.push_back(entry.path());
  }
  ASSERT_EQ(files.size(), 1u) << "the pause wrote the preference to one file";
  if (saveLost) {
    // The fault put back: the save never reached the disk, nor any copy of it.
    for (const char* suffix : {"", ".tmp", ".bak"}) std::filesystem::remove(files[0].string() + suffix);
  }
  ASSERT_TRUE(RestartExploring(600));
  const Explorer* explorer = Explorer::Instance();
  ASSERT_NE(explorer, nullptr);
  if (saveLost) {
    ASSERT_TRUE(explorer->Stuck().has_value());
    EXPECT_TRUE(explorer->Stuck()->starts_with("a preference save the pause kept was lost by the kill: com.quillon.player-data/"))
        << *explorer->Stuck();
    EXPECT_NE(explorer->Stuck()->find(files[0].filename().string() + " is gone"), std::string::npos) << *explorer->Stuck();
    EXPECT_EQ(engine::Application::exitCode(), 1);
    return;
  }
  EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "preference file(s) the pause kept read back"));
  ASSERT_TRUE(RunUntil([] { return PlayerPrefWrapper::AreCurrentUserDataReady(); }, 400, 0.05));
  EXPECT_EQ(PlayerPrefWrapper::GetInt("explorer_mark", 0), mark);
}

INSTANTIATE_TEST_SUITE_P(Preferences, ExplorerKillWhilePausedPreferencesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Lost" : "ReadBack"; });

// The engine's own preferences: a value set without a save of its own before
// the pause reads back after the kill, as the pause writes them; a file the
// kill took fails the started run, naming it.
class ExplorerKillWhilePausedEnginePreferencesTest : public ExplorerJourneyTest,
                                                     public ::testing::WithParamInterface<bool> {};

TEST_P(ExplorerKillWhilePausedEnginePreferencesTest, TheEnginesPreferencesReadBackAfterTheKill) {
  const bool saveLost = GetParam();
  ASSERT_TRUE(StartExploring(600));
  int32_t mark = 0;
  ASSERT_TRUE(PauseNow([&] { engine::PlayerPrefs::SetInt("explorer_engine_mark", ++mark); }));
  const std::filesystem::path file =
      std::filesystem::path(engine::Application::persistentDataPath()) / engine::PlayerPrefs::kFileName;
  ASSERT_TRUE(std::filesystem::exists(file));
  if (saveLost) {
    // The fault put back: the pause's write never reached the disk.
    for (const char* suffix : {"", ".tmp"}) std::filesystem::remove(file.string() + suffix);
  }
  ASSERT_TRUE(RestartExploring(600));
  const Explorer* explorer = Explorer::Instance();
  ASSERT_NE(explorer, nullptr);
  if (saveLost) {
    ASSERT_TRUE(explorer->Stuck().has_value());
    EXPECT_TRUE(explorer->Stuck()->starts_with(
        "a preference save the pause kept was lost by the kill: PlayerPrefs.json is gone"))
        << *explorer->Stuck();
    EXPECT_EQ(engine::Application::exitCode(), 1);
    return;
  }
  EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "preference file(s) the pause kept read back"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("explorer_engine_mark", 0), mark);
}

INSTANTIATE_TEST_SUITE_P(EnginePreferences, ExplorerKillWhilePausedEnginePreferencesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Lost" : "ReadBack"; });

// A purchase paid at the store whose validation the server dropped: the
// client never books it, and the closing sign-in reports it again. The run
// ends only once the server has validated it and the client has booked it,
// so the client's last balance is the server's.
// A later sign-in carries the wallet as the store's answers left it: the
// explorer may spend coins or cash in the shop too.
void CarryTheWallet(const freekick::testing::PurchaseAnswers& answers, std::vector<protocol::req>& replies) {
  for (protocol::req& reply : replies) {
    if (reply.type() != protocol::req::SessionState) continue;
    reply.mutable_session_state_data()->set_user_coins(static_cast<uint64_t>(answers.Coins()));
    reply.mutable_session_state_data()->set_user_bucks(static_cast<uint64_t>(answers.Cash()));
  }
}

class ExplorerStoreJourneyTest : public ExploringFixture<freekick::testing::StoreClientFixture> {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    ServeStore("u-explorer-store", "explorer-store-token");
    peer_->SetResponder([this](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::CreateSession) CarryTheWallet(*answers_, replies);
      if (request.type() == protocol::req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      if (request.type() == protocol::req::ValidateTransactionRequest && !lost_.exchange(true)) {
        // Counted by the server, its answer lost on the way: the client never hears it.
        if (countedBeforeTheLoss_) answers_->Answer(request, replies);
        replies.clear();
        // Told only once counted: the test reads the server's wallet as soon as it hears.
        dropped_ = true;
        return;
      }
      answers_->Answer(request, replies);
    });
  }

  std::atomic<bool> lost_{false};
  std::atomic<bool> dropped_{false};
  std::atomic<bool> countedBeforeTheLoss_{false};
};

TEST_F(ExplorerStoreJourneyTest, ARunEndsOnlyOnceThePurchaseTheServerNeverAnsweredIsPaid) {
  ASSERT_TRUE(StartExploring(35));
  // The loopback answers run on real threads: a busy machine must not end the wait for them.
  Explorer::Instance()->owedPurchasesLimit = 600;
  ASSERT_TRUE(RunUntil([] { return ZeviveDoVari::Instance() != nullptr && ZeviveDoVari::Instance()->ProductsHaveBeenLoadedOnce(); },
                       3000, 0.05));
  const uint64_t coinsBefore = PlayerData::Instance()->userData.softCurrency;
  ZeviveDoVari::Instance()->PurchaseProduct("coins_pack_3");
  ASSERT_TRUE(RunUntil([this] { return dropped_.load(); }, 600, 0.05));
  ASSERT_TRUE(RunUntil(&ExplorerStoreJourneyTest::Over, 20000, 0.05));
  EXPECT_FALSE(Explorer::Instance()->Stuck().has_value()) << *Explorer::Instance()->Stuck();
  EXPECT_EQ(plugin_->OwnedCount(), 0u) << "the run ended with a paid purchase the server had not answered";
  EXPECT_GT(PlayerData::Instance()->userData.softCurrency, coinsBefore);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, static_cast<uint64_t>(answers_->Coins()));
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, static_cast<uint64_t>(answers_->Cash()));
}

// The server counted a pack whose answer the client never heard: the store
// still holds the paid purchase, which only the next sign-in validates again.
// The balances are read once that sign-in has settled it, so the closing
// comparison holds the client's whole balance against the server's.
TEST_F(ExplorerStoreJourneyTest, APurchaseTheServerCountedIsSettledBeforeTheBalancesAreRead) {
  countedBeforeTheLoss_ = true;
  ASSERT_TRUE(StartExploring(5));
  Explorer::Instance()->owedPurchasesLimit = 600;
  ASSERT_TRUE(RunUntil([] { return ZeviveDoVari::Instance() != nullptr && ZeviveDoVari::Instance()->ProductsHaveBeenLoadedOnce(); },
                       3000, 0.05));
  const uint64_t cashBefore = PlayerData::Instance()->userData.hardCurrency;
  ZeviveDoVari::Instance()->PurchaseProduct("cash_pack_1");
  ASSERT_TRUE(RunUntil([this] { return dropped_.load(); }, 600, 0.05));
  ASSERT_GT(answers_->Cash(), static_cast<int64_t>(cashBefore)) << "the server counted the pack";
  ASSERT_TRUE(RunUntil(&ExplorerStoreJourneyTest::Over, 20000, 0.05));
  EXPECT_FALSE(Explorer::Instance()->Stuck().has_value()) << *Explorer::Instance()->Stuck();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "still owed: signing in again to settle them"));
  EXPECT_EQ(plugin_->OwnedCount(), 0u);
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, static_cast<uint64_t>(answers_->Cash()));
}

// The store's bad days come only when switched on: the explorer then scripts
// each next purchase's answer, and answers a purchase the store's dialog held
// once it has held it past its time.
TEST_F(ExplorerStoreJourneyTest, TheStoresBadDaysComeOnlyWhenSwitchedOnAndAHeldDialogIsAnswered) {
  ASSERT_TRUE(StartExploring(600));
  Explorer* explorer = Explorer::Instance();
  EXPECT_FALSE(RunUntil([this] { return plugin_->ScriptedLeft() > 0; }, 40, 0.05)) << "scripted while off";
  ASSERT_TRUE(RunUntil([] { return ZeviveDoVari::Instance() != nullptr && ZeviveDoVari::Instance()->ProductsHaveBeenLoadedOnce(); },
                       3000, 0.05));
  // A dialog held open is answered, paid, once it was held past its time.
  explorer->storeHoldSeconds = 2;
  plugin_->Script({platform::DesktopPurchasePlugin::Outcome::Held, {}});
  explorer->Switch("store-holds", true);
  const size_t ownedBefore = plugin_->OwnedCount();
  ZeviveDoVari::Instance()->PurchaseProduct("coins_pack_3");
  ASSERT_TRUE(RunUntil([this] { return plugin_->HeldCount() > 0; }, 200, 0.05));
  EXPECT_EQ(plugin_->OwnedCount(), ownedBefore);
  ASSERT_TRUE(RunUntil([this] { return plugin_->HeldCount() == 0; }, 200, 0.05));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "the store's dialog answers the purchase it held for 2 s"));
  // Switched on, the explorer scripts the next purchase's answer.
  ASSERT_TRUE(RunUntil([this] { return plugin_->ScriptedLeft() > 0; }, 40, 0.05));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "the store's next purchase will be"));
}

// A golden shots pack bought at the store, answered as the dev server
// answers it: the server counts its shots in the holdings later sessions
// carry, so the closing sign-in's count is the one the client held.
class ExplorerGoldenShotsTest : public ExploringFixture<freekick::testing::StoreClientFixture> {
 protected:
  static constexpr const char* kUser = "u-explorer-golden";

  void SetUp() override {
    StoreClientFixture::SetUp();
    ServeStore(kUser, "explorer-golden-token");
    peer_->SetResponder([this](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::CreateSession) {
        CarryTheWallet(*answers_, replies);
        for (protocol::req& reply : replies)
          if (reply.type() == protocol::req::SessionState) holdings_.IntoSession(*reply.mutable_session_state_data());
      }
      if (request.type() == protocol::req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      answers_->Answer(request, replies, [this](int32_t id) { return holdings_.Of(kUser, id); });
      holdings_.Observe(kUser, replies);
    });
  }

  freekick::testing::PlayerHoldings holdings_;
};

TEST_F(ExplorerGoldenShotsTest, ABoughtPacksShotsAgreeWithTheServersAtTheEnd) {
  ASSERT_TRUE(StartExploring(5));
  Explorer::Instance()->owedPurchasesLimit = 600;
  ASSERT_TRUE(RunUntil([] { return ZeviveDoVari::Instance() != nullptr && ZeviveDoVari::Instance()->ProductsHaveBeenLoadedOnce(); },
                       3000, 0.05));
  const int32_t before = PlayerData::Instance()->GetPremiumLuckyShotOwned();
  ZeviveDoVari::Instance()->PurchaseProduct("golden_shot_0");
  ASSERT_TRUE(RunUntil([&] { return PlayerData::Instance()->GetPremiumLuckyShotOwned() == before + 3; }, 600, 0.05))
      << "the pack's three shots are paid";
  ASSERT_TRUE(RunUntil(&ExplorerGoldenShotsTest::Over, 20000, 0.05));
  EXPECT_FALSE(Explorer::Instance()->Stuck().has_value()) << *Explorer::Instance()->Stuck();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "counts agree with the server's"));
  EXPECT_EQ(PlayerData::Instance()->GetPremiumLuckyShotOwned(), holdings_.Of(kUser, freekick::testing::LuckyShotAnswers::kGoldenShotProductId));
}

// The server closes the session: the account signed in elsewhere, or a ban.
// Every panel goes by force, leaving the notice on the login page; the
// explorer answers it, signs in again as a guest and the run goes on to its
// clean end, every count equal to the server's.
struct ForcedRemoval {
  const char* name;
  protocol::disconnect::reason_enum reason;
  const char* logged;
};

const ForcedRemoval kForcedRemovals[] = {
    {"SignedInElsewhere", protocol::disconnect::LoginElsewhere, "the account signed in elsewhere"},
    {"Banned", protocol::disconnect::Banned, "a ban"},
};

void PrintTo(const ForcedRemoval& forced, std::ostream* out) { *out << forced.name; }

class ExplorerForcedRemovalTest : public ExplorerJourneyTest, public ::testing::WithParamInterface<ForcedRemoval> {
 protected:
  bool CloseTheSession() {
    return freekick::testing::PushForcedClose(*peer_, GetParam().reason);
  }
};

TEST_P(ExplorerForcedRemovalTest, EveryPanelGoesAndTheRunSignsInAgainToItsCleanEnd) {
  ASSERT_TRUE(StartExploring(20));
  // A few random steps first, so that something may be open when the session closes.
  RunSeconds(3);
  // A sign-in those steps began must reach the server before it is counted as
  // one of those before the close: a busy machine delivers it late.
  ASSERT_TRUE(RunUntil([] {
    const ServerConnection* connection = ServerConnection::Instance();
    return connection != nullptr && connection->SessionStateArrived();
  }, 600, 0.05));
  const size_t signInsBefore = CreateSessions().size();
  ASSERT_TRUE(CloseTheSession());
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 6000, 0.05));
  const Explorer* explorer = Explorer::Instance();
  EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, std::string("the server closes the session (") + GetParam().logged));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "every panel is gone; tap "));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "exploring on"));
  // The sign-in again, then the closing one; a busy machine may leave a
  // purchase the last steps began unvalidated at the end, and the explorer
  // signs in once more to settle it.
  const size_t settling = log().Count(engine::LogLevel::Log, "still owed: signing in again to settle them");
  EXPECT_EQ(CreateSessions().size(), signInsBefore + 2 + settling);
  EXPECT_EQ(engine::Application::exitCode(), 0);
}

// A wait the forced removal leaves running is what it must not leave behind.
TEST_P(ExplorerForcedRemovalTest, AWaitLeftBehindTheForcedRemovalFailsTheRunNamingIt) {
  ASSERT_TRUE(StartExploring(600));
  ASSERT_TRUE(CloseTheSession());
  static WaitGuard forgotten;
  ASSERT_TRUE(RunUntil([this] { return log().Contains(engine::LogLevel::Log, "the server closes the session"); }, 2000,
                       0.05));
  forgotten.Hold("a wait the forced removal forgot", WaitGuard::kDefaultDeadline);
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 2000, 0.05));
  forgotten.Release();
  const Explorer* explorer = Explorer::Instance();
  ASSERT_TRUE(explorer->Stuck().has_value());
  EXPECT_NE(explorer->Stuck()->find("left a wait holding the inputs (wait guard: a wait the forced removal forgot) "
                                    "behind its forced removal, on "),
            std::string::npos)
      << *explorer->Stuck();
  EXPECT_NE(explorer->Stuck()->find("of seed 7"), std::string::npos) << *explorer->Stuck();
  EXPECT_EQ(engine::Application::exitCode(), 1);
}

// A newer configuration's version check the session started, answered only
// once the session is closed by force: its update panel must not come up over
// the notice, nor its download begin.
TEST_P(ExplorerForcedRemovalTest, AVersionCheckAnsweredAfterTheCloseOpensNoPanelOverTheNotice) {
  ASSERT_TRUE(StartExploring(20));
  // A few random steps first, as a player's session would have.
  RunSeconds(3);
  const int32_t newer = ConfigurationManager::DEFAULT_LATEST + 1;
  PublishContent("latest.txt", std::to_string(newer));
  const std::string archive = "/" + std::to_string(newer) + "/";
  contentHost_->SetFaultPicker([archive](const freekick::testing::RecordedHttpRequest& request) {
    freekick::testing::HttpFault fault;
    if (request.target.rfind("/latest.txt", 0) == 0) fault.delay = std::chrono::milliseconds(800);
    // The archive never comes in the test's time: a panel it opened would stay.
    if (request.target.rfind(archive, 0) == 0) fault.delay = std::chrono::seconds(120);
    return fault;
  });
  const auto archiveAsked = [this, archive] {
    const auto requests = contentHost_->Requests();
    return std::any_of(requests.begin(), requests.end(),
                       [&](const auto& request) { return request.target.rfind(archive, 0) == 0; });
  };
  ConfigurationManager::Instance()->CheckConfigurationFile();
  ASSERT_TRUE(CloseTheSession());
  ASSERT_TRUE(RunUntil([this] { return log().Contains(engine::LogLevel::Log, "the server closes the session"); }, 2000,
                       0.05));
  // No frame while the version file is on its way: its answer is there before the explorer looks.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 6000, 0.05));
  const Explorer* explorer = Explorer::Instance();
  EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
  EXPECT_FALSE(archiveAsked()) << "the closed session's update was downloaded";
  EXPECT_EQ(engine::Application::exitCode(), 0);
}

// The back key pressed on the main page as the close arrives, read in the
// frame the notice shows or in the next: the press was made before the notice
// was on the screen and does not answer it (its action would take the player
// to the login page with no notice left); a press once it shows answers it as
// its continue does.
TEST_P(ExplorerForcedRemovalTest, ABackPressMadeAsTheNoticeCameLeavesTheNotice) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  TaskExecutorScript* tasks = TaskExecutorScript::Instance();
  ASSERT_NE(tasks, nullptr);
  for (const bool nextFrame : {false, true}) {
    SCOPED_TRACE(nextFrame ? "read in the next frame" : "read in the notice's frame");
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage" && UIRoot::InputsEnabled() &&
                                     !UIDynamic::UIDynamicManager::Instance()->PopupOrPanelOnTop(); },
                         900));
    ASSERT_TRUE(freekick::testing::PushForcedCloseAndWaitUntilQueued(*peer_, GetParam().reason))
        << "the close never reached the client";
    if (nextFrame) RunUntil([] { return false; }, 1);
    engine::Input::InjectKeyPress(engine::KeyCode::Escape);
    RunSeconds(2);
    ASSERT_TRUE(ui_test::DynamicShown("UIFeedbackMessage")) << "the notice went, on " << UIManager::ActivePageName();

    engine::Input::InjectKeyPress(engine::KeyCode::Escape);
    ASSERT_TRUE(RunUntil([] { return !ui_test::DynamicShown("UIFeedbackMessage") && UIManager::ActivePageName() == "LoginPage"; },
                         600))
        << "on " << UIManager::ActivePageName();
    if (nextFrame) break;
    // The app again, back on the main page for the second press.
    ASSERT_TRUE(RestartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
    tasks = TaskExecutorScript::Instance();
    ASSERT_NE(tasks, nullptr);
  }
}

// After the close the player decides when to sign in again: a request sent
// on the closed session whose connection then ends (as a server dropping it
// would) must neither sign in again by itself nor take the notice away.
TEST_P(ExplorerForcedRemovalTest, AConnectionEndingAfterTheCloseSignsNothingInAndLeavesTheNotice) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage" && UIRoot::InputsEnabled(); }, 900));
  const size_t signIns = CreateSessions().size();
  const int32_t connections = peer_->Connections();
  ASSERT_TRUE(CloseTheSession());
  ASSERT_TRUE(RunUntil([] { return ui_test::DynamicShown("UIFeedbackMessage"); }, 600));

  peer_->CloseOnNextRequest();
  GameServerRequests::GetUserInfo();
  RunSeconds(5);
  EXPECT_TRUE(ui_test::DynamicShown("UIFeedbackMessage")) << "the notice went, on " << UIManager::ActivePageName();
  EXPECT_EQ(CreateSessions().size(), signIns) << "signed in again by itself";
  EXPECT_EQ(peer_->Connections(), connections) << "connected again by itself";

  engine::Input::InjectKeyPress(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([] { return !ui_test::DynamicShown("UIFeedbackMessage") && UIManager::ActivePageName() == "LoginPage"; },
                       600))
      << "on " << UIManager::ActivePageName();
}

INSTANTIATE_TEST_SUITE_P(Reasons, ExplorerForcedRemovalTest, ::testing::ValuesIn(kForcedRemovals),
                         [](const ::testing::TestParamInfo<ForcedRemoval>& info) { return std::string(info.param.name); });

// A player signed in through the social network signs in again the same way
// after the forced close: the account the closing comparison reads stays its own.
// Seed 7's first step is a back press, which the close meets on its way: it
// answers the notice as the continue button does.
TEST_P(ExplorerForcedRemovalTest, ASocialPlayerSignsInAgainThroughTheNetwork) {
  ASSERT_TRUE(Launch(20, 7, true));
  ASSERT_TRUE(RunUntil([] { return Explorer::Instance()->Exploring(); }, 3000, 0.05));
  ASSERT_TRUE(RunUntil([] {
    const ServerConnection* connection = ServerConnection::Instance();
    return connection != nullptr && connection->SessionStateArrived();
  }, 600, 0.05));
  const size_t signInsBefore = CreateSessions().size();
  ASSERT_TRUE(CloseTheSession());
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 6000, 0.05));
  const Explorer* explorer = Explorer::Instance();
  EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "signing in again: tap "));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "FacebookButton on LoginPage"));
  const std::vector<protocol::create_session> sessions = CreateSessions();
  ASSERT_GE(sessions.size(), signInsBefore + 2);
  for (size_t i = signInsBefore; i < sessions.size(); ++i)
    EXPECT_EQ(sessions[i].realm(), protocol::create_session::Facebook) << i;
  EXPECT_EQ(engine::Application::exitCode(), 0);
}

// The connection goes under a page that keeps much of its session (the shop
// with its carousel, the customise page, a ball's card, the event's page) and a
// new session signs in, after the network's loss or a session renewed: the
// page stays (the game's sign-in closes popups and panels on purpose) and the
// run goes on to its clean end.
struct DropUnder {
  const char* name;
  const char* screen;
  std::function<void()> open;
  // The page that stays.
  const char* page;
};

const DropUnder kDropsUnder[] = {
    {"TheShop", "ShopScrollerPage", [] { UIManager::Instance()->PushPopup("ShopScrollerPage"); }, "MainPage"},
    {"TheCustomisePage", "CustomizePage", [] { UIManager::GoToPage("CustomizePage"); }, "CustomizePage"},
    {"ABallsCard", "BallsPanel", [] { UIRoot::ShowBallsPanel(BallsManager::kFallbackCommonBallID); }, "MainPage"},
    {"TheEventsPage", "SpecialEventProgressPage", [] { UIManager::GoToPage("SpecialEventProgressPage"); },
     "SpecialEventProgressPage"},
};

void PrintTo(const DropUnder& drop, std::ostream* out) { *out << drop.name; }

class ExplorerConnectionDropTest : public ExplorerJourneyTest, public ::testing::WithParamInterface<DropUnder> {};

TEST_P(ExplorerConnectionDropTest, ANewSessionSignsInUnderThePage) {
  const DropUnder& c = GetParam();
  // Drawn from the seed: the network's loss comes with the one, the renewal with the other.
  for (const uint32_t seed : {7u, 8u}) {
    SCOPED_TRACE(seed);
    if (seed != 7u) Restart();
    // The event runs in every session, so that its page has something to stay for.
    ReturningGuest("u-explorer", "explorer-token", 5, [](protocol::session_state& session) {
      protocol::cup_event_wrapped_data* entry = session.add_cup_event_status_list();
      entry->set_cup_event_type("current");
      *entry->mutable_cup_event_status() = freekick::testing::SpecialEventAnswers::Status(true);
    });
    log().Clear();
    ASSERT_TRUE(Launch(15, seed));
    ASSERT_TRUE(RunUntil([] { return Explorer::Instance()->Exploring(); }, 3000, 0.05));
    Explorer* explorer = Explorer::Instance();
    // A pack bought at the store stays owed here: this server validates none.
    explorer->owedPurchasesLimit = 5;
    const size_t signInsBefore = CreateSessions().size();
    c.open();
    ASSERT_TRUE(RunUntil([&] { return Explorer::Screen().find(c.screen) != std::string::npos; }, 200))
        << Explorer::Screen();
    explorer->Switch("connection-drops", true);
    ASSERT_TRUE(RunUntil([&] { return log().Contains(engine::LogLevel::Log, "a new session signed in "); }, 2000));
    explorer->Switch("connection-drops", false);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Log, std::string(seed == 7u ? "the network drops under " : "the session is renewed under ")));
    EXPECT_EQ(UIManager::ActivePageName(), c.page);
    EXPECT_EQ(CreateSessions().size(), signInsBefore + 1);
    ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 6000, 0.05));
    EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
    EXPECT_EQ(engine::Application::exitCode(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, ExplorerConnectionDropTest, ::testing::ValuesIn(kDropsUnder),
                         [](const ::testing::TestParamInfo<DropUnder>& info) { return std::string(info.param.name); });

// The server announces a newer configuration version mid-run: the client takes
// it as the game does (its idle check loads the new archive) and the run ends
// clean; a client that never takes it fails the run, naming the version.
class ExplorerConfigurationTest : public ExplorerJourneyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExplorerConfigurationTest, ANewerConfigurationIsTakenBeforeTheRunEnds) {
  const bool neverTaken = GetParam();
  ASSERT_TRUE(StartExploring(10));
  Explorer* explorer = Explorer::Instance();
  explorer->configurationLimit = 5;
  ConfigurationManager* config = ConfigurationManager::Instance();
  ASSERT_NE(config, nullptr);
  const int32_t newer = config->GetUsedConfigurationVersion() + 1;
  ASSERT_TRUE(freekick::testing::ContentFolder::AnnounceConfiguration(
      ContentRoot(), newer, std::filesystem::path(engine::Application::streamingAssetsPath()) / "config"));
  // The fault put back: an idle check that never looks again.
  if (neverTaken) GameManager::Instance()->CheckUpdateConfigMinTime = 1e9f;
  protocol::req changed;
  changed.set_type(protocol::req::ConfigurationChanged);
  changed.mutable_configuration_changed_data()->set_new_configuration_version(newer);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), changed));
  ASSERT_TRUE(RunUntil(&ExplorerJourneyTest::Over, 6000, 0.05));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "the server announces configuration " + std::to_string(newer)));
  if (neverTaken) {
    ASSERT_TRUE(explorer->Stuck().has_value());
    EXPECT_TRUE(explorer->Stuck()->starts_with("the newer configuration " + std::to_string(newer) +
                                               " announced"))
        << *explorer->Stuck();
    EXPECT_EQ(engine::Application::exitCode(), 1);
    return;
  }
  EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
  EXPECT_EQ(config->GetUsedConfigurationVersion(), newer);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "the client took configuration " + std::to_string(newer)));
  EXPECT_EQ(engine::Application::exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Taken, ExplorerConfigurationTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "NeverTaken" : "Taken"; });

// The device kills the game while it is paused, with a purchase paid at the
// store whose validation the server dropped: the store reports it again at the
// next start, the client validates it and the server pays it, once. A purchase
// still owed when the restarted run ends fails it, naming its product.
class ExplorerStoreKillTest : public ExploringFixture<freekick::testing::StoreClientFixture>,
                              public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    ServeStore("u-explorer-store", "explorer-store-token");
    Answer();
  }

  // The session states from now on carry the server's wallet as it stands when
  // each is answered: the explorer goes on playing, and paying, after this.
  void SessionsCarryTheWallet() {
    ReturningGuest("u-explorer-store", "explorer-store-token", 4);
    carryWallet_ = true;
    Answer();
  }

  void Answer() {
    peer_->SetResponder([this](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::CreateSession && carryWallet_.load())
        for (protocol::req& reply : replies)
          if (reply.type() == protocol::req::SessionState) {
            reply.mutable_session_state_data()->set_user_coins(answers_->Coins());
            reply.mutable_session_state_data()->set_user_bucks(answers_->Cash());
          }
      if (request.type() == protocol::req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      if (request.type() == protocol::req::ValidateTransactionRequest && dropValidations_.load()) {
        ++dropped_;
        return;
      }
      answers_->Answer(request, replies);
    });
  }

  std::atomic<bool> dropValidations_{true};
  std::atomic<bool> carryWallet_{false};
  std::atomic<int32_t> dropped_{0};
};

TEST_P(ExplorerStoreKillTest, APurchaseOwedAtAKillWhilePausedIsGrantedOnceAfterTheRestart) {
  const bool neverValidated = GetParam();
  ASSERT_TRUE(StartExploring(600));
  ASSERT_TRUE(RunUntil([] { return ZeviveDoVari::Instance() != nullptr && ZeviveDoVari::Instance()->ProductsHaveBeenLoadedOnce(); },
                       3000, 0.05));
  ZeviveDoVari::Instance()->PurchaseProduct("coins_pack_3");
  ASSERT_TRUE(RunUntil([this] { return dropped_.load() > 0 && plugin_->OwnedCount() == 1; }, 600, 0.05));
  ASSERT_TRUE(PauseNow());
  const std::string product = plugin_->OwnedProducts().begin()->second;
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "purchases owed: " + product)) << product;
  // The fault put back, in the server: the purchase is never validated again.
  dropValidations_ = neverValidated;
  // The device's store keeps the paid purchase across the kill.
  ASSERT_TRUE(RestartExploring(10, [this] { platform::PurchasePlugin::Install(plugin_); }));
  Explorer* explorer = Explorer::Instance();
  ASSERT_NE(explorer, nullptr);
  explorer->owedPurchasesLimit = neverValidated ? 5 : 600;
  if (!neverValidated) {
    ASSERT_TRUE(RunUntil([this] { return plugin_->OwnedCount() == 0; }, 3000, 0.05));
    // The sign-in's re-validation may settle the purchase before the explorer's first step.
    ASSERT_TRUE(RunUntil([explorer] { return explorer->Exploring(); }, 600, 0.05));
    SessionsCarryTheWallet();
  }
  ASSERT_TRUE(RunUntil(&ExplorerStoreKillTest::Over, 20000, 0.05));
  if (neverValidated) {
    ASSERT_TRUE(explorer->Stuck().has_value());
    EXPECT_TRUE(explorer->Stuck()->starts_with("a purchase paid before the kill is still owed after the restart: " +
                                               product))
        << *explorer->Stuck();
    EXPECT_EQ(engine::Application::exitCode(), 1);
    return;
  }
  EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "started again after a kill while paused: the "));
  EXPECT_EQ(plugin_->OwnedCount(), 0u);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, static_cast<uint64_t>(answers_->Coins()));
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, static_cast<uint64_t>(answers_->Cash()));
}

INSTANTIATE_TEST_SUITE_P(Owed, ExplorerStoreKillTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "NeverValidated" : "Granted"; });

}  // namespace

// A full piggy bank's open button, where it shows, is what the explorer taps:
// the bank is bought and its opening page follows.
class ExplorerPiggyJourneyTest : public ExploringFixture<freekick::testing::StoreClientFixture> {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    deals_ = std::make_shared<freekick::testing::DealAnswers>();
    std::shared_ptr<freekick::testing::DealAnswers> server = deals_;
    ServeStore("u-explorer-piggy", "explorer-piggy-token");
    ReturningGuest(
        "u-explorer-piggy", "explorer-piggy-token", 4,
        [server](protocol::session_state& data) { server->AddToPlayersSession(data); },
        [server, this](const protocol::req& request, std::vector<protocol::req>& replies) {
          return server->Answer(request, replies) || answers_->Answer(request, replies);
        });
  }

  std::shared_ptr<freekick::testing::DealAnswers> deals_;
};

TEST_F(ExplorerPiggyJourneyTest, AFullPiggyBanksOpenButtonIsTappedAndItsPageOpens) {
  ASSERT_TRUE(StartExploring(600));
  Explorer::Instance()->Switch("silent-controls", false);
  const auto piggy = [] { return CorvellPiggyBankManager::Instance(); };
  ASSERT_TRUE(RunUntil([&] { return piggy() != nullptr && piggy()->GetStatus().has_value(); }, 3000, 0.05));
  deals_->SetProgress(freekick::testing::DealAnswers::kPiggyGoal);
  protocol::req full;
  full.set_type(protocol::req::UpdatePiggyStatus);
  full.mutable_update_piggy_status_data()->set_current_progression(freekick::testing::DealAnswers::kPiggyGoal);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), full));
  ASSERT_TRUE(RunUntil([&] { return piggy()->IsPiggyBankCompleted(); }, 3000, 0.05));
  UIDynamic::UIDynamicManager::Instance()->Show<DynamicPiggyBankFullPopup>();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == UIOpenPiggyPage::kPageName; }, 3000, 0.05));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "tap the full piggy bank's "));
  EXPECT_FALSE(piggy()->IsPiggyBankCompleted()) << "bought";
  EXPECT_FALSE(Explorer::Instance()->Stuck().has_value()) << *Explorer::Instance()->Stuck();
}

// A player-of-the-match promotion whose products are all held shows its prize
// claim in the shop: the explorer taps it and the reward picker opens. The
// campaign comes beside the sample one, as the loopback server serves both.
class ExplorerPomJourneyTest : public ExploringFixture<ClientFixture> {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    const std::filesystem::path sample = freekick::testing::PromoCampaignSampleRoot();
    freekick::testing::PackPromoCampaignSamples(ContentRoot(), {sample, sample.parent_path() / "PomPromoBundles"});
    ReturningGuest("u-explorer-pom", "explorer-pom-token", 4, [](protocol::session_state& data) {
      for (const auto& [id, quantity] : {std::pair{1001, 1}, std::pair{1002, 2}}) {
        protocol::product_info* product = data.add_products();
        product->set_id(id);
        product->set_quantity(quantity);
      }
    });
  }
};

TEST_F(ExplorerPomJourneyTest, ThePromotionsPrizeClaimIsTappedAndTheRewardPickerOpens) {
  Quillon::PromoSystem::PromoEventDispatcher::SetClockSource([] { return int64_t{1735689600}; });
  ASSERT_TRUE(Launch(600));
  Explorer::Instance()->Switch("silent-controls", false);
  ASSERT_TRUE(RunUntil([] { return ReroraPom::Instance() != nullptr && ReroraPom::Instance()->ExistsActivePromo(); },
                       3000, 0.05))
      << "both campaigns are served: the promotion's too";
  ASSERT_TRUE(ReroraPom::Instance()->IsElegibleForFinalPrize());
  ASSERT_TRUE(RunUntil([] { return Explorer::Instance()->Exploring(); }, 3000, 0.05));
  // Opened on the promotion's section, as the footer's button opens it while the promotion's bubble
  // shows; the random steps, or a promotion's own popup, may take the player away first, and the
  // shop is opened again then.
  const auto onPicker = [] { return UIManager::ActivePageName() == "RewardPickerPage"; };
  bool picked = false;
  for (int opened = 0; opened < 5 && !picked; ++opened) {
    UIShopScrollerPage::areaToBeShownAtStartup = UIPOMSection::kSectionName;
    UIManager::Instance()->PushPopup("ShopScrollerPage");
    picked = RunUntil(onPicker, 600, 0.05);
  }
  ASSERT_TRUE(picked) << UIManager::ActivePageName();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "tap the promotion's prize claim "));
  EXPECT_FALSE(Explorer::Instance()->Stuck().has_value()) << *Explorer::Instance()->Stuck();
}

// In a duel against the computer, the explorer aims some of its kicks at a
// corner of the goal: each is taken as a kick, and none of them goes wide of
// the posts or over the bar (random swipes mostly do, so a round of an event
// was rarely won).
class ExplorerAimedShotJourneyTest : public ExploringFixture<ClientFixture> {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-explorer-aim", "explorer-aim-token", 4, {},
                   [this](const protocol::req& request, std::vector<protocol::req>& replies) {
                     return bots_.Answer(request, replies);
                   });
  }
  freekick::testing::BotMatchAnswers bots_{"explorer-aim"};
};

TEST_F(ExplorerAimedShotJourneyTest, AnAimedKickIsTakenAndCrossesTheLineInsideTheFrame) {
  freekick::app::ClientOptions options;
  options.gameServer = ServerConnection::LaunchEndpoint{"localhost", GameServerPort(), certificates_->CaFile().string()};
  options.contentHost = contentHost_->BaseUrl();
  ASSERT_TRUE(freekick::app::CompositionRoot::Start(options));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 3000, 0.05));
  UIMatchMakingPage::LoadStage();
  ASSERT_TRUE(RunUntil([] { return Rerora::GameplayManager::Get() != nullptr; }, 3000, 0.05));
  const ConfigurationManager* config = ConfigurationManager::Instance();
  std::shared_ptr<Rerora::TierData> tier;
  for (const auto& [id, candidate] : config->tiersData)
    if (!tier && candidate && candidate->gameplayType == GameManager::GameplayTypes::Penaltykick &&
        !candidate->isComingSoon)
      tier = candidate;
  ASSERT_NE(tier, nullptr);
  GameManager::Instance()->CurrentTierId = tier->id;
  GameManager::Instance()->StartGameplay(*tier, tier->id);
  // Off the main page it only watches: the swipes its steps make in a match are the test's to call.
  Explorer* explorer = Explorer::Create(7, 600);

  // Each kick of the player's ball: whether its swipe was aimed, and where it met the goal's plane.
  struct Kick {
    bool aimed = false, crossed = false;
    float x = 0, y = 0;
  };
  std::vector<Kick> kicks;
  bool flying = false;
  float lastSide = 0;
  size_t aimedSoFar = 0;
  int32_t framesStriking = 0;
  const auto watch = [&] {
    Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
    if (gm == nullptr || !gm->IsGameStarted() || !gm->HasStateData()) return false;
    Rerora::GameplayManagerStateData& data = gm->GetStateData();
    if (!data.ballPhysics || !data.playerShots) return false;
    const engine::Vector3 ball = data.ballPhysics->transform()->position();
    const float side = data.playerShots->goalPlane.GetDistanceToPoint(ball);
    const bool moving = data.ballPhysics->physicsEnabled;
    if (moving && !flying) {
      const size_t aimed = log().Count(engine::LogLevel::Log, "aimed shot at");
      kicks.push_back(Kick{aimed > aimedSoFar});
      aimedSoFar = aimed;
    } else if (moving && !kicks.empty() && !kicks.back().crossed && (side > 0) != (lastSide > 0)) {
      kicks.back().crossed = true;
      kicks.back().x = ball.x;
      kicks.back().y = ball.y;
    }
    flying = moving;
    lastSide = side;
    const bool striking = gm->GetPlayerState() == Rerora::State::PrepareShot && data.playerInputs &&
                          data.playerInputs->inputsEnabled && !moving;
    if (striking && ++framesStriking % 30 == 0) explorer->Swipe();
    return std::count_if(kicks.begin(), kicks.end(), [](const Kick& k) { return k.aimed; }) >= 2 && !flying;
  };
  ASSERT_TRUE(RunUntil(watch, 60 * 240)) << kicks.size() << " kicks";
  for (const Kick& kick : kicks) {
    if (!kick.aimed || !kick.crossed) continue;
    EXPECT_LT(std::fabs(kick.x), 3.66f) << "an aimed kick went wide, at " << kick.x;
    EXPECT_LT(kick.y, 2.44f) << "an aimed kick went over the bar, at " << kick.y;
  }
  EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
}

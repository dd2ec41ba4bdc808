// The explorer through the app's start-up against the loopback game server:
// it begins once the lobby is the player's, stops the run with the dead end it
// meets (naming what happened, the screen, what holds the inputs and its last
// steps), and ends a clean run by comparing the balances with the server's
// after signing in again.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CompositionRoot.h"
#include "ads/ReroraVideoAds.h"
#include "app/Explorer.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "platform/DesktopPurchasePlugin.h"
#include "protocol/req.pb.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "testing/ClientFixture.h"
#include "testing/BundlePacker.h"
#include "testing/SeasonPassAnswers.h"
#include "testing/SpecialEventAnswers.h"
#include "testing/StoreClientFixture.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"

namespace {

using freekick::app::Explorer;
using freekick::testing::ClientFixture;

template <class Fixture>
class ExploringFixture : public Fixture {
 protected:
  bool StartExploring(double seconds) {
    freekick::app::ClientOptions options;
    options.gameServer =
        ServerConnection::LaunchEndpoint{"localhost", this->GameServerPort(), this->certificates_->CaFile().string()};
    options.contentHost = this->contentHost_->BaseUrl();
    options.exploreSeed = 7;
    options.exploreSeconds = seconds;
    if (!freekick::app::CompositionRoot::Start(options)) return false;
    Explorer* explorer = Explorer::Instance();
    if (explorer == nullptr) return false;
    explorer->settleSeconds = 1;
    // The store's bad days are each test's own choice.
    for (const char* disturbance : {"store-refusals", "store-holds", "consume-fails", "pause-resume"})
      explorer->Switch(disturbance, false);
    return this->RunUntil([] { return Explorer::Instance()->Exploring(); }, 3000, 0.05);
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

INSTANTIATE_TEST_SUITE_P(Keys, ExplorerRawKeyTest, ::testing::Values("network_error_title", "shop_offer_never_written"));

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

// A purchase paid at the store whose validation the server dropped: the
// client never books it, and the closing sign-in reports it again. The run
// ends only once the server has validated it and the client has booked it,
// so the client's last balance is the server's.
class ExplorerStoreJourneyTest : public ExploringFixture<freekick::testing::StoreClientFixture> {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    ServeStore("u-explorer-store", "explorer-store-token");
    peer_->SetResponder([this](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      if (request.type() == protocol::req::ValidateTransactionRequest && !dropped_.exchange(true)) return;
      answers_->Answer(request, replies);
    });
  }

  std::atomic<bool> dropped_{false};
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

}  // namespace

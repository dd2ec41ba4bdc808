// The device's performance grade and its screen resolution in the shipped
// client, through the app's own start-up: the grade's frame-rate meter runs
// only while a match is played, a slow match moves the device down one group
// (kept in the shared store), and a slow first minute lowers the rendering
// resolution in steps.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessPlayer.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/Screen.h"
#include "persistence/PlayerPrefWrapper.h"
#include "presentation/quality/DevicePerformanceEvaluator.h"
#include "presentation/quality/FPSAnalyzer.h"
#include "presentation/quality/ScreenResolutionManager.h"
#include "testing/app/RewardJourneySupport.h"
#include "ui/shell/UIManager.h"

namespace device_performance_journey {

using freekick::app::HeadlessPlayer;
using freekick::app::journey::kDeviceStartMs;
using freekick::app::journey::kMatchFrames;
using protocol::req;

// Binary-exact frame times: 16 fps is below both the grade's floor (30) and
// the resolution's edge (29); 60 fps is above the grade's good rate (54).
constexpr double kSlowFrame = 1.0 / 16.0;

// What a duel showed of the meter and the stadium's flags.
struct MatchWatch {
  bool flagsDrawn = false;
  bool flagsHidden = false;
  bool meterOnInMatch = false;
  bool meterOffInMenusBefore = true;
  bool meterOnUnderRewards = false;
  bool inMatch = false;
  double secondsInMatch = 0.0;
};

class DevicePerformanceJourneyTest : public freekick::app::journey::RewardJourneyFixture {
 protected:
  DevicePerformanceJourneyTest() : RewardJourneyFixture("grading") {}
  void SetUp() override {
    RewardJourneyFixture::SetUp();
    // The device's clock follows the frames at whatever rate they run.
    PlayerData::utcNow = [this] { return platform::DateTime::FromUnixTimeMilliseconds(kDeviceStartMs + deviceMs_); };
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (answers_.Answer(request, replies)) return;
      if (request.type() != req::CreateSession) return;
      replies.push_back(freekick::app::journey::SessionStateFor(request, "grading-token", 5000, false));
    });
  }

  bool FramesAt(double dt, const std::function<bool()>& condition, int32_t maxFrames) {
    for (int32_t i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      deviceMs_ += static_cast<int64_t>(dt * 1000.0);
      Step(dt);
      if (onFrame_) onFrame_();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return condition();
  }

  static DevicePerformanceEvaluator* Grade() { return DevicePerformanceEvaluator::Get(); }
  // The stadium's decorative flags, drawn in every group but the worst.
  static engine::Renderer* Flags() {
    engine::GameObject* flags = engine::GameObject::Find("Stadium/Flags");
    return flags != nullptr ? flags->GetComponent<engine::Renderer>() : nullptr;
  }

  // A duel played at `dt` to its reward, watched each frame.
  void PlayDuel(uint32_t seed, double dt, MatchWatch& watch) {
    FPSAnalyzer* meter = Grade()->fpsAnalyzer.get();
    ASSERT_NE(meter, nullptr);
    HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Duel, seed);
    player->quitWhenDone = false;
    onFrame_ = [&watch, meter, dt] {
      const std::string page = UIManager::ActivePageName();
      if (page == "IngamePage") {
        watch.inMatch = true;
        watch.secondsInMatch += dt;
        if (engine::Renderer* flags = Flags()) (flags->enabled() ? watch.flagsDrawn : watch.flagsHidden) = true;
      }
      if (page == "IngamePage" && meter->enabled()) watch.meterOnInMatch = true;
      if (!watch.inMatch && meter->enabled()) watch.meterOffInMenusBefore = false;
      if (page == "RewardPage" && meter->enabled()) watch.meterOnUnderRewards = true;
    };
    const int32_t frames = static_cast<int32_t>(kMatchFrames * (1.0 / 60.0) / dt) + 600;
    EXPECT_TRUE(FramesAt(dt, [player] { return player->Done(); }, frames));
    EXPECT_TRUE(FramesAt(dt, [player] { return player->RewardOver(); }, 3600));
    onFrame_ = nullptr;
    EXPECT_TRUE(player->MatchStarted());
    engine::Object::Destroy(player->gameObject());
    FramesAt(dt, [] { return false; }, 2);
  }
  // Every group change from now on.
  void RecordChanges() {
    Grade()->OnPerformanceGroupChanged.Subscribe(
        [this](DevicePerformanceEvaluator*, const DevicePerformanceEvaluator::OnPerformanceGroupChangedEventArgs& a) {
          changes_.push_back(a);
        });
  }

  int64_t deviceMs_ = 0;
  std::vector<DevicePerformanceEvaluator::OnPerformanceGroupChangedEventArgs> changes_;
};

TEST_F(DevicePerformanceJourneyTest, ASlowMatchDropsTheGradeOnceAndTheStoreKeepsItAFluentOneKeepsIt) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(FramesAt(1.0 / 60.0, [] { return Grade() != nullptr && Grade()->IsInitialized(); }, 600));
  // One evaluator, the scene's: nothing made a second one on demand.
  EXPECT_EQ(engine::FindObjectsOfType<DevicePerformanceEvaluator>(true).size(), 1u);
  DevicePerformanceEvaluator* grade = Grade();
  ASSERT_TRUE(grade->fpsAnalyzer);
  FPSAnalyzer* meter = grade->fpsAnalyzer.get();
  // A first run: the best of the phone's four groups, and no rise allowed.
  EXPECT_EQ(grade->GetMaxPerformanceGroup(), 4);
  EXPECT_EQ(grade->GetPerformanceGroup(), 4);
  EXPECT_FLOAT_EQ(grade->GetPerformanceMark(), 1.0f);
  EXPECT_FALSE(meter->enabled()) << "the meter waits for a match";
  RecordChanges();
  const auto& changes = changes_;

  // A fluent match: the meter runs in it, reads 60, and the best group stays.
  MatchWatch fluent;
  PlayDuel(3, 1.0 / 60.0, fluent);
  EXPECT_TRUE(fluent.meterOffInMenusBefore);
  EXPECT_TRUE(fluent.meterOnInMatch);
  EXPECT_TRUE(fluent.flagsDrawn);
  EXPECT_FALSE(fluent.flagsHidden);
  EXPECT_FALSE(fluent.meterOnUnderRewards) << "the match's end switches the evaluation off";
  EXPECT_FALSE(meter->enabled());
  EXPECT_NEAR(grade->CurrentRefFps(), 60.0f, 1.0f);
  EXPECT_EQ(grade->GetPerformanceGroup(), 4);
  EXPECT_TRUE(changes.empty());

  // A slow match: one group down, however long it runs below the floor.
  MatchWatch slow;
  PlayDuel(5, kSlowFrame, slow);
  EXPECT_TRUE(slow.meterOnInMatch);
  // Long enough for several evaluations below the floor: the lock allows one drop a match.
  EXPECT_GT(slow.secondsInMatch, 3 * grade->evaluationPeriod) << slow.secondsInMatch;
  EXPECT_FALSE(slow.meterOnUnderRewards);
  EXPECT_NEAR(grade->CurrentRefFps(), 16.0f, 1.0f);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].group, 3);
  EXPECT_EQ(changes[0].oldGroup, 4);
  EXPECT_EQ(changes[0].maxGroup, 4);
  EXPECT_EQ(grade->GetPerformanceGroup(), 3);
  EXPECT_NEAR(grade->GetPerformanceMark(), 2.0f / 3.0f, 1e-6);
  EXPECT_FALSE(grade->GetIsBestPerformance());
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetSharedInt(DevicePerformanceEvaluator::PERF_GROUP_KEY, -1), 3)
      << "the group survives a restart";
}

// A stored group is read back at launch: the worst one hides the stadium's
// flags, and a launch with a stored group may rise again while matches run well.
TEST_F(DevicePerformanceJourneyTest, AStoredWorstGroupHidesTheFlagsAndAFluentMatchRaisesIt) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(FramesAt(1.0 / 60.0, [] { return Grade() != nullptr && Grade()->IsInitialized(); }, 600));
  RYPlayerPref::PlayerPrefWrapper::SaveSharedInt(DevicePerformanceEvaluator::PERF_GROUP_KEY, 1);
  RYPlayerPref::PlayerPrefWrapper::SaveSharedData();
  // The store writes on its own thread.
  FramesAt(1.0 / 60.0, [] { return false; }, 30);
  Restart();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(FramesAt(1.0 / 60.0, [] { return Grade() != nullptr && Grade()->IsInitialized(); }, 600));
  EXPECT_EQ(Grade()->GetPerformanceGroup(), 1);
  EXPECT_TRUE(Grade()->GetIsWorstPerformance());
  EXPECT_EQ(Grade()->Fluctuations(), 1);
  RecordChanges();

  MatchWatch fluent;
  PlayDuel(3, 1.0 / 60.0, fluent);
  EXPECT_TRUE(fluent.flagsHidden);
  EXPECT_FALSE(fluent.flagsDrawn);
  // Up one group at a time, each a wait and an evaluation apart.
  ASSERT_FALSE(changes_.empty());
  for (size_t i = 0; i < changes_.size(); ++i) {
    EXPECT_EQ(changes_[i].oldGroup, static_cast<int32_t>(i) + 1);
    EXPECT_EQ(changes_[i].group, static_cast<int32_t>(i) + 2);
  }
  EXPECT_EQ(Grade()->GetPerformanceGroup(), changes_.back().group);
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetSharedInt(DevicePerformanceEvaluator::PERF_GROUP_KEY, -1),
            changes_.back().group);
}

TEST_F(DevicePerformanceJourneyTest, ASlowFirstMinuteLowersTheResolutionInStepsThenTheWatchEnds) {
  ASSERT_EQ(std::make_pair(engine::Screen::width(), engine::Screen::height()), std::make_pair(1920, 1080));
  ASSERT_TRUE(Start());
  ScreenResolutionManager* manager = nullptr;
  ASSERT_TRUE(FramesAt(1.0 / 60.0, [&] { return (manager = engine::FindObjectOfType<ScreenResolutionManager>()) != nullptr; },
                       600));
  // A landscape screen 1080 high is under the cap: the start changes nothing, nor do fluent frames.
  FramesAt(1.0 / 60.0, [] { return TimeManager::time() > 10.0f; }, 6000);
  EXPECT_EQ(std::make_pair(engine::Screen::width(), engine::Screen::height()), std::make_pair(1920, 1080));
  EXPECT_EQ(manager->fps(), 60);

  // Slow frames: each six low windows of 2 s take a quarter off, down to the floor of 40 %.
  std::vector<std::pair<int32_t, int32_t>> sizes;
  FramesAt(kSlowFrame, [&] {
    const std::pair<int32_t, int32_t> now{engine::Screen::width(), engine::Screen::height()};
    if (sizes.empty() || sizes.back() != now) sizes.push_back(now);
    return TimeManager::time() > 70.0f;
  }, 2000);
  const std::vector<std::pair<int32_t, int32_t>> expected{{1920, 1080}, {1440, 810}, {1080, 608}, {810, 456}};
  EXPECT_EQ(sizes, expected);
  EXPECT_FLOAT_EQ(ScreenResolutionManager::optimizationFactor, 0.421875f);
  // Past the first minute the watch is over for good.
  EXPECT_FALSE(manager->enabled());
}

}  // namespace device_performance_journey

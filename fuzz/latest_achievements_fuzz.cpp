// The latest achievements as the player's profile names them
// (user_data.latest_achievements), loaded by the achievements manager as the
// connection hands the text over, then asked for as the pages ask.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "config/records/Achievement.h"
#include "core/gameevents/GameEventsSystem.h"
#include "fuzz/FuzzHarness.h"
#include "missions/Achievement.h"
#include "missions/AchievementsManager.h"

namespace {

std::vector<::Achievement> Configured() {
  std::vector<::Achievement> rows;
  for (int32_t id : {1, 3, 7, 12}) {
    ::Achievement a;
    a.ID = id;
    a.ActionType = "shot";
    a.ActionData = "UPDATE(1)";
    a.LevelIds = {id * 10};
    a.LevelObjectives = {1};
    a.hidden = id == 12;
    rows.push_back(a);
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  fuzz::FuzzEngine engine;
  RYGameEvents::GameEventsSystem::Initialize();
  AchievementsManager& manager = AchievementsManager::Instance();
  manager.Initialize(0, Configured());
  manager.LoadFromServerLatestAchievements(std::string(fuzz::AsText(data, size)));
  const auto latest = manager.GetLatestAchievements();
  for (const auto& a : latest) {
    if (a == nullptr || manager.Find(a->ID) != a.get()) fuzz::Fail("the latest achievements name one the manager does not own");
  }
  return 0;
}

#pragma once
// A career controller over a small track built in the test, for the career's
// tests (header only; not part of the game).

#include <utility>
#include <vector>

#include "career/core/CareerManager.h"
#include "persistence/PlayerData.h"
#include "protocol/career.pb.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace career_test {

using Rerora::CareerStageTypes;

// A career of chapters with the given stage counts and required medals; every stage a tier stage.
class CareerTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    player = CreateWith<PlayerData>("player");
    career = CreateWith<CareerManager>("career");
  }
  void Build(const std::vector<std::pair<int32_t, int32_t>>& chapters) {
    CareerManager::Chapters table;
    CareerManager::Stages stages;
    int32_t id = 0;
    int32_t chapterId = 0;
    for (const auto& [count, required] : chapters) {
      auto chapter = std::make_shared<CareerChapterData>();
      chapter->ID = ++chapterId;
      chapter->requiredStars = required;
      chapter->thisSessionRequiredStars = required;
      for (int32_t i = 0; i < count; ++i) {
        ++id;
        auto stage = std::make_shared<CareerStageData>(id, chapterId, i, id, engine::Vector3{}, engine::Vector3{},
                                                       "stage", std::nullopt, CareerStageTypes::multi, 0, 0,
                                                       Rerora::CareerPrizeTypes::none, "", 0, 0, 0, 1, false);
        chapter->stages.push_back(stage);
        stages.emplace(id, stage);
      }
      table.emplace(chapterId, chapter);
    }
    career->Initialize(std::move(table), std::move(stages), {}, {});
    career->OnConfigDataParsed();
    career->UpdateCareerStatus(-1, -1);
  }
  // Stars per stage id from 1; -1 never played.
  protocol::career_status_data Status(const std::vector<int32_t>& stars, uint32_t lives = 3, uint32_t max = 3) {
    protocol::career_status_data data;
    data.set_lives(lives);
    data.set_max_lives(max);
    data.set_secs_to_next_free_life(-1);
    data.set_secs_to_infinite_match_end(-1);
    for (size_t i = 0; i < stars.size(); ++i) {
      if (stars[i] < 0) continue;
      protocol::career_stage* stage = data.add_stages();
      stage->set_id(static_cast<int32_t>(i + 1));
      stage->set_status(stars[i]);
    }
    return data;
  }

  PlayerData* player = nullptr;
  CareerManager* career = nullptr;
};

}  // namespace career_test

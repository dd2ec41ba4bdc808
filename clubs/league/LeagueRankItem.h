#pragma once
// A board row's place badge: gold, silver and bronze for the first three
// places, a numbered badge for the rest.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

class LeagueRankItem : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> firstRank, secondRank, thirdRank, standardRank;
  engine::Ref<engine::ui::Text> standardRankText;

  // Places count from 1.
  void SetRank(int32_t rank);
  void DisableItem();

  void Fields(engine::FieldVisitor& v) override;
};

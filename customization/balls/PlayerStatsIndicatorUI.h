#pragma once
// The customise hub's stats widget: each stat as a row of ticks, the stat's
// level in yellow followed by the current ball's value of that stat in green.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class PlayerStatsIndicatorUI : public engine::MonoBehaviour {
 public:
  // Each row has a child text "name" and a child "stat_tick_active" whose children are the ticks.
  engine::Ref<engine::Transform> accuracy, power, curve, goalkeep;
  engine::Ref<engine::ui::Text> total, info;

  void LocalizeTexts();
  void UpdateSkillsValues();
  // The last yellow tick of the row's stat (index into the stat list); null when there is none.
  engine::ui::Image* GetLastFreeItem(engine::Transform* row, int32_t index) const;

  // Redraws every widget of the loaded scenes (the stats were applied).
  static void UpdateAll();

  void OnEnable() override;
  void Fields(engine::FieldVisitor& visitor) override;
};

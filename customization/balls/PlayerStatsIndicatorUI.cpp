/*
 * Writes the stat names and colours the ticks from the player's skill levels and the current ball.
 * Enabling the widget does both; UpdateAll repeats only the colouring, on the widgets it finds.
 * Row parts are looked up by child name, and a missing row or child is skipped without an error,
 * leaving the rest of the widget working.
 */
#include "customization/balls/PlayerStatsIndicatorUI.h"

#include <string>
#include <vector>

#include "core/extensions/TransformExtensions.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(PlayerStatsIndicatorUI, engine::Behaviour);

namespace {

const engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kClear{0, 0, 0, 0};

// The key is looked up at the time of the call, so a change of language shows only after
// LocalizeTexts runs again.
void SetRowName(engine::Transform* row, const std::string& key) {
  if (row == nullptr) return;
  if (engine::Transform* name = TransformExtensions::FindChildRecursive(row, "name"))
    if (auto* label = name->gameObject()->GetComponent<engine::ui::Text>()) label->SetText(LocalizationManager::Localized(key));
}

// The row's tick images in child order; children without an image are not ticks.
std::vector<engine::ui::Image*> Ticks(engine::Transform* row, bool& found) {
  std::vector<engine::ui::Image*> ticks;
  engine::Transform* holder = row != nullptr ? TransformExtensions::FindChildRecursive(row, "stat_tick_active") : nullptr;
  // Tells a row without a tick holder from one whose holder has no images; the list is empty in
  // both cases.
  found = holder != nullptr;
  if (holder == nullptr) return ticks;
  for (int32_t i = 0; i < holder->childCount(); ++i)
    if (auto* image = holder->GetChild(i)->gameObject()->GetComponent<engine::ui::Image>()) ticks.push_back(image);
  return ticks;
}

}  // namespace

void PlayerStatsIndicatorUI::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("accuracy", accuracy);
  visitor.Field("power", power);
  visitor.Field("curve", curve);
  visitor.Field("goalkeep", goalkeep);
  visitor.Field("total", total);
  visitor.Field("info", info);
}

void PlayerStatsIndicatorUI::OnEnable() {
  LocalizeTexts();
  UpdateSkillsValues();
}

void PlayerStatsIndicatorUI::LocalizeTexts() {
  SetRowName(accuracy.get(), "ball_accuracy");
  SetRowName(power.get(), "ball_power");
  SetRowName(curve.get(), "ball_curve");
  SetRowName(goalkeep.get(), "stat_gloves");
  if (info) info->SetText(LocalizationManager::Localized("stats_group_info"));
  if (total) total->SetText(LocalizationManager::Localized("stats_group_total"));
}

void PlayerStatsIndicatorUI::UpdateSkillsValues() {
  const auto& skills = Rerora::SkillsManager::Instance().skills();
  const BallsManager* balls = BallsManager::Get();
  const BallObj* ball = balls != nullptr ? balls->CurrentBall() : nullptr;
  // Without skills or a current ball the ticks keep the colours they had; they are not cleared.
  if (skills.empty() || ball == nullptr) return;
  // The list is read by position, in kind order: power, accuracy, curve, gloves.
  const struct {
    engine::Transform* row;
    int32_t ballValue;
  } rows[] = {{power.get(), ball->SkillPower},
              {accuracy.get(), ball->SkillAccuracy},
              {curve.get(), ball->SkillCurve},
              {goalkeep.get(), 0}};
  // Stops at the shorter of the four rows and the skill list, so a partly filled list still draws
  // the rows it covers.
  for (size_t i = 0; i < 4 && i < skills.size(); ++i) {
    if (!skills[i]) continue;
    bool found = false;
    const std::vector<engine::ui::Image*> ticks = Ticks(rows[i].row, found);
    const int32_t level = skills[i]->Level;
    for (size_t t = 0; t < ticks.size(); ++t) {
      const auto at = static_cast<int32_t>(t);
      // At level 3 with a ball value of 2, ticks 0 to 2 turn yellow, 3 and 4 green, and the rest
      // clear. A sum beyond the number of ticks is simply cut off at the last one.
      ticks[t]->SetColor(at < level ? kYellow : at < level + rows[i].ballValue ? kGreen : kClear);
    }
  }
}

// Row and index must belong to the same stat, in the order UpdateSkillsValues uses; nothing here
// checks that they match. Level 3 gives ticks[2], and a level above the number of ticks gives
// null, not the last tick.
engine::ui::Image* PlayerStatsIndicatorUI::GetLastFreeItem(engine::Transform* row, int32_t index) const {
  const auto& skills = Rerora::SkillsManager::Instance().skills();
  if (skills.empty() || index < 0 || static_cast<size_t>(index) >= skills.size() || !skills[index]) return nullptr;
  bool found = false;
  const std::vector<engine::ui::Image*> ticks = Ticks(row, found);
  const int32_t level = skills[index]->Level;
  if (!found || level < 1 || level > static_cast<int32_t>(ticks.size())) return nullptr;
  return ticks[static_cast<size_t>(level - 1)];
}

void PlayerStatsIndicatorUI::UpdateAll() {
  for (PlayerStatsIndicatorUI* widget : engine::Object::FindObjectsOfType<PlayerStatsIndicatorUI>()) widget->UpdateSkillsValues();
}

/*
 * Shows how the player's stats measure up against an opponent's, by colouring two rows of tick
 * images per stat and writing the lead beside the stronger side. Setup colours the player's rows
 * from the skill levels and the current ball, then finds the opponent's ball in the received
 * stats, then walks those stats again to colour the other rows and compare totals. Colouring goes
 * through one shared routine, which the player's side feeds in reverse order. FadeIn only plays
 * the clip and reads nothing that Setup has computed.
 */
#include "customization/panels/UIStatsCompare.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "config/records/BallJsonData.h"
#include "config/records/GameTypes.h"
#include "config/records/SkillData.h"
#include "controller/GameManager.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "protocol/match.pb.h"

namespace {

// The first active ticks get the on colour, the next highlight ticks the share colour and the rest
// off. With 10 ticks, active 4 and highlight 2, indices 0 to 3 are on, 4 and 5 are share and 6 to
// 9 are off. Sums beyond the row need no cut, as the loop ends with the ticks.
void Colour(std::vector<engine::ui::Image*> ticks, int32_t active, int32_t highlight, const engine::Color& on,
            const engine::Color& share, const engine::Color& off) {
  for (size_t j = 0; j < ticks.size(); ++j) {
    const auto at = static_cast<int32_t>(j);
    if (ticks[j] != nullptr) ticks[j]->SetColor(at < active ? on : at < active + highlight ? share : off);
  }
}

// An unset reference stays in the list as null, so the ticks after it keep their positions in the
// count.
std::vector<engine::ui::Image*> Images(const std::vector<engine::Ref<engine::ui::Image>>& refs) {
  std::vector<engine::ui::Image*> out;
  for (const auto& ref : refs) out.push_back(ref.get());
  return out;
}

// A zero or negative margin hides the text, so on equal totals neither side shows one.
void ShowMargin(engine::ui::Text* text, int32_t margin) {
  if (text == nullptr) return;
  text->gameObject()->SetActive(margin > 0);
  if (margin > 0) text->SetText("+" + std::to_string(margin));
}

// A table entry at a clamped index; 0 for an empty table.
int32_t Entry(const std::vector<int32_t>& table, int32_t index) {
  // Must come before the clamp: an empty table would give an upper bound of -1, below the lower
  // bound, which std::clamp does not allow.
  if (table.empty()) return 0;
  return table[static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(table.size()) - 1))];
}

int32_t PlayerLevel(Rerora::SkillTypes type) {
  const Rerora::Skill* skill = Rerora::SkillsManager::Instance().GetSkillByType(type);
  return skill != nullptr ? skill->Level : 0;
}

}  // namespace

void UIStatsCompare::UIStatCompare::SetColorsPlayer(int32_t active, int32_t highlight, const engine::Color& activeColor,
                                                    const engine::Color& highlightColor, const engine::Color& disabledColor) {
  std::vector<engine::ui::Image*> ticks = Images(playerStats);
  // With 5 ticks and active 2, playerStats[4] and playerStats[3] light up. Only the local pointer
  // list is turned round; playerStats keeps its order.
  std::reverse(ticks.begin(), ticks.end());
  Colour(ticks, active, highlight, activeColor, highlightColor, disabledColor);
}

void UIStatsCompare::UIStatCompare::SetColorsOpponent(int32_t active, int32_t highlight, const engine::Color& activeColor,
                                                      const engine::Color& highlightColor,
                                                      const engine::Color& disabledColor) {
  Colour(Images(opponentStats), active, highlight, activeColor, highlightColor, disabledColor);
}

void UIStatsCompare::UIStatCompare::SetGreaterScore(int32_t playerScore, int32_t opponentScore) {
  ShowMargin(playerScoreText.get(), playerScore - opponentScore);
  ShowMargin(opponentScoreText.get(), opponentScore - playerScore);
}

void UIStatsCompare::UIStatCompare::Fields(engine::FieldVisitor& v) {
  v.Field("playerStats", playerStats);
  v.Field("opponentStats", opponentStats);
  v.Field("playerScoreText", playerScoreText);
  v.Field("opponentScoreText", opponentScoreText);
}

void UIStatsCompare::Fields(engine::FieldVisitor& v) {
  v.Field("disabledColor", disabledColor);
  v.Field("highlightColor", highlightColor);
  v.Field("activeColor", activeColor);
  v.Field("statPower", statPower);
  v.Field("statAccuracy", statAccuracy);
  v.Field("statCurve", statCurve);
  v.Field("statGk", statGk);
  v.Field("statGkGo", statGkGo);
  v.Field("anim", anim);
}

// The stats may come in any order, because the ball is looked up in a pass of its own before any
// opponent row is drawn. A stat kind absent from the list leaves its opponent ticks and both its
// margin texts as they were.
void UIStatsCompare::Setup(const std::vector<protocol::stat>& opponentStats) {
  using Rerora::SkillTypes;
  const BallsManager* balls = BallsManager::Get();
  const BallObj* ball = balls != nullptr ? balls->CurrentBall() : nullptr;
  const int32_t ballPower = ball != nullptr ? ball->SkillPower : 0;
  const int32_t ballAccuracy = ball != nullptr ? ball->SkillAccuracy : 0;
  const int32_t ballCurve = ball != nullptr ? ball->SkillCurve : 0;
  const int32_t power = PlayerLevel(SkillTypes::POWER), accuracy = PlayerLevel(SkillTypes::ACCURACY);
  const int32_t curve = PlayerLevel(SkillTypes::CURVE), gloves = PlayerLevel(SkillTypes::GLOVES);
  statPower.SetColorsPlayer(power, ballPower, activeColor, highlightColor, disabledColor);
  statAccuracy.SetColorsPlayer(accuracy, ballAccuracy, activeColor, highlightColor, disabledColor);
  statCurve.SetColorsPlayer(curve, ballCurve, activeColor, highlightColor, disabledColor);
  statGk.SetColorsPlayer(gloves, 0, activeColor, highlightColor, disabledColor);

  // The opponent's ball: its record, else the common fallback at index 0.
  int32_t ballId = 6000, index = 0;
  for (const protocol::stat& s : opponentStats) {
    if (s.t() == protocol::stat::Bb) {
      // Capped before the cast, so a huge unsigned value cannot turn into a negative id.
      ballId = static_cast<int32_t>(std::min<uint32_t>(s.bid(), INT32_MAX));
      // Levels count from 1 and the tables from 0: level 3 reads index 2. Level 0 gives -1, which
      // the clamp below lifts to 0.
      index = static_cast<int32_t>(std::min<uint32_t>(s.l(), INT32_MAX)) - 1;
      break;
    }
  }
  const BallJsonData* record = balls != nullptr ? balls->GetBallJsonData(ballId) : nullptr;
  int32_t powerShare = 0, curveShare = 0, accuracyShare = 0;
  if (record != nullptr) {
    // The power table limits the index first, then Entry limits it again to each table's own
    // length. With 5 power and 3 curve entries, level 8 gives index 7, cut to 4 for power and to 2
    // for curve.
    const int32_t clamped = record->PowerLevelString.empty()
                                ? 0
                                : std::clamp(index, 0, static_cast<int32_t>(record->PowerLevelString.size()) - 1);
    powerShare = Entry(record->PowerLevelString, clamped);
    curveShare = Entry(record->CurveLevelString, clamped);
    accuracyShare = Entry(record->AccuracyLevelString, clamped);
  }
  const bool penalty = GameManager::Instance() != nullptr &&
                       GameManager::Instance()->CurrentGameplay() == Rerora::GameplayTypes::Penaltykick;
  // The levels come from the server: a level past the row's ticks (or below 0) is cut to the row.
  auto level = [](const protocol::stat& s, const UIStatCompare& row) {
    return static_cast<int32_t>(std::min<uint64_t>(s.l(), row.opponentStats.size()));
  };
  for (const protocol::stat& s : opponentStats) {
    switch (s.t()) {
      case protocol::stat::Sa: {
        const int32_t l = level(s, statAccuracy);
        statAccuracy.SetColorsOpponent(l, accuracyShare, activeColor, highlightColor, disabledColor);
        // Totals are level plus ball share: 4 + 2 against 3 + 1 shows "+2" for the player and
        // hides the opponent's text.
        statAccuracy.SetGreaterScore(accuracy + ballAccuracy, accuracyShare + l);
        break;
      }
      case protocol::stat::Sc: {
        const int32_t l = level(s, statCurve);
        statCurve.SetColorsOpponent(l, curveShare, activeColor, highlightColor, disabledColor);
        statCurve.SetGreaterScore(curve + ballCurve, curveShare + l);
        break;
      }
      case protocol::stat::Sp: {
        const int32_t l = level(s, statPower);
        statPower.SetColorsOpponent(l, powerShare, activeColor, highlightColor, disabledColor);
        statPower.SetGreaterScore(power + ballPower, powerShare + l);
        break;
      }
      case protocol::stat::Sg: {
        const int32_t l = level(s, statGk);
        statGk.SetColorsOpponent(l, 0, activeColor, highlightColor, disabledColor);
        // Gloves have no ball share, so the bare levels are compared, and only in the mode where
        // statGkGo is shown below.
        if (penalty) statGk.SetGreaterScore(gloves, l);
        break;
      }
      default:
        break;
    }
  }
  if (engine::GameObject* row = statGkGo.get()) row->SetActive(penalty);
}

void UIStatsCompare::FadeIn() {
  if (engine::Animation* animation = anim.get()) animation->Play("UIStatsFadeIn");
}

ENGINE_REGISTER_TYPE(UIStatsCompare, engine::Component);

#pragma once
// The player's and the opponent's power, accuracy, curve and gloves side by
// side as rows of ticks (the stat's level, then the ball's share), with the
// leading side's margin.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Animation;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace protocol {
class stat;
}  // namespace protocol

class UIStatsCompare : public engine::MonoBehaviour {
 public:
  struct UIStatCompare {
    std::vector<engine::Ref<engine::ui::Image>> playerStats, opponentStats;
    engine::Ref<engine::ui::Text> playerScoreText, opponentScoreText;

    // The player's ticks count from the last one backwards.
    void SetColorsPlayer(int32_t active, int32_t highlight, const engine::Color& activeColor,
                         const engine::Color& highlightColor, const engine::Color& disabledColor);
    void SetColorsOpponent(int32_t active, int32_t highlight, const engine::Color& activeColor,
                           const engine::Color& highlightColor, const engine::Color& disabledColor);
    void SetGreaterScore(int32_t playerScore, int32_t opponentScore);
    void Fields(engine::FieldVisitor& v);
  };

  engine::Color disabledColor = engine::Color::white();
  engine::Color highlightColor = engine::Color::white();
  engine::Color activeColor = engine::Color::white();
  UIStatCompare statPower, statAccuracy, statCurve, statGk;
  engine::Ref<engine::GameObject> statGkGo;
  engine::Ref<engine::Animation> anim;

  void Fields(engine::FieldVisitor& v) override;
  void Setup(const std::vector<protocol::stat>& opponentStats);
  void FadeIn();
};

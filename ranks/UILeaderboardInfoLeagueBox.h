#pragma once
// One league's box in the league information panel: its name, its level
// range (or the maximum prize in the new leagues), its first prize and, for
// the player's league, the frame and the box's animation.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Animation;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UILeaderboardInfoLeagueBox : public engine::MonoBehaviour {
 public:
  static inline const engine::Color leagueBgTopColor = engine::Color(6.f / 255.f, 39.f / 255.f, 30.f / 255.f, 1.f);
  static inline const engine::Color leagueBgTopPlayerColor = engine::Color(6.f / 255.f, 39.f / 255.f, 30.f / 255.f, 1.f);

  engine::Ref<engine::ui::Image> bg, bgTop;
  engine::Ref<engine::ui::Text> tfLeagueName, tfLvls, tfPrize;
  engine::Ref<engine::GameObject> stroke;
  engine::Ref<engine::ui::Image> iconSoftCurrency, iconHardCurrency;
  engine::Ref<engine::Animation> anim;

  void Setup(int32_t idx, bool isPlayerLeague);

  void Fields(engine::FieldVisitor& v) override;
};

#pragma once
// The header of the free and pass columns that travels with the track's
// first row, coloured from the season's art.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UISeasonScrollerPassSection : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> bg, bgGradient;
  engine::Ref<engine::ui::Text> tfFree, tfPass;
  engine::Ref<engine::ui::Image> verticalBarExternal, verticalBarExternal2, verticalBarInternal, verticalLinePass,
      horizontalDivider;

  void Setup();
  void Fields(engine::FieldVisitor& visitor) override;
};

// A preview of the next interesting prize; the page only resets it.
class UISeasonScrollerNextInterestingPrize : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> root;
  bool isVisible = false;
  int32_t currentPrizeRank = -1, nextPrizeRankToShow = -1;

  void Init();
  void Fields(engine::FieldVisitor& visitor) override;
};

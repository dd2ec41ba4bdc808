#pragma once
// The exclusive tag of a season prize. It remembers the last record it
// showed, so a claim of the same prize plays its animation while another
// prize that was already claimed never shows the tag.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "seasonpass/UISeasonItemData.h"

namespace engine {
class Animation;
namespace ui {
class Text;
}
}  // namespace engine

class UISeasonItemExclusiveText : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> tfExclusive;
  engine::Ref<engine::Animation> anim;
  UISeasonItemData prevData;
  // The tag's claim animation played at the last Setup.
  bool playedClaim = false;

  void Setup(const UISeasonItemData& data);
  void Fields(engine::FieldVisitor& visitor) override;
};

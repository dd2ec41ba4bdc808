#pragma once
// One season progress bar: the rank being worked toward, the points inside
// it, and the current season's colours (the boosted bar keeps its own fill
// and value colours).

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
class Outline;
class Slider;
class Text;
}  // namespace engine::ui
class CorvellSeasonBundleData;

class UISeasonBar : public engine::MonoBehaviour {
 public:
  bool boosted = false;
  engine::Ref<engine::ui::Slider> upBar, downBar;
  engine::Ref<engine::ui::Image> barBG, barFGup, barFGdown, barRightImg;
  engine::Ref<engine::ui::Text> barTextPercentage, barTextRank;
  std::shared_ptr<CorvellSeasonBundleData> bundle;

  void Init(std::shared_ptr<CorvellSeasonBundleData> bundleData);
  void SetBarValue();
  void SetBarGFX();
  // The fill both sliders show.
  float Fill() const;

  void Fields(engine::FieldVisitor& visitor) override;
};

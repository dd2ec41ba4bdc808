#pragma once
// Rows of icons of which the first few show as active: one set of images is
// shown at a time, the others hidden.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

class UIIconGroup : public engine::MonoBehaviour {
 public:
  struct IconSet {
    std::vector<engine::Ref<engine::ui::Image>> icons;
    void Fields(engine::FieldVisitor& v);
  };

  std::vector<IconSet> iconSets;
  std::shared_ptr<engine::Sprite> activeIcon;
  engine::Color activeColor = engine::Color::white();
  std::shared_ptr<engine::Sprite> inactiveIcon;
  engine::Color inactiveColor = engine::Color::white();

  void Initialize();
  // Out-of-range set ids take the nearest set.
  void Setup(int32_t iconSetId, int32_t activeIcons);
  void StartAnimation(int32_t iconSetId, int32_t index);

  void Fields(engine::FieldVisitor& v) override;

 private:
  bool initialized = false;
  std::vector<engine::Ref<engine::ui::Image>> allIcons;
};

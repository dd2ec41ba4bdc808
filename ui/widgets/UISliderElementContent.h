#pragma once
// What one cup of the slider shows: the event's cup picture (filled in later
// when it finishes loading), its id, its tint and whether it sparkles.

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"

namespace engine {
class Sprite;
}

class UISliderElementContent {
 public:
  UISliderElementContent() = default;
  UISliderElementContent(std::shared_ptr<engine::Sprite> sprite, int32_t eventId, engine::Color color, bool useSparkles)
      : eventSprite(std::move(sprite)), eventId(eventId), color(color), useSparkles(useSparkles) {}

  std::shared_ptr<engine::Sprite> eventSprite;
  int32_t eventId = 0;
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
  bool useSparkles = false;
};

#pragma once
// A picture or label placed on the career map, with the vertical span it
// covers once turned (the map shows only what is in view).

#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class CareerDecorationData {
 public:
  enum class DecorationType : int32_t { image = 0, text = 1 };

  int32_t ID = 0;
  std::string imageId;
  engine::Vector3 rotation{0, 0, 0};  // degrees
  engine::Vector3 position{0, 0, 0};
  int32_t zOrder = 0;
  std::string labelId;
  DecorationType type = DecorationType::image;
  engine::Color32 color;
  float alpha = 1.0f;
  std::string path;
  engine::Vector2 size{100, 100};
  engine::Vector3 scale{1, 1, 1};
  int32_t materialId = 0;
  // 0 until computed.
  float lowerBound = 0.0f;
  float upperBound = 0.0f;

  float GetLowerBound();
  float GetUpperBound();
  // The lowest and highest y of the rectangle of `size` centred on `position`
  // and turned by `rotation.z` degrees.
  void ComputeBounds();
};

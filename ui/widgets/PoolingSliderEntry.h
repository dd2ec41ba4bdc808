#pragma once
// The base of a pooling scroller's entry: fills itself from one element of
// the scroller's content list and keeps the index it shows.

#include <any>
#include <cstdint>

#include "engine/Behaviour.h"

class PoolingSliderEntry : public engine::MonoBehaviour {
 public:
  int32_t Index = 0;
  // Must store `index` in Index.
  virtual void SetValues(const std::any& obj, int32_t index) = 0;
};

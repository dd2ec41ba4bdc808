#pragma once
// The page class a ViewPager shows: built once per page object for the
// container's rectangle, then shown again and again with other pages' data.

#include <any>
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/math/Rect.h"

class ViewPagerPage : public engine::MonoBehaviour {
 public:
  virtual void OnCreate(engine::Rect rect) = 0;
  virtual void OnShowPage(int32_t position, const std::any& data) = 0;
  // Called by the pager before it destroys the page object (and by the engine
  // when the object goes, as for any component).
  void OnDestroy() override = 0;
};

#pragma once
// One section of a sectioned scroller page: built a piece at a time
// (OnInstantiate phases), shown in phases when it comes into view, hidden
// when it leaves, told which span of it the view shows while it is shown.
// OnDestroy is also the engine's destroy hook, so it runs a second time when
// the section's object goes: sections must bear that.

#include <any>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Canvas.h"

class UIRuvivaScroller;

class UIScrollableArea : public engine::MonoBehaviour {
 public:
  // Sections may set it; the scroller does not read it.
  float scrollAnchor = 0.58f;

  // The section's own canvas, looked up once.
  engine::ui::Canvas* LocalCanvas();

  virtual bool ShouldExist() { return true; }
  virtual void OnCreate(const std::any& data, UIRuvivaScroller* ruvivaScrollerReference,
                        const std::string& dynamicExtraData) = 0;
  virtual void OnRefreshData(const std::any& data) = 0;
  // True once the last piece is built.
  virtual bool OnInstantiate(int32_t phase) = 0;
  // True once fully shown.
  virtual bool OnShow(int32_t phase) = 0;
  virtual void OnHide() = 0;
  void OnDestroy() override = 0;
  // The span of the section, measured down from its top, that the view shows.
  virtual void OnScroll(float from, float to) = 0;

  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::ui::Canvas> localCanvas;
  bool localCanvasLooked = false;
};

// A section that pages push new data into after it is built.
class UIScrollableUpdateableArea : public UIScrollableArea {
 public:
  virtual void OnUpdateData(const std::any& /*data*/) {}
  virtual void OnUpdateData() {}
};

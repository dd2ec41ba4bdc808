#pragma once
// Beside a recycling list adapter that offers IListSnap: once a fling that
// followed a drag has slowed down, scrolls the list so that a row lines up
// with the start of the view (the next row when still moving on). At most
// one snap per drag.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/EventSystem.h"
#include "ui/widgets/IListSnap.h"

class ListViewSnap : public engine::MonoBehaviour,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IEndDragHandler {
 public:
  float velocityThreshold = 100.0f;
  float positiveVelocityThreshold = 20.0f;
  float scrollDuration = 1.0f;
  float normalizedOffsetFromStart = 0.0f;

  bool canSnap = false;
  // The adapter found on this object when it started (null once it is gone).
  IListSnap* adapterRef() const;

  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  // Item 0 pulled down past the top of the view: the list springs back by itself.
  static bool PulledPastStart(const engine::ui::ViewsHolder& first);
  engine::Ref<engine::Component> adapter_;
};

#pragma once
// Keeps its object at the scroller's world point (local position under its
// parent); the career map's camera rides on one.

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class QuantizedDragMovementHandler;

class QuantizedDragMovementFollower : public engine::MonoBehaviour {
 public:
  engine::Ref<QuantizedDragMovementHandler> handler;

  void SetHandler(QuantizedDragMovementHandler* newHandler);

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void Subscribe();
  void Unsubscribe();
  engine::EventToken token_ = 0;
  engine::Ref<QuantizedDragMovementHandler> subscribedTo_;
};

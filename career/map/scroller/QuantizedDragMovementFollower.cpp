/*
 * Copies the handler's world point into this object's local position whenever the handler reports
 * a move. Awake subscribes to a handler that is already set, and SetHandler swaps it later.
 */
#include "career/map/scroller/QuantizedDragMovementFollower.h"

#include "career/map/scroller/QuantizedDragMovementHandler.h"
#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(QuantizedDragMovementFollower, engine::Component);

void QuantizedDragMovementFollower::Awake() {
  if (handler) Subscribe();
}

void QuantizedDragMovementFollower::OnDestroy() { Unsubscribe(); }

void QuantizedDragMovementFollower::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("handler", handler);
}

void QuantizedDragMovementFollower::Subscribe() {
  // Dropping the old subscription first keeps a repeated call from subscribing twice.
  Unsubscribe();
  QuantizedDragMovementHandler* h = handler.get();
  if (h == nullptr) return;
  engine::Ref<QuantizedDragMovementFollower> self(this);
  token_ = h->OnPositionChanged.Subscribe(
      [self](QuantizedDragMovementHandler*, const QuantizedDragMovementHandler::OnPositionChangedEventArgs& e) {
        if (QuantizedDragMovementFollower* f = self.get()) f->transform()->SetLocalPosition(e.position);
      });
  subscribedTo_ = h;
}

void QuantizedDragMovementFollower::Unsubscribe() {
  // Uses the handler that issued the token, since the handler field may already name another.
  if (QuantizedDragMovementHandler* old = subscribedTo_.get()) old->OnPositionChanged.Unsubscribe(token_);
  token_ = 0;
  subscribedTo_.Reset();
}

void QuantizedDragMovementFollower::SetHandler(QuantizedDragMovementHandler* newHandler) {
  Unsubscribe();
  if (newHandler == nullptr) {
    handler.Reset();
    return;
  }
  handler = newHandler;
  Subscribe();
  // The event fires only on changes, so the current point is fetched once here.
  transform()->SetLocalPosition(newHandler->GetAbsolutePosition());
}

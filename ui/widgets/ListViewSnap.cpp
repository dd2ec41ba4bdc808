/*
 * Snaps a list to a row after a drag. Start finds the adapter, the drag handlers set and clear
 * canSnap, and Update asks the adapter each frame whether the list is slow enough, then requests
 * one smooth scroll. Ending a drag sets canSnap; beginning one or starting a snap clears it.
 */
#include "ui/widgets/ListViewSnap.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(ListViewSnap, engine::Component);

void ListViewSnap::Start() {
  adapter_ = nullptr;
  for (const auto& c : gameObject()->components()) {
    // The first component that implements IListSnap wins; with none, adapter_ stays null and
    // Update returns early.
    if (dynamic_cast<IListSnap*>(c.get()) != nullptr) {
      adapter_ = c.get();
      break;
    }
  }
}

IListSnap* ListViewSnap::adapterRef() const { return dynamic_cast<IListSnap*>(adapter_.get()); }

bool ListViewSnap::PulledPastStart(const engine::ui::ViewsHolder& first) {
  const engine::ui::RectTransform* row = first.root();
  const engine::ui::RectTransform* content = row != nullptr ? row->parentRect() : nullptr;
  const engine::ui::RectTransform* view = content != nullptr ? content->parentRect() : nullptr;
  if (view == nullptr) return false;
  return content->worldCorners()[1].y < view->worldCorners()[1].y;
}

void ListViewSnap::Update() {
  IListSnap* adapter = adapterRef();
  if (adapter == nullptr || adapter->IGetItemsCount() <= 0) return;
  const float vy = adapter->IGetCurrentVelocity().y;
  const bool slow = vy >= -velocityThreshold && vy <= velocityThreshold;
  engine::ui::ViewsHolder* first = adapter->IGetVisibleItemViewsHolder(0);
  if (first == nullptr) return;
  bool armed = canSnap;
  // This clears the local copy and leaves canSnap set, so a snap can still follow once the content
  // is back.
  if (first->itemIndex == 0 && PulledPastStart(*first)) armed = false;
  if (!(slow && armed) || adapter->IGetIsDragging()) return;
  engine::ui::ViewsHolder* target = first;
  // With the default thresholds, a velocity of 50 is slow but moving on and picks the second
  // visible row, while 10 or -50 keeps the first.
  if (vy > positiveVelocityThreshold) {
    if (engine::ui::ViewsHolder* second = adapter->IGetVisibleItemViewsHolder(1)) target = second;
  }
  adapter->ISmoothScrollTo(target->itemIndex, scrollDuration, normalizedOffsetFromStart);
  // Left set, it would request the scroll again on the next slow frame.
  canSnap = false;
}

void ListViewSnap::OnBeginDrag(engine::ui::PointerEventData&) {
  canSnap = false;
  if (IListSnap* adapter = adapterRef()) adapter->ICancelAnimations();
}

void ListViewSnap::OnEndDrag(engine::ui::PointerEventData&) { canSnap = true; }

void ListViewSnap::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("velocityThreshold", velocityThreshold);
  v.Field("positiveVelocityThreshold", positiveVelocityThreshold);
  v.Field("scrollDuration", scrollDuration);
  v.Field("normalizedOffsetFromStart", normalizedOffsetFromStart);
}

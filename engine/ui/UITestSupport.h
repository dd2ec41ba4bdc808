#pragma once
// Small builders for UI tests: a screen-sized canvas with an event system,
// and rectangles placed in one call.

#include <string>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::testsupport {

struct RectSpec {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};
};

inline RectTransform* MakeRect(const std::string& name, GameObject* parent, const RectSpec& spec = {}) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(spec.anchorMin, spec.anchorMax);
  rt->SetPivot(spec.pivot);
  rt->SetSizeDelta(spec.sizeDelta);
  rt->SetAnchoredPosition(spec.anchoredPosition);
  return rt;
}

// A rectangle at (x, y) from the parent's bottom-left corner, w by h, pivot bottom-left.
inline RectTransform* MakeBox(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
  return MakeRect(name, parent, RectSpec{Vector2::zero(), Vector2::zero(), Vector2::zero(), Vector2{x, y}, Vector2{w, h}});
}

template <class T>
T* MakeWith(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
  return MakeBox(name, parent, x, y, w, h)->gameObject()->template AddComponent<T>();
}

struct TestCanvas {
  GameObject* go = nullptr;
  Canvas* canvas = nullptr;
  RectTransform* rect = nullptr;
  EventSystem* events = nullptr;
};

// A screen-space canvas covering a w x h screen, plus an event system.
inline TestCanvas MakeCanvas(int32_t w = 800, int32_t h = 600, bool withEventSystem = true) {
  Screen::SetSize(w, h);
  TestCanvas c;
  c.go = GameObject::Create("Canvas");
  c.rect = c.go->AddComponent<RectTransform>();
  c.canvas = c.go->AddComponent<Canvas>();
  if (withEventSystem && EventSystem::current() == nullptr) {
    c.events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  } else {
    c.events = EventSystem::current();
  }
  return c;
}

}  // namespace engine::ui::testsupport

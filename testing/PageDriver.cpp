#include "testing/PageDriver.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

PageDriver::PageDriver(EngineHarness& harness) : harness_(harness) {
  // Pages need an event system; a test page may not carry one.
  if (ui::EventSystem::current() == nullptr) GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
}

std::string PageDriver::PathOf(const GameObject* go) {
  std::string path;
  for (const engine::Transform* t = go ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  }
  return path;
}

GameObject* PageDriver::Find(std::string_view q) const {
  if (q.empty()) return nullptr;
  const bool isPath = q.find('/') != std::string_view::npos;
  for (GameObject* go : harness_.engine().gameObjects()) {
    if (go == nullptr || go->IsDestroyPending() || !go->activeInHierarchy()) continue;
    if (!isPath) {
      if (go->name() == q) return go;
      continue;
    }
    const std::string path = PathOf(go);
    if (path == q) return go;
    if (path.size() > q.size() && path.compare(path.size() - q.size(), q.size(), q) == 0 &&
        path[path.size() - q.size() - 1] == '/') {
      return go;
    }
  }
  return nullptr;
}

Vector2 PageDriver::CentreOf(const GameObject* go) {
  const ui::RectTransform* rt = ui::RectTransform::Of(go);
  if (rt == nullptr) {
    engine::Vector3 p = go ? go->transform()->position() : engine::Vector3{};
    return Vector2{p.x, p.y};
  }
  return rt->screenRect().center();
}

void PageDriver::TapAt(Vector2 p) {
  engine::Input::InjectTouchBegin(finger_, p);
  harness_.Step();
  engine::Input::InjectTouchEnd(finger_, p);
  harness_.Step();
}

bool PageDriver::Tap(std::string_view nameOrPath) {
  GameObject* go = Find(nameOrPath);
  if (go == nullptr) {
    lastError_ = "no active object '" + std::string(nameOrPath) + "'";
    return false;
  }
  return Tap(go);
}

bool PageDriver::Tap(GameObject* go) {
  if (go == nullptr || !go->activeInHierarchy()) {
    lastError_ = "object is absent or inactive";
    return false;
  }
  ui::Canvas::ForceUpdateCanvases();
  const Vector2 c = CentreOf(go);
  auto hits = ui::EventSystem::RaycastAll(c);
  const bool reaches = !hits.empty() && hits.front().gameObject->transform()->IsChildOf(go->transform());
  if (!reaches) {
    lastError_ = hits.empty() ? "nothing to hit at the centre of '" + PathOf(go) + "'"
                              : "'" + PathOf(go) + "' is covered by '" + PathOf(hits.front().gameObject) + "'";
  }
  TapAt(c);
  return reaches;
}

void PageDriver::Drag(Vector2 from, Vector2 to, int32_t frames) {
  frames = std::max(1, frames);
  engine::Input::InjectTouchBegin(finger_, from);
  harness_.Step();
  for (int32_t i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    engine::Input::InjectTouchMove(finger_, Vector2::LerpUnclamped(from, to, t));
    harness_.Step();
  }
  engine::Input::InjectTouchEnd(finger_, to);
  harness_.Step();
}

bool PageDriver::DragObject(std::string_view nameOrPath, Vector2 delta, int32_t frames) {
  GameObject* go = Find(nameOrPath);
  if (go == nullptr) {
    lastError_ = "no active object '" + std::string(nameOrPath) + "'";
    return false;
  }
  const Vector2 c = CentreOf(go);
  Drag(c, c + delta, frames);
  return true;
}

bool PageDriver::Type(std::string_view nameOrPath, std::string_view text, bool submit) {
  GameObject* go = Find(nameOrPath);
  ui::InputField* field = go ? go->GetComponentInChildren<ui::InputField>() : nullptr;
  if (field == nullptr) {
    lastError_ = "no input field at '" + std::string(nameOrPath) + "'";
    return false;
  }
  if (!Tap(field->gameObject()) || !field->isFocused()) {
    if (lastError_.empty() || field->isFocused()) lastError_ = "the input field did not take focus";
    if (!field->isFocused()) return false;
  }
  if (ui::TouchScreenKeyboard* kb = field->touchScreenKeyboard(); kb && kb->active()) {
    kb->SetText(kb->text() + std::string(text));
    harness_.Step();
    if (submit) {
      kb->Done();
      harness_.Step();
    }
    return true;
  }
  engine::Input::InjectText(text);
  harness_.Step();
  if (submit) {
    engine::Input::InjectKeyPress(engine::KeyCode::Return);
    harness_.Step();
  }
  return true;
}

std::string PageDriver::TextOf(std::string_view nameOrPath) const {
  GameObject* go = Find(nameOrPath);
  if (go == nullptr) lastError_ = "no active object '" + std::string(nameOrPath) + "'";
  return TextOf(go);
}

std::string PageDriver::TextOf(const GameObject* go) {
  if (go == nullptr) return {};
  if (ui::Text* t = go->GetComponentInChildren<ui::Text>()) return t->text();
  return {};
}

std::vector<std::string> PageDriver::TextsUnder(const GameObject* go) {
  std::vector<std::string> out;
  if (go == nullptr) return out;
  for (ui::Text* t : go->GetComponentsInChildren<ui::Text>()) out.push_back(t->text());
  return out;
}

namespace {
bool MaskedAway(const GameObject* go, Vector2 p) {
  for (const engine::Transform* t = go->transform()->parent(); t != nullptr; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      if (auto* m = dynamic_cast<ui::Mask*>(c.get()); m && m->isActiveAndEnabled() && !m->IsPointInside(p)) return true;
      if (auto* m = dynamic_cast<ui::RectMask2D*>(c.get()); m && m->isActiveAndEnabled() && !m->IsPointInside(p)) {
        return true;
      }
    }
  }
  return false;
}
}  // namespace

std::vector<PageDriver::Element> PageDriver::Visible() const {
  std::vector<Element> out;
  ui::Canvas::ForceUpdateCanvases();
  const engine::Rect screen{0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height())};
  for (GameObject* go : harness_.engine().gameObjects()) {
    if (go == nullptr || go->IsDestroyPending() || !go->activeInHierarchy()) continue;
    ui::Graphic* g = go->GetComponent<ui::Graphic>();
    if (g == nullptr || !g->isActiveAndEnabled() || g->canvas() == nullptr) continue;
    if (g->effectiveColor().a * ui::CanvasGroup::EffectiveAlpha(go) <= 0.0f) continue;
    const engine::Rect r = g->rectTransform()->screenRect();
    if (r.width <= 0.0f || r.height <= 0.0f || !r.Overlaps(screen)) continue;
    const Vector2 c = r.center();
    if (MaskedAway(go, c)) continue;
    Element e;
    e.path = PathOf(go);
    if (auto* t = dynamic_cast<ui::Text*>(g)) e.text = t->text();
    e.screenRect = r;
    if (ui::Selectable* s = go->GetComponentInParent<ui::Selectable>(); s && s->IsInteractable()) {
      auto hits = ui::EventSystem::RaycastAll(CentreOf(s->gameObject()));
      e.interactable = !hits.empty() && hits.front().gameObject->transform()->IsChildOf(s->transform());
    }
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<std::string> PageDriver::Interactable() const {
  std::vector<std::string> out;
  ui::Canvas::ForceUpdateCanvases();
  for (GameObject* go : harness_.engine().gameObjects()) {
    if (go == nullptr || go->IsDestroyPending() || !go->activeInHierarchy()) continue;
    ui::Selectable* s = go->GetComponent<ui::Selectable>();
    if (s == nullptr || !s->isActiveAndEnabled() || !s->IsInteractable()) continue;
    auto hits = ui::EventSystem::RaycastAll(CentreOf(go));
    if (!hits.empty() && hits.front().gameObject->transform()->IsChildOf(go->transform())) out.push_back(PathOf(go));
  }
  return out;
}

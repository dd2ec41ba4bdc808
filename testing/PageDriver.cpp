/*
 * Drives UI pages through injected input and judges what is on screen from canvases, masks, alpha
 * and rectangles. Lookups go through Find, which filters objects by page scope and name and then
 * by IsShown; actions inject touches, keys or text and step the harness so that the engine handles
 * them. Tap refuses when a raycast at the target's centre lands elsewhere first, and the listings
 * use the same raycast to tell what can be tapped. Failures are stored with a dump of the shown
 * tree, so read lastError() after a failed call: a later success does not clear it.
 */
#include "testing/PageDriver.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingView.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

// Keeps a reference to the harness, which must outlive the driver. An event system that already
// exists is reused.
PageDriver::PageDriver(EngineHarness& harness) : harness_(harness) {
  // Pages need an event system; a test page may not carry one.
  if (ui::EventSystem::current() == nullptr) GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
}

// Climbs from the object to its root, putting each parent's name in front: "Buy", then "Row/Buy",
// then "Page/Row/Buy". A null object gives an empty path.
std::string PageDriver::PathOf(const GameObject* go) {
  std::string path;
  for (const engine::Transform* t = go ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  }
  return path;
}

namespace {

engine::Rect ScreenRect() {
  return engine::Rect{0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                      static_cast<float>(engine::Screen::height())};
}

// Rectangles that do not meet give zero size, not a negative one: x ranges 0..10 and 20..30 give
// x0 = 20 and x1 = 10, and the max lifts the right edge to 20. Callers can therefore test for
// width and height above zero.
engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return engine::Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// The part of the screen where `go` can show: the screen, cut by the masks
// above it. Empty when its canvases do not draw to the screen.
bool VisibleArea(const GameObject* go, engine::Rect& area) {
  area = ScreenRect();
  const ui::Canvas* root = nullptr;
  for (const engine::Transform* t = go->transform(); t != nullptr; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      if (auto* canvas = dynamic_cast<ui::Canvas*>(c.get())) {
        if (!canvas->enabled()) return false;  // a disabled canvas shows nothing below it
        // Overwritten on the way up, so it ends as the outermost canvas, the one whose output is
        // checked after the loop.
        root = canvas;
      }
      // A mask on `go` itself is left out, since it cuts what lies below. ShownBelow applies it
      // when it goes down to the children.
      if (t == go->transform()) continue;
      const bool clips = (dynamic_cast<ui::Mask*>(c.get()) || dynamic_cast<ui::RectMask2D*>(c.get())) &&
                         static_cast<engine::Behaviour*>(c.get())->isActiveAndEnabled();
      if (clips) {
        if (const ui::RectTransform* rt = ui::RectTransform::Of(t->gameObject())) area = Intersect(area, rt->screenRect());
      }
    }
  }
  // The outermost canvas needs to be an overlay or to have a camera; with no canvas above it at
  // all, the object cannot show.
  if (root == nullptr || (!root->drawsAsOverlay() && root->eventCamera() == nullptr)) return false;
  return area.width > 0.0f && area.height > 0.0f;
}

// Tests the object's own graphic, not its children: enabled, not fully transparent, and
// overlapping `area`. Merely touching an edge gives zero width or height and does not count. The
// caller deals with canvases and canvas groups.
bool Draws(const GameObject* go, const engine::Rect& area) {
  const ui::Graphic* g = go->GetComponent<ui::Graphic>();
  if (g == nullptr || !g->isActiveAndEnabled() || g->effectiveColor().a <= 0.0f) return false;
  const ui::RectTransform* rt = g->rectTransform();
  if (rt == nullptr) return false;
  const engine::Rect r = Intersect(rt->screenRect(), area);
  return r.width > 0.0f && r.height > 0.0f;
}

// Declared ahead because ShownHere and ShownBelow call each other down the tree.
bool ShownBelow(const GameObject* go, const engine::Rect& area);

// The downward counterpart of IsShown. `parentArea` has already been cut by the masks above, so
// nothing here climbs to the root again for each child.
bool ShownHere(const GameObject* go, const engine::Rect& parentArea) {
  if (go == nullptr || go->IsDestroyPending() || !go->activeInHierarchy()) return false;
  if (ui::CanvasGroup::EffectiveAlpha(go) <= 0.0f) return false;
  for (const auto& c : go->components()) {
    if (auto* canvas = dynamic_cast<ui::Canvas*>(c.get()); canvas && !canvas->enabled()) return false;
  }
  return Draws(go, parentArea) || ShownBelow(go, parentArea);
}

// Cuts `area` by the object's own active masks, then looks for one child that shows. The search
// stops at the first one found, or before any child when the masks leave no area.
bool ShownBelow(const GameObject* go, const engine::Rect& area) {
  engine::Rect inner = area;
  for (const auto& c : go->components()) {
    const bool clips = (dynamic_cast<ui::Mask*>(c.get()) || dynamic_cast<ui::RectMask2D*>(c.get())) &&
                       static_cast<engine::Behaviour*>(c.get())->isActiveAndEnabled();
    if (clips) {
      if (const ui::RectTransform* rt = ui::RectTransform::Of(go)) inner = Intersect(inner, rt->screenRect());
    }
  }
  if (inner.width <= 0.0f || inner.height <= 0.0f) return false;
  for (const engine::Transform* child : go->transform()->children()) {
    if (ShownHere(child->gameObject(), inner)) return true;
  }
  return false;
}

}  // namespace

// An object without a graphic, such as a plain container, counts as shown when something below it
// shows. VisibleArea has to run first, as both final tests use the area it fills in.
bool PageDriver::IsShown(const GameObject* go) {
  if (go == nullptr || go->IsDestroyPending() || !go->activeInHierarchy()) return false;
  engine::Rect area;
  if (!VisibleArea(go, area)) return false;
  if (ui::CanvasGroup::EffectiveAlpha(go) <= 0.0f) return false;
  return Draws(go, area) || ShownBelow(go, area);
}

// With no page set, every object is in scope.
bool PageDriver::InScope(const GameObject* go) const {
  const GameObject* page = page_.get();
  return page == nullptr || go->transform()->IsChildOf(page->transform());
}

// Takes the dump at the moment of failure and within the current page. It is const, with
// lastError_ mutable, so that const queries can report too.
void PageDriver::Fail(std::string why) const { lastError_ = std::move(why) + "\nshown:\n" + DumpVisible(); }

bool PageDriver::SetPage(std::string_view nameOrPath) {
  const GameObject* previous = page_.get();
  // The scope is lifted before the search, so a new page need not lie inside the old one.
  ClearPage();
  GameObject* page = Find(nameOrPath);
  if (page == nullptr) {
    // Restored before Fail, so that the dump covers the scope that stays in force.
    page_ = const_cast<GameObject*>(previous);
    Fail("no shown page '" + std::string(nameOrPath) + "'");
    return false;
  }
  page_ = page;
  return true;
}

void PageDriver::ClearPage() { page_ = nullptr; }

// Returns null without touching lastError_; callers add their own message. Hidden objects that
// match are passed over, so a shown duplicate further on is still found.
GameObject* PageDriver::Find(std::string_view q) const {
  if (q.empty()) return nullptr;
  // Brings layout up to date, because the visibility tests below read screen rectangles.
  ui::Canvas::ForceUpdateCanvases();
  const bool isPath = q.find('/') != std::string_view::npos;
  for (GameObject* go : harness_.engine().gameObjects()) {
    if (go == nullptr || go->IsDestroyPending() || !go->activeInHierarchy() || !InScope(go)) continue;
    bool matches = false;
    if (!isPath) {
      matches = go->name() == q;
    } else {
      const std::string path = PathOf(go);
      // A path matches whole or as a tail that starts right after a slash. "Row/Buy" fits
      // "Page/Row/Buy", where the character before the tail is '/', but not "Page/BigRow/Buy",
      // where it is 'g'. The size test keeps that index from going below zero.
      matches = path == q || (path.size() > q.size() && path.compare(path.size() - q.size(), q.size(), q) == 0 &&
                              path[path.size() - q.size() - 1] == '/');
    }
    if (matches && IsShown(go)) return go;
  }
  return nullptr;
}

// An object without a RectTransform gives the x and y of its position instead.
Vector2 PageDriver::CentreOf(const GameObject* go) {
  const ui::RectTransform* rt = ui::RectTransform::Of(go);
  if (rt == nullptr) {
    engine::Vector3 p = go ? go->transform()->position() : engine::Vector3{};
    return Vector2{p.x, p.y};
  }
  return rt->screenRect().center();
}

// Begin and end are stepped separately, so that press and release fall in different frames.
// Nothing is checked here: the touch goes to whatever lies at the point.
void PageDriver::TapAt(Vector2 p) {
  engine::Input::InjectTouchBegin(finger_, p);
  harness_.Step();
  engine::Input::InjectTouchEnd(finger_, p);
  harness_.Step();
}

bool PageDriver::Tap(std::string_view nameOrPath) {
  GameObject* go = Find(nameOrPath);
  if (go == nullptr) {
    Fail("no shown object '" + std::string(nameOrPath) + "'");
    return false;
  }
  return Tap(go);
}

bool PageDriver::Tap(GameObject* go) {
  if (go == nullptr || !IsShown(go)) {
    Fail("'" + PathOf(go) + "' is absent or not shown");
    return false;
  }
  // Callers may pass an object without going through Find, so layout is updated here before the
  // centre is read.
  ui::Canvas::ForceUpdateCanvases();
  const Vector2 c = CentreOf(go);
  auto hits = ui::EventSystem::RaycastAll(c);
  // The front hit is the one that takes the press. A hit on a child, such as a button's label,
  // still counts as reaching the button.
  const bool reaches = !hits.empty() && hits.front().gameObject->transform()->IsChildOf(go->transform());
  if (!reaches) {
    // A player's finger would press what is on top: refuse rather than press it.
    Fail(hits.empty() ? "nothing to hit at the centre of '" + PathOf(go) + "'"
                      : "'" + PathOf(go) + "' is covered by '" + PathOf(hits.front().gameObject) + "'");
    return false;
  }
  TapAt(c);
  return true;
}

void PageDriver::PressBack() {
  engine::Input::InjectKeyPress(engine::KeyCode::Escape);
  harness_.Step();
}

// Looks before the first step and again after the last: with 120 frames, up to 121 looks and 120
// steps. With 0 it looks once and steps nothing.
bool PageDriver::StepUntilShown(std::string_view nameOrPath, int32_t maxFrames) {
  for (int32_t i = 0; i <= maxFrames; ++i) {
    if (Find(nameOrPath) != nullptr) return true;
    if (i < maxFrames) harness_.Step();
  }
  Fail("'" + std::string(nameOrPath) + "' not shown after " + std::to_string(maxFrames) + " frames");
  return false;
}

bool PageDriver::ScrollToItem(std::string_view listNameOrPath, int32_t itemIndex) {
  GameObject* go = Find(listNameOrPath);
  ui::RecyclingView* list = go ? go->GetComponentInChildren<ui::RecyclingView>() : nullptr;
  if (list == nullptr) {
    Fail("no shown recycling list at '" + std::string(listNameOrPath) + "'");
    return false;
  }
  // Valid indices run from 0 to count - 1, so a list of 5 takes 0 to 4 and an empty list refuses
  // them all.
  if (itemIndex < 0 || itemIndex >= list->GetItemsCount()) {
    Fail("the list at '" + PathOf(list->gameObject()) + "' has no item " + std::to_string(itemIndex) + " (" +
         std::to_string(list->GetItemsCount()) + " items)");
    return false;
  }
  list->ScrollTo(itemIndex);
  harness_.Step();
  return true;
}

void PageDriver::Drag(Vector2 from, Vector2 to, int32_t frames) {
  // At least one move is made, so the touch reaches `to` before it is released.
  frames = std::max(1, frames);
  engine::Input::InjectTouchBegin(finger_, from);
  harness_.Step();
  for (int32_t i = 1; i <= frames; ++i) {
    // With 10 frames t runs 0.1, 0.2 up to 1.0, so the last move lands on `to`. Press and release
    // add a frame each, 12 in all.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    engine::Input::InjectTouchMove(finger_, Vector2::LerpUnclamped(from, to, t));
    harness_.Step();
  }
  engine::Input::InjectTouchEnd(finger_, to);
  harness_.Step();
}

// Unlike Tap, this does not check for something covering the centre; the drag starts on whatever
// is there.
bool PageDriver::DragObject(std::string_view nameOrPath, Vector2 delta, int32_t frames) {
  GameObject* go = Find(nameOrPath);
  if (go == nullptr) {
    Fail("no shown object '" + std::string(nameOrPath) + "'");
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
    Fail("no shown input field at '" + std::string(nameOrPath) + "'");
    return false;
  }
  if (!Tap(field->gameObject()) || !field->isFocused()) {
    if (lastError_.empty() || field->isFocused()) lastError_ = "the input field did not take focus";
    if (!field->isFocused()) return false;
  }
  // An active on-screen keyboard holds the text being edited, so the new text is appended to its
  // contents: "ab" with "cd" typed gives "abcd". Without one, text and Return go in as key input.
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
  if (go == nullptr) {
    Fail("no shown object '" + std::string(nameOrPath) + "'");
    return {};
  }
  // Hidden labels are skipped. When the object is shown but none of its texts are, the result is
  // empty and no error is set.
  for (ui::Text* t : go->GetComponentsInChildren<ui::Text>()) {
    if (IsShown(t->gameObject())) return t->text();
  }
  return {};
}

// This overload does not test visibility, so it can read the text of a hidden object.
std::string PageDriver::TextOf(const GameObject* go) {
  if (go == nullptr) return {};
  if (ui::Text* t = go->GetComponentInChildren<ui::Text>()) return t->text();
  return {};
}

// Hidden texts are included, as nothing here calls IsShown.
std::vector<std::string> PageDriver::TextsUnder(const GameObject* go) {
  std::vector<std::string> out;
  if (go == nullptr) return out;
  for (ui::Text* t : go->GetComponentsInChildren<ui::Text>()) out.push_back(t->text());
  return out;
}

// Lists objects that draw something themselves; containers shown only through their children are
// left out. The rectangle reported is the full one, not cut by masks.
std::vector<PageDriver::Element> PageDriver::Visible() const {
  std::vector<Element> out;
  ui::Canvas::ForceUpdateCanvases();
  for (GameObject* go : harness_.engine().gameObjects()) {
    if (go == nullptr || go->IsDestroyPending() || !go->activeInHierarchy() || !InScope(go)) continue;
    ui::Graphic* g = go->GetComponent<ui::Graphic>();
    if (g == nullptr || !g->isActiveAndEnabled()) continue;
    engine::Rect area;
    if (!VisibleArea(go, area) || ui::CanvasGroup::EffectiveAlpha(go) <= 0.0f || !Draws(go, area)) continue;
    Element e;
    e.path = PathOf(go);
    if (auto* t = dynamic_cast<ui::Text*>(g)) e.text = t->text();
    e.screenRect = g->rectTransform()->screenRect();
    // The control is looked up from the graphic, and the raycast goes to the control's centre, not
    // the graphic's. A label inside a reachable button is therefore marked interactable as well.
    if (ui::Selectable* s = go->GetComponentInParent<ui::Selectable>(); s && s->IsInteractable()) {
      auto hits = ui::EventSystem::RaycastAll(CentreOf(s->gameObject()));
      e.interactable = !hits.empty() && hits.front().gameObject->transform()->IsChildOf(s->transform());
    }
    out.push_back(std::move(e));
  }
  return out;
}

// Uses the same centre raycast as Tap, so a control covered at its centre is left out even if its
// edges are free.
std::vector<std::string> PageDriver::Interactable() const {
  std::vector<std::string> out;
  ui::Canvas::ForceUpdateCanvases();
  for (GameObject* go : harness_.engine().gameObjects()) {
    if (go == nullptr || go->IsDestroyPending() || !go->activeInHierarchy() || !InScope(go) || !IsShown(go)) continue;
    ui::Selectable* s = go->GetComponent<ui::Selectable>();
    if (s == nullptr || !s->isActiveAndEnabled() || !s->IsInteractable()) continue;
    auto hits = ui::EventSystem::RaycastAll(CentreOf(go));
    if (!hits.empty() && hits.front().gameObject->transform()->IsChildOf(go->transform())) out.push_back(PathOf(go));
  }
  return out;
}

std::string PageDriver::DumpVisible() const {
  std::string out;
  // Worked out once before the walk, since it raycasts for each candidate control.
  const auto interactable = Interactable();
  // A lambda cannot name itself, so it receives itself as `self` in order to recurse.
  auto dump = [&](auto&& self, const GameObject* go, int depth) -> void {
    if (!IsShown(go)) return;
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + go->name();
    if (const auto* t = go->GetComponent<ui::Text>()) out += " \"" + t->text() + "\"";
    if (std::find(interactable.begin(), interactable.end(), PathOf(go)) != interactable.end()) out += " [tap]";
    out += "\n";
    for (const engine::Transform* child : go->transform()->children()) self(self, child->gameObject(), depth + 1);
  };
  for (GameObject* go : harness_.engine().gameObjects()) {
    if (go == nullptr || go->transform()->parent() != nullptr) continue;
    // With a page set, only the root that is the page or holds it passes. The dump then starts at
    // the page itself with no indent, so a page "Shop" under "Canvas" prints "Shop" first.
    if (const GameObject* page = page_.get(); page && go != page && !page->transform()->IsChildOf(go->transform())) continue;
    dump(dump, page_.get() && page_.get() != go ? page_.get() : go, 0);
  }
  return out.empty() ? "(nothing)\n" : out;
}

bool PageDriver::Snapshot(const std::string& path) const {
  if (!ui::ScreenCapture::CaptureScreenshot(path)) {
    // Set directly rather than through Fail, so this message carries no tree of shown objects.
    lastError_ = "no picture written to " + path;
    return false;
  }
  return true;
}

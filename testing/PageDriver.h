#pragma once
// Walks UI pages as a player would: finds elements by name or path, taps and
// drags through the real input and event system (frames stepped on the
// harness's manual clock), types into fields, reads texts back, and lists
// what is on screen.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "testing/EngineFixture.h"

class PageDriver {
 public:
  struct Element {
    std::string path;
    std::string text;       // of the element's own Text, if any
    bool interactable = false;  // a control a tap at its centre would reach
    engine::Rect screenRect;
  };

  explicit PageDriver(EngineHarness& harness);

  // An active object by name, or by path "Parent/Child" (matched against the
  // end of its full path); the first in creation order. Null when absent.
  engine::GameObject* Find(std::string_view nameOrPath) const;
  static std::string PathOf(const engine::GameObject* go);
  // The centre of the object's rectangle in screen pixels.
  static engine::Vector2 CentreOf(const engine::GameObject* go);

  // Presses and releases at the object's centre (two frames). Returns whether
  // the press reached the object (or its children); false when the object is
  // absent, hidden or covered (see lastError()).
  bool Tap(std::string_view nameOrPath);
  bool Tap(engine::GameObject* go);
  void TapAt(engine::Vector2 screenPoint);
  // Touch down at `from`, `frames` moves to `to`, release there.
  void Drag(engine::Vector2 from, engine::Vector2 to, int32_t frames = 10);
  bool DragObject(std::string_view nameOrPath, engine::Vector2 delta, int32_t frames = 10);

  // Focuses the input field (on the object or under it), types `text` and,
  // with `submit`, ends the edit as Return / the keyboard's Done would.
  bool Type(std::string_view nameOrPath, std::string_view text, bool submit = true);

  // The text of the first Text at or under the object (empty when none).
  std::string TextOf(std::string_view nameOrPath) const;
  static std::string TextOf(const engine::GameObject* go);
  // Every text under the object, in hierarchy order.
  static std::vector<std::string> TextsUnder(const engine::GameObject* go);

  // Graphics on screen (active, on an enabled canvas, not faded out, not
  // masked away at their centre), in creation order.
  std::vector<Element> Visible() const;
  // Paths of the controls a tap would reach now.
  std::vector<std::string> Interactable() const;

  const std::string& lastError() const { return lastError_; }

 private:
  EngineHarness& harness_;
  mutable std::string lastError_;
  int32_t finger_ = 0;
};

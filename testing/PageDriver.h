#pragma once
// Walks UI pages as a player would: finds what is shown by name or path,
// taps and drags through the real input and event system (frames stepped on
// the harness's manual clock), types into fields, presses the back key,
// reads texts back, lists what is on screen and saves a picture of it.
//
// "Shown" is what a player sees: an active object under canvases that are
// all enabled (the root one drawn to the screen), not faded out by canvas
// groups, on the screen and not clipped away by masks, that draws something
// itself or has something shown under it. Failures leave the reason in
// lastError(), followed by the tree of what is shown.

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

  // Looks only inside this page (an object shown now, by name or path) from
  // here on; false, leaving the scope as it was, when there is none.
  bool SetPage(std::string_view nameOrPath);
  void ClearPage();

  // A shown object by name, or by path "Parent/Child" (matched against the
  // end of its full path); the first in creation order. Null when absent.
  engine::GameObject* Find(std::string_view nameOrPath) const;
  static bool IsShown(const engine::GameObject* go);
  static std::string PathOf(const engine::GameObject* go);
  // The centre of the object's rectangle in screen pixels.
  static engine::Vector2 CentreOf(const engine::GameObject* go);

  // Presses and releases at the object's centre (two frames). False, and
  // nothing pressed, when the object is not shown or something else covers
  // its centre (see lastError()).
  bool Tap(std::string_view nameOrPath);
  bool Tap(engine::GameObject* go);
  void TapAt(engine::Vector2 screenPoint);
  // Touch down at `from`, `frames` moves to `to`, release there.
  void Drag(engine::Vector2 from, engine::Vector2 to, int32_t frames = 10);
  bool DragObject(std::string_view nameOrPath, engine::Vector2 delta, int32_t frames = 10);
  // The device's back key (Escape), pressed and released in one frame.
  void PressBack();

  // Steps frames until the object is shown, at most `maxFrames`; false when it never was.
  bool StepUntilShown(std::string_view nameOrPath, int32_t maxFrames = 120);
  // Scrolls the recycling list at or under the object so that item
  // `itemIndex` starts the viewport, and steps a frame; false when there is
  // no such list or item.
  bool ScrollToItem(std::string_view listNameOrPath, int32_t itemIndex);

  // Focuses the input field (on the object or under it), types `text` and,
  // with `submit`, ends the edit as Return / the keyboard's Done would.
  bool Type(std::string_view nameOrPath, std::string_view text, bool submit = true);

  // The text of the first shown Text at or under the object (empty when none).
  std::string TextOf(std::string_view nameOrPath) const;
  static std::string TextOf(const engine::GameObject* go);
  // Every text under the object, in hierarchy order.
  static std::vector<std::string> TextsUnder(const engine::GameObject* go);

  // Shown graphics, in creation order.
  std::vector<Element> Visible() const;
  // Paths of the controls a tap would reach now.
  std::vector<std::string> Interactable() const;
  // The shown tree, one object a line, indented, with texts and what taps reach.
  std::string DumpVisible() const;

  // Saves a PNG of the screen; false (see lastError()) when it cannot.
  bool Snapshot(const std::string& path) const;

  const std::string& lastError() const { return lastError_; }

 private:
  bool InScope(const engine::GameObject* go) const;
  void Fail(std::string why) const;

  EngineHarness& harness_;
  mutable std::string lastError_;
  engine::Ref<engine::GameObject> page_;
  int32_t finger_ = 0;
};

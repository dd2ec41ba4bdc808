#pragma once
// RectTransform: a Transform with a rectangle placed by anchors in its
// parent's rectangle. It replaces the object's plain Transform (keeping the
// hierarchy), so every UI object is still a Transform.
//
// The local position stays the source of truth: anchoredPosition is read
// back from it. When a rectangle changes size, its children keep their
// anchored positions (their local positions follow), as editors expect.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class Mask;
class RectMask2D;
class ILayoutElement;
class ILayoutController;
class ILayoutIgnorer;

// The UI components of one object, found once and kept until the object's
// components change (layout and raycasts ask for them many times a frame).
struct UIParts {
  // `behaviour` is the component as a Behaviour (null when it is not one).
  struct Part {
    Component* component;
    Behaviour* behaviour;
    // Enabled and on an active object.
    bool live() const;
  };
  struct Element : Part {
    ILayoutElement* element;
  };
  struct Controller : Part {
    ILayoutController* controller;
  };
  struct Ignorer : Part {
    ILayoutIgnorer* ignorer;
  };
  std::vector<Element> elements;
  std::vector<Controller> controllers;  // self controllers first, then the others
  std::vector<Part> groups;             // layout groups
  std::vector<Ignorer> ignorers;
  std::vector<CanvasGroup*> canvasGroups;
  std::vector<Canvas*> canvases;
  Graphic* graphic = nullptr;
  std::vector<Mask*> masks;
  std::vector<RectMask2D*> rectMasks;
};

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

class RectTransform : public Transform {
 public:
  RectTransform();

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 value);
  void SetAnchorMax(Vector2 value);
  void SetAnchors(Vector2 min, Vector2 max);
  // Keeps the anchored position (the rectangle moves around the new pivot).
  void SetPivot(Vector2 value);
  void SetSizeDelta(Vector2 value);

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 value);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 value);

  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }
  Vector2 offsetMax() const { return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_); }
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);

  // The rectangle in local space (the pivot at the origin).
  Rect rect() const;
  Vector2 size() const;
  std::array<Vector3, 4> localCorners() const;  // bottom-left, top-left, top-right, bottom-right
  std::array<Vector3, 4> worldCorners() const;
  void GetLocalCorners(Vector3 out[4]) const;
  void GetWorldCorners(Vector3 out[4]) const;
  // Axis-aligned bounds of the world corners (screen pixels on an overlay canvas).
  Rect worldRect() const;

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The rectangle's bounds on screen, in pixels: worldRect() unless the
  // canvas has a camera, which then projects the corners.
  Rect screenRect() const;

  // A screen point projected onto this rectangle's plane, in local
  // coordinates: through the canvas's camera (in front of it only) or along
  // the view axis. False when the plane is edge-on or behind the camera.
  bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  RectTransform* parentRect() const;
  static RectTransform* Of(const GameObject* go);

  // The rectangle this would have inside a parent of `parentSize`.
  Rect RectIn(Vector2 parentSize) const;
  const UIParts& parts() const;
  // UI components call this when they go away, so cached parts are rebuilt.
  static void InvalidateParts();

  void Fields(FieldVisitor& v) override;

 protected:
  void CopyFrom(const Transform& other) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 ParentSize() const;
  Rect ParentRect() const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  // Runs `change` on this rectangle, keeping the anchored positions of this
  // object and of every descendant whose rectangle depends on it.
  template <class F>
  void ChangeRect(F&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  // Data may give the anchored position before the parent exists; applied once awake.
  bool pendingAnchored_ = false;
  bool implicitAnchored_ = false;  // pending only because the data gave none
  Vector2 loadedAnchored_;
  mutable UIParts parts_;
  mutable size_t partsCount_ = static_cast<size_t>(-1);
  mutable uint64_t partsGeneration_ = 0;
};

}  // namespace engine::ui

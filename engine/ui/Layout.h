#pragma once
// Automatic layout: elements report min / preferred / flexible sizes,
// controllers (groups, size fitters) set rectangles from them. A rebuild
// computes sizes bottom-up and sets rectangles top-down, the horizontal axis
// before the vertical one (heights may depend on widths, as wrapped text does).
// Changes mark their layout root dirty; dirty roots settle at the end of the
// frame, or at once with LayoutRebuilder::ForceRebuildLayoutImmediate.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

struct RectOffset {
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  int32_t horizontal() const { return left + right; }
  int32_t vertical() const { return top + bottom; }
  void Fields(FieldVisitor& v);
};

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  // Negative means "no opinion".
  virtual float minWidth() const { return -1.0f; }
  virtual float preferredWidth() const { return -1.0f; }
  virtual float flexibleWidth() const { return -1.0f; }
  virtual float minHeight() const { return -1.0f; }
  virtual float preferredHeight() const { return -1.0f; }
  virtual float flexibleHeight() const { return -1.0f; }
  virtual int32_t layoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};
// Controls its own rectangle (runs before the groups of the same object).
class ILayoutSelfController : public ILayoutController {};
// Controls its children's rectangles; the children's layouts belong to it.
class ILayoutGroup : public ILayoutController {};
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
  static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
  static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
  static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
  // The value of the highest-priority enabled element that has one
  // (ties: the largest), or `fallback`.
  static float GetLayoutProperty(const RectTransform* rect, float (*get)(const ILayoutElement&), float fallback);
};

// Overrides the sizes an object reports, or takes it out of layout.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  LayoutElement();
  ~LayoutElement() override;
  bool ignoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool v);
  float minWidth() const override { return minWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredWidth() const override { return preferredWidth_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int32_t layoutPriority() const override { return layoutPriority_; }
  void SetMinWidth(float v);
  void SetMinHeight(float v);
  void SetPreferredWidth(float v);
  void SetPreferredHeight(float v);
  void SetFlexibleWidth(float v);
  void SetFlexibleHeight(float v);
  void SetLayoutPriority(int32_t v);
  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Dirty();
  bool ignoreLayout_ = false;
  float minWidth_ = -1.0f, minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f, preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f, flexibleHeight_ = -1.0f;
  int32_t layoutPriority_ = 1;
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
 public:
  LayoutGroup();
  ~LayoutGroup() override;
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset p);
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a);

  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
  // Active children taking part in layout, in sibling order.
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
  void SetDirty();
  // True when the set or order of active children changed since the last rebuild.
  bool ChildrenChanged() const;
  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  void SetChildAlongAxis(RectTransform* rect, int axis, float pos) const;
  void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const;

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> rectChildren_;
  std::vector<const void*> childSignature_;

 private:
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s);
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  void SetChildControl(bool width, bool height);
  void SetChildForceExpand(bool width, bool height);
  void Fields(FieldVisitor& v) override;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                     float& flexible) const;
  float spacing_ = 0.0f;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 v);
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 v);
  Corner startCorner = Corner::UpperLeft;
  StartAxis startAxis = StartAxis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int32_t constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  void Fields(FieldVisitor& v) override;

 private:
  void SetCellsAlongAxis(int axis);
  Vector2 cellSize_{100.0f, 100.0f};
  Vector2 spacing_{0.0f, 0.0f};
};

// Sizes its own rectangle to the min or preferred size of its content.
class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  ContentSizeFitter();
  ~ContentSizeFitter() override;
  FitMode horizontalFit() const { return horizontalFit_; }
  FitMode verticalFit() const { return verticalFit_; }
  void SetHorizontalFit(FitMode m);
  void SetVerticalFit(FitMode m);
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit(int axis);
  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

class LayoutRebuilder {
 public:
  // Rebuilds at once the layout `rect` belongs to.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // Marks the layout `rect` belongs to for the end-of-frame pass.
  static void MarkLayoutForRebuild(RectTransform* rect);
  // Marks the layout of rect's parent (a child came, went or resized).
  static void MarkParentDirty(RectTransform* rect);
  // A rectangle changed size: its parent's group and its own group re-place.
  static void SizeChanged(RectTransform* rect);
  // The end-of-frame pass; also picks up groups whose children changed.
  static void RebuildPending();
};

}  // namespace engine::ui

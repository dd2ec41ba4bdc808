#include "engine/ui/Layout.h"
#include "engine/ui/RectCast.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace engine::ui {

// Nested enums get qualified names: "Corner" alone would be too common.
ENGINE_REGISTRATION {
  using G = GridLayoutGroup;
  auto& r = TypeRegistry::Instance();
  using A = TextAnchor;
  r.RegisterEnum<A>("UI.TextAnchor", {{"UpperLeft", A::UpperLeft},       {"UpperCenter", A::UpperCenter},
                                      {"UpperRight", A::UpperRight},     {"MiddleLeft", A::MiddleLeft},
                                      {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
                                      {"LowerLeft", A::LowerLeft},       {"LowerCenter", A::LowerCenter},
                                      {"LowerRight", A::LowerRight}});
  r.RegisterEnum<G::Corner>("GridLayoutGroup.Corner", {{"UpperLeft", G::Corner::UpperLeft},
                                                       {"UpperRight", G::Corner::UpperRight},
                                                       {"LowerLeft", G::Corner::LowerLeft},
                                                       {"LowerRight", G::Corner::LowerRight}});
  r.RegisterEnum<G::StartAxis>("GridLayoutGroup.Axis",
                               {{"Horizontal", G::StartAxis::Horizontal}, {"Vertical", G::StartAxis::Vertical}});
  r.RegisterEnum<G::Constraint>("GridLayoutGroup.Constraint", {{"Flexible", G::Constraint::Flexible},
                                                               {"FixedColumnCount", G::Constraint::FixedColumnCount},
                                                               {"FixedRowCount", G::Constraint::FixedRowCount}});
  using F = ContentSizeFitter::FitMode;
  r.RegisterEnum<F>("ContentSizeFitter.FitMode",
                    {{"Unconstrained", F::Unconstrained}, {"MinSize", F::MinSize}, {"PreferredSize", F::PreferredSize}});
}
ENGINE_REGISTER_TYPE(engine::ui::LayoutElement, engine::Behaviour);
ENGINE_REGISTER_TYPE(engine::ui::LayoutGroup, engine::Behaviour);
ENGINE_REGISTER_TYPE(engine::ui::HorizontalOrVerticalLayoutGroup, engine::ui::LayoutGroup);
ENGINE_REGISTER_TYPE(engine::ui::HorizontalLayoutGroup, engine::ui::HorizontalOrVerticalLayoutGroup);
ENGINE_REGISTER_TYPE(engine::ui::VerticalLayoutGroup, engine::ui::HorizontalOrVerticalLayoutGroup);
ENGINE_REGISTER_TYPE(engine::ui::GridLayoutGroup, engine::ui::LayoutGroup);
ENGINE_REGISTER_TYPE(engine::ui::ContentSizeFitter, engine::Behaviour);

namespace {

struct LayoutState {
  std::vector<Ref<RectTransform>> pending;
  std::vector<LayoutGroup*> groups;  // enabled groups, to notice child changes
  int32_t rebuildDepth = 0;
};

LayoutState& State() {
  static LayoutState s;
  return s;
}
[[maybe_unused]] const bool kResetHook = (OnEngineReset([] { State() = LayoutState{}; }), true);

bool HasGroup(const RectTransform* rt) {
  for (const auto& g : rt->parts().groups) {
    if (g.live()) return true;
  }
  return false;
}

bool Ignored(const RectTransform* rt) {
  for (const auto& i : rt->parts().ignorers) {
    if (i.live() && i.ignorer->ignoreLayout()) return true;
  }
  return false;
}

RectTransform* FindRoot(RectTransform* rect) {
  if (rect == nullptr) return nullptr;
  RectTransform* root = rect;
  for (RectTransform* p = rect->parentRect(); p != nullptr; p = p->parentRect()) {
    if (!HasGroup(p)) break;
    root = p;
  }
  return root;
}

void PerformCalculation(RectTransform* rect, int axis) {
  if (rect == nullptr || !rect->gameObject()->activeInHierarchy()) return;
  if (HasGroup(rect)) {
    for (Transform* child : rect->children()) PerformCalculation(detail::AsRect(child), axis);
  }
  for (const auto& e : rect->parts().elements) {
    if (!e.live()) continue;
    if (axis == 0) {
      e.element->CalculateLayoutInputHorizontal();
    } else {
      e.element->CalculateLayoutInputVertical();
    }
  }
}

void PerformControl(RectTransform* rect, int axis) {
  if (rect == nullptr || !rect->gameObject()->activeInHierarchy()) return;
  // Copied: a controller may change the object's components.
  const std::vector<UIParts::Controller> controllers = rect->parts().controllers;
  for (const auto& c : controllers) {
    if (!c.live()) continue;
    if (axis == 0) {
      c.controller->SetLayoutHorizontal();
    } else {
      c.controller->SetLayoutVertical();
    }
  }
  if (HasGroup(rect)) {
    for (Transform* child : rect->children()) PerformControl(detail::AsRect(child), axis);
  }
}

void Rebuild(RectTransform* root) {
  auto& s = State();
  ++s.rebuildDepth;
  PerformCalculation(root, 0);
  PerformControl(root, 0);
  PerformCalculation(root, 1);
  PerformControl(root, 1);
  --s.rebuildDepth;
}

}  // namespace

// ---------------------------------------------------------------- LayoutUtility

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, float (*get)(const ILayoutElement&), float fallback) {
  if (rect == nullptr) return 0.0f;
  float result = fallback;
  int32_t best = INT_MIN;
  for (const auto& entry : rect->parts().elements) {
    if (!entry.live()) continue;
    const ILayoutElement* e = entry.element;
    const float value = get(*e);
    if (value < 0.0f) continue;
    const int32_t priority = e->layoutPriority();
    if (priority > best) {
      best = priority;
      result = value;
    } else if (priority == best && value > result) {
      result = value;
    }
  }
  return result;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                   : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  const float pref = axis == 0
                         ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                         : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
  return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                   : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

// ---------------------------------------------------------------- RectOffset

void RectOffset::Fields(FieldVisitor& v) {
  v.Field("left", left);
  v.Field("right", right);
  v.Field("top", top);
  v.Field("bottom", bottom);
}

// ---------------------------------------------------------------- LayoutElement

LayoutElement::LayoutElement() { SetReceivesFrameHooks(false); }
LayoutElement::~LayoutElement() { RectTransform::InvalidateParts(); }

void LayoutElement::Dirty() {
  if (auto* rt = RectTransform::Of(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}
void LayoutElement::SetIgnoreLayout(bool v) { ignoreLayout_ = v; Dirty(); }
void LayoutElement::SetMinWidth(float v) { minWidth_ = v; Dirty(); }
void LayoutElement::SetMinHeight(float v) { minHeight_ = v; Dirty(); }
void LayoutElement::SetPreferredWidth(float v) { preferredWidth_ = v; Dirty(); }
void LayoutElement::SetPreferredHeight(float v) { preferredHeight_ = v; Dirty(); }
void LayoutElement::SetFlexibleWidth(float v) { flexibleWidth_ = v; Dirty(); }
void LayoutElement::SetFlexibleHeight(float v) { flexibleHeight_ = v; Dirty(); }
void LayoutElement::SetLayoutPriority(int32_t v) { layoutPriority_ = v; Dirty(); }
void LayoutElement::OnEnable() { Dirty(); }
void LayoutElement::OnDisable() { Dirty(); }

void LayoutElement::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("ignoreLayout", ignoreLayout_);
  v.Field("minWidth", minWidth_);
  v.Field("minHeight", minHeight_);
  v.Field("preferredWidth", preferredWidth_);
  v.Field("preferredHeight", preferredHeight_);
  v.Field("flexibleWidth", flexibleWidth_);
  v.Field("flexibleHeight", flexibleHeight_);
  v.Field("layoutPriority", layoutPriority_);
}

// ---------------------------------------------------------------- LayoutGroup

LayoutGroup::LayoutGroup() { SetReceivesFrameHooks(false); }
LayoutGroup::~LayoutGroup() { RectTransform::InvalidateParts(); }

void LayoutGroup::SetPadding(RectOffset p) { padding_ = p; SetDirty(); }
void LayoutGroup::SetChildAlignment(TextAnchor a) { childAlignment_ = a; SetDirty(); }

void LayoutGroup::SetDirty() {
  if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::OnEnable() {
  auto& groups = State().groups;
  if (std::find(groups.begin(), groups.end(), this) == groups.end()) groups.push_back(this);
  SetDirty();
}

void LayoutGroup::OnDisable() {
  auto& groups = State().groups;
  groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
  SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  childSignature_.clear();
  RectTransform* self = rectTransform();
  if (self == nullptr) return;
  for (Transform* t : self->children()) {
    auto* child = detail::AsRect(t);
    if (child == nullptr || !child->gameObject()->activeInHierarchy() || Ignored(child)) continue;
    rectChildren_.push_back(child);
    childSignature_.push_back(child);
  }
}

bool LayoutGroup::ChildrenChanged() const {
  RectTransform* self = rectTransform();
  if (self == nullptr) return false;
  size_t i = 0;
  for (Transform* t : self->children()) {
    auto* child = detail::AsRect(t);
    if (child == nullptr || !child->gameObject()->activeInHierarchy() || Ignored(child)) continue;
    if (i >= childSignature_.size() || childSignature_[i] != child) return true;
    ++i;
  }
  return i != childSignature_.size();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment_);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required =
      requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float available = rectTransform()->size()[axis];
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) const {
  SetChildAlongAxis(rect, axis, pos, rect->sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const {
  rect->SetAnchors(Vector2::up(), Vector2::up());
  Vector2 delta = rect->sizeDelta();
  delta[axis] = size;
  rect->SetSizeDelta(delta);
  Vector2 anchored = rect->anchoredPosition();
  anchored[axis] = axis == 0 ? pos + size * rect->pivot()[axis] : -pos - size * (1.0f - rect->pivot()[axis]);
  rect->SetAnchoredPosition(anchored);
}

void LayoutGroup::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("padding", padding_);
  v.Field("childAlignment", childAlignment_);
}

// ---------------------------------------------------------------- horizontal / vertical

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) { spacing_ = s; SetDirty(); }
void HorizontalOrVerticalLayoutGroup::SetChildControl(bool width, bool height) {
  childControlWidth = width;
  childControlHeight = height;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
  childForceExpandWidth = width;
  childForceExpandHeight = height;
  SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
  if (!controlSize) {
    min = child->sizeDelta()[axis];
    preferred = min;
    flexible = 0.0f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
  const bool alongOtherAxis = isVertical != (axis == 1);
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  if (!alongOtherAxis && !rectChildren_.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = rectTransform()->size()[axis];
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignmentOnAxis = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical != (axis == 1);
  const float paddingOnAxis = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  if (alongOtherAxis) {
    const float innerSize = size - paddingOnAxis;
    for (RectTransform* child : rectChildren_) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      const float requiredSpace = std::clamp(innerSize, min, std::max(min, flexible > 0.0f ? size : preferred));
      const float startOffset = GetStartOffset(axis, requiredSpace);
      if (controlSize) {
        SetChildAlongAxis(child, axis, startOffset, requiredSpace);
      } else {
        const float offsetInCell = (requiredSpace - child->sizeDelta()[axis]) * alignmentOnAxis;
        SetChildAlongAxis(child, axis, startOffset + offsetInCell);
      }
    }
    return;
  }
  const float totalMin = axis == 0 ? minWidth() : minHeight();
  const float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
  const float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float itemFlexibleMultiplier = 0.0f;
  const float surplus = size - totalPreferred;
  if (surplus > 0.0f) {
    if (totalFlexible == 0.0f) {
      pos = GetStartOffset(axis, totalPreferred - paddingOnAxis);
    } else if (totalFlexible > 0.0f) {
      itemFlexibleMultiplier = surplus / totalFlexible;
    }
  }
  float minMaxLerp = 0.0f;
  if (totalMin != totalPreferred) minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    const float childSize = min + (preferred - min) * minMaxLerp + flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    pos += childSize + spacing_;
  }
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v.Field("spacing", spacing_);
  v.Field("childControlWidth", childControlWidth);
  v.Field("childControlHeight", childControlHeight);
  v.Field("childForceExpandWidth", childForceExpandWidth);
  v.Field("childForceExpandHeight", childForceExpandHeight);
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---------------------------------------------------------------- grid

void GridLayoutGroup::SetCellSize(Vector2 v) { cellSize_ = v; SetDirty(); }
void GridLayoutGroup::SetSpacing(Vector2 v) { spacing_ = v; SetDirty(); }

namespace {
int32_t CeilCount(int32_t count, int32_t per) { return per <= 0 ? count : (count + per - 1) / per; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const auto count = static_cast<int32_t>(rectChildren_.size());
  const int32_t cc = std::max(1, constraintCount);
  int32_t minColumns = 0, preferredColumns = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = cc;
  } else if (constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilCount(count, cc);
  } else {
    minColumns = 1;
    preferredColumns = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  const float pad = static_cast<float>(padding_.horizontal());
  SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                        pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1.0f,
                        0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const auto count = static_cast<int32_t>(rectChildren_.size());
  const int32_t cc = std::max(1, constraintCount);
  int32_t minRows = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = CeilCount(count, cc);
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = cc;
  } else {
    const float width = rectTransform()->size().x;
    const int32_t cellCountX = std::max(
        1, static_cast<int32_t>(std::floor((width - static_cast<float>(padding_.horizontal()) + spacing_.x + 0.001f) /
                                           (cellSize_.x + spacing_.x))));
    minRows = CeilCount(count, cellCountX);
  }
  const float minSpace = static_cast<float>(padding_.vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) -
                         spacing_.y;
  SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto count = static_cast<int32_t>(rectChildren_.size());
  if (axis == 0) {
    // Sizes first; positions need both axes and come with the vertical pass.
    for (RectTransform* child : rectChildren_) {
      child->SetAnchors(Vector2::up(), Vector2::up());
      child->SetSizeDelta(cellSize_);
    }
    return;
  }
  if (count == 0) return;
  const Vector2 size = rectTransform()->size();
  const int32_t cc = std::max(1, constraintCount);
  int32_t cellCountX = 1, cellCountY = 1;
  auto fit = [](float space, float pad, float cell, float spacing) {
    if (cell + spacing <= 0.0f) return INT_MAX;
    return std::max(1, static_cast<int32_t>(std::floor((space - pad + spacing + 0.001f) / (cell + spacing))));
  };
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = cc;
    if (count > cellCountX) cellCountY = CeilCount(count, cellCountX);
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = cc;
    if (count > cellCountY) cellCountX = CeilCount(count, cellCountY);
  } else {
    cellCountX = fit(size.x, static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
    cellCountY = fit(size.y, static_cast<float>(padding_.vertical()), cellSize_.y, spacing_.y);
  }
  const int32_t cornerX = static_cast<int32_t>(startCorner) % 2;
  const int32_t cornerY = static_cast<int32_t>(startCorner) / 2;
  int32_t cellsPerMainAxis, actualX, actualY;
  if (startAxis == StartAxis::Horizontal) {
    cellsPerMainAxis = std::max(1, cellCountX);
    actualX = std::clamp(cellCountX, 1, count);
    actualY = std::clamp(cellCountY, 1, CeilCount(count, cellsPerMainAxis));
  } else {
    cellsPerMainAxis = std::max(1, cellCountY);
    actualY = std::clamp(cellCountY, 1, count);
    actualX = std::clamp(cellCountX, 1, CeilCount(count, cellsPerMainAxis));
  }
  const Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                         static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
  const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int32_t i = 0; i < count; ++i) {
    int32_t posX, posY;
    if (startAxis == StartAxis::Horizontal) {
      posX = i % cellsPerMainAxis;
      posY = i / cellsPerMainAxis;
    } else {
      posX = i / cellsPerMainAxis;
      posY = i % cellsPerMainAxis;
    }
    if (cornerX == 1) posX = actualX - 1 - posX;
    if (cornerY == 1) posY = actualY - 1 - posY;
    SetChildAlongAxis(rectChildren_[i], 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(posX), cellSize_.x);
    SetChildAlongAxis(rectChildren_[i], 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(posY), cellSize_.y);
  }
}

void GridLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v.Field("cellSize", cellSize_);
  v.Field("spacing", spacing_);
  v.Field("startCorner", startCorner);
  v.Field("startAxis", startAxis);
  v.Field("constraint", constraint);
  v.Field("constraintCount", constraintCount);
}

// ---------------------------------------------------------------- ContentSizeFitter

ContentSizeFitter::ContentSizeFitter() { SetReceivesFrameHooks(false); }
ContentSizeFitter::~ContentSizeFitter() { RectTransform::InvalidateParts(); }

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
  horizontalFit_ = m;
  if (auto* rt = RectTransform::Of(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}
void ContentSizeFitter::SetVerticalFit(FitMode m) {
  verticalFit_ = m;
  if (auto* rt = RectTransform::Of(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}
void ContentSizeFitter::OnEnable() {
  if (auto* rt = RectTransform::Of(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}
void ContentSizeFitter::OnDisable() { OnEnable(); }

void ContentSizeFitter::Fit(int axis) {
  RectTransform* rt = RectTransform::Of(gameObject());
  if (rt == nullptr) return;
  const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
  if (mode == FitMode::Unconstrained) return;
  const float value = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                               : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(static_cast<Axis>(axis), value);
}

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1); }

void ContentSizeFitter::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("horizontalFit", horizontalFit_);
  v.Field("verticalFit", verticalFit_);
}

// ---------------------------------------------------------------- LayoutRebuilder


void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  RectTransform* root = FindRoot(rect);
  if (root != nullptr) Rebuild(root);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  auto& s = State();
  if (s.rebuildDepth > 0 || rect == nullptr || rect->IsDestroyed()) return;
  RectTransform* root = FindRoot(rect);
  for (const auto& r : s.pending) {
    if (r.get() == root) return;
  }
  s.pending.emplace_back(root);
}

void LayoutRebuilder::MarkParentDirty(RectTransform* rect) {
  if (State().rebuildDepth > 0 || rect == nullptr) return;
  RectTransform* parent = rect->parentRect();
  if (parent && HasGroup(parent)) MarkLayoutForRebuild(parent);
}

void LayoutRebuilder::SizeChanged(RectTransform* rect) {
  if (State().rebuildDepth > 0 || rect == nullptr) return;
  MarkParentDirty(rect);
  if (HasGroup(rect)) MarkLayoutForRebuild(rect);
}

void LayoutRebuilder::RebuildPending() {
  auto& s = State();
  for (LayoutGroup* g : std::vector<LayoutGroup*>(s.groups)) {
    if (g->ChildrenChanged()) g->SetDirty();
  }
  auto pending = std::move(s.pending);
  s.pending.clear();
  // Outer roots first, so nested roots see their final sizes.
  std::stable_sort(pending.begin(), pending.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
    const int32_t da = a ? a->hierarchyDepth() : 0, db = b ? b->hierarchyDepth() : 0;
    return da < db;
  });
  for (const auto& r : pending) {
    if (RectTransform* rt = r.get(); rt && rt->gameObject()->activeInHierarchy()) Rebuild(rt);
  }
}

}  // namespace engine::ui

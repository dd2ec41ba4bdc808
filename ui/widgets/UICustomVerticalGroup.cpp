/*
 * RefreshLayout collects the usable elements, lowers their heights step by step until they fit,
 * then widens the gap step by step and places them from the top. GapRoom serves both loops, so
 * they agree on what counts as full. Validate gives callers a separate check against the
 * groupHeight last stored by Start or RefreshLayout.
 */
#include "ui/widgets/UICustomVerticalGroup.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UICustomVerticalGroupElement, engine::Component);
ENGINE_REGISTER_TYPE(UICustomVerticalGroup, engine::Component);

void UICustomVerticalGroupElement::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("maxHeight", maxHeight);
  v.Field("minHeight", minHeight);
}

void UICustomVerticalGroup::Start() {
  if (auto* group = groupRectTransform.get()) groupHeight = group->rect().height;
}

// Counts one spacing per element, where GapRoom counts one more: 3 elements at 10 need 29 here and
// 39 there, without final spacing.
bool UICustomVerticalGroup::Validate(float calculatedHeight, int32_t elementsCount, float spacing) const {
  float spacingTotal = static_cast<float>(elementsCount) * spacing;
  if (!useFinalSpacing) spacingTotal -= 1.0f;  // one unit, as the layout has always done
  return calculatedHeight + spacingTotal < groupHeight;
}

float UICustomVerticalGroup::GapRoom(float spacing, int32_t activeCount) const {
  float room = spacing * static_cast<float>(activeCount + 1);
  if (!useFinalSpacing) room -= 1.0f;
  return room;
}

bool UICustomVerticalGroup::RefreshLayout() {
  // The negated comparisons also refuse NaN.
  if (!(decreasingStep > 0.0f) || !(spacingIncreaseStep > 0.0f)) {
    // Steps of zero or less would never end the passes.
    engine::Debug::LogError("UICustomVerticalGroup " + name() + ": decreasingStep " + std::to_string(decreasingStep) +
                            " and spacingIncreaseStep " + std::to_string(spacingIncreaseStep) +
                            " must be positive; the layout is left as it is");
    return false;
  }
  std::vector<UICustomVerticalGroupElement*> active;
  for (const auto& ref : elements) {
    UICustomVerticalGroupElement* e = ref.get();
    // Rt is filled by the element's Awake, so an element that has not woken yet is skipped.
    if (e != nullptr && e->gameObject()->activeInHierarchy() && e->Rt() != nullptr) active.push_back(e);
  }
  const int32_t count = static_cast<int32_t>(active.size());
  groupHeight = groupRectTransform ? groupRectTransform->rect().height : 0.0f;

  std::vector<float> heights(active.size());
  float sum = 0.0f;
  for (float r = 0.0f;; r += decreasingStep) {
    sum = 0.0f;
    for (size_t i = 0; i < active.size(); ++i) {
      // std::clamp requires MinHeight to be no larger than MaxHeight; otherwise its behaviour is
      // undefined.
      heights[i] = std::clamp(active[i]->MaxHeight() - r, active[i]->MinHeight(), active[i]->MaxHeight());
      sum += heights[i];
    }
    // The first test ends the passes when nothing fits: in a group of 100 with steps of 10 they
    // stop at r = 110, with the heights reached by then.
    if (r > groupHeight || sum + GapRoom(minSpacing, count) < groupHeight) break;
  }
  float s = minSpacing;
  while (sum + GapRoom(s, count) < groupHeight) s += spacingIncreaseStep;
  // The loop ends on the first spacing that is too large, so the gap is one step back.
  const float gap = s - spacingIncreaseStep;

  float y = -gap;
  for (size_t i = 0; i < active.size(); ++i) {
    engine::ui::RectTransform* rt = active[i]->Rt();
    rt->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, heights[i]);
    rt->SetAnchoredPosition(engine::Vector2{rt->localPosition().x, y});
    y -= gap + heights[i];
  }
  return true;
}

void UICustomVerticalGroup::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("elements", elements);
  v.Field("groupRectTransform", groupRectTransform);
  v.Field("minSpacing", minSpacing);
  v.Field("decreasingStep", decreasingStep);
  v.Field("spacingIncreaseStep", spacingIncreaseStep);
  v.Field("useFinalSpacing", useFinalSpacing);
}

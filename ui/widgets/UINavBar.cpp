/*
 * Builds a row of page dots from a template and switches the filled and empty child of each to
 * mark the current page. The wanted count and index are stored apart from the dots. RefreshDots
 * compares that count with the dots that exist, rebuilds the row if they differ and then repaints
 * it.
 */
#include "ui/widgets/UINavBar.h"

#include "engine/FieldVisitor.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(UINavBar, engine::Component);

namespace {

// Returns null for a missing parent or child, so a template lacking one of the two images still
// works.
engine::GameObject* ChildNamed(engine::GameObject* parent, const char* name) {
  if (parent == nullptr) return nullptr;
  engine::Transform* child = parent->transform()->Find(name);
  return child != nullptr ? child->gameObject() : nullptr;
}

}  // namespace

UINavBar::DotTransforms::DotTransforms(engine::GameObject* parent)
    : dotParent(parent), filledDot(ChildNamed(parent, "filled")), emptyDot(ChildNamed(parent, "empty")) {}

void UINavBar::CreateDots(int32_t numDots) {
  if (numDots < 2) return;
  // Stored before the template and grid are checked, so that a later RefreshDots can build the row
  // once both are there.
  numPresentableItems = numDots;
  engine::GameObject* source = dotItemTemplate.get();
  engine::ui::GridLayoutGroup* grid = dotsContainer.get();
  if (source == nullptr || grid == nullptr) return;
  // Appends to the dots already in the list; RefreshDots clears them before it calls this.
  for (int32_t i = 0; i < numDots; ++i) {
    // The grid dictates the size of its cells, so it takes over the template's size to keep the
    // dots undistorted.
    if (const auto* size = engine::ui::RectTransform::Of(source)) grid->SetCellSize(size->rect().size());
    engine::GameObject* dot = engine::Instantiate(*source);
    if (dot == nullptr) continue;
    dot->transform()->SetParent(grid->transform(), false);
    dot->SetActive(true);
    instantiatedDots.emplace_back(dot);
  }
}

void UINavBar::UpdateDots(int32_t current) {
  currentDotIndex = current;
  RefreshEnabledDot();
}

void UINavBar::RefreshEnabledDot() {
  // Nothing is painted until both a count and an index are known. An index past the last dot
  // leaves all dots empty.
  if (numPresentableItems < 0 || currentDotIndex < 0) return;
  for (size_t i = 0; i < instantiatedDots.size(); ++i) {
    const bool current = static_cast<int32_t>(i) == currentDotIndex;
    if (engine::GameObject* filled = instantiatedDots[i].filledDot.get()) filled->SetActive(current);
    if (engine::GameObject* empty = instantiatedDots[i].emptyDot.get()) empty->SetActive(!current);
  }
}

void UINavBar::ClearInstantiatedDots() {
  for (const DotTransforms& dot : instantiatedDots) {
    if (engine::GameObject* go = dot.dotParent.get()) engine::Object::Destroy(go);
  }
  // Emptied so that the next row starts at index 0 again, since a dot's place in the list is its
  // page.
  instantiatedDots.clear();
}

void UINavBar::RefreshDots() {
  if (numPresentableItems < 0) return;
  // With three dots alive and five wanted, all three are destroyed and five new ones made; equal
  // counts keep the row.
  if (static_cast<int32_t>(instantiatedDots.size()) != numPresentableItems) {
    ClearInstantiatedDots();
    CreateDots(numPresentableItems);
  }
  RefreshEnabledDot();
}

void UINavBar::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("dotsContainer", dotsContainer);
  v.Field("dotItemTemplate", dotItemTemplate);
}

/*
 * Declares a dot row whose page count and current index are kept apart from the dots, so an index
 * can be set before a dot exists. UpdateDots stores the index and repaints, while RefreshDots also
 * rebuilds the row when its length is wrong.
 */
#pragma once
// The page dots under a pager: one dot a page, the current one filled.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Layout.h"

class UINavBar : public engine::MonoBehaviour {
 public:
  // Looks the two children up once, when the dot is made, so that repainting needs no search by
  // name.
  struct DotTransforms {
    explicit DotTransforms(engine::GameObject* parent);
    engine::Ref<engine::GameObject> dotParent;
    engine::Ref<engine::GameObject> filledDot;  // child "filled"
    engine::Ref<engine::GameObject> emptyDot;   // child "empty"
  };

  // ---- scene data ----
  engine::Ref<engine::ui::GridLayoutGroup> dotsContainer;
  engine::Ref<engine::GameObject> dotItemTemplate;

  void CreateDots(int32_t numDots);
  void UpdateDots(int32_t current);
  void RefreshEnabledDot();
  // Stores the index without repainting; RefreshDots or RefreshEnabledDot shows it.
  void ChangeIndex(int32_t index) { currentDotIndex = index; }
  void RefreshDots();

  const std::vector<DotTransforms>& Dots() const { return instantiatedDots; }

  void Fields(engine::FieldVisitor& v) override;

 private:
  void ClearInstantiatedDots();

  // Here and in numPresentableItems, -1 means not set yet.
  int32_t currentDotIndex = -1;
  int32_t numPresentableItems = -1;
  std::vector<DotTransforms> instantiatedDots;
};

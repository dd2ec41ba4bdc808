/*
 * Switches a list of objects off on every cover and on again once the caller's count of covers is
 * used up.
 */
#include "customization/panels/CoveredElements.h"

#include "engine/GameObject.h"

void CoveredElements::Cover(const Elements& elements, int32_t& covers) {
  ++covers;
  SetActive(elements, false);
}

void CoveredElements::Uncover(const Elements& elements, int32_t& covers, bool forced) {
  if (!forced) {
    --covers;
    // Another cover still lies over the panel.
    if (covers > 0) return;
  }
  SetActive(elements, true);
  // Also clears what a forced call leaves, or the -1 of an uncover without a cover.
  covers = 0;
}

void CoveredElements::SetActive(const Elements& elements, bool active) {
  for (const engine::Ref<engine::GameObject>& element : elements) {
    if (engine::GameObject* go = element.get()) go->SetActive(active);
  }
}

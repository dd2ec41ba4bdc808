/*
 * Searches a node's subtree for an exact name, and switches a node's direct children on or off.
 */
#include "core/extensions/TransformExtensions.h"

#include <stdexcept>

#include "engine/GameObject.h"

engine::Transform* TransformExtensions::FindChildRecursive(engine::Transform* t, const std::string& childName) {
  if (t == nullptr) throw std::invalid_argument("FindChildRecursive: node is missing");
  for (int32_t i = 0; i < t->childCount(); ++i) {
    engine::Transform* child = t->GetChild(i);
    if (child->gameObject()->name() == childName) return child;
  }
  // Reached only when no direct child matches. From here the search is depth-first: a deep match
  // under child 0 beats a shallower one under child 1.
  for (int32_t i = 0; i < t->childCount(); ++i) {
    if (engine::Transform* found = FindChildRecursive(t->GetChild(i), childName)) return found;
  }
  return nullptr;
}

engine::Transform* TransformExtensions::ActivateChild(engine::Transform* t, const std::string& childName) {
  if (t == nullptr) throw std::invalid_argument("ActivateChild: node is missing");
  engine::Transform* chosen = nullptr;
  for (int32_t i = 0; i < t->childCount(); ++i) {
    engine::Transform* child = t->GetChild(i);
    // Once a child is chosen, later ones of the same name go to the else branch and are switched
    // off.
    if (chosen == nullptr && child->gameObject()->name() == childName) {
      chosen = child;
    } else {
      child->gameObject()->SetActive(false);
    }
  }
  // Comes last, so the chosen child is switched on after its siblings are off.
  if (chosen != nullptr) chosen->gameObject()->SetActive(true);
  return chosen;
}

void TransformExtensions::DeactivateChildren(engine::Transform* t) {
  if (t == nullptr) return;
  for (int32_t i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
}

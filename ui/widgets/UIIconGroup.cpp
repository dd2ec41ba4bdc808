/*
 * Shows one icon set and paints its first icons as active, the rest as inactive. Setup collects
 * the child images on first use, hides them all and then turns on those of the chosen set.
 * StartAnimation plays the animation of a single icon and changes no sprite or colour.
 */
#include "ui/widgets/UIIconGroup.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"

ENGINE_REGISTER_TYPE(UIIconGroup, engine::Component);

void UIIconGroup::IconSet::Fields(engine::FieldVisitor& v) { v.Field("icons", icons); }

void UIIconGroup::Initialize() {
  allIcons.clear();
  for (engine::ui::Image* image : GetComponentsInChildren<engine::ui::Image>(true)) allIcons.emplace_back(image);
  initialized = true;
}

void UIIconGroup::Setup(int32_t iconSetId, int32_t activeIcons) {
  if (!initialized) Initialize();
  if (iconSets.empty()) return;
  // With three sets, id 7 becomes 2 and id -1 becomes 0. The clamp needs at least one set, hence
  // the check for an empty list before it.
  const auto id = static_cast<size_t>(std::clamp(iconSetId, 0, static_cast<int32_t>(iconSets.size()) - 1));
  for (const auto& icon : allIcons) {
    if (icon) icon->gameObject()->SetActive(false);
  }
  int32_t i = 0;
  for (const auto& ref : iconSets[id].icons) {
    engine::ui::Image* icon = ref.get();
    // An empty entry uses up no place: with two active icons and the entries A, empty, B, C, both
    // A and B are active and C is not.
    if (icon == nullptr) continue;
    const bool active = i++ < activeIcons;
    icon->gameObject()->SetActive(true);
    icon->SetSprite(active ? activeIcon : inactiveIcon);
    icon->SetColor(active ? activeColor : inactiveColor);
  }
}

void UIIconGroup::StartAnimation(int32_t iconSetId, int32_t index) {
  // Unlike in Setup, a set id out of range is ignored here, not moved to the nearest set.
  if (iconSetId < 0 || static_cast<size_t>(iconSetId) >= iconSets.size()) return;
  const auto& icons = iconSets[static_cast<size_t>(iconSetId)].icons;
  if (index < 0 || static_cast<size_t>(index) >= icons.size()) return;
  engine::ui::Image* icon = icons[static_cast<size_t>(index)].get();
  if (icon == nullptr || !icon->gameObject()->activeInHierarchy()) return;
  if (auto* anim = icon->GetComponent<engine::Animation>()) anim->Play();
}

void UIIconGroup::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("iconSets", iconSets);
  v.Field("activeIcon", activeIcon);
  v.Field("activeColor", activeColor);
  v.Field("inactiveIcon", inactiveIcon);
  v.Field("inactiveColor", inactiveColor);
}

/*
 * Switches on the one effect group that fits a rarity and plays a clip on that group's animation.
 * The three public show methods differ only in the clip name they pass to Show, which wakes this
 * object and leaves the choice to ActivateAndAnimateChild. HideAll turns off this object alone.
 */
#include "rewards/bags/TokenRevealEffects.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"

ENGINE_REGISTER_TYPE(TokenRevealEffects, engine::Component);

namespace {

void SetActive(engine::GameObject* object, bool value) {
  if (object != nullptr && object->activeSelf() != value) object->SetActive(value);
}

}  // namespace

void TokenRevealEffects::Show(CustomizationItemRarity rarity, const std::string& clip) {
  // HideAll leaves the groups' own states as they were, so each show must first switch this object
  // back on.
  SetActive(gameObject(), true);
  ActivateAndAnimateChild(rarity, clip);
}

void TokenRevealEffects::ShowItemEffect(CustomizationItemRarity rarity) { Show(rarity, ItemAnimationName); }
void TokenRevealEffects::ShowBallEffect(CustomizationItemRarity rarity) { Show(rarity, BallAnimationName); }
void TokenRevealEffects::ShowSkillEffect(CustomizationItemRarity rarity) { Show(rarity, SkillAnimationName); }

void TokenRevealEffects::HideAll() { SetActive(gameObject(), false); }

engine::GameObject* TokenRevealEffects::ActivateAndAnimateChild(CustomizationItemRarity rarity,
                                                                const std::string& animationName) {
  const int32_t value = static_cast<int32_t>(rarity);
  // 0 and 1 map to themselves; 2, or a value outside the range such as -1, ends up in group 2, so
  // the index always fits the arrays.
  const int32_t group = value == 0 ? 0 : value == 1 ? 1 : 2;
  engine::GameObject* groups[] = {CommonItemEffects.get(), PremiumItemEffects.get(), VipItemEffects.get()};
  engine::Animation* animations[] = {CommonAnimation.get(), PremiumAnimation.get(), VipAnimation.get()};
  // Visiting all three also turns off the group left on by an earlier show.
  for (int32_t i = 0; i < 3; ++i) SetActive(groups[i], i == group);
  if (engine::Animation* animation = animations[group]) animation->Play(animationName);
  return groups[group];
}

void TokenRevealEffects::Fields(engine::FieldVisitor& v) {
  v.Field("CommonItemEffects", CommonItemEffects);
  v.Field("PremiumItemEffects", PremiumItemEffects);
  v.Field("VipItemEffects", VipItemEffects);
  v.Field("CommonAnimation", CommonAnimation);
  v.Field("PremiumAnimation", PremiumAnimation);
  v.Field("VipAnimation", VipAnimation);
  v.Field("ItemAnimationName", ItemAnimationName);
  v.Field("BallAnimationName", BallAnimationName);
  v.Field("SkillAnimationName", SkillAnimationName);
}

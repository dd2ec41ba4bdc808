#pragma once
// The reveal glow of a reward card: one effect group per rarity, each with an
// optional animation playing the clip named for the card's kind.

#include <string>

#include "config/records/CharacterCustomizationJsonData.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
}

class TokenRevealEffects : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> CommonItemEffects, PremiumItemEffects, VipItemEffects;
  engine::Ref<engine::Animation> CommonAnimation, PremiumAnimation, VipAnimation;
  std::string ItemAnimationName, BallAnimationName, SkillAnimationName;

  void ShowItemEffect(CustomizationItemRarity rarity);
  void ShowBallEffect(CustomizationItemRarity rarity);
  void ShowSkillEffect(CustomizationItemRarity rarity);
  void HideAll();
  // Common activates the common group, premium the premium one, anything else the VIP one.
  engine::GameObject* ActivateAndAnimateChild(CustomizationItemRarity rarity, const std::string& animationName);

  void Fields(engine::FieldVisitor& v) override;

 private:
  void Show(CustomizationItemRarity rarity, const std::string& clip);
};

/*
 * Fills and animates the perk balloon. Setup picks the text and icon for a category, while the
 * animator's "entering" flag drives opening and closing. The balloon stores no state of its own:
 * GetBalloonState reads it back from the animator's current state. Without an animator it counts
 * as hidden and the play methods do nothing.
 */
#include "customization/panels/UIBallPerksBalloon.h"

#include <cmath>

#include "customization/BallsBonuses.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(UIBallPerksBalloon, engine::Component);

void UIBallPerksBalloon::Setup(BallJsonData::BallCategory category) {
  if (rootTransform) rootTransform->SetLocalScale(engine::Vector3{1, 1, 1});
  if (text) {
    const BallsBonuses* bonuses = BallsBonuses::Get();
    text->SetText(bonuses != nullptr ? bonuses->GetBallBonusAddition(category) : std::string());
  }
  if (!icon) return;
  // A category outside these three keeps the icon it had, although its text has already been
  // replaced above.
  switch (category) {
    case BallJsonData::BallCategory::common: icon->SetSprite(commonIcon); break;
    case BallJsonData::BallCategory::premium: icon->SetSprite(premiumIcon); break;
    case BallJsonData::BallCategory::vip: icon->SetSprite(VIPIcon); break;
    default: break;
  }
}

UIBallPerksBalloon::BalloonState UIBallPerksBalloon::GetBalloonState() const {
  if (!anim) return BalloonState::Hidden;
  const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
  if (state.IsName("BallPerksBalloonOpen")) return BalloonState::Opening;
  if (state.IsName("BallPerksBalloonIdleOpen")) return BalloonState::Open;
  if (state.IsName("BallPerksBalloonClose")) return BalloonState::Closing;
  // Any other state, the closed idle one included, counts as hidden.
  return BalloonState::Hidden;
}

void UIBallPerksBalloon::PlayEnterAnimation() {
  if (!anim) return;
  // Enters the opening clip a tenth of the way in; the flag set next is the one PlayCloseAnimation
  // clears.
  anim->Play("BallPerksBalloonOpen", 0, 0.1f);
  anim->SetBool("entering", true);
}

void UIBallPerksBalloon::PlayCloseAnimation() {
  if (anim) anim->SetBool("entering", false);
}

void UIBallPerksBalloon::ForceResetAnimation() {
  if (!anim) return;
  // Jumps straight to the closed idle state, without the closing clip.
  anim->Play("BallPerksBalloonIdleClosed", 0, 0.1f);
  anim->SetBool("entering", false);
}

bool UIBallPerksBalloon::IsWithinDisappearingDistance(float bottomY) const {
  // The interface canvas draws in screen space: world y is screen y.
  return std::fabs(transform()->position().y - bottomY) < 3.0f;
}

void UIBallPerksBalloon::Fields(engine::FieldVisitor& v) {
  v.Field("anim", anim);
  v.Field("text", text);
  v.Field("commonIcon", commonIcon);
  v.Field("premiumIcon", premiumIcon);
  v.Field("VIPIcon", VIPIcon);
  v.Field("rootTransform", rootTransform);
  v.Field("icon", icon);
}

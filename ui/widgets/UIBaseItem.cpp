/*
 * Runs a row's enter animation through its animator: ShowEnterAnim enables it and fires the
 * trigger, and Update switches it off once the idle state is reached. A row without an animator
 * skips these steps.
 */
#include "ui/widgets/UIBaseItem.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIBaseItem, engine::Component);

void UIBaseItem::Setup(const std::shared_ptr<IListItemData>&, int32_t) {
  if (engine::Animator* animator = anim.get()) animator->SetEnabled(false);
}

void UIBaseItem::ShowEnterAnim() {
  gameObject()->SetActive(true);
  if (engine::Animator* animator = anim.get()) {
    animator->SetEnabled(true);
    animator->SetTrigger("Enter");
  }
}

void UIBaseItem::DoNotShowEnterAnim() {
  if (engine::Animator* animator = anim.get()) animator->SetEnabled(false);
  // Full size in the plane; the depth scale of a finished enter animation.
  transform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 0.0f});
}

void UIBaseItem::Update() {
  engine::Animator* animator = anim.get();
  if (animator == nullptr || !animator->enabled()) return;
  // The name must match a state on the animator's first layer; otherwise the animator stays
  // enabled.
  if (!animator->GetCurrentAnimatorStateInfo(0).IsName("ClubChatIdleShown")) return;
  // This disables the animator, so the next Update returns early.
  DoNotShowEnterAnim();
  animIsPlaying = false;
}

void UIBaseItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("anim", anim);
  v.Field("animIsPlaying", animIsPlaying);
  v.Field("isShowingFirstTime", isShowingFirstTime);
}

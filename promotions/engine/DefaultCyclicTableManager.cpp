/*
 * Moves the views of a cyclic table with frame-by-frame slides and re-parents the table's arrows,
 * dots and exit button. SwitchDisplay takes one of two paths, depending on whether displayHolder
 * already holds a view: a first view also brings in the arrows and dots and is announced to the
 * layout delegate, a later one slides against the view it replaces. RemoveTable clears
 * displayHolder, so the next view counts as a first one again. The slides go on after
 * SwitchDisplay has returned, so they hold their targets by Ref and test them after each wait.
 */
#include "promotions/engine/DefaultCyclicTableManager.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/CyclicTable.h"
#include "promotions/engine/ExitButton.h"
#include "promotions/engine/PromoDelegates.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(DefaultCyclicTableManager, engine::Behaviour);

namespace {

// A null transform, or one that is not a RectTransform, counts as zero-sized; the positions worked
// out from it then get no offset.
engine::Vector2 SizeOf(const engine::Transform* transform) {
  const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(transform);
  return rect != nullptr ? rect->rect().size() : engine::Vector2::zero();
}

// The object is taken out of its parent but not destroyed. Null is accepted, so callers can pass
// parts the table may not have.
void Detach(engine::GameObject* object) {
  if (object != nullptr) object->transform()->SetParent(nullptr, true);
}

}  // namespace

void DefaultCyclicTableManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  // Only the four placeholders are visited; contentRoot, component and displayHolder are filled in
  // at run time.
  v.Field("previousOfferArrowTransform", previousOfferArrowTransform);
  v.Field("nextOfferArrowTransform", nextOfferArrowTransform);
  v.Field("dotsParentTransform", dotsParentTransform);
  v.Field("displayPlaceholderTransform", displayPlaceholderTransform);
}

void DefaultCyclicTableManager::Awake() { FindParts(); }

// The table may place its first view while its object is being enabled,
// before this manager's own Awake: the parts are looked up on first use too.
void DefaultCyclicTableManager::FindParts() {
  // Stays null when this object's transform is not a RectTransform, which is why users of
  // contentRoot test it first.
  if (!contentRoot) contentRoot = dynamic_cast<engine::ui::RectTransform*>(transform());
  if (!component) component = GetComponent<CyclicTable>();
}

engine::GameObject* DefaultCyclicTableManager::GetExitButton() {
  FindParts();
  if (!component) return nullptr;
  // The button may outlive this manager, so the press handler holds a Ref and does nothing once
  // the manager is gone.
  engine::Ref<DefaultCyclicTableManager> self(this);
  return MakeExitButton(component->exitButtonTemplate, [self] {
    if (self) self->OnExitButtonPress();
  });
}

void DefaultCyclicTableManager::OnExitButtonPress() {
  FindParts();
  if (!component) return;
  component->OnBackButtonPress();
  component->CloseDisplay();
}

void DefaultCyclicTableManager::PlaceExitButton(engine::GameObject* exitButton, engine::GameObject* holder) {
  if (exitButton == nullptr) return;
  // The parent is set before the position, since the local position below is measured from the new
  // parent.
  exitButton->transform()->SetParent(holder->transform(), true);
  const engine::Vector2 size = SizeOf(holder->transform());
  // Half the size on both axes: a 400 by 300 view puts the button at (200, 150), its top right
  // corner if the pivot is central.
  exitButton->transform()->SetLocalPosition({size.x / 2.0f, size.y / 2.0f, 0.0f});
  exitButton->transform()->SetLocalScale({1.0f, 1.0f, 0.0f});
}

bool DefaultCyclicTableManager::SwitchDisplay(const std::any& holder, DisplayDirection direction) {
  FindParts();
  engine::GameObject* view = PromotionComponent::ViewObject(holder);
  // This test and the layout's refusal below come before any change, so after a false the current
  // view and displayHolder are as they were.
  if (view == nullptr || !component) return false;
  ILayoutDelegate* layout = PromoManager::ActiveLayout();
  if (layout != nullptr && !layout->CanShowPromotionDisplayForComponent(component.get())) return false;

  if (engine::ui::RectTransform* root = contentRoot.get()) {
    // The root is reset before rootAt and restX are read, so the slides are measured from its
    // resting place and not from wherever it was left.
    root->SetAnchoredPosition({0.5f, 0.5f});
    root->SetLocalScale({1.0f, 1.0f, 0.0f});
    root->SetLocalPosition({0.0f, 0.0f, 0.0f});
  }
  // Read before displayHolder is overwritten on the next line; otherwise the outgoing view could
  // no longer be found.
  engine::Ref<engine::GameObject> previous(PromotionComponent::ViewObject(displayHolder));
  displayHolder = holder;
  // Slide distances follow the width of the parent, not of the view. It is 0 when the parent has
  // no RectTransform.
  const float width = SizeOf(transform()->parent()).x;
  const engine::Vector3 rootAt = contentRoot ? contentRoot->localPosition() : engine::Vector3::zero();
  const float restX = transform()->localPosition().x;
  engine::Ref<engine::GameObject> shown(view);

  if (previous) {
    // Asked for anew for the incoming view. As a child of that view, the button later slides out
    // and is detached with it.
    engine::GameObject* exitButton = GetExitButton();
    view->transform()->SetParent(contentRoot ? contentRoot.get() : transform(), false);
    view->SetActive(true);
    PlaceExitButton(exitButton, view);
    if (direction == DisplayDirection::FromLeft) {
      // With a width of 800 and the root at 0, the new view starts at -400 and moves right to 0,
      // while the old one moves right to 800 and is detached there.
      view->transform()->SetLocalPosition({rootAt.x - width / 2.0f, rootAt.y, view->transform()->localPosition().z});
      StartRoutine(PlayFromLeftAnimation(shown, restX, false));
      StartRoutine(PlayFromLeftAnimation(previous, rootAt.x + width, true));
    } else if (direction == DisplayDirection::FromRight) {
      // The mirror case: with the same numbers the new view goes from 400 left to 0 and the old
      // one left to -800.
      view->transform()->SetLocalPosition({rootAt.x + width / 2.0f, rootAt.y, view->transform()->localPosition().z});
      StartRoutine(PlayFromRightAnimation(shown, restX, false));
      StartRoutine(PlayFromRightAnimation(previous, rootAt.x - width, true));
    }
    return true;
  }

  CyclicTable& table = *component;
  if (table.previousOfferArrow) {
    table.previousOfferArrow->transform()->SetParent(previousOfferArrowTransform.get(), true);
    if (table.nextOfferArrow) table.nextOfferArrow->transform()->SetParent(nextOfferArrowTransform.get(), true);
  }
  if (table.dotsPanel) table.dotsPanel->transform()->SetParent(dotsParentTransform.get(), true);
  engine::GameObject* exitButton = GetExitButton();
  // A first view goes under the placeholder, or under this object if there is none; later views go
  // under contentRoot.
  view->transform()->SetParent(displayPlaceholderTransform ? displayPlaceholderTransform.get() : transform(), false);
  view->SetActive(true);
  view->transform()->SetLocalPosition({rootAt.x + width / 2.0f, rootAt.y, view->transform()->localPosition().z});
  PlaceExitButton(exitButton, view);
  // Reached for a first view only: a switch between views has returned above, so the layout
  // delegate hears once per opened table.
  if (layout != nullptr) layout->ComponentWillShowDisplay(component.get());
  StartRoutine(PlayFromRightAnimation(shown, restX, false));
  return true;
}

void DefaultCyclicTableManager::RemoveTable() {
  FindParts();
  engine::GameObject* view = PromotionComponent::ViewObject(displayHolder);
  if (view == nullptr) return;
  // The layout delegate is told while the view is still attached and displayHolder still set.
  if (ILayoutDelegate* layout = PromoManager::ActiveLayout()) layout->ComponentClosedDisplay(component.get());
  Detach(view);
  // Without this reset the next SwitchDisplay would take the removed view for a previous one and
  // skip placing the arrows and dots.
  displayHolder.reset();
  if (!component) return;
  Detach(component->previousOfferArrow.get());
  Detach(component->nextOfferArrow.get());
  Detach(component->dotsPanel.get());
}

engine::Routine DefaultCyclicTableManager::PlayFromRightAnimation(engine::Ref<engine::GameObject> target, float x,
                                                                  bool leaving) {
  while (target && target->transform()->localPosition().x > x) {
    co_await engine::NextFrame{};
    // The target may have been destroyed during the wait, so it is tested again before its
    // transform is used.
    if (!target) co_return;
    engine::Transform* moved = target->transform();
    // Position is read afresh each frame; y and z are written back unchanged, so only x is driven
    // from here.
    const engine::Vector3 at = moved->localPosition();
    const float step = SlideSpeed * engine::Time::deltaTime();
    // The step is checked before it is taken, so the target cannot overshoot. With x at 0, the
    // target at 0.15 and a frame of 0.02 s, the step is 0.2 and would end at -0.05, so the slide
    // ends in this frame.
    if (at.x - step <= x) {
      if (leaving)
        Detach(target.get());
      else
        moved->SetLocalPosition({x, at.y, at.z});
      co_return;
    }
    moved->SetLocalPosition({at.x - step, at.y, at.z});
  }
}

engine::Routine DefaultCyclicTableManager::PlayFromLeftAnimation(engine::Ref<engine::GameObject> target, float x,
                                                                 bool leaving) {
  // The same slide with the signs turned round. A target already at or beyond x is not moved at
  // all.
  while (target && target->transform()->localPosition().x < x) {
    co_await engine::NextFrame{};
    if (!target) co_return;
    engine::Transform* moved = target->transform();
    const engine::Vector3 at = moved->localPosition();
    const float step = SlideSpeed * engine::Time::deltaTime();
    if (at.x + step >= x) {
      if (leaving)
        Detach(target.get());
      else
        moved->SetLocalPosition({x, at.y, at.z});
      co_return;
    }
    moved->SetLocalPosition({at.x + step, at.y, at.z});
  }
}

}  // namespace Quillon::PromoSystem

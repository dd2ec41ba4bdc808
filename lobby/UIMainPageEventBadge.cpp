// The main page's special event badge: made from the template of the shown
// event's tag and kept among the top side badges while an event is active or
// announced.

#include <string>

#include "core/state/AppStateManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "events/ActiveEventState.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"
#include "events/badges/UISpecialEventBadgeBase.h"
#include "lobby/SideBadgeItem.h"
#include "lobby/SideBadgesHandler.h"
#include "lobby/UIMainPage.h"

namespace {

constexpr const char* kBadgeId = "se_badge";
constexpr int32_t kBadgePriority = 20;

// The tag of the event the badge shows; none without an active or announced event.
std::optional<std::string> ShownTag() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr) return std::nullopt;
  if (const auto active = events->GetActiveEvent(false)) {
    // Out of lives in the last chance: nothing left to play or continue.
    if (active->IsInLastChanceState() && active->currentProgress && active->currentProgress->lifesRemaining == 0) {
      return std::nullopt;
    }
    return active->thisEvent != nullptr ? active->thisEvent->customEventTag.value_or("") : std::string();
  }
  if (events->HasVisibleEvent()) {
    const auto visible = events->GetVisibleEvent();
    return visible->thisEvent != nullptr ? visible->thisEvent->customEventTag.value_or("") : std::string();
  }
  return std::nullopt;
}

// Back before its exit ended: the old one goes at once, so the new one is not refused as a double.
void DropLeavingBadge(SideBadgesHandler& badges, const char* id) {
  SideBadgeItem* old = badges.GetInstantiatedBadge(id);
  badges.RemoveBadge(id, true, false);
  if (old != nullptr) engine::Destroy(old->gameObject());
}

void StepStateBack() {
  if (auto* states = StateManagement::AppStateManager::Get()) states->Back(false, false, false);
}

}  // namespace

void UIMainPage::ConfigureSpecialEventBadge(bool /*animate*/) {
  SideBadgesHandler* badges = topBadgesHandler.get();
  if (badges == nullptr) return;
  // Offline no event is shown: the badge gives way as when none runs.
  const std::optional<std::string> tag = Online() ? ShownTag() : std::nullopt;
  const std::string wanted = tag ? CustomViewManager::GetSpecialEventBadge(*tag) : std::string();
  const bool leaving = badges->IsBadgeHiding(kBadgeId);
  SideBadgeItem* present = badges->IsBadgePresent(kBadgeId) && !leaving ? badges->GetInstantiatedBadge(kBadgeId) : nullptr;
  if (present != nullptr && (wanted.empty() || wanted != eventBadgeTemplate_)) {
    const bool wasShown = present->gameObject()->activeSelf();
    if (auto* badge = present->GetComponent<UISpecialEventBadgeBase>()) badge->OnHide();
    badges->RemoveBadge(kBadgeId, false, true);
    present = nullptr;
    // A shown badge that gives way takes its step off the history, once (a new art does not).
    if (wanted.empty() && wasShown) StepStateBack();
  }
  if (wanted.empty()) return;
  if (leaving) DropLeavingBadge(*badges, kBadgeId);
  if (present == nullptr) {
    const auto original = engine::Template::Load(wanted);
    engine::GameObject* made = original != nullptr ? engine::Instantiate(original, badges->gameObject()) : nullptr;
    present = made != nullptr ? made->GetComponent<SideBadgeItem>() : nullptr;
    if (present == nullptr) return;  // the loader logged why
    made->transform()->SetLocalPosition({0, 0, 0});
    made->transform()->SetLocalRotation(engine::Quaternion::identity());
    made->transform()->SetLocalScale({1, 1, 1});
    eventBadgeTemplate_ = wanted;
    badges->AddBadgeWithInstance(kBadgeId, kBadgePriority, false, present);
  }
  if (auto* badge = present->GetComponent<UISpecialEventBadgeBase>()) badge->OnShow();
}

void UIMainPage::SetSpecialEventBadgeReady() {
  if (SideBadgesHandler* badges = topBadgesHandler.get(); badges != nullptr && badges->IsBadgePresent(kBadgeId)) {
    badges->SetBadgeAsReady(kBadgeId);
  }
}

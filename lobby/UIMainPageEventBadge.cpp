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
  const bool announced = badges->IsBadgePresent(kBadgeId) && !leaving;
  SideBadgeItem* badge = spEventBadge.get();
  const bool otherArt = badge != nullptr && !wanted.empty() && wanted != eventBadgeTemplate_;
  if (badge != nullptr && (wanted.empty() || otherArt)) {
    auto* art = badge->GetComponent<UISpecialEventBadgeBase>();
    const bool wasShown = announced && badge->gameObject()->activeSelf();
    if (announced && art != nullptr) art->OnHide();
    if (otherArt) {
      // Another event's art: this badge is done with.
      badges->RemoveBadge(kBadgeId, true, false);
      engine::Destroy(badge->gameObject());
      spEventBadge.Reset();
      badge = nullptr;
    } else if (announced) {
      // It slides out and stays with the page, hidden, for the next event.
      badges->RemoveBadge(kBadgeId, false, true);
    }
    // A shown badge that gives way takes its step off the history, once (a new art does not):
    // the badge may have heard of its event's end first and stepped already.
    if (wanted.empty() && wasShown) {
      if (art != nullptr) {
        art->StepStateBackOnce();
      } else {
        StepStateBack();
      }
    }
  }
  if (wanted.empty()) return;
  if (badge == nullptr) {
    const auto original = engine::Template::Load(wanted);
    engine::GameObject* made = original != nullptr ? engine::Instantiate(original, badges->gameObject()) : nullptr;
    badge = made != nullptr ? made->GetComponent<SideBadgeItem>() : nullptr;
    if (badge == nullptr) return;  // the loader logged why
    made->transform()->SetLocalPosition({0, 0, 0});
    made->transform()->SetLocalRotation(engine::Quaternion::identity());
    made->transform()->SetLocalScale({1, 1, 1});
    spEventBadge = badge;
    eventBadgeTemplate_ = wanted;
  }
  const bool again = !badges->IsBadgePresent(kBadgeId) || badges->IsBadgeHiding(kBadgeId);
  if (again) {
    // Back before its exit ended: it leaves at once, so it is not refused as a double.
    badges->RemoveBadge(kBadgeId, true, false);
    badges->AddBadgeWithInstance(kBadgeId, kBadgePriority, false, badge);
  }
  auto* art = badge->GetComponent<UISpecialEventBadgeBase>();
  if (art != nullptr) art->OnShow();
  // Art already set up reports itself ready only once: a badge announced again is ready now.
  if (again && art != nullptr && art->setupedUi && art->IsReadyToShow()) badges->SetBadgeAsReady(kBadgeId);
}

void UIMainPage::SetSpecialEventBadgeReady() {
  if (SideBadgesHandler* badges = topBadgesHandler.get(); badges != nullptr && badges->IsBadgePresent(kBadgeId)) {
    badges->SetBadgeAsReady(kBadgeId);
  }
}

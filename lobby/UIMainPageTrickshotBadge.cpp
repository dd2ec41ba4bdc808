// The main page's street trickshots badge: made once from its template, kept
// among the top side badges while the mode is offered and hidden otherwise.

#include <string>

#include "core/state/AppStateManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "lobby/SideBadgeItem.h"
#include "lobby/SideBadgesHandler.h"
#include "lobby/UIMainPage.h"
#include "minigames/trickshots/TrickshotsBadge.h"
#include "minigames/trickshots/TrickshotsManager.h"

namespace {

constexpr const char* kBadgeId = "tricks_badge";
constexpr int32_t kBadgePriority = 10;
constexpr const char* kBadgeTemplate = "ui/trickshots/TrickshotsBadge";

}  // namespace

void UIMainPage::ConfigureTrickshotBadge() {
  SideBadgesHandler* badges = topBadgesHandler.get();
  TrickshotsManager* tricks = TrickshotsManager::Instance();
  if (badges == nullptr) return;
  const auto& cached = TrickshotsManager::hooks().isStadiumBundleCached;
  if (tricks == nullptr || (cached && !cached(TrickshotsManager::STADIUM_BUNDLE))) {
    // No session schedule or no stadium yet: looked at again in a second while the page stays.
    if (trickshotBadgeRetry_.valid()) StopRoutine(trickshotBadgeRetry_);
    trickshotBadgeRetry_ = gameObject()->activeInHierarchy() ? StartRoutine(RetryTrickshotBadge()) : engine::RoutineHandle{};
    return;
  }
  // Offline the mode cannot be played: its badge gives way.
  const bool offered = tricks != nullptr && tricks->IsMinigameActiveAndVisible() && Online();
  const bool present = badges->IsBadgePresent(kBadgeId) && !badges->IsBadgeHiding(kBadgeId);
  if (!offered) {
    if (present) {
      badges->RemoveBadge(kBadgeId, false, true);
      // Going offline takes the badge's step off the history, once.
      if (!Online()) {
        if (auto* states = StateManagement::AppStateManager::Get()) states->Back(false, false, false);
      }
    }
    return;
  }
  SideBadgeItem* item = trickshotBadge.get();
  if (item == nullptr) {
    const auto original = engine::Template::Load(kBadgeTemplate);
    engine::GameObject* made = original != nullptr ? engine::Instantiate(original, badges->gameObject()) : nullptr;
    item = made != nullptr ? made->GetComponent<SideBadgeItem>() : nullptr;
    if (item == nullptr) return;  // the loader logged why
    made->SetName("TrickshotsBadge");
    made->transform()->SetLocalPosition({0, 0, 0});
    made->transform()->SetLocalRotation(engine::Quaternion::identity());
    made->transform()->SetLocalScale({1, 1, 1});
    trickshotBadge = item;
  }
  if (!present) {
    // Back before its exit ended: it leaves at once, so it is not refused as a double.
    badges->RemoveBadge(kBadgeId, true, false);
    badges->AddBadgeWithInstance(kBadgeId, kBadgePriority, true, item);
  }
  item->gameObject()->SetActive(true);
  if (auto* badge = item->GetComponent<TrickshotsBadge>()) badge->Setup();
}

engine::Routine UIMainPage::RetryTrickshotBadge() {
  co_await engine::WaitForSeconds{1.0f};
  trickshotBadgeRetry_ = {};
  ConfigureTrickshotBadge();
}

#include "ads/adcenter/PreloadBehaviour.h"

#include "ads/adcenter/AdCenterManager.h"

namespace Adcenter {

void PreloadBehaviour::PreloadPlacement(const std::shared_ptr<Placement>& placement) {
  AdCenterManager* manager = adCenterManager.get();
  if (manager == nullptr || placement == nullptr) return;
  if (placement->IsPreloading() || placement->IsShowing() || placement->IsReady()) return;
  // The step has no condition of its own: both behaviours ask as after the session state.
  if (!manager->CanPlacementBePreloaded(placement->Type(), PreloadConditionType::AfterSessionState)) return;
  placement->IsPreloading(true);
  placement->Preload();
}

void PreloadBehaviourAggressive::DoPreloads() {
  AdCenterManager* manager = adCenterManager.get();
  if (manager == nullptr) return;
  engine::Ref<AdCenterManager> ref(manager);
  std::shared_ptr<AdsContainer> container = adsContainer;
  // The behaviour may be gone by the time initialisation completes: the step makes its own.
  manager->ScheduleAfterInitialization([ref, container] {
    AdCenterManager* m = ref.get();
    if (m == nullptr || !container) return;
    PreloadBehaviourAggressive behaviour(container, m);
    for (const auto& [id, placement] : container->Placements) behaviour.PreloadPlacement(placement);
  });
}

void PreloadBehaviourConservative::DoPreloads() {
  AdCenterManager* manager = adCenterManager.get();
  if (manager == nullptr) return;
  engine::Ref<AdCenterManager> ref(manager);
  std::shared_ptr<AdsContainer> container = adsContainer;
  std::shared_ptr<Ad> target = ad;
  const PreloadConditionType when = condition;
  manager->ScheduleAfterInitialization([ref, container, target, when] {
    AdCenterManager* m = ref.get();
    if (m == nullptr) return;
    PreloadBehaviourConservative behaviour(container, m, when, target);
    if (when == PreloadConditionType::AfterSessionState) {
      if (!container) return;
      for (const auto& [id, each] : container->Ads) behaviour.PreloadPlacement(each->GetCurrentPlacement());
      return;
    }
    if (!target) return;
    for (const auto& placement : target->Placements) behaviour.PreloadPlacement(placement);
  });
}

std::shared_ptr<PreloadBehaviour> PreloadBehaviourFactory::Create(std::shared_ptr<AdsContainer> container,
                                                                  AdCenterManager* manager, bool aggressive,
                                                                  PreloadConditionType condition,
                                                                  const std::string& adId) {
  std::shared_ptr<Ad> ad;
  if (manager != nullptr && manager->Initialized() && manager->Container()) ad = manager->Container()->GetAd(adId);
  if (aggressive) return std::make_shared<PreloadBehaviourAggressive>(std::move(container), manager);
  return std::make_shared<PreloadBehaviourConservative>(std::move(container), manager, condition, std::move(ad));
}

}  // namespace Adcenter

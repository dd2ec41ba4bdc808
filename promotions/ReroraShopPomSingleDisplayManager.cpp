/*
 * Showing a display here means storing its view in a static reference, so readers need no pointer
 * to the manager. The layout delegate can refuse the display first, and it is told of the show
 * after the view is stored. The live manager publishes its component in Awake and withdraws it in
 * OnDestroy.
 */
#include "promotions/ReroraShopPomSingleDisplayManager.h"

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "promotions/POMBundleContainer.h"
#include "promotions/PomDisplayComponent.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/PromoDelegates.h"
#include "ui/shell/UIManager.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(ReroraShopPomSingleDisplayManager, engine::Behaviour);

// Each engine starts with nothing held.
[[maybe_unused]] static const bool kResetsWithEngine = (engine::OnEngineReset([] {
                                                          // Statics outlive the engine whose objects they
                                                          // refer to, so they are emptied by hand on each
                                                          // reset.
                                                          ReroraShopPomSingleDisplayManager::pomGo = {};
                                                          ReroraShopPomSingleDisplayManager::DisplayComponent = {};
                                                          ReroraShopPomSingleDisplayManager::lastLocalizationIds.clear();
                                                        }),
                                                        true);

void ReroraShopPomSingleDisplayManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("displayComponent", displayComponent);
}

void ReroraShopPomSingleDisplayManager::Awake() { DisplayComponent = displayComponent; }

void ReroraShopPomSingleDisplayManager::OnDestroy() {
  // Another manager may have published its own component by now; the comparison keeps this one
  // from wiping it.
  if (DisplayComponent.get() == displayComponent.get()) DisplayComponent = {};
}

bool ReroraShopPomSingleDisplayManager::ShowDisplay(const std::any& holder) {
  if (UIManager::Instance() == nullptr) return false;
  ILayoutDelegate* layout = PromoManager::ActiveLayout();
  if (layout != nullptr && !layout->CanShowPromotionDisplayForComponent(displayComponent.get())) return false;
  // The pointer form of any_cast gives null instead of throwing when the holder is empty or
  // carries another type; pomGo is then empty, yet the display still counts as shown.
  const auto* view = std::any_cast<engine::Ref<engine::GameObject>>(&holder);
  pomGo = view != nullptr ? *view : engine::Ref<engine::GameObject>();
  // The ids are copied out of the view, and a view without a container leaves the earlier ids in
  // place.
  if (const auto* container = pomGo ? pomGo->GetComponent<POMBundleContainer>() : nullptr)
    lastLocalizationIds = container->localizationIds;
  if (layout != nullptr) layout->ComponentWillShowDisplay(displayComponent.get());
  return true;
}

void ReroraShopPomSingleDisplayManager::RemoveDisplay(bool /*forceExit*/) {
  // The delegate hears of the close while pomGo still refers to the view.
  if (ILayoutDelegate* layout = PromoManager::ActiveLayout()) layout->ComponentClosedDisplay(displayComponent.get());
  pomGo = {};
}

}  // namespace Quillon::PromoSystem

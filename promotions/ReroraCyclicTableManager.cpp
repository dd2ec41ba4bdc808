/*
 * Lets the active layout veto or follow what happens to the shop's carousel, while events wired in
 * the scene do the visible work. Both operations also run when no layout is active.
 */
#include "promotions/ReroraCyclicTableManager.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "promotions/PromoManager.h"
#include "promotions/ShopCyclicTable.h"
#include "promotions/engine/PromoDelegates.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(ReroraCyclicTableManager, engine::Behaviour);

void ReroraCyclicTableManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("cyclicTableComponent", cyclicTableComponent);
  v.Field("removeCyclicTableAction", removeCyclicTableAction);
  v.Field("switchDisplayAction", switchDisplayAction);
}

// A refusal returns before the event fires. The layout hears of the display only after the scene
// has switched.
bool ReroraCyclicTableManager::SwitchDisplay(const std::any&, DisplayDirection) {
  ILayoutDelegate* layout = PromoManager::ActiveLayout();
  if (layout != nullptr && !layout->CanShowPromotionDisplayForComponent(cyclicTableComponent.get())) return false;
  switchDisplayAction.Invoke();
  if (layout != nullptr) layout->ComponentWillShowDisplay(cyclicTableComponent.get());
  return true;
}

// The flag stops a listener that removes the table again from recursing through both
// notifications.
void ReroraCyclicTableManager::RemoveTable() {
  if (removingTable) return;
  removingTable = true;
  if (ILayoutDelegate* layout = PromoManager::ActiveLayout()) layout->ComponentClosedDisplay(cyclicTableComponent.get());
  removeCyclicTableAction.Invoke();
  removingTable = false;
}

}  // namespace Quillon::PromoSystem

#include "promotions/ReroraCyclicTableManager.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "promotions/PromoManager.h"
#include "promotions/ShopCyclicTable.h"
#include "promotions/engine/PromoDelegates.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(ReroraCyclicTableManager, engine::Behaviour);

namespace {

ILayoutDelegate* Layout() {
  PromoManager* manager = PromoManager::Instance();
  return manager != nullptr ? manager->LayoutDelegate() : nullptr;
}

}  // namespace

void ReroraCyclicTableManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("cyclicTableComponent", cyclicTableComponent);
  v.Field("removeCyclicTableAction", removeCyclicTableAction);
  v.Field("switchDisplayAction", switchDisplayAction);
}

bool ReroraCyclicTableManager::SwitchDisplay(const std::any&, DisplayDirection) {
  ILayoutDelegate* layout = Layout();
  if (layout != nullptr && !layout->CanShowPromotionDisplayForComponent(cyclicTableComponent.get())) return false;
  switchDisplayAction.Invoke();
  if (layout != nullptr) layout->ComponentWillShowDisplay(cyclicTableComponent.get());
  return true;
}

void ReroraCyclicTableManager::RemoveTable() {
  if (removingTable) return;
  removingTable = true;
  if (ILayoutDelegate* layout = Layout()) layout->ComponentClosedDisplay(cyclicTableComponent.get());
  removeCyclicTableAction.Invoke();
  removingTable = false;
}

}  // namespace Quillon::PromoSystem

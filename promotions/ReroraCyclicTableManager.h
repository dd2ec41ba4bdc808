#pragma once
// The manager beside the shop's carousel: the scroller places the views, so a
// switch only asks the layout and tells the scene; removing the carousel tells
// the layout it closed and the scene to take it away.

#include <any>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/UIEvent.h"
#include "promotions/engine/IPromotionCyclicTableComponentManager.h"

namespace Quillon::PromoSystem {

class ShopCyclicTable;

class ReroraCyclicTableManager : public engine::MonoBehaviour, public IPromotionCyclicTableComponentManager {
 public:
  bool SwitchDisplay(const std::any& holder, DisplayDirection direction) override;
  void RemoveTable() override;
  void OnNextOfferButtonClick() override {}
  void OnPreviousOfferButtonClick() override {}
  engine::GameObject* GetExitButton() override { return nullptr; }
  void OnExitButtonPress() override {}

  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<ShopCyclicTable> cyclicTableComponent;
  engine::ui::UIEvent<> removeCyclicTableAction;
  engine::ui::UIEvent<> switchDisplayAction;

 private:
  bool removingTable = false;
};

}  // namespace Quillon::PromoSystem

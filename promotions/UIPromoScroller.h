#pragma once
// The carousel of the shop's special offers: a snapping list scroller bound to
// the section's table of offers. It lays the table's views side by side in the
// table's order, rebuilds when the table's views change, and passes index
// changes both ways, telling the table which moves the player made.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class ICyclicTable;
class UIListScroller;

class UIPromoScroller : public engine::MonoBehaviour {
 public:
  // `tableObject` owns the table: once it is destroyed the scroller forgets it.
  void Initialize(ICyclicTable* table, engine::Object* tableObject);
  void OnShow();
  void OnHide();
  void ShowPromoAtIndex(int32_t promoIndex);
  void ClearActivePromos();
  void RefreshScroller();
  void UpdateActivePromos();
  void OnScrolledToIndex(int32_t newPromoIndex);
  void ShowNextPromo();
  void ShowPreviousPromo();
  bool ProgrammaticallyShownPromo() const { return programmaticallyShownPromo; }
  // The table's current offer, when its manager switched to it.
  void ShowCurrentPromo();

  // Bound to the table named in the scene data, and shown, each time the section shows it.
  void OnEnable() override;
  void OnDisable() override { OnHide(); }

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  engine::Ref<UIListScroller> scroller;
  // The section's table (a ShopCyclicTable).
  engine::Ref<engine::Component> table;

 private:
  ICyclicTable* Table() const;
  ICyclicTable* cyclicTable = nullptr;
  engine::Ref<engine::Object> tableObject_;
  bool programmaticallyShownPromo = false;
};

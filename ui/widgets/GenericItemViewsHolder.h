#pragma once
// The row holder of GenericListAdapter: the row's UIBaseItem, and for row
// kinds that size themselves, a content-size fitter they collect.

#include <typeindex>

#include "ui/widgets/UIBaseItem.h"
#include "engine/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RecyclingView.h"

class GenericItemViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<UIBaseItem> baseItem;
  engine::Ref<engine::ui::ContentSizeFitter> CSF;

  void CollectViews() override;
  // Row kinds accept only their own record type; this one only the interface itself.
  virtual bool CanPresentModelType(std::type_index modelType) const;
};

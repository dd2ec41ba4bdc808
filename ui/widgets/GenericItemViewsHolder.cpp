/*
 * Binds a list row to the UIBaseItem on its root object, leaving baseItem null when the holder has
 * no root.
 */
#include "ui/widgets/GenericItemViewsHolder.h"

#include "ui/widgets/IListItemData.h"
#include "engine/GameObject.h"

void GenericItemViewsHolder::CollectViews() {
  engine::ui::RectTransform* r = root();
  baseItem = r != nullptr ? r->gameObject()->GetComponent<UIBaseItem>() : nullptr;
}

bool GenericItemViewsHolder::CanPresentModelType(std::type_index modelType) const {
  return modelType == std::type_index(typeid(IListItemData));
}

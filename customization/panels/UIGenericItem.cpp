/*
 * Raises a cell's click event with the cell itself as the argument.
 */
#include "customization/panels/UIGenericItem.h"

void UIGenericItem::TriggerItemClicked() {
  if (OnItemClickedListeners.Count() > 0) OnItemClickedListeners.Invoke(this);
}

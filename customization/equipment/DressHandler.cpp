/*
 * Filters the texts by their position in the list, then makes one call on the body, chosen by
 * which lists are present.
 */
#include "customization/equipment/DressHandler.h"

#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/character/CharacterCustomizationHandler.h"

namespace rerora {

void DressHandler(CharacterCustomizationHandler& handler, const std::optional<std::vector<int32_t>>& items,
                  std::optional<std::vector<std::string>> texts) {
  if (texts) {
    // Without a catalogue the texts go on unfiltered.
    if (const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get())
      for (size_t i = 0; i < texts->size(); ++i)
        (*texts)[i] = catalogue->FilterStringForWriting(static_cast<int32_t>(i), (*texts)[i]);
  }
  // An absent list is not passed on, but an empty one still is.
  if (items && texts) {
    handler.SetEquippedItemsAndWriteInstances(&*items, &*texts, true);
  } else if (items) {
    handler.SetEquippedItems(&*items, true);
  } else if (texts) {
    handler.SetWriteInstances(*texts);
  }
}

}  // namespace rerora

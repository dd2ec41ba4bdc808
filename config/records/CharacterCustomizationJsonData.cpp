/*
 * Lower-cases an item's tag on demand and fills a catalogue row with the shared fields of another
 * row.
 */
#include "config/records/CharacterCustomizationJsonData.h"

#include "config/records/CatalogueText.h"

// The lower-case text is made from the tag as it stands at the first call; a tag changed after
// that still returns the old text.
const std::string& CharacterCustomizationJsonData::TagToLower() {
  if (!tagToLower) tagToLower = catalogue_text::Lower(tag);
  return *tagToLower;
}

// Overwrites every field listed, so a row's own values must be set after this call or they are
// lost. The cached lower-case tag is left out because it has to match this row's tag.
void CharacterCustomizationJsonData::CopyFromTemplate(const CharacterCustomizationJsonData& source) {
  typeId = source.typeId;
  groupId = source.groupId;
  rarity = source.rarity;
  defaultItemIdConfiguration = source.defaultItemIdConfiguration;
  availableForCharacters = source.availableForCharacters;
  characterMask = source.characterMask;
  alwaysOnTop = source.alwaysOnTop;
  sortingOrderInUi = source.sortingOrderInUi;
  botEquipChanceMultiplier = source.botEquipChanceMultiplier;
  minClientVersion = source.minClientVersion;
  maxClientVersion = source.maxClientVersion;
  package = source.package;
  foundInBags = source.foundInBags;
  ownedByDefault = source.ownedByDefault;
  saveFallback = source.saveFallback;
  unavailableIfOfficialKitEquipped = source.unavailableIfOfficialKitEquipped;
  officialKitTag = source.officialKitTag;
  associationTagsString = source.associationTagsString;
}

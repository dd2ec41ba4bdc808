/*
 * Fills the banner with a kit's localized texts and shows or hides its owned ribbon. SetupBanner
 * does the work in one pass: it stores the kit, writes the texts, asks the equalizer to run again,
 * then lets KitIsOwned choose the ribbon's state. Ownership is worked out from the catalogue and
 * the player's products at each setup and is not kept in the banner.
 */
#include "economy/shop/UIOfficialKitBanner.h"

#include "config/records/OfficialKitRecords.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIData.h"
#include "ui/widgets/TextBestFitEqualizer.h"

ENGINE_REGISTER_TYPE(UIOfficialKitBanner, engine::MonoBehaviour);

void UIOfficialKitBanner::Fields(engine::FieldVisitor& v) {
  v.Field("ownedRibbonImg", ownedRibbonImg);
  v.Field("tfRibbonLabel", tfRibbonLabel);
  v.Field("descriptionTexts", descriptionTexts);
  v.Field("textsEqualizer", textsEqualizer);
}

// One owned item is enough: a kit of three items with just the second owned returns true. A
// missing catalogue, player or item list counts as not owned, so SetupBanner hides the ribbon.
bool UIOfficialKitBanner::KitIsOwned(OfficialKitDescription& kit) {
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  const PlayerData* player = PlayerData::Instance();
  if (catalogue == nullptr || player == nullptr) return false;
  const auto* items = catalogue->GetCustomizationItemsOfOfficialKit(kit.hash());
  if (items == nullptr) return false;
  for (const CustomizationItemData* item : *items)
    if (item != nullptr && player->OwnProduct(item->id)) return true;
  return false;
}

void UIOfficialKitBanner::SetupBanner(const std::shared_ptr<OfficialKitDescription>& data) {
  // The reset is requested even for null data, before the early return below.
  if (TextBestFitEqualizer* equalizer = textsEqualizer.get()) equalizer->RequestReset();
  internalData = data;
  if (!data) return;
  if (data->localizedTextsIds && !data->localizedTextsIds->empty()) {
    const std::vector<std::string>& keys = *data->localizedTextsIds;
    // Keys beyond the banner's fields are not shown; a field without a key keeps its text.
    for (size_t i = 0; i < descriptionTexts.size() && i < keys.size(); ++i)
      if (engine::ui::Text* text = descriptionTexts[i].get()) text->SetText(LocalizationManager::Localized(keys[i]));
    // Requested after the loop, so the new texts are already in place.
    if (TextBestFitEqualizer* equalizer = textsEqualizer.get()) equalizer->RequestEqualize();
  }
  engine::ui::Image* ribbon = ownedRibbonImg.get();
  if (ribbon == nullptr) return;
  if (KitIsOwned(*data)) {
    if (tfRibbonLabel) tfRibbonLabel->SetText(LocalizationManager::Localized("shop_owned"));
    if (const UIData* ui = UIData::Get(); ui != nullptr && ui->shopBannerRibbonSprite)
      ribbon->SetSprite(ui->shopBannerRibbonSprite);
    ribbon->gameObject()->SetActive(true);
  } else {
    ribbon->gameObject()->SetActive(false);
  }
}

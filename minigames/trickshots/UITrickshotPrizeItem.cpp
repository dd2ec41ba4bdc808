/*
 * Fills one prize box: a localised label, a picture chosen from the product id, and an outline
 * tinted for the free or premium style. Setup does all three, and SetIsPremium can change the tint
 * alone afterwards. The label, icon and outline are each tested before use, so a box with one of
 * them unset still fills the others.
 */
#include "minigames/trickshots/UITrickshotPrizeItem.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "minigames/UILuckyShotEnterPanel.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UITrickshotPrizeItem, engine::MonoBehaviour);

namespace {

constexpr int32_t kCoinsProduct = 8000, kCashProduct = 8001;

// A list too short for the place gives null, which IconFor passes on as no icon.
std::shared_ptr<engine::Sprite> Nth(const std::vector<std::shared_ptr<engine::Sprite>>& icons, size_t n) {
  return icons.size() > n ? icons[n] : nullptr;
}

}  // namespace

void UITrickshotPrizeItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("outline", outline);
  v.Field("icon", icon);
  v.Field("label", label);
  v.Field("freeOutlineColour", freeOutlineColour);
  v.Field("premiumOutineColour", premiumOutineColour);
}

std::shared_ptr<engine::Sprite> UITrickshotPrizeItem::IconFor(int32_t productId) {
  const UIData* data = UIData::Get();
  if (data == nullptr) return nullptr;
  // The first match wins: currencies, then lucky shots and daily spins, then the entry ticket, and
  // bags last.
  if (productId == kCoinsProduct) return Nth(data->softCurrencyIcons, 1);
  if (productId == kCashProduct) return Nth(data->hardCurrencyIcons, 2);
  if (PlayerData::ProductIsPremiumLuckyShot(productId)) return data->GoldenShotSprite;
  if (PlayerData::ProductIsDailySpin(productId)) return data->DailySpinSprite;
  if (productId == TrickshotsManager::ticketId) return data->GetSpriteByName(kTicketSprite);
  // A bag or a timed bag shows its category's picture.
  if (const auto bag = UILuckyShotEnterPanel::GetBagUiData(productId)) return bag->bagSprite;
  return nullptr;
}

void UITrickshotPrizeItem::Setup(int32_t productId, const std::string& localisationId, bool isPremium) {
  if (label) {
    LocalizationManager* texts = LocalizationManager::Instance();
    // Without a localisation manager the raw id is shown.
    label->SetText(texts != nullptr ? texts->GetLocaleString(localisationId) : localisationId);
  }
  if (icon) {
    if (std::shared_ptr<engine::Sprite> sprite = IconFor(productId)) icon->SetSprite(std::move(sprite));
  }
  SetIsPremium(isPremium);
}

void UITrickshotPrizeItem::SetIsPremium(bool isPremium) {
  if (outline) outline->SetColor(isPremium ? premiumOutineColour : freeOutlineColour);
}

/*
 * Draws one ball cosmetic and passes its clicks on. Setup stores the item and its callback and
 * paints the cell as owned, loading or locked; Refresh runs Setup again with fresh data for the
 * same id. While enabled, the cell is registered with the cosmetics manager, whose news of loaded
 * art swaps the loading mark for the icon.
 */
#include "customization/panels/UIBallCustomizationItem.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIBallCustomizationItem, engine::Component);

namespace {
void SetActive(engine::GameObject* go, bool on) {
  if (go != nullptr) go->SetActive(on);
}
// Without player data nothing counts as owned, so the cell draws as locked and takes no clicks.
bool Owned(int32_t id) {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && player->OwnProduct(id);
}
}  // namespace

void UIBallCustomizationItem::ColorSet::Fields(engine::FieldVisitor& v) {
  v.Field("forRarity", forRarity);
  v.Field("topGradientColor", topGradientColor);
  v.Field("topColor", topColor);
  v.Field("topDividerColor", topDividerColor);
  v.Field("nameColor", nameColor);
  v.Field("nameOutlineColor", nameOutlineColor);
  v.Field("botColor", botColor);
}

void UIBallCustomizationItem::Setup(const Data& data, OnClickCallback callback) {
  data_ = data;
  callback_ = std::move(callback);
  // An id of -1 stands for no item. The data and callback are kept, but nothing is repainted.
  if (data_.id == -1) return;
  // The loop doesn't stop at the first match, so of two sets for one rarity the later wins. With
  // no match the colours stay as they were.
  for (const ColorSet& set : colorSets) {
    if (set.forRarity != data_.rarity) continue;
    if (topGradient) topGradient->SetColor(set.topGradientColor);
    if (topImage) topImage->SetColor(set.topColor);
    if (topDivider) topDivider->SetColor(set.topDividerColor);
    if (tfName) tfName->SetColor(set.nameColor);
    if (nameOutline) nameOutline->effectColor = set.nameOutlineColor;
    if (botImage) botImage->SetColor(set.botColor);
  }
  BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
  SetActive(equippedGo.get(), cosmetics != nullptr && cosmetics->IsEquipped(data_.id));
  if (Owned(data_.id)) {
    // An owned item draws its icon if its model is there. If not, its package is requested and the
    // loading mark takes the icon's place until OnBundleArrived.
    if (data_.ballCustomizationItemModelSO) {
      if (icon) {
        icon->SetSprite(data_.ballCustomizationItemModelSO->EquipIcon);
        icon->gameObject()->SetActive(true);
      }
      SetActive(loadingGo.get(), false);
    } else if (data_.package && cosmetics != nullptr) {
      cosmetics->RequestBundle(*data_.package);
      SetActive(loadingGo.get(), true);
      if (icon) icon->gameObject()->SetActive(false);
    }
    SetActive(lockedGo.get(), false);
    if (tfName) tfName->SetText(LocalizationManager::Localized(data_.nameId));
    return;
  }
  SetActive(lockedGo.get(), true);
  std::string tier = LocalizationManager::Localized("unlock_ball_level");
  // Puts the tier in place of the first "$": with minTier 3, "Tier $" would become "Tier 3". A
  // text without "$" is shown as it is.
  if (const size_t at = tier.find('$'); at != std::string::npos) tier.replace(at, 1, std::to_string(data_.minTier));
  if (tfFindInTier) tfFindInTier->SetText(tier);
  if (tfName) tfName->SetText(LocalizationManager::Localized("menu_locked"));
  const bool goalEffect = cosmetics != nullptr &&
                          cosmetics->GetCustomizationItemTypeById(data_.id) ==
                              BallsCustomizationDataManager::BallCustomizationItemType::GoalEffect;
  if (icon) {
    const UIData* ui = UIData::Get();
    icon->SetSprite(ui != nullptr ? ui->GetSpriteByName(goalEffect ? "goal_effect_default" : "trail_locked") : nullptr);
    icon->gameObject()->SetActive(true);
  }
  SetActive(loadingGo.get(), false);
}

void UIBallCustomizationItem::Refresh() {
  const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
  if (cosmetics == nullptr) return;
  // Setup overwrites callback_ with what it is given, so a copy is handed in to keep the click
  // working after the refresh.
  OnClickCallback callback = callback_;
  Setup(cosmetics->GetBallCustomizationItemById(data_.id), std::move(callback));
}

void UIBallCustomizationItem::OnItemClick() {
  // A click counts when the art isn't loading, input is allowed and the item is owned. Ownership
  // is asked anew here, not taken from the last drawing.
  if (loadingGo && loadingGo->activeSelf()) return;
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid() || !Owned(data_.id)) return;
  if (callback_) callback_(data_.id);
}

void UIBallCustomizationItem::OnBallCustomizationItemSOLoaded(const std::optional<std::string>& /*package*/,
                                                              const Data& data) {
  // Several cells hear the same news, so each picks out its own by tag. The data is replaced
  // first, because OnBundleArrived takes the icon from data_.
  if (data.tag != data_.tag) return;
  data_ = data;
  OnBundleArrived();
}

void UIBallCustomizationItem::OnBundleArrived() {
  SetActive(loadingGo.get(), false);
  if (icon && data_.ballCustomizationItemModelSO) {
    icon->SetSprite(data_.ballCustomizationItemModelSO->EquipIcon);
    icon->gameObject()->SetActive(true);
  }
}

void UIBallCustomizationItem::OnEnable() {
  if (BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get()) {
    cosmetics->RegisterListener(this);
    // News sent while the cell was disabled didn't reach it, so it is drawn again. A cell not yet
    // set up still has the id -1 and is left alone.
    if (data_.id != -1) Refresh();
  }
}

// Pairs with OnEnable, so a disabled cell is no longer on the manager's list.
void UIBallCustomizationItem::OnDisable() {
  if (BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get()) cosmetics->DeregisterListener(this);
}

void UIBallCustomizationItem::Fields(engine::FieldVisitor& v) {
  v.Field("icon", icon);
  v.Field("topGradient", topGradient);
  v.Field("topImage", topImage);
  v.Field("topDivider", topDivider);
  v.Field("botImage", botImage);
  v.Field("tfName", tfName);
  v.Field("tfFindInTier", tfFindInTier);
  v.Field("nameOutline", nameOutline);
  v.Field("loadingGo", loadingGo);
  v.Field("equippedGo", equippedGo);
  v.Field("lockedGo", lockedGo);
  v.Field("colorSets", colorSets);
}

const engine::MessageTable& UIBallCustomizationItem::Messages() const {
  // Built once and shared by all cells. It extends the base table, so the base messages keep
  // working.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnItemClick", &UIBallCustomizationItem::OnItemClick)});
  return table;
}

#include "config/records/BagsProduct.h"

#include "persistence/PlayerData.h"

void BagsProduct::setproductTypeById() {
  using T = BagsProductType;
  if (PlayerData::ProductIsCustomizationItem(id)) {
    type = T::customization;
  } else if (PlayerData::ProductIsBallCustomization(id)) {
    type = T::ballCustomization;
  } else if (PlayerData::ProductIsEmote(id)) {
    type = T::emote;
  } else if (PlayerData::ProductIsBallQuantity(id)) {
    type = T::ball;
  } else if (PlayerData::ProductIsSkillQuantity(id)) {
    type = T::skill;
  } else if (PlayerData::ProductIsSoftCurrency(id)) {
    type = T::softCurr;
  } else if (PlayerData::ProductIsHardCurrency(id)) {
    type = T::hardCurr;
  } else if (PlayerData::ProductIsPremiumLuckyShot(id) || PlayerData::ProductIsDailySpin(id) ||
             PlayerData::ProductIsPiggyBank(id)) {
    type = T::genericPrize;
  } else {
    type = T::none;
  }
}

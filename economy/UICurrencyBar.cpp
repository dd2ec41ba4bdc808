#include "economy/UICurrencyBar.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"

ENGINE_REGISTER_TYPE(UICurrencyBar, engine::Component);

void UICurrencyBar::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfSoftCurrency", tfSoftCurrency);
  v.Field("tfHardCurrency", tfHardCurrency);
  v.Field("coinsIcon", coinsIcon);
  v.Field("cashIcon", cashIcon);
}

void UICurrencyBar::Update() {
  if (coinsIcon) COINS_POS = coinsIcon->transform()->position();
  if (cashIcon) CASH_POS = cashIcon->transform()->position();
}

std::string UICurrencyBar::FormatAmount(uint64_t value) {
  const bool capped = value > kDisplayCap;
  std::string digits = std::to_string(capped ? kDisplayCap : value);
  std::string grouped;
  const int32_t n = static_cast<int32_t>(digits.size());
  for (int32_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) grouped += ',';
    grouped += digits[static_cast<size_t>(i)];
  }
  return capped ? grouped + "+" : grouped;
}

void UICurrencyBar::SetSoftCurrencyValue(uint64_t value) {
  softValue_ = value;
  softText_ = FormatAmount(value);
  if (tfSoftCurrency) tfSoftCurrency->SetText(softText_);
}

void UICurrencyBar::SetHardCurrencyValue(uint64_t value) {
  hardValue_ = value;
  if (tfHardCurrency) tfHardCurrency->SetText(FormatAmount(value));
}

void UICurrencyBar::UpdateInterface(bool usePreviousValue) {
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return;
  SetSoftCurrencyValue(usePreviousValue ? player->userData.prevSoftCurrency : player->userData.softCurrency);
  SetHardCurrencyValue(usePreviousValue ? player->userData.prevHardCurrency : player->userData.hardCurrency);
}

void UICurrencyBar::UpdateInterfaceCurrency(bool softCurrency) {
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return;
  if (softCurrency)
    SetSoftCurrencyValue(player->userData.softCurrency);
  else
    SetHardCurrencyValue(player->userData.hardCurrency);
}

void UICurrencyBar::UpdateCurrencyBar() {
  UpdateInterface(false);
  LerpingSoftCurrencyEnabled = LerpingHardCurrencyEnabled = true;
}

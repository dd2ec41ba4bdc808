/*
 * Counts the bags a player holds and shows the number on the bag-shop button's badge. Setup writes
 * the labels from a fresh OwnedBagsCount, so the badge keeps its number until Setup runs again;
 * the page runs it at each show. A tap goes on to the customise page, and only while that page is
 * the active one.
 */
#include "customization/page/UICustomizeBagButton.h"

#include <string>

#include "config/ConfigurationManager.h"
#include "config/records/BagData.h"
#include "customization/page/UICustomizePage.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"

void UICustomizeBagButton::Fields(engine::FieldVisitor& v) {
  v.Field("icon", icon);
  v.Field("tfMore", tfMore);
  v.Field("badgeGo", badgeGo);
  v.Field("tfBadgeLabel", tfBadgeLabel);
  v.Field("button", button);
  v.Field("raysRoot", raysRoot);
}

const engine::MessageTable& UICustomizeBagButton::Messages() const {
  using B = UICustomizeBagButton;
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Setup", &B::Setup),
                                           engine::Message("Signal_OnPressed", &B::Signal_OnPressed)});
  return table;
}

int32_t UICustomizeBagButton::OwnedBagsCount() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const PlayerData* player = PlayerData::Instance();
  // Before the configuration or the player data exists the count is 0, which hides the badge.
  if (config == nullptr || player == nullptr) return 0;
  using C = BagData::BagCategory;
  int32_t count = 0;
  // Sums quantities, not kinds: 2 common and 3 VIP bags, with none of the rest, give 5. A category
  // without a configured bag, or without a record for the player, adds nothing, and neither does a
  // quantity of zero or less.
  for (C category : {C::common, C::premium, C::vip, C::commonPromo, C::premiumPromo, C::vipPromo}) {
    const std::shared_ptr<BagData> bag = config->GetBagInfo(category);
    if (bag == nullptr) continue;
    const std::optional<PlayerData::ProductInfo> owned = player->GetBagsInfo(bag->id);
    if (owned && owned->quantity > 0) count += owned->quantity;
  }
  return count;
}

void UICustomizeBagButton::Setup() {
  if (engine::ui::Text* more = tfMore.get()) more->SetText(LocalizationManager::Localized("items_bags"));
  const int32_t count = OwnedBagsCount();
  if (engine::GameObject* badge = badgeGo.get()) badge->SetActive(count > 0);
  if (engine::ui::Text* label = tfBadgeLabel.get()) label->SetText(std::to_string(count));
}

void UICustomizeBagButton::SetInteractable(bool value) {
  if (engine::ui::Button* b = button.get()) b->SetInteractable(value);
  if (engine::GameObject* rays = raysRoot.get()) rays->SetActive(value);
}

void UICustomizeBagButton::Signal_OnPressed() {
  if (!UIRoot::IsInputValid()) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  // Active() is null once another page has taken over, so a late tap plays its sound and does no
  // more.
  if (UICustomizePage* page = UICustomizePage::Active()) page->OnCustomizeBagClick(this);
}

ENGINE_REGISTER_TYPE(UICustomizeBagButton, engine::Component);

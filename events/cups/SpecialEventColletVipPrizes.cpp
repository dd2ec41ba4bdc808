/*
 * Fills a fixed row of scene slots from a list of rewards. Setup walks rewards and slots in step,
 * writes the amount and the icon of each pair, then hides the slots left over, so it can be called
 * again with a longer or shorter list. Slot parts that are not set are skipped.
 */
#include "events/cups/SpecialEventColletVipPrizes.h"

#include <optional>
#include <string>

#include "core/StringUtils.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/panels/SpecialEventProgressVipPrizeUI.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(SpecialEventColletVipPrizes, engine::MonoBehaviour);

void SpecialEventColletVipPrizes::SpecialEventColletVipPrize::Fields(engine::FieldVisitor& v) {
  v.Field("root", root);
  v.Field("tfAmount", tfAmount);
  v.Field("icon", icon);
}

void SpecialEventColletVipPrizes::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("prizes", prizes);
}

void SpecialEventColletVipPrizes::Setup(const std::vector<SpecialEventReward>& rewards) {
  if (rewards.size() > prizes.size()) {
    engine::Debug::LogWarning("VIP prizes strip: " + std::to_string(rewards.size()) + " prizes for " +
                              std::to_string(prizes.size()) + " slots; the first ones are shown");
  }
  // May be null; slots that need a product icon then keep the picture they have.
  const UIData* data = UIData::Get();
  // Declared outside the loop because the hiding loop goes on from it: 2 rewards in 3 slots leave
  // j at 2, so slot 2 is hidden; 4 rewards leave it at 3 and nothing is.
  size_t j = 0;
  for (; j < rewards.size() && j < prizes.size(); ++j) {
    const SpecialEventReward& reward = rewards[j];
    SpecialEventColletVipPrize& slot = prizes[j];
    if (engine::GameObject* root = slot.root.get()) root->SetActive(true);
    if (engine::ui::Text* amount = slot.tfAmount.get()) {
      // A single unit gets an empty text, which also wipes an amount from an earlier call.
      amount->SetText(reward.quantity > 1 ? Quillon::Core::StringUtils::FormatGroupSeparator(reward.quantity) : std::string());
    }
    engine::ui::Image* icon = slot.icon.get();
    // Root and amount are done by now, so a slot without an icon still shows both.
    if (icon == nullptr) continue;
    // Items, ball effects and emotes are drawn by the event's art for their catalogue tag (kept as
    // they are when it has none); anything else, chat stickers too, by the game's product icon.
    const bool byArt = PlayerData::ProductIsCustomizationItem(reward.id) || PlayerData::ProductIsBallCustomization(reward.id) ||
                       PlayerData::ProductIsEmote(reward.id);
    if (byArt) {
      const std::optional<std::string> tag = SpecialEventProgressVipPrizeUI::ArtTagOf(reward.id);
      if (tag) {
        // A tag that yields no sprite leaves the icon alone as well.
        if (auto sprite = SpecialEventProgressVipPrizeUI::HandleExtraDataSprite(*tag)) icon->SetSprite(sprite);
      }
    } else if (data != nullptr) {
      icon->SetSprite(data->GetSpriteById(reward.id, 0));
    }
  }
  for (; j < prizes.size(); ++j) {
    if (engine::GameObject* root = prizes[j].root.get()) root->SetActive(false);
  }
}

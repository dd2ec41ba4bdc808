/*
 * Dresses a reward card from a product id: the picture comes from the shared UI data, the text
 * from the localization tables. Only premium lucky shots and the piggy bank get a text here; for
 * other ids the text keeps what it had.
 */
#include "rewards/bags/UIGenericItemToken.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIGenericItemToken, engine::Component);

UIGenericItemToken::Hooks& UIGenericItemToken::hooks() {
  static Hooks h;
  return h;
}


void UIGenericItemToken::Setup(int32_t genericItemId) {
  if (engine::ui::Image* image = icon.get())
    if (const UIData* data = UIData::Get()) image->SetSprite(data->GetSpriteById(genericItemId, 0));
  engine::ui::Text* text = desc.get();
  if (PlayerData::ProductIsPremiumLuckyShot(genericItemId) && text != nullptr) text->SetText(LocalizationManager::Localized("lucky_shot"));
  const bool piggy = PlayerData::ProductIsPiggyBank(genericItemId);
  if (piggy && text != nullptr) {
    // With no hook installed the level reads as 0.
    const int32_t level = hooks().piggyBankLevel ? hooks().piggyBankLevel() : 0;
    std::string line = LocalizationManager::Localized("piggy_level");
    // Every $ becomes the level: at level 12, "$ of $" turns into "12 of 12". The search resumes
    // after the inserted digits.
    for (size_t at = line.find('$'); at != std::string::npos; at = line.find('$', at)) {
      const std::string value = std::to_string(level);
      line.replace(at, 1, value);
      at += value.size();
    }
    text->SetText(line);
  }
  // Set either way, so a card reused for another product loses the eyes.
  if (engine::GameObject* eyes = piggEyes.get()) eyes->SetActive(piggy);
}

void UIGenericItemToken::Fields(engine::FieldVisitor& v) {
  v.Field("icon", icon);
  v.Field("desc", desc);
  v.Field("piggEyes", piggEyes);
}

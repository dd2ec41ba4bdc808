/*
 * Shows a stack of prize cards by switching on the first elements of a prepared list, tinting
 * their glows by rarity and writing the count. Setup holds no state between calls: the count
 * decides which elements are lit, the type decides colour and particles.
 */
#include "economy/dailydeals/UIRewardCardController.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "economy/panels/UICardContainerElements.h"
#include "economy/panels/UIBagCardSection.h"

ENGINE_REGISTER_TYPE(UIRewardCardController, engine::MonoBehaviour);

void UIRewardCardController::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("cards", cards);
  v.Field("cardNumberText", cardNumberText);
}

void UIRewardCardController::Setup(int32_t cardNumber, int32_t type) {
  gameObject()->SetActive(cardNumber > 0);
  if (cardNumber <= 0) return;
  const engine::Color color = UIBagCardSection::CardColor(type);
  for (size_t j = 0; j < cards.size(); ++j) {
    UICardContainerElements* card = cards[j].get();
    if (card == nullptr) continue;
    // For a count of 2 and three elements, indexes 0 and 1 are shown and index 2 is switched off.
    const bool shown = static_cast<int32_t>(j) < cardNumber;
    card->gameObject()->SetActive(shown);
    if (!shown) continue;
    card->ChangeCardGlowColor(color);
    card->ChangeSecondCardGlowColor(color);
    // Colour 0 is fully transparent, which hides the glows; the particles take no colour here, so
    // their objects are switched off instead.
    if (type == static_cast<int32_t>(CardType::common)) {
      if (engine::ParticleSystem* particles = card->GetFirstParticleSystem()) particles->gameObject()->SetActive(false);
      if (engine::ParticleSystem* particles = card->GetSecondParticleSystem()) particles->gameObject()->SetActive(false);
    }
  }
  if (cardNumberText) cardNumberText->SetText("x" + std::to_string(cardNumber));
}

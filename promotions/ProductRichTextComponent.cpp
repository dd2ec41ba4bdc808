/*
 * Writes a product's localized text into the label on its own object, turning rich text on first;
 * without a label it does nothing.
 */
#include "promotions/ProductRichTextComponent.h"

#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(ProductRichTextComponent, Quillon::PromoSystem::ProductTextComponent);

void ProductRichTextComponent::SetComponentText(const std::string& localizedText) {
  auto* label = GetComponent<engine::ui::Text>();
  if (label == nullptr) return;
  if (!label->supportRichText()) label->SetSupportRichText(true);
  label->SetText(localizedText);
}

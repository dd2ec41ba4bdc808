#pragma once
// A product text of a promotion view written into a rich-text label, so that
// a price or description may carry its own colour and size tags.

#include <string>

#include "promotions/engine/ProductTextComponent.h"

class ProductRichTextComponent : public Quillon::PromoSystem::ProductTextComponent {
 protected:
  void SetComponentText(const std::string& localizedText) override;
};

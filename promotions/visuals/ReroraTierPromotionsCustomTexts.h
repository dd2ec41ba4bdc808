#pragma once
// A tier promotion's title with the number of the tier that asked for it.

#include "promotions/visuals/PromoGfx.h"
#include "ui/shell/TextToTranslate.h"

class ReroraTierPromotionsCustomTexts : public ZoPromoCustomGfxAbstractBehaviour {
 public:
  // Every "$" of the title's text becomes the requesting tier, or nothing without one.
  static std::string TitleText(const std::string& localized, int32_t lastRequestedTier);

  void SetupCustomGfx() override;
  void Fields(engine::FieldVisitor& v) override;

  TextToTranslate uiTitle;
};

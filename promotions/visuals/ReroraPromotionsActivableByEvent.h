#pragma once
// A part of a promotion's visual shown only while a special event runs.

#include "engine/Ref.h"
#include "promotions/visuals/PromoGfx.h"

class ReroraPromotionsActivableByEvent : public ZoPromoCustomGfxAbstractBehaviour {
 public:
  void SetupCustomGfx() override;
  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<engine::GameObject> activable;
};

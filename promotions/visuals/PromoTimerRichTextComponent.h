#pragma once
// How long the bound offer still runs, refreshed every frame, optionally
// inside a (localized) sentence with a placeholder for the time.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "promotions/engine/IOfferDependent.h"

namespace engine::ui {
class Text;
}

class PromoTimerRichTextComponent : public engine::MonoBehaviour, public Quillon::PromoSystem::IOfferDependent {
 public:
  bool SetOffer(Quillon::PromoSystem::Offer* value) override;
  void Setup();
  std::string GetComponentText() const;
  std::string GetTimeString() const;

  void OnEnable() override { Setup(); }
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  // Scene data.
  std::string originalString;
  bool localizeString = false;
  uint32_t numberOfDateComponents = 3;

  std::string formatedString;
  double offerEndTimestamp = -1;

 private:
  engine::ui::Text* Label();
  Quillon::PromoSystem::Offer* offer = nullptr;
  engine::Ref<engine::ui::Text> cachedTextComponent;
};

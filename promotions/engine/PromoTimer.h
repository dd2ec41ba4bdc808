#pragma once
// How long the bound offer still runs, refreshed every frame, optionally
// inside a (localized) sentence with a placeholder for the time. It writes
// the text label on its own object.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "promotions/engine/IOfferDependent.h"

namespace engine::ui {
class Text;
}

namespace Quillon::PromoSystem {

class PromoTimer : public engine::MonoBehaviour, public IOfferDependent {
 public:
  bool SetOffer(Offer* value) override;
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
  // The offer's end when the timer was set up; none (-1) reads the end afresh each frame.
  double offerEndTimestamp = -1;

 protected:
  engine::ui::Text* Label();

 private:
  Offer* offer = nullptr;
  engine::Ref<engine::ui::Text> cachedTextComponent;
};

}  // namespace Quillon::PromoSystem

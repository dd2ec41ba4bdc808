#pragma once
// The item lines of an earlier-flow promotion visual, as its scene data lays
// them out: an icon and one or two localized lines per item.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
}
class LocalizedText;

class UIPromoOffertGfx : public engine::MonoBehaviour {
 public:
  struct OfferItemStruct {
    // The developer tag component (developer tools).
    engine::Ref<engine::Component> tagComponent;
    engine::Ref<engine::ui::Image> itemImage;
    engine::Ref<LocalizedText> singleLine, line1, line2;
    void Fields(engine::FieldVisitor& v);
  };

  void Fields(engine::FieldVisitor& v) override;

  std::vector<OfferItemStruct> items;
};

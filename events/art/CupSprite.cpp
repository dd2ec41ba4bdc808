/*
 * Shows a cup by picking the sprite for its value and placing an event logo on it. Setup does
 * both, finds the image on its own object when the field is unset, and skips whichever part lacks
 * what it needs.
 */
#include "events/art/CupSprite.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"

ENGINE_REGISTER_TYPE(CupSprite, engine::Behaviour);

void CupSprite::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("IconContainer", IconContainer);
  v.Field("cupSprites", cupSprites);
  v.Field("myImage", myImage);
}

void CupSprite::Initialize() { myImage = gameObject()->GetComponent<engine::ui::Image>(); }

void CupSprite::Setup(int32_t cupValue, const std::string& logoTemplate) {
  if (!myImage) Initialize();
  if (myImage && !cupSprites.empty()) {
    // With four sprites last is 3, so 7 shows sprite 3 and -2 shows sprite 0. The empty check
    // above matters, since clamp needs a lower bound no greater than the upper.
    const int32_t last = static_cast<int32_t>(cupSprites.size()) - 1;
    myImage->SetSprite(cupSprites[static_cast<size_t>(std::clamp(cupValue, 0, last))]);
  }
  if (IconContainer && !logoTemplate.empty()) {
    if (const auto logo = engine::Template::Load(logoTemplate)) engine::Instantiate(logo, IconContainer->gameObject());
  }
}

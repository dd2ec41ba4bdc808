/*
 * Passes a bias on to a texture from Update, and only when it differs from the value handled last,
 * so SetMipMapBias merely stores a number and the texture follows at the next Update.
 */
#include "lobby/developer/MipMapBiasSlider.h"

#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Texture.h"

void MipMapBiasSlider::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("texture", texture);
  v.Field("MipMapBias", MipMapBias);
}

const engine::MessageTable& MipMapBiasSlider::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("SetMipMapBias", &MipMapBiasSlider::SetMipMapBias)});
  return table;
}

void MipMapBiasSlider::Update() {
  if (MipMapBias == oldMipMapBias) return;
  if (texture) texture->SetMipMapBias(MipMapBias);
  oldMipMapBias = MipMapBias;
}

ENGINE_REGISTER_TYPE(MipMapBiasSlider, engine::Component);

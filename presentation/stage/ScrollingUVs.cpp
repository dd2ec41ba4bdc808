/*
 * Moves a texture offset every frame and writes it to one material slot. Update advances X, then
 * Y, and only then looks for the renderer, so the offset keeps moving while the renderer is
 * missing or disabled. Both axes share uvOffset, and each keeps its own direction.
 */
#include "presentation/stage/ScrollingUVs.h"

#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

ENGINE_REGISTER_TYPE(ScrollingUVs, engine::Component);

void ScrollingUVs::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("materialIndex", materialIndex);
  v.Field("uvAnimationRate", uvAnimationRate);
  v.Field("uvJumpRate", uvJumpRate);
  v.Field("jumpForX", jumpForX);
  v.Field("jumpForY", jumpForY);
  v.Field("textureName", textureName);
  v.Field("autoRewind", autoRewind);
  v.Field("autoReverse", autoReverse);
  v.Field("minUV", minUV);
  v.Field("maxUV", maxUV);
}

void ScrollingUVs::Awake() {
  speedMultX = speedMultY = 1;
  uvOffset = minUV;
}

void ScrollingUVs::Advance(float& offset, float& mult, float rate, float min, float max, bool jump, float dt) {
  // Without autoRewind the offset runs on past the bounds.
  offset += mult * rate * dt;
  if (!autoRewind) return;
  // The direction is part of the test so an overshoot turns only once: with a maximum of 1,
  // reaching 1.05 sets mult to -1, and the next frame moves back even if the offset is still above
  // 1.
  const bool atMax = mult > 0 && offset >= max;
  const bool atMin = mult < 0 && offset <= min;
  if (!atMax && !atMin) return;
  mult = atMax ? -1.0f : 1.0f;
  // The jump adds both components, whichever axis turned. offset refers into uvOffset, so it
  // changes too, and a jump on X shifts Y before Y is advanced.
  if (jump) uvOffset = uvOffset + uvJumpRate;
}

void ScrollingUVs::Update() {
  const float dt = engine::Time::deltaTime();
  Advance(uvOffset.x, speedMultX, uvAnimationRate.x, minUV.x, maxUV.x, jumpForX, dt);
  Advance(uvOffset.y, speedMultY, uvAnimationRate.y, minUV.y, maxUV.y, jumpForY, dt);
  auto* renderer = GetComponent<engine::Renderer>();
  if (renderer == nullptr || !renderer->enabled() || materialIndex < 0) return;
  const std::vector<std::shared_ptr<engine::Material>>& slots = renderer->sharedMaterials();
  const size_t index = static_cast<size_t>(materialIndex);
  if (index >= slots.size()) return;
  // materials() makes every slot the renderer's own on first use; once they
  // are, the slots are those copies and there is nothing to make or copy.
  bool owned = true;
  // Empty slots count as owned; otherwise one of them would force the materials() call every
  // frame.
  for (size_t i = 0; i < slots.size() && owned; ++i) owned = slots[i] == nullptr || renderer->HasOwnMaterial(i);
  // The renderer holds the slot's material either way.
  engine::Material* material = owned ? slots[index].get() : renderer->materials()[index].get();
  if (material == nullptr) return;
  // An id of 0 stands for "not looked up yet".
  if (textureId_ == 0 || idOf_ != textureName) {
    textureId_ = engine::Shader::PropertyToID(textureName);
    idOf_ = textureName;
  }
  material->SetTextureOffset(textureId_, uvOffset);
}

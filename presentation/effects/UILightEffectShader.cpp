/*
 * Rewrites a graphic's vertices on each mesh rebuild: a gradient goes into the colours, and the
 * vertex's relative place, the light intensity and the current time go into two extra texture
 * coordinates. The light is played by a routine that only changes the intensity; that change marks
 * the vertices dirty, and the rebuild then carries the new value and time to the shader.
 */
#include "presentation/effects/UILightEffectShader.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

ENGINE_REGISTER_ENUM(UILightEffectShader::GradientType, None, Vertical, Horizontal);
ENGINE_REGISTER_TYPE(UILightEffectShader, engine::ui::BaseMeshEffect);

namespace {

// A light period when the material does not say.
constexpr float kDefaultLightPeriod = 5.0f;

}  // namespace

void UILightEffectShader::SetLightIntensity(float value) {
  // A smaller change is not stored either, so slow steps add up against the last accepted value:
  // from 0, 0.005 is dropped and 0.02 is taken.
  if (std::fabs(value - lightIntensity) <= 0.01f) return;
  lightIntensity = value;
  if (auto* graphic = GetComponent<engine::ui::Graphic>()) graphic->SetVerticesDirty();
}

void UILightEffectShader::ModifyMesh(engine::ui::VertexHelper& vh) {
  std::vector<engine::ui::UIVertex>& verts = vh.vertices();
  if (verts.empty()) return;
  // Starting from a box with some thickness keeps the size above zero on each axis, so the
  // divisions for uv1 hold even for a flat mesh.
  engine::Bounds bounds(verts.front().position, engine::Vector3{0.1f, 0.1f, 0.1f});
  fBottomY = fTopY = verts.front().position.y;
  fLeftX = fRightX = verts.front().position.x;
  for (const auto& v : verts) {
    bounds.Encapsulate(v.position);
    fBottomY = std::min(fBottomY, v.position.y);
    fTopY = std::max(fTopY, v.position.y);
    fLeftX = std::min(fLeftX, v.position.x);
    fRightX = std::max(fRightX, v.position.x);
  }
  const engine::Vector3 min = bounds.min();
  const engine::Vector3 size = bounds.size();
  const float now = engine::Time::time();
  const engine::Color32 start(startColor), end(endColor);
  for (auto& v : verts) {
    if (gradientType == GradientType::None) {
      v.color = startColor;
    } else {
      // A flat mesh has nothing to blend over along the axis: the start colour.
      float t = 1.0f;
      if (gradientType == GradientType::Horizontal) {
        fXPos = v.position.x;
        if (fRightX > fLeftX) t = (v.position.x - fLeftX) / (fRightX - fLeftX) - gradientOffset;
      } else {
        fYPos = v.position.y;
        if (fTopY > fBottomY) t = (v.position.y - fBottomY) / (fTopY - fBottomY) - gradientOffset;
      }
      // t is 1 at the top or right edge, which gives the start colour, and 0 at the opposite edge,
      // which gives the end colour. An offset of 0.25 lowers the top to 0.75, a quarter of the way
      // to the end colour.
      v.color = engine::Color(engine::Color32::Lerp(end, start, t));
    }
    v.uv1 = engine::Vector4{(v.position.x - min.x) / size.x, (v.position.y - min.y) / size.y, v.position.z - min.z,
                            0.0f};
    // The time is that of this rebuild and is the same for the whole mesh; it stands still until
    // the next one.
    v.uv2 = engine::Vector4{lightIntensity, now, 0.0f, 0.0f};
  }
}

void UILightEffectShader::PlayOneShotLightAnimation(float offset) {
  // Looked up once and then kept. Without an image the error is logged, but the light still plays,
  // with the default period.
  if (!material) {
    if (auto* image = GetComponent<engine::ui::Image>()) {
      material = image->material();
    } else {
      engine::Debug::LogError("Material of " + gameObject()->name() + " not found");
    }
  }
  if (!gameObject()->activeInHierarchy()) return;
  StartRoutine(LightRoutine(engine::Ref<UILightEffectShader>(this), offset));
}

engine::Routine UILightEffectShader::LightRoutine(engine::Ref<UILightEffectShader> self, float offset) {
  if (!self || !self->gameObject()->activeInHierarchy()) co_return;
  co_await engine::WaitForSeconds{offset};
  if (!self) co_return;
  self->SetLightIntensity(1.0f);
  // Read after the delay, so a material set in the meantime still counts.
  const float period = self->material ? self->material->GetFloat("_LightPeriod") : kDefaultLightPeriod;
  co_await engine::WaitForSeconds{period};
  if (!self) co_return;
  self->SetLightIntensity(0.0f);
}

void UILightEffectShader::Fields(engine::FieldVisitor& v) {
  engine::ui::BaseMeshEffect::Fields(v);
  v.Field("gradientType", gradientType);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
  v.Field("gradientOffset", gradientOffset);
  v.Field("material", material);
  v.Field("lightIntensity", lightIntensity);
}

/*
 * Bakes a gradient into a one-row texture and gives the image a copy of its material that carries
 * the texture, offset, angle and sprite rectangle. Awake bakes when no texture was loaded, and
 * enabling or disabling marks the image's material dirty. Later changes to the settings reach the
 * current copy through OnValidate.
 */
#include "presentation/effects/MultiGradient.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

ENGINE_REGISTER_ENUM(MultiGradient::TextureSize, _32, _64, _128, _256, _512, _1024, _2048);
ENGINE_REGISTER_TYPE(MultiGradient, engine::Component);

void MultiGradient::Awake() {
  imageComponent = GetComponent<engine::ui::Image>();
  // Templates that come without a baked texture get it sampled here, as the editor would have.
  if (!_tex) Resample();
}

void MultiGradient::OnEnable() {
  if (imageComponent != nullptr) imageComponent->SetMaterialDirty();
}

void MultiGradient::OnDisable() {
  if (imageComponent != nullptr) imageComponent->SetMaterialDirty();
}

void MultiGradient::Resample() {
  const int32_t n = 1 << static_cast<int32_t>(textureSize);
  if (!_tex) {
    _tex = std::make_shared<engine::Texture2D>(n, 1, engine::TextureFormat::ARGB32, false);
  } else if (_tex->width() != n || _tex->height() != 1) {
    // Resized in place and not replaced, so a material that already holds this texture goes on to
    // show the new samples.
    _tex->Reinitialize(n, 1);
  }
  for (int32_t i = 0; i < n; ++i) {
    // Dividing by n - 1 puts the last pixel exactly at the gradient's end: for _256, n is 1 << 8 =
    // 256 and pixel 255 samples 255 / 255 = 1.
    _tex->SetPixel(i, 0, gradient.Evaluate(static_cast<float>(i) / static_cast<float>(n - 1)));
  }
  _tex->Apply();
}

void MultiGradient::ApplyParametersToMaterial() {
  if (!sharedMaterial_) return;
  sharedMaterial_->SetFloat("_OffsetX", offset.x);
  sharedMaterial_->SetFloat("_OffsetY", offset.y);
  sharedMaterial_->SetFloat("_Angle", angle);
}

std::shared_ptr<engine::Material> MultiGradient::GetModifiedMaterial(std::shared_ptr<engine::Material> baseMaterial) {
  // Dropped before the null check, so that without a base material ApplyParametersToMaterial finds
  // nothing to write to.
  sharedMaterial_.reset();
  if (imageComponent == nullptr) imageComponent = GetComponent<engine::ui::Image>();
  if (!baseMaterial) return baseMaterial;
  // Working on a copy leaves the base material unchanged for whatever else draws with it.
  sharedMaterial_ = engine::Material::CopyOf(*baseMaterial);
  sharedMaterial_->SetName("MultiGradient (generated)");
  engine::Vector4 spriteRect{0.0f, 0.0f, 1.0f, 1.0f};
  if (imageComponent != nullptr) {
    if (auto sprite = imageComponent->sprite()) {
      const engine::Rect r = sprite->rect();
      // Origin and reciprocal size: a 64 x 32 sprite at (128, 0) gives (128, 0, 0.015625,
      // 0.03125). Without a sprite the default (0, 0, 1, 1) stays.
      spriteRect = {r.x, r.y, 1.0f / r.width, 1.0f / r.height};
    }
  }
  ApplyParametersToMaterial();
  sharedMaterial_->SetTexture("_AddedTex", _tex);
  sharedMaterial_->SetVector("_SpriteRect", spriteRect);
  return sharedMaterial_;
}

std::vector<uint8_t> MultiGradient::EncodeTextureToPNG() {
  if (!_tex) Resample();
  return _tex->EncodeToPNG();
}

void MultiGradient::OnValidate() {
  Resample();
  ApplyParametersToMaterial();
}

void MultiGradient::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("gradient", gradient);
  v.Field("textureSize", textureSize);
  v.Field("offset", offset);
  v.Field("angle", angle);
  v.Field("_tex", _tex);
}

/*
 * Implements the block's lookups by name and its typed reads. A name is turned into an id by
 * Shader::PropertyToID, the same mapping materials use, so one id addresses a property in both.
 * Getters return a neutral value when the id is absent or holds another type; a caller that must
 * tell an override from a default asks HasProperty first.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"

namespace engine {

bool MaterialPropertyBlock::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
float MaterialPropertyBlock::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
float MaterialPropertyBlock::GetFloat(int32_t id) const {
  const float* v = Find<float>(id);
  return v != nullptr ? *v : 0.0f;
}

void MaterialPropertyBlock::SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
Color MaterialPropertyBlock::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
// Only an entry stored as a colour is read. Unlike Material, a vector under this id gives clear
// black here, and GetVector likewise ignores colours.
Color MaterialPropertyBlock::GetColor(int32_t id) const {
  const Color* v = Find<Color>(id);
  return v != nullptr ? *v : Color{0, 0, 0, 0};
}

void MaterialPropertyBlock::SetVector(std::string_view name, Vector4 value) {
  SetVector(Shader::PropertyToID(name), value);
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
Vector4 MaterialPropertyBlock::GetVector(int32_t id) const {
  const Vector4* v = Find<Vector4>(id);
  return v != nullptr ? *v : Vector4{};
}

void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  SetTexture(Shader::PropertyToID(name), std::move(texture));
}
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
  return GetTexture(Shader::PropertyToID(name));
}
// A stored null and a missing entry both read as null; HasProperty tells them apart.
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(int32_t id) const {
  const auto* v = Find<std::shared_ptr<Texture>>(id);
  return v != nullptr ? *v : nullptr;
}

}  // namespace engine

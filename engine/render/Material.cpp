/*
 * Holds a material's shader name, queue, keywords and a map from property id to one typed value.
 * Overloads that take a name turn it into an id through Shader::PropertyToID and forward, so both
 * forms reach the same entry. Reads go through Find, which leaves the map alone, while texture
 * writes go through Slot, which creates the entry when needed. Setting a property under another
 * type replaces what was there.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/Shader.h"

namespace engine {

Material::Material(std::string shaderName) : Object("New Material"), shaderName_(std::move(shaderName)) {}

// Object receives only the name; the remaining state comes from the shared copy routine, so a new
// member has to be added there to be copied.
Material::Material(const Material& source) : Object(source.name()) { CopyPropertiesFromMaterial(source); }

std::shared_ptr<Material> Material::Create(std::string shaderName) {
  return std::make_shared<Material>(std::move(shaderName));
}

std::shared_ptr<Material> Material::CopyOf(const Material& source) { return std::make_shared<Material>(source); }

void Material::CopyPropertiesFromMaterial(const Material& other) {
  if (&other == this) return;
  shaderName_ = other.shaderName_;
  renderQueue_ = other.renderQueue_;
  keywords_ = other.keywords_;
  // The map is copied by value, but texture entries hold shared pointers, so both materials refer
  // to the same texture objects while their scales and offsets are separate.
  properties_ = other.properties_;
}

void Material::EnableKeyword(std::string_view keyword) {
  // The check keeps each keyword single and leaves a repeated one at its first position.
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::SetShaderKeywords(std::vector<std::string> keywords) {
  // The argument is a copy, so passing this material's own shaderKeywords() survives the clear.
  // Adding through EnableKeyword drops repeats.
  keywords_.clear();
  for (auto& k : keywords) EnableKeyword(k);
}

template <class T>
const T* Material::Find(int32_t id) const {
  // Null means either no entry or an entry of another type; callers treat both as absent. The
  // pointer refers into the map and must not be kept across a write to that property.
  auto it = properties_.find(id);
  return it == properties_.end() ? nullptr : std::get_if<T>(&it->second);
}

Material::TextureSlot& Material::Slot(int32_t id) {
  auto it = properties_.find(id);
  // An existing slot is reused so that its other parts survive. A missing entry, or one of another
  // type, is replaced by a slot with no texture, scale 1 and offset 0.
  if (it == properties_.end() || !std::holds_alternative<TextureSlot>(it->second))
    it = properties_.insert_or_assign(id, TextureSlot{}).first;
  return std::get<TextureSlot>(it->second);
}

bool Material::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
// True for an entry of any type, so a property set as a colour is present even though GetFloat
// reads 0 from it.
bool Material::HasProperty(int32_t id) const { return properties_.count(id) != 0; }

void Material::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
void Material::SetFloat(int32_t id, float value) { properties_.insert_or_assign(id, value); }
float Material::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
float Material::GetFloat(int32_t id) const {
  const float* v = Find<float>(id);
  return v ? *v : 0.0f;
}

// Shader integers are floats underneath, as on the GPU.
void Material::SetInt(std::string_view name, int32_t value) { SetFloat(name, static_cast<float>(value)); }
// A float holds whole numbers exactly up to 16777216; 16777217 reads back as 16777216.
void Material::SetInt(int32_t id, int32_t value) { SetFloat(id, static_cast<float>(value)); }
int32_t Material::GetInt(std::string_view name) const { return static_cast<int32_t>(GetFloat(name)); }
// The cast drops the fraction towards zero, so a stored 2.9 reads as 2 and -2.9 as -2.
int32_t Material::GetInt(int32_t id) const { return static_cast<int32_t>(GetFloat(id)); }

void Material::SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
void Material::SetColor(int32_t id, Color value) { properties_.insert_or_assign(id, value); }
Color Material::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
Color Material::GetColor(int32_t id) const {
  if (const Color* c = Find<Color>(id)) return *c;
  // Colours and vectors share storage on the GPU.
  if (const Vector4* v = Find<Vector4>(id)) return {v->x, v->y, v->z, v->w};
  return Color::clear();
}

void Material::SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
void Material::SetVector(int32_t id, Vector4 value) { properties_.insert_or_assign(id, value); }
Vector4 Material::GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
Vector4 Material::GetVector(int32_t id) const {
  if (const Vector4* v = Find<Vector4>(id)) return *v;
  // Mirrors GetColor: r, g, b, a become x, y, z, w.
  if (const Color* c = Find<Color>(id)) return {c->r, c->g, c->b, c->a};
  return {};
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  SetTexture(Shader::PropertyToID(name), std::move(texture));
}
// Changes only the texture, so a scale or offset set earlier stays. Passing null keeps the entry,
// and HasProperty still reports it.
void Material::SetTexture(int32_t id, std::shared_ptr<Texture> texture) { Slot(id).texture = std::move(texture); }
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  return GetTexture(Shader::PropertyToID(name));
}
std::shared_ptr<Texture> Material::GetTexture(int32_t id) const {
  const TextureSlot* t = Find<TextureSlot>(id);
  return t ? t->texture : nullptr;
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) { SetTextureScale(Shader::PropertyToID(name), scale); }
// Works before any texture is set: the property then becomes present with a null texture.
void Material::SetTextureScale(int32_t id, Vector2 scale) { Slot(id).scale = scale; }
Vector2 Material::GetTextureScale(std::string_view name) const { return GetTextureScale(Shader::PropertyToID(name)); }
Vector2 Material::GetTextureScale(int32_t id) const {
  const TextureSlot* t = Find<TextureSlot>(id);
  return t ? t->scale : Vector2{1.0f, 1.0f};
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
  SetTextureOffset(Shader::PropertyToID(name), offset);
}
void Material::SetTextureOffset(int32_t id, Vector2 offset) { Slot(id).offset = offset; }
Vector2 Material::GetTextureOffset(std::string_view name) const { return GetTextureOffset(Shader::PropertyToID(name)); }
Vector2 Material::GetTextureOffset(int32_t id) const {
  const TextureSlot* t = Find<TextureSlot>(id);
  return t ? t->offset : Vector2{};
}

std::vector<std::string> Material::propertyNames() const {
  std::vector<std::string> names;
  // The map is sorted by id, so names come out in id order, not alphabetically or in the order
  // they were set.
  for (const auto& [id, value] : properties_) names.push_back(Shader::IDToName(id));
  return names;
}

}  // namespace engine

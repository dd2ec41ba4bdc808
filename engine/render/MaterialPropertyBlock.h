#pragma once
// MaterialPropertyBlock: per-renderer overrides of material properties, so one
// shared material can show a different texture or colour on each renderer
// without a copy of the material. Values are only held, as with materials.

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <variant>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

class MaterialPropertyBlock {
 public:
  bool isEmpty() const { return values_.empty(); }
  void Clear() { values_.clear(); }

  bool HasProperty(std::string_view name) const;
  bool HasProperty(int32_t id) const { return values_.count(id) != 0; }

  void SetFloat(std::string_view name, float value);
  void SetFloat(int32_t id, float value) { values_[id] = value; }
  float GetFloat(std::string_view name) const;
  float GetFloat(int32_t id) const;
  void SetColor(std::string_view name, Color value);
  void SetColor(int32_t id, Color value) { values_[id] = value; }
  Color GetColor(std::string_view name) const;
  Color GetColor(int32_t id) const;
  void SetVector(std::string_view name, Vector4 value);
  void SetVector(int32_t id, Vector4 value) { values_[id] = value; }
  Vector4 GetVector(std::string_view name) const;
  Vector4 GetVector(int32_t id) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  void SetTexture(int32_t id, std::shared_ptr<Texture> texture) { values_[id] = std::move(texture); }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  std::shared_ptr<Texture> GetTexture(int32_t id) const;

 private:
  using Value = std::variant<float, Color, Vector4, std::shared_ptr<Texture>>;
  template <class T>
  const T* Find(int32_t id) const {
    auto it = values_.find(id);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
  }
  std::map<int32_t, Value> values_;
};

}  // namespace engine

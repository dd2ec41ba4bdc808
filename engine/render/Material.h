#pragma once
// Material: a shader name plus named properties. Nothing is drawn, so the
// values are only held for the game (and tests) to read back.
//
// A property is "present" once something set it; HasProperty reports that.
// Getters of absent properties return the neutral value (0, clear colour,
// zero vector, null texture, scale 1 and offset 0).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

class Material : public Object {
 public:
  // Queue the shader would pick when none is set.
  static constexpr int32_t kDefaultRenderQueue = 2000;

  explicit Material(std::string shaderName = "Standard");
  // Copies shader, queue, keywords and every property; the name is kept.
  Material(const Material& source);
  static std::shared_ptr<Material> Create(std::string shaderName = "Standard");
  static std::shared_ptr<Material> CopyOf(const Material& source);

  const std::string& shaderName() const { return shaderName_; }
  void SetShaderName(std::string name) { shaderName_ = std::move(name); }

  // -1 means "from the shader", read as kDefaultRenderQueue.
  int32_t renderQueue() const { return renderQueue_ < 0 ? kDefaultRenderQueue : renderQueue_; }
  void SetRenderQueue(int32_t queue) { renderQueue_ = queue; }

  // ---- keywords (kept in the order first enabled) ----
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& shaderKeywords() const { return keywords_; }
  void SetShaderKeywords(std::vector<std::string> keywords);

  // ---- properties ----
  bool HasProperty(std::string_view name) const;
  bool HasProperty(int32_t id) const;

  void SetFloat(std::string_view name, float value);
  void SetFloat(int32_t id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int32_t id) const;
  void SetInt(std::string_view name, int32_t value);
  void SetInt(int32_t id, int32_t value);
  int32_t GetInt(std::string_view name) const;
  int32_t GetInt(int32_t id) const;
  void SetColor(std::string_view name, Color value);
  void SetColor(int32_t id, Color value);
  Color GetColor(std::string_view name) const;
  Color GetColor(int32_t id) const;
  void SetVector(std::string_view name, Vector4 value);
  void SetVector(int32_t id, Vector4 value);
  Vector4 GetVector(std::string_view name) const;
  Vector4 GetVector(int32_t id) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  void SetTexture(int32_t id, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  std::shared_ptr<Texture> GetTexture(int32_t id) const;
  void SetTextureScale(std::string_view name, Vector2 scale);
  void SetTextureScale(int32_t id, Vector2 scale);
  Vector2 GetTextureScale(std::string_view name) const;
  Vector2 GetTextureScale(int32_t id) const;
  void SetTextureOffset(std::string_view name, Vector2 offset);
  void SetTextureOffset(int32_t id, Vector2 offset);
  Vector2 GetTextureOffset(std::string_view name) const;
  Vector2 GetTextureOffset(int32_t id) const;

  // _Color, _MainTex and its scale/offset.
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color value) { SetColor("_Color", value); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }

  // Takes shader, queue, keywords and properties of `other` (the name stays).
  void CopyPropertiesFromMaterial(const Material& other);

  // Property names that were set, by id order.
  std::vector<std::string> propertyNames() const;

 private:
  struct TextureSlot {
    std::shared_ptr<Texture> texture;
    Vector2 scale{1.0f, 1.0f};
    Vector2 offset{0.0f, 0.0f};
  };
  using Value = std::variant<float, Color, Vector4, TextureSlot>;

  template <class T>
  const T* Find(int32_t id) const;
  TextureSlot& Slot(int32_t id);

  std::string shaderName_;
  int32_t renderQueue_ = -1;
  std::vector<std::string> keywords_;
  std::map<int32_t, Value> properties_;
};

}  // namespace engine

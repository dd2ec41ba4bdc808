/*
 * Maps shader property names to integer ids and holds the process-wide values and keywords that go
 * with them. Property calls that take a name turn it into an id through PropertyToID, then use a
 * map kept for that type of value. The id table and the global values are separate statics: an
 * engine reset empties the values but leaves the table, so ids cached elsewhere stay valid.
 */
#include "engine/render/Shader.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Both containers grow together under the mutex: names[id - 1] is the name that byName maps to id.
struct Ids {
  std::mutex mutex;
  std::map<std::string, int32_t, std::less<>> byName;
  std::vector<std::string> names;
};

Ids& PropertyIds() {
  static Ids ids;
  return ids;
}

constexpr int32_t kNoLodLimit = 2147483647;

// One map per value type, so the same id can hold a float and a colour at once without either
// replacing the other.
struct Globals {
  std::map<int32_t, float> floats;
  std::map<int32_t, Color> colors;
  std::map<int32_t, Vector4> vectors;
  std::map<int32_t, std::shared_ptr<Texture>> textures;
  std::set<std::string, std::less<>> keywords;
  int32_t maximumLOD = kNoLodLimit;
};

Globals& G() {
  static Globals globals;
  // Initialised on the first call only, so the reset hook is registered once however often the
  // globals are used.
  static const bool hooked = [] {
    OnEngineReset([] { Shader::ResetGlobals(); });
    return true;
  }();
  (void)hooked;
  return globals;
}

template <class Map, class T>
T Lookup(const Map& map, int32_t id, T fallback) {
  // find, not operator[], so reading an unset id adds no entry.
  auto it = map.find(id);
  return it == map.end() ? fallback : it->second;
}

}  // namespace

int32_t Shader::PropertyToID(std::string_view name) {
  Ids& ids = PropertyIds();
  std::lock_guard<std::mutex> lock(ids.mutex);
  auto it = ids.byName.find(name);
  if (it != ids.byName.end()) return it->second;
  // Ids start at 1: the first name gets 1 and sits at names[0]. Names are never removed, so the
  // growing size cannot give the same id twice.
  const auto id = static_cast<int32_t>(ids.names.size()) + 1;
  ids.byName.emplace(std::string(name), id);
  ids.names.emplace_back(name);
  return id;
}

std::string Shader::IDToName(int32_t id) {
  Ids& ids = PropertyIds();
  std::lock_guard<std::mutex> lock(ids.mutex);
  if (id < 1 || static_cast<size_t>(id) > ids.names.size()) return {};
  return ids.names[static_cast<size_t>(id) - 1];
}

void Shader::SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
void Shader::SetGlobalFloat(int32_t id, float value) { G().floats[id] = value; }
// Ints share the float's slot: SetGlobalFloat on the same name replaces the value, and
// GetGlobalInt cuts a stored 2.7 to 2.
void Shader::SetGlobalInt(std::string_view name, int32_t value) { SetGlobalFloat(name, static_cast<float>(value)); }
void Shader::SetGlobalColor(std::string_view name, Color value) { SetGlobalColor(PropertyToID(name), value); }
void Shader::SetGlobalColor(int32_t id, Color value) { G().colors[id] = value; }
void Shader::SetGlobalVector(std::string_view name, Vector4 value) { SetGlobalVector(PropertyToID(name), value); }
void Shader::SetGlobalVector(int32_t id, Vector4 value) { G().vectors[id] = value; }
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value) {
  SetGlobalTexture(PropertyToID(name), std::move(value));
}
void Shader::SetGlobalTexture(int32_t id, std::shared_ptr<Texture> value) { G().textures[id] = std::move(value); }

// Reading by name also registers a new name, so a lookup can grow the id table.
float Shader::GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
float Shader::GetGlobalFloat(int32_t id) { return Lookup(G().floats, id, 0.0f); }
int32_t Shader::GetGlobalInt(std::string_view name) { return static_cast<int32_t>(GetGlobalFloat(name)); }
Color Shader::GetGlobalColor(std::string_view name) { return GetGlobalColor(PropertyToID(name)); }
Color Shader::GetGlobalColor(int32_t id) { return Lookup(G().colors, id, Color::clear()); }
Vector4 Shader::GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
Vector4 Shader::GetGlobalVector(int32_t id) { return Lookup(G().vectors, id, Vector4{}); }
std::shared_ptr<Texture> Shader::GetGlobalTexture(std::string_view name) { return GetGlobalTexture(PropertyToID(name)); }
std::shared_ptr<Texture> Shader::GetGlobalTexture(int32_t id) {
  return Lookup(G().textures, id, std::shared_ptr<Texture>{});
}

void Shader::EnableKeyword(std::string_view keyword) { G().keywords.emplace(keyword); }
void Shader::DisableKeyword(std::string_view keyword) {
  auto& k = G().keywords;
  auto it = k.find(keyword);
  if (it != k.end()) k.erase(it);
}
bool Shader::IsKeywordEnabled(std::string_view keyword) { return G().keywords.find(keyword) != G().keywords.end(); }

int32_t Shader::globalMaximumLOD() { return G().maximumLOD; }
void Shader::SetGlobalMaximumLOD(int32_t lod) { G().maximumLOD = lod; }

// Also drops the keywords and lifts the LOD limit.
void Shader::ResetGlobals() { G() = Globals{}; }

}  // namespace engine

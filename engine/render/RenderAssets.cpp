// Textures, sprites and materials named by fields (formats in engine/Assets.h).
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

using nlohmann::json;

// [n, n, ...] of exactly `count` finite numbers.
bool ReadFloats(const json& j, float* out, size_t count) {
  // The length must match exactly: three or five numbers where four are wanted are refused,
  // neither padded nor cut.
  if (!j.is_array() || j.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!j[i].is_number() || !std::isfinite(j[i].get<double>())) return false;
    // Elements before a bad one are already written when this returns false, so `out` means
    // nothing after a failure.
    out[i] = j[i].get<float>();
  }
  return true;
}

// "ui/atlas" and "ui/atlas.png" name one image.
std::string Stem(const std::string& path) {
  // The size test keeps a path that is just ".png" from becoming empty. The comparison is
  // case-sensitive, so "ui/atlas.PNG" stays as it is.
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0
             ? path.substr(0, path.size() - 4)
             : path;
}

std::shared_ptr<Texture2D> LoadTexture(const std::string& name, std::string& error) {
  const std::string file = WithDefaultExtension(name, ".png");
  const std::string key = "texture:" + file;
  // The cast is unchecked: a key starting with "texture:" must only ever be kept for a Texture2D.
  // The prefix also keeps textures apart from the "sprite:" and "material:" entries.
  if (auto cached = Resources::FindAsset(key)) return std::static_pointer_cast<Texture2D>(cached);
  std::string where;
  auto bytes = Resources::ReadResource(file, error, &where);
  if (!bytes) return nullptr;
  int32_t w = 0, h = 0;
  std::vector<Color32> pixels;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
  // DecodePNG gives back a reason when it fails and nothing when it succeeds, so entering this
  // branch means w, h and pixels must not be used.
  if (auto why = Texture2D::DecodePNG(data, bytes->size(), w, h, pixels)) {
    error = where + ": " + *why;
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32, false);
  texture->SetPixels32(pixels);
  texture->Apply(false, false);
  texture->SetName(name);
  // Reached only after a full load, so a failure is not cached and the next request tries the file
  // again.
  Resources::KeepAsset(key, texture, name);
  return texture;
}

std::shared_ptr<void> LoadTextureAsset(const json& value, std::string& error) {
  if (!value.is_string()) {
    error = "a texture is named by its resource path";
    return nullptr;
  }
  return LoadTexture(value.get<std::string>(), error);
}

// Sprite settings: the sheet's defaults, its entry, then the reference's own.
struct SpriteSettings {
  // Unset means the whole texture, which a zero-sized rect could not express because a width or
  // height of 0 is accepted.
  std::optional<Rect> rect;
  Vector2 pivot{0.5f, 0.5f};
  Vector4 border;
  float pixelsPerUnit = 100.0f;
};

// Overwrites only the members present in `j`, so calling it for the sheet, then the entry, then
// the reference lets the later one win. With pixelsPerUnit 50 in the sheet, none in the entry and
// 200 in the reference, the result is 200. On failure `s` may be half changed and the load has to
// stop.
bool ApplySpriteSettings(const json& j, SpriteSettings& s, const std::string& where, std::string& error) {
  for (const auto& [key, value] : j.items()) {
    bool ok = true;
    if (key == "rect") {
      float r[4];
      // `r` is uninitialised until ReadFloats succeeds, so that call has to come first in the
      // condition.
      ok = ReadFloats(value, r, 4) && r[2] >= 0.0f && r[3] >= 0.0f;
      if (ok) s.rect = Rect{r[0], r[1], r[2], r[3]};
    } else if (key == "pivot") {
      // Writes x and y through the address of x, relying on Vector2 holding them side by side in
      // that order.
      ok = ReadFloats(value, &s.pivot.x, 2);
    } else if (key == "border") {
      float b[4];
      ok = ReadFloats(value, b, 4) && b[0] >= 0.0f && b[1] >= 0.0f && b[2] >= 0.0f && b[3] >= 0.0f;
      if (ok) s.border = Vector4{b[0], b[1], b[2], b[3]};
    } else if (key == "pixelsPerUnit") {
      ok = value.is_number() && value.get<double>() > 0.0;
      if (ok) s.pixelsPerUnit = value.get<float>();
    } else if (key == "file" || key == "sprite" || key == "sprites") {
      continue;  // read by the caller
    } else {
      // Refusing unknown members turns a misspelling such as "pivots" into an error instead of a
      // silently ignored setting.
      error = where + ": unknown member '" + key + "'";
      return false;
    }
    if (!ok) {
      error = where + ": bad \"" + key + "\" " + value.dump();
      return false;
    }
  }
  return true;
}

// A sheet's parsed text by where it was read, reused while the text read is the
// same: each sprite of a sheet read the whole sheet again, and parsing it cost
// far more than reading it.
const json& ParsedSheet(const std::string& where, std::string text) {
  struct Parsed {
    std::string text;
    json sheet;
  };
  static std::map<std::string, Parsed> sheets;
  auto it = sheets.find(where);
  if (it != sheets.end() && it->second.text == text) return it->second.sheet;
  // With exceptions turned off, malformed text gives a discarded value. That value is stored like
  // a good one, so callers must check is_discarded(). Parsing also has to come before `text` is
  // moved into the entry below.
  json sheet = json::parse(text, nullptr, false);
  Parsed& parsed = sheets[where];
  parsed.text = std::move(text);
  parsed.sheet = std::move(sheet);
  // Map entries stay put when other sheets are added, so the reference survives those calls. A
  // later call for the same `where` with different text replaces the value behind it, so don't
  // hold on to it.
  return parsed.sheet;
}

std::shared_ptr<void> LoadSpriteAsset(const json& value, std::string& error) {
  // Both forms become an object, so the rest handles one shape: "ui/atlas" turns into {"file":
  // "ui/atlas"}.
  json ref = value.is_string() ? json{{"file", value}} : value;
  if (!ref.is_object() || !ref.contains("file") || !ref["file"].is_string() ||
      (ref.contains("sprite") && !ref["sprite"].is_string())) {
    error = "a sprite is named by its image path, or {\"file\": ..., \"sprite\": ...}";
    return nullptr;
  }
  ref["file"] = Stem(ref["file"].get<std::string>());
  // The key holds the whole reference, so the same image with another pivot is another sprite. The
  // extension is already stripped and json objects dump their members sorted, so neither ".png"
  // nor member order makes a second entry: "ui/atlas.png" gives sprite:{"file":"ui/atlas"}.
  const std::string key = "sprite:" + ref.dump();
  if (auto cached = Resources::FindAsset(key)) return cached;

  const std::string file = ref["file"].get<std::string>();
  auto texture = LoadTexture(file, error);
  if (!texture) return nullptr;
  SpriteSettings settings;
  std::string name = file;
  if (ref.contains("sprite")) {
    const std::string spriteName = ref["sprite"].get<std::string>();
    // The sheet sits beside its image: "ui/atlas" looks for "ui/atlas.sprites.json".
    const std::string sheetPath = Stem(file) + ".sprites.json";
    std::string where;
    auto text = Resources::ReadResource(sheetPath, error, &where);
    if (!text) return nullptr;
    const json& sheet = ParsedSheet(where, std::move(*text));
    // The order matters: `sheet` is const, and indexing a const object by a member it lacks is
    // undefined, so contains() guards the lookup.
    if (sheet.is_discarded() || !sheet.is_object() || !sheet.contains("sprites") || !sheet["sprites"].is_object()) {
      error = where + ": a sprite sheet is an object with \"sprites\"";
      return nullptr;
    }
    if (!ApplySpriteSettings(sheet, settings, where, error)) return nullptr;
    auto entry = sheet["sprites"].find(spriteName);
    if (entry == sheet["sprites"].end() || !entry->is_object()) {
      error = where + ": no sprite '" + spriteName + "'";
      return nullptr;
    }
    if (!ApplySpriteSettings(*entry, settings, where + ": /sprites/" + spriteName, error)) return nullptr;
    name = spriteName;
  }
  // Applied last so the reference overrides the sheet and the entry; without a "sprite" member
  // these are the only settings.
  if (!ApplySpriteSettings(ref, settings, "the reference", error)) return nullptr;

  const Rect whole{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  const Rect rect = settings.rect.value_or(whole);
  // Checked on the merged settings, whichever layer the rect came from. In a 64x32 texture, [48,
  // 0, 32, 32] ends at x = 80 and is refused.
  if (rect.xMin() < 0.0f || rect.yMin() < 0.0f || rect.xMax() > whole.width || rect.yMax() > whole.height) {
    error = "sprite rect lies outside " + file + " (" + std::to_string(texture->width()) + "x" +
            std::to_string(texture->height()) + ")";
    return nullptr;
  }
  const Vector4 b = settings.border;
  // Opposite borders share one axis, x with z across and y with w up. Borders of 20 and 16 need 36
  // pixels and fail on a rect 32 wide; exactly 32 would pass.
  if (b.x + b.z > rect.width || b.y + b.w > rect.height) {
    error = "sprite borders are larger than its rect";
    return nullptr;
  }
  auto sprite = Sprite::Create(texture, rect, settings.pivot, settings.pixelsPerUnit, settings.border);
  sprite->SetName(name);
  Resources::KeepAsset(key, sprite, value);
  return sprite;
}

// The member present picks the kind, and the value goes straight into `m`. A failure can leave
// earlier properties set, so the caller discards the material.
bool ReadMaterialProperty(Material& m, const std::string& name, const json& j, std::string& error) {
  if (!j.is_object() || j.empty()) {
    error = "property '" + name + "' is an object naming its kind";
    return false;
  }
  auto bad = [&](const char* what) {
    error = "property '" + name + "': bad " + what;
    return false;
  };
  if (j.contains("color")) {
    Color c;
    // The size test refuses two kinds in one property, such as "color" beside "float". The four
    // numbers land in r, g, b, a through the address of r.
    if (j.size() != 1 || !ReadFloats(j["color"], &c.r, 4)) return bad("colour [r, g, b, a]");
    m.SetColor(name, c);
  } else if (j.contains("float")) {
    if (j.size() != 1 || !j["float"].is_number()) return bad("float");
    m.SetFloat(name, j["float"].get<float>());
  } else if (j.contains("int")) {
    // 2.0 is a floating-point number in JSON and is refused here, while "float" accepts both 2 and
    // 2.0.
    if (j.size() != 1 || !j["int"].is_number_integer()) return bad("int");
    m.SetInt(name, j["int"].get<int32_t>());
  } else if (j.contains("vector")) {
    Vector4 v;
    if (j.size() != 1 || !ReadFloats(j["vector"], &v.x, 4)) return bad("vector [x, y, z, w]");
    m.SetVector(name, v);
  } else if (j.contains("texture")) {
    for (const auto& [key, value] : j.items()) {
      // The temporary string lives until the whole expression ends, so its c_str() is still valid
      // while `bad` copies it into the message.
      if (key != "texture" && key != "scale" && key != "offset") return bad(("member '" + key + "'").c_str());
    }
    std::shared_ptr<Texture2D> texture;
    // An explicit null is allowed and sets an empty texture on the property; a name that fails to
    // load is an error.
    if (!j["texture"].is_null()) {
      if (!j["texture"].is_string()) return bad("texture name");
      std::string why;
      texture = LoadTexture(j["texture"].get<std::string>(), why);
      if (!texture) {
        error = "property '" + name + "': " + why;
        return false;
      }
    }
    m.SetTexture(name, texture);
    Vector2 v;
    if (j.contains("scale")) {
      if (!ReadFloats(j["scale"], &v.x, 2)) return bad("scale [x, y]");
      m.SetTextureScale(name, v);
    }
    if (j.contains("offset")) {
      if (!ReadFloats(j["offset"], &v.x, 2)) return bad("offset [x, y]");
      m.SetTextureOffset(name, v);
    }
  } else {
    return bad("kind (color, float, int, vector or texture)");
  }
  return true;
}

std::shared_ptr<void> LoadMaterialAsset(const json& value, std::string& error) {
  if (!value.is_string()) {
    error = "a material is named by its resource path";
    return nullptr;
  }
  const std::string name = value.get<std::string>();
  const std::string key = "material:" + name;
  if (auto cached = Resources::FindAsset(key)) return cached;
  std::string where;
  auto text = Resources::ReadResource(WithDefaultExtension(name, ".json"), error, &where);
  if (!text) return nullptr;
  const json doc = json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = where + ": malformed JSON, or not an object";
    return nullptr;
  }
  auto material = Material::Create("Standard");
  material->SetName(name);
  // Members arrive sorted by name, not in file order: keywords, properties, renderQueue, then
  // shader.
  for (const auto& [k, v] : doc.items()) {
    // Each branch tests name and type together, so a known member of the wrong type, like
    // "renderQueue": "high", falls through to the error at the end.
    if (k == "shader" && v.is_string()) {
      material->SetShaderName(v.get<std::string>());
    } else if (k == "renderQueue" && v.is_number_integer()) {
      material->SetRenderQueue(v.get<int32_t>());
    } else if (k == "keywords" && v.is_array()) {
      for (const auto& kw : v) {
        if (!kw.is_string()) {
          error = where + ": /keywords: expected strings";
          return nullptr;
        }
        material->EnableKeyword(kw.get<std::string>());
      }
    } else if (k == "properties" && v.is_object()) {
      for (const auto& [prop, pv] : v.items()) {
        if (!ReadMaterialProperty(*material, prop, pv, error)) {
          // The right-hand side is built from the old `error` before the assignment, so the
          // property's own message ends up behind the file and path.
          error = where + ": /properties/" + prop + ": " + error;
          return nullptr;
        }
      }
    } else {
      error = where + ": /" + k + ": unknown member or wrong kind of value";
      return nullptr;
    }
  }
  Resources::KeepAsset(key, material, name);
  return material;
}

}  // namespace

const AssetKind kTextureAsset{"texture", &LoadTextureAsset};
const AssetKind kSpriteAsset{"sprite", &LoadSpriteAsset};
const AssetKind kMaterialAsset{"material", &LoadMaterialAsset};

void FieldVisitor::Visit(std::shared_ptr<Sprite>& v) {
  AssetSlot slot = MakeAssetSlot<Sprite, Sprite>(v, kSpriteAsset);
  Asset(slot);
}

void FieldVisitor::Visit(std::shared_ptr<Texture>& v) {
  // The loader's result is a Texture2D passed as a void pointer, so that concrete type is named
  // beside the field's base type Texture.
  AssetSlot slot = MakeAssetSlot<Texture, Texture2D>(v, kTextureAsset);
  Asset(slot);
}

void FieldVisitor::Visit(std::shared_ptr<Texture2D>& v) {
  AssetSlot slot = MakeAssetSlot<Texture2D, Texture2D>(v, kTextureAsset);
  Asset(slot);
}

void FieldVisitor::Visit(std::shared_ptr<Material>& v) {
  AssetSlot slot = MakeAssetSlot<Material, Material>(v, kMaterialAsset);
  Asset(slot);
}

}  // namespace engine

#pragma once
// Assets that scene and template fields name. Every name is a plain relative
// path (engine/Resources.h) looked up in data/resources/, then in the loaded
// asset bundles (first loaded first), by the asset's path in the bundle. The
// same name gives the same shared asset until UnloadUnusedAssets or engine
// teardown. A name that cannot be loaded fails the whole file, with an error
// naming the file, the JSON pointer and what was wrong.
//
//   texture          "textures/pitch"          -> textures/pitch.png (8-bit PNG)
//   sprite           "ui/button"               -> the whole of ui/button.png
//                    {"file": "ui/atlas", "sprite": "coin"}
//                                              -> a sprite of the sheet ui/atlas.sprites.json
//                    {"file": "ui/panel", "border": [12, 12, 12, 12]}
//                                              -> inline settings, see below
//   material         "materials/glow"          -> materials/glow.json
//   font             "fonts/DejaVuSans"        -> fonts/DejaVuSans.json (or a .ttf/.otf file named in full)
//   audio clip       "audio/click"             -> audio/click.wav (RIFF WAVE)
//   animation clip   "PreloaderProgress"       -> data/animators/clips/PreloaderProgress.json
//
// Sprite sheet (<name>.sprites.json beside <name>.png): defaults, then the
// sprites by name. Rects are pixels from the bottom-left corner of the image;
// borders are left, bottom, right, top pixels kept unstretched when sliced.
//   {"pixelsPerUnit": 100,
//    "sprites": {"coin": {"rect": [0, 0, 64, 64], "pivot": [0.5, 0.5],
//                         "border": [0, 0, 0, 0], "pixelsPerUnit": 100}}}
// A sprite reference may give "rect", "pivot", "border" and "pixelsPerUnit"
// itself; they win over the sheet's.
//
// Material:
//   {"shader": "UI/Default", "renderQueue": 3000, "keywords": ["GLOW_ON"],
//    "properties": {"_Color": {"color": [1, 1, 1, 1]}, "_Glow": {"float": 0.5},
//                   "_Steps": {"int": 3}, "_Offset": {"vector": [0, 0, 0, 0]},
//                   "_MainTex": {"texture": "textures/noise", "scale": [1, 1], "offset": [0, 0]}}}
//
// Font: faces are font files in the data (or a bundle), or in the system's
// font folder (Resources::systemFontsFolder(), /usr/share/fonts/truetype by
// default). Styles without a face of their own are drawn from the regular
// face, slanted or thickened.
//   {"regular": {"system": "dejavu/DejaVuSans.ttf"},
//    "bold": {"file": "fonts/MyFont-Bold.ttf"}, "italic": {...}, "boldItalic": {...}}

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/FieldVisitor.h"

namespace engine {

struct AssetKind {
  const char* name;  // for messages: "sprite", "texture", ...
  // The asset `value` names (from the cache when loaded before); null with
  // `error` set when it cannot be loaded.
  std::shared_ptr<void> (*load)(const nlohmann::json& value, std::string& error);
};

extern const AssetKind kTextureAsset;  // loads a Texture2D
extern const AssetKind kSpriteAsset;   // Sprite
extern const AssetKind kMaterialAsset; // Material
extern const AssetKind kFontAsset;     // ui::Font
extern const AssetKind kAudioClipAsset;      // AudioClip
extern const AssetKind kAnimationClipAsset;  // const AnimationClip

// `path` with `ext` (".png") added when its last segment has no extension.
inline std::string WithDefaultExtension(const std::string& path, const char* ext) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  const bool has = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return has ? path : path + ext;
}

// The slot of a field holding a `Field` whose kind loads a `Loaded`.
template <class Field, class Loaded>
AssetSlot MakeAssetSlot(std::shared_ptr<Field>& field, const AssetKind& kind) {
  AssetSlot slot;
  slot.kind = &kind;
  slot.field = &field;
  slot.get = [](const void* f) -> std::shared_ptr<void> {
    return std::const_pointer_cast<std::remove_const_t<Field>>(*static_cast<const std::shared_ptr<Field>*>(f));
  };
  slot.set = [](void* f, std::shared_ptr<void> value) {
    *static_cast<std::shared_ptr<Field>*>(f) = std::static_pointer_cast<Field>(std::move(value));
  };
  slot.setLoaded = [](void* f, std::shared_ptr<void> loaded) {
    std::shared_ptr<Field> typed = std::static_pointer_cast<Loaded>(std::move(loaded));
    *static_cast<std::shared_ptr<Field>*>(f) = std::move(typed);
  };
  return slot;
}

}  // namespace engine

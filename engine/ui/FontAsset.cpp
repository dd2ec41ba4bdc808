// Fonts named by fields (format in engine/Assets.h) and the fallback faces.
#include <filesystem>

#include "engine/Assets.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"

namespace engine::ui {

namespace {

using nlohmann::json;

// The size test is strict, so a bare ".ttf" does not count. The match is case sensitive: LoadFont
// sends "A.TTF" down its JSON branch and asks for "A.TTF.json".
bool IsFontFile(const std::string& path) {
  auto ends = [&](const char* ext) {
    const std::string e(ext);
    return path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
  };
  return ends(".ttf") || ends(".otf") || ends(".ttc");
}

// A face: {"file": resource path} or {"system": path in the system font folder}.
std::shared_ptr<FontFace> OpenFace(const json& j, std::string& error) {
  // The member count is tested first because j.begin() below is taken to be the one named member;
  // an empty object has none to read.
  if (!j.is_object() || j.size() != 1 || !(j.contains("file") || j.contains("system")) ||
      !j.begin()->is_string()) {
    error = "a face is {\"file\": path} or {\"system\": path}";
    return nullptr;
  }
  const std::string path = j.begin()->get<std::string>();
  std::string where;
  std::optional<std::string> bytes;
  if (j.contains("file")) {
    bytes = Resources::ReadResource(path, error, &where);
  } else if (!Resources::IsSafeRelativePath(path)) {
    error = "refused system font name '" + path + "': not a plain relative path";
  } else {
    // operator/ drops the folder when its right side is absolute, so the name has to pass the
    // check above before it is joined.
    const auto full = std::filesystem::path(Resources::systemFontsFolder()) / path;
    where = full.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
      // file_size gives the largest possible value on failure and sets ec before the right-hand
      // test reads it, so a failed size query also ends in this error.
      error = where + ": not found";
    } else if (std::filesystem::file_size(full, ec) > Resources::kMaxResourceBytes || ec) {
      error = where + ": too large or unreadable";
    } else {
      bytes = Resources::ReadWholeFile(full.string());
      if (!bytes) error = where + ": unreadable";
    }
  }
  if (!bytes) return nullptr;
  auto face = FontFace::Open(std::move(*bytes), path, error);
  if (!face) error = where + ": " + error;
  return face;
}

std::shared_ptr<Font> LoadFont(const std::string& name, std::string& error) {
  const std::string key = "font:" + name;
  // The cast checks nothing: it relies on each entry under a "font:" key holding a Font, as the
  // one kept below does.
  if (auto cached = Resources::FindAsset(key)) return std::static_pointer_cast<Font>(cached);
  FontFaces faces;
  if (IsFontFile(name)) {
    faces.regular = OpenFace(json{{"file", name}}, error);
    if (!faces.regular) return nullptr;
  } else {
    std::string where;
    auto text = Resources::ReadResource(name + ".json", error, &where);
    if (!text) return nullptr;
    const json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("regular")) {
      error = where + ": a font is an object with a \"regular\" face";
      return nullptr;
    }
    for (const auto& [style, face] : doc.items()) {
      std::shared_ptr<FontFace>* slot = style == "regular"      ? &faces.regular
                                        : style == "bold"       ? &faces.bold
                                        : style == "italic"     ? &faces.italic
                                        : style == "boldItalic" ? &faces.boldItalic
                                                                : nullptr;
      // An unknown style, or a face that fails to open, gives up the whole font; the faces opened
      // so far are released with the local faces.
      if (slot == nullptr) {
        error = where + ": /" + style + ": unknown member";
        return nullptr;
      }
      *slot = OpenFace(face, error);
      if (!*slot) {
        error = where + ": /" + style + ": " + error;
        return nullptr;
      }
    }
  }
  auto font = std::make_shared<Font>(name, std::move(faces));
  // Kept only once complete: a failed load leaves no entry here, so the next request reads the
  // files again.
  Resources::KeepAsset(key, font, name);
  return font;
}

std::shared_ptr<void> LoadFontAsset(const json& value, std::string& error) {
  if (!value.is_string()) {
    error = "a font is named by its resource path";
    return nullptr;
  }
  return LoadFont(value.get<std::string>(), error);
}

struct Fallback {
  bool tried = false;
  std::shared_ptr<Font> font;
};
Fallback& FallbackState() {
  static Fallback fallback;
  return fallback;
}
// Registers during static initialisation; the constant only gives the call a place to run. A reset
// drops the font and allows a new search.
[[maybe_unused]] const bool kResetHook = (OnEngineReset([] { FallbackState() = Fallback{}; }), true);

}  // namespace

// The pointer leads into the Font held by the shared state, so it must not be kept across an
// engine reset. Null means neither source gave a regular face.
const FontFaces* Font::FallbackFaces() {
  Fallback& f = FallbackState();
  if (!f.tried) {
    // Set before the search, so a failure is final, and logged once, until a reset.
    f.tried = true;
    std::string error;
    if (Resources::DataFileExists("resources/fonts/Default.json")) f.font = LoadFont("fonts/Default", error);
    if (!f.font) {
      FontFaces faces;
      std::string systemError;
      faces.regular = OpenFace(json{{"system", "dejavu/DejaVuSans.ttf"}}, systemError);
      if (faces.regular) {
        faces.bold = OpenFace(json{{"system", "dejavu/DejaVuSans-Bold.ttf"}}, systemError);
        f.font = std::make_shared<Font>("DejaVu Sans", std::move(faces));
      } else {
        // An error from the bundled font wins, since that one is set only if its file exists but
        // did not load.
        Debug::LogError("fonts: no face to draw texts with (" + (error.empty() ? systemError : error) + ")");
      }
    }
  }
  return f.font ? &f.font->faces_ : nullptr;
}

}  // namespace engine::ui

namespace engine {

const AssetKind kFontAsset{"font", &ui::LoadFontAsset};

void FieldVisitor::Visit(std::shared_ptr<ui::Font>& v) {
  AssetSlot slot = MakeAssetSlot<ui::Font, ui::Font>(v, kFontAsset);
  Asset(slot);
}

}  // namespace engine

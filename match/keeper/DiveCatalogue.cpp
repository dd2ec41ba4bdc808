/*
 * Turns a JSON text into a checked DiveCatalogue, or refuses it as a whole. Parse() reads the
 * dives and then their frame models through Reader, which throws DiveCatalogueError with the file
 * and the path of the entry at the first problem. Once both lists are in, it compares them by clip
 * name and frame, and finally looks up the clips' states in the animator controller, if one is
 * named. LoadFile() lets the error reach its caller, whereas Load() logs it and returns a default
 * catalogue.
 */
#include "match/keeper/DiveCatalogue.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorHash.h"

namespace Rerora::Goalkeeper {

using nlohmann::json;

namespace {

// Reads one JSON object, naming the file and the entry in every complaint.
class Reader {
 public:
  // Keeps references to the source name and the JSON node, so both must outlive the Reader; only
  // the path text is its own copy.
  Reader(const std::string& source, std::string where, const json& node) : source_(source), where_(std::move(where)), node_(node) {
    if (!node_.is_object()) Fail("must be an object");
  }

  // Throws and so never returns, which lets the checks below go straight on to use the value they
  // have just tested.
  [[noreturn]] void Fail(const std::string& problem) const {
    throw DiveCatalogueError(source_ + ": " + where_ + ": " + problem);
  }
  [[noreturn]] void Fail(const char* key, const std::string& problem) const {
    throw DiveCatalogueError(source_ + ": " + where_ + "." + key + ": " + problem);
  }

  // Refuses keys outside the list. Otherwise a misspelt optional key would go unnoticed and its
  // default would be used.
  void OnlyKeys(std::initializer_list<const char*> keys) const {
    for (const auto& [key, value] : node_.items()) {
      bool known = false;
      for (const char* k : keys) known = known || key == k;
      if (!known) Fail("unknown key \"" + key + "\"");
    }
  }

  bool Has(const char* key) const { return node_.contains(key); }

  const json& Required(const char* key) const {
    auto it = node_.find(key);
    if (it == node_.end()) Fail(key, "is missing");
    return *it;
  }

  std::string String(const char* key) const {
    const json& v = Required(key);
    if (!v.is_string()) Fail(key, "must be a string");
    return v.get<std::string>();
  }

  // The fallback is for an absent key only. A key that is present with another type, null
  // included, is an error.
  bool Bool(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    const json& v = node_.at(key);
    if (!v.is_boolean()) Fail(key, "must be true or false");
    return v.get<bool>();
  }

  float Float(const char* key) const { return Number(key, Required(key)); }
  float Float(const char* key, float fallback) const { return Has(key) ? Number(key, node_.at(key)) : fallback; }

  int32_t Int(const char* key) const { return Integer(key, Required(key)); }
  int32_t Int(const char* key, int32_t fallback) const { return Has(key) ? Integer(key, node_.at(key)) : fallback; }

  engine::Vector2 Vec2(const char* key) const {
    const auto v = Floats(key, Required(key), 2);
    return {v[0], v[1]};
  }
  engine::Vector2 Vec2(const char* key, engine::Vector2 fallback) const { return Has(key) ? Vec2(key) : fallback; }
  engine::Vector3 Vec3(const char* key, engine::Vector3 fallback) const {
    if (!Has(key)) return fallback;
    const auto v = Floats(key, node_.at(key), 3);
    return {v[0], v[1], v[2]};
  }

  const json& Array(const char* key) const {
    const json& v = Required(key);
    if (!v.is_array()) Fail(key, "must be an array");
    return v;
  }

  std::string Child(const char* key) const { return where_ + "." + key; }
  std::string Child(const char* key, size_t i) const { return where_ + "." + key + "[" + std::to_string(i) + "]"; }
  const std::string& where() const { return where_; }

 private:
  float Number(const char* key, const json& v) const {
    if (!v.is_number()) Fail(key, "must be a number");
    // Checked as a double before narrowing, because a value outside float's range has no defined
    // conversion.
    const double d = v.get<double>();
    if (!std::isfinite(d) || d > 3.4e38 || d < -3.4e38) Fail(key, "is out of range");
    return static_cast<float>(d);
  }
  int32_t Integer(const char* key, const json& v) const {
    // A number written as 2.0 is refused as well, since the parser stores it as floating point.
    if (!v.is_number_integer()) Fail(key, "must be an integer");
    // Read in 64 bits, so 3000000000 is reported as out of range instead of wrapping to a negative
    // number.
    const int64_t i = v.get<int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) Fail(key, "is out of range");
    return static_cast<int32_t>(i);
  }
  std::vector<float> Floats(const char* key, const json& v, size_t n) const {
    if (!v.is_array() || v.size() != n) Fail(key, "must be an array of " + std::to_string(n) + " numbers");
    std::vector<float> out;
    for (const json& e : v) out.push_back(Number(key, e));
    return out;
  }

  const std::string& source_;
  std::string where_;
  const json& node_;
};

// Adds the clip name to an entry's path for messages, as in animations[2] "name". It runs before
// the entry is validated, so it falls back to the bare path when the entry is no object or the
// name is no string.
std::string Named(const std::string& where, const json& entry) {
  if (entry.is_object()) {
    auto it = entry.find("clipName");
    if (it != entry.end() && it->is_string()) return where + " \"" + it->get<std::string>() + "\"";
  }
  return where;
}

UseBounceForce ReadBounce(const std::string& source, const Reader& parent) {
  UseBounceForce b;
  // Without the object the struct's own defaults apply; with it, each axis left out counts as
  // true.
  if (!parent.Has("useBounceForce")) return b;
  const Reader r(source, parent.Child("useBounceForce"), parent.Required("useBounceForce"));
  r.OnlyKeys({"x", "y", "z"});
  b.x = r.Bool("x", true);
  b.y = r.Bool("y", true);
  b.z = r.Bool("z", true);
  return b;
}

void CheckSpeeds(const Reader& r, float minSpeed, float maxSpeed) {
  // The dive ranking divides by 1 - minSpeed and by maxSpeed - 1.
  if (!(minSpeed > 0 && minSpeed < 1)) r.Fail("minSpeed", "must lie between 0 and 1 (exclusive)");
  // Exactly 1 is refused too, as it would make the divisor maxSpeed - 1 zero.
  if (!(maxSpeed > 1)) r.Fail("maxSpeed", "must be above 1");
}

HitboxCell ReadCell(const std::string& source, const std::string& where, const json& node) {
  const Reader r(source, where, node);
  r.OnlyKeys({"x", "y", "offsets"});
  HitboxCell cell;
  const int32_t x = r.Int("x");
  // The range is tested before the cast to the enum. The 0..6 in the message is written by hand
  // and has to follow GKCellColumn::Count, as 0..3 below has to follow GKCellRow::Count.
  if (x < 0 || x >= static_cast<int32_t>(GKCellColumn::Count)) r.Fail("x", "column " + std::to_string(x) + " is outside 0..6");
  const int32_t y = r.Int("y");
  if (y < 0 || y >= static_cast<int32_t>(GKCellRow::Count)) r.Fail("y", "row " + std::to_string(y) + " is outside 0..3");
  cell.x = static_cast<GKCellColumn>(x);
  cell.y = static_cast<GKCellRow>(y);
  if (r.Has("offsets")) {
    const Reader o(source, r.Child("offsets"), r.Required("offsets"));
    o.OnlyKeys({"left", "right", "top", "bottom"});
    CellOffset& c = cell.offsets;
    c.left = o.Float("left", 0);
    c.right = o.Float("right", 0);
    c.top = o.Float("top", 0);
    c.bottom = o.Float("bottom", 0);
    for (auto [key, value] : {std::pair{"left", c.left}, {"right", c.right}, {"top", c.top}, {"bottom", c.bottom}})
      if (value < 0 || value > 1) o.Fail(key, "must lie in [0, 1]");
    // Opposite sides can each be in range and still overlap: left 0.7 and right 0.5 add up to 1.2.
    if (c.left + c.right > 1) o.Fail("left and right leave no footprint");
    if (c.top + c.bottom > 1) o.Fail("top and bottom leave no footprint");
  }
  return cell;
}

// Reads one dive and checks each value as it comes, so the first bad one ends the load. The path
// grows with the nesting, so a fault deep inside is reported as, for example,
// hitboxes[1].cells[2].x under the dive's own path.
GoalkeeperAnimation ReadAnimation(const std::string& source, const std::string& where, const json& node) {
  const Reader r(source, where, node);
  r.OnlyKeys({"clipName", "canBeMirrored", "maxMovement", "minYMovment", "minSpeed", "maxSpeed", "minAppVer",
              "extraForce", "useBounceForce", "hitboxes"});
  GoalkeeperAnimation a;
  a.clipName = r.String("clipName");
  if (a.clipName.empty()) r.Fail("clipName", "is empty");
  a.canBeMirrored = r.Bool("canBeMirrored", false);
  a.maxMovement = r.Vec2("maxMovement");
  // The dive ranking divides by these limits.
  if (!(a.maxMovement.x > 0 && a.maxMovement.y > 0)) r.Fail("maxMovement", "both limits must be above 0");
  a.minYMovment = r.Float("minYMovment");
  if (!(a.minYMovment < 0)) r.Fail("minYMovment", "must be below 0");
  a.minSpeed = r.Float("minSpeed");
  a.maxSpeed = r.Float("maxSpeed");
  CheckSpeeds(r, a.minSpeed, a.maxSpeed);
  // A dive that names no version gets 1, which is also the lowest value accepted.
  a.minAppVer = r.Int("minAppVer", 1);
  if (a.minAppVer < 1) r.Fail("minAppVer", "must be at least 1");
  a.extraForce = r.Vec3("extraForce", {});
  a.useBounceForce = ReadBounce(source, r);
  const json& hitboxes = r.Array("hitboxes");
  if (hitboxes.empty()) r.Fail("hitboxes", "is empty: the dive could never touch the ball");
  for (size_t i = 0; i < hitboxes.size(); ++i) {
    const Reader h(source, r.Child("hitboxes", i), hitboxes[i]);
    h.OnlyKeys({"t0", "t1", "frame", "normalPitch", "normalYaw", "isMain", "cells"});
    Hitbox box;
    box.t0 = h.Float("t0", 0);
    box.t1 = h.Float("t1", 0);
    box.frame = h.Int("frame");
    if (box.frame < 0) h.Fail("frame", "must not be negative");
    box.normalPitch = h.Float("normalPitch", 0);
    box.normalYaw = h.Float("normalYaw", 0);
    box.isMain = h.Bool("isMain", false);
    const json& cells = h.Array("cells");
    for (size_t c = 0; c < cells.size(); ++c) box.cells.push_back(ReadCell(source, h.Child("cells", c), cells[c]));
    a.hitboxes.push_back(std::move(box));
  }
  // Comes last, when the clip name, limits and hit boxes are all in place.
  a.OnLoaded();
  return a;
}

// Reads the frame model of a clip. Its movement limits are split by sign, and zero is allowed in
// both, unlike the strictly positive maxMovement of a dive.
KeeperAnim ReadKeeperAnim(const std::string& source, const std::string& where, const json& node) {
  const Reader r(source, where, node);
  r.OnlyKeys({"clipName", "canBeMirrored", "maxPositiveMovement", "minNegativeMovment", "minSpeed", "maxSpeed",
              "extraForce", "useBounceForce", "displaceToCenter", "frames"});
  KeeperAnim k;
  k.clipName = r.String("clipName");
  if (k.clipName.empty()) r.Fail("clipName", "is empty");
  k.canBeMirrored = r.Bool("canBeMirrored", false);
  k.maxPositiveMovement = r.Vec2("maxPositiveMovement");
  if (k.maxPositiveMovement.x < 0 || k.maxPositiveMovement.y < 0) r.Fail("maxPositiveMovement", "must not be negative");
  k.minNegativeMovment = r.Vec2("minNegativeMovment");
  if (k.minNegativeMovment.x > 0 || k.minNegativeMovment.y > 0) r.Fail("minNegativeMovment", "must not be positive");
  k.minSpeed = r.Float("minSpeed");
  k.maxSpeed = r.Float("maxSpeed");
  CheckSpeeds(r, k.minSpeed, k.maxSpeed);
  k.extraForce = r.Vec3("extraForce", {});
  k.useBounceForce = ReadBounce(source, r);
  k.displaceToCenter = r.Bool("displaceToCenter", false);
  const json& frames = r.Array("frames");
  for (size_t i = 0; i < frames.size(); ++i) {
    const Reader f(source, r.Child("frames", i), frames[i]);
    f.OnlyKeys({"index", "isMain", "hitBoxes"});
    Frame frame;
    frame.index = f.Int("index");
    if (frame.index < 0) f.Fail("index", "must not be negative");
    frame.isMain = f.Bool("isMain", false);
    const json& boxes = f.Array("hitBoxes");
    // hitBoxes is optional in the struct. Creating it before the loop makes an empty array a
    // present but empty list, and the push_back below relies on it being there.
    frame.hitBoxes.emplace();
    for (size_t b = 0; b < boxes.size(); ++b) {
      const Reader h(source, f.Child("hitBoxes", b), boxes[b]);
      h.OnlyKeys({"scale", "offset", "boneOffset", "colliderHash"});
      HitBox box;
      box.scale = h.Float("scale");
      if (!(box.scale > 0)) h.Fail("scale", "must be above 0");
      // Vec3() exists only with a fallback, so this call is what makes "offset" mandatory.
      h.Required("offset");
      box.offset = h.Vec3("offset", {});
      box.boneOffset = h.Vec2("boneOffset", {});
      box.colliderHash = h.Int("colliderHash");
      frame.hitBoxes->push_back(box);
    }
    k.frames.push_back(std::move(frame));
  }
  k.nameHash = engine::StringToHash(GoalkeeperAnimation::StatePath(k.clipName, false));
  // Computed even when canBeMirrored is false, so a set hash does not mean that the clip may be
  // mirrored.
  k.nameHashMirrored = engine::StringToHash(GoalkeeperAnimation::StatePath(k.clipName, true));
  return k;
}

// Makes sure each dive has a state to play, so that a missing one shows up at load and not in the
// middle of a match. Only the layer called "Base Layer" is searched; a state on another layer does
// not count.
void CheckController(const std::string& source, const DiveCatalogue& catalogue) {
  const auto controller = engine::AnimatorController::Load(catalogue.controller);
  if (!controller) throw DiveCatalogueError(source + ": controller \"" + catalogue.controller + "\" cannot be loaded");
  const engine::AnimatorControllerLayer* base = nullptr;
  for (const auto& layer : controller->layers)
    if (layer.name == "Base Layer") base = &layer;
  if (!base) throw DiveCatalogueError(source + ": controller \"" + catalogue.controller + "\" has no \"Base Layer\"");
  for (size_t i = 0; i < catalogue.animations.size(); ++i) {
    const GoalkeeperAnimation& a = catalogue.animations[i];
    const std::string where = source + ": animations[" + std::to_string(i) + "] \"" + a.clipName + "\": ";
    if (base->FindState(a.nameHash) < 0)
      throw DiveCatalogueError(where + "no state \"" + a.clipName + "\" in controller \"" + catalogue.controller + "\"");
    // The mirrored state is demanded only of dives that allow mirroring.
    if (a.canBeMirrored && base->FindState(a.nameHashMirrored) < 0)
      throw DiveCatalogueError(where + "no state \"" + a.clipName + "_mirrored\" in controller \"" +
                               catalogue.controller + "\"");
  }
}

}  // namespace

// Returns a pointer into keeperAnims, or null when no clip has that name. Adding to the vector may
// invalidate the pointer.
const KeeperAnim* DiveCatalogue::FindKeeperAnim(const std::string& clipName) const {
  for (const KeeperAnim& k : keeperAnims)
    if (k.clipName == clipName) return &k;
  return nullptr;
}

DiveCatalogue DiveCatalogue::Parse(std::string_view jsonText, const std::string& source) {
  json root;
  try {
    root = json::parse(jsonText);
  } catch (const json::parse_error& e) {
    // Syntax errors are turned into DiveCatalogueError, so Load() needs to catch only that one
    // type.
    throw DiveCatalogueError(source + ": not valid JSON: " + e.what());
  }
  const Reader r(source, "catalogue", root);
  r.OnlyKeys({"version", "controller", "animations", "keeperAnims"});
  const int32_t version = r.Int("version");
  // Tested before the dives are read, so a file of another version is refused for its version and
  // not for some detail of its entries.
  if (version != kVersion) r.Fail("version", "version " + std::to_string(version) + " is not supported");

  DiveCatalogue catalogue;
  if (r.Has("controller")) catalogue.controller = r.String("controller");
  const json& animations = r.Array("animations");
  std::set<std::string> names;
  for (size_t i = 0; i < animations.size(); ++i) {
    const std::string where = Named("animations[" + std::to_string(i) + "]", animations[i]);
    GoalkeeperAnimation a = ReadAnimation(source, where, animations[i]);
    // Clip names are the key between the two lists, so each may appear only once within a list.
    if (!names.insert(a.clipName).second) throw DiveCatalogueError(source + ": " + where + ": clipName appears twice");
    catalogue.animations.push_back(std::move(a));
  }
  // The same name is expected in both lists, because that is how a dive finds its frame model;
  // duplicates are therefore counted afresh.
  names.clear();
  if (r.Has("keeperAnims")) {
    const json& keeperAnims = r.Array("keeperAnims");
    for (size_t i = 0; i < keeperAnims.size(); ++i) {
      const std::string where = Named("keeperAnims[" + std::to_string(i) + "]", keeperAnims[i]);
      KeeperAnim k = ReadKeeperAnim(source, where, keeperAnims[i]);
      if (!names.insert(k.clipName).second) throw DiveCatalogueError(source + ": " + where + ": clipName appears twice");
      catalogue.keeperAnims.push_back(std::move(k));
    }
  }

  // The two models must agree on the touching frames.
  for (size_t i = 0; i < catalogue.animations.size(); ++i) {
    const GoalkeeperAnimation& a = catalogue.animations[i];
    const std::string where = source + ": animations[" + std::to_string(i) + "] \"" + a.clipName + "\"";
    const KeeperAnim* twin = catalogue.FindKeeperAnim(a.clipName);
    // A dive without a frame model is accepted with a warning. One that has a model must match it
    // fully: a single hitbox frame that FindFrame() does not find refuses the whole catalogue.
    if (!twin) {
      engine::Debug::LogWarning(where + ": no frame model; the dive plays without refinement");
      continue;
    }
    for (size_t h = 0; h < a.hitboxes.size(); ++h)
      if (!twin->FindFrame(a.hitboxes[h].frame))
        throw DiveCatalogueError(where + ".hitboxes[" + std::to_string(h) + "].frame: frame " +
                                 std::to_string(a.hitboxes[h].frame) + " has no hit boxes in the frame model");
  }
  // Runs only when a controller is named, so a catalogue without one can be parsed with no
  // animator asset at hand.
  if (!catalogue.controller.empty()) CheckController(source, catalogue);
  return catalogue;
}

// Throws on failure, unlike Load(). An empty file gives an empty text, which Parse() then rejects
// as invalid JSON.
DiveCatalogue DiveCatalogue::LoadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DiveCatalogueError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw DiveCatalogueError(path.string() + ": read failed");
  return Parse(text.str(), path.string());
}

DiveCatalogue DiveCatalogue::Load(std::string_view name) {
  const std::string relative = "keeper/" + std::string(name) + ".json";
  // The name becomes part of a path, so the path is checked before any read.
  if (!engine::Resources::IsSafeRelativePath(relative)) {
    engine::Debug::LogError("dive catalogue name '" + std::string(name) + "' is not a valid asset name");
    return {};
  }
  const std::optional<std::string> text = engine::Resources::ReadDataFile(relative);
  // A file that cannot be read gives a default catalogue with no message from here, while a
  // refused one is logged below. The caller gets the same result either way.
  if (!text) return {};
  try {
    // The "data/" prefix serves only to name the file in error messages; the read above uses the
    // path without it.
    return Parse(*text, "data/" + relative);
  } catch (const DiveCatalogueError& e) {
    engine::Debug::LogError(std::string("dive catalogue refused: ") + e.what());
    return {};
  }
}

}  // namespace Rerora::Goalkeeper

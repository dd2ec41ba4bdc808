#pragma once
// Fields from and to JSON.
//
// Values: booleans, integers (range-checked), numbers, strings; enums by
// entry name ("Left"); Vector2/3/4 as [x, y(, z(, w))]; Quaternion as
// [x, y, z, w]; Color as [r, g, b, a]; Rect as [x, y, width, height];
// AnimationCurve as {"keys": [[time, value, inTangent, outTangent], ...],
// "preWrapMode": "Clamp", "postWrapMode": "Loop"}; infinities and NaN as the
// strings "Infinity", "-Infinity", "NaN";
// nested structs as objects; vectors as arrays; references as
// {"ref": "Root/Child/Leaf"} or {"ref": "Root/Child", "component": "Button"}
// (null for none); assets as their resource names (engine/Assets.h, null for
// none). Errors name the file and the JSON pointer of the value.
//
// Read as an override (set_overlay), a reader only sets what the data gives:
// members absent from an object keep their values, as always, and an array
// field may be given as an object of entry indices, {"1": {...}}, to change
// those entries only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FieldVisitor.h"

namespace engine {

// A reference read from data, to be resolved once the whole tree exists.
struct PendingRef {
  RefSlot slot;
  std::string path;       // "Root/Child/Leaf"
  std::string component;  // registered component type name, or empty
  std::string jsonPath;   // where it was written, for errors
  // A method the target must have (persistent calls), checked when resolved.
  struct Method {
    std::string name;
    std::string componentType;
    std::optional<MessageArgKind> argument;
  };
  std::optional<Method> method;
};

// Whether one of `components` (of `method.componentType` when named) has the
// method and can take its argument; the reason when not.
std::optional<std::string> CheckMethod(const std::vector<Component*>& components, const PendingRef::Method& method);

// Assets of a live object being copied: written as {"externalAsset": n}.
struct AssetExternal {
  const AssetKind* kind;
  std::shared_ptr<void> value;  // as the field's own type
};

class JsonFieldReader final : public FieldVisitor {
 public:
  // `file` and `basePath` (a JSON pointer) prefix every error message.
  // The reader keeps a pointer to `node`: it must outlive the reader.
  JsonFieldReader(const nlohmann::json& node, std::string file, std::string basePath = "");
  JsonFieldReader(nlohmann::json&& node, std::string file, std::string basePath = "") = delete;

  bool IsReading() const override { return true; }

  // Reads the whole node as `value` (a struct, a vector, a scalar...).
  template <class T>
  bool Read(T& value) {
    Visit(value);
    return errors_.empty();
  }

  const std::vector<std::string>& errors() const { return errors_; }
  const std::vector<std::string>& warnings() const { return warnings_; }
  std::vector<PendingRef>& pendingRefs() { return pendingRefs_; }
  // Members present in the data that no Fields() asked for are warnings, not errors.
  void set_warnUnknownFields(bool warn) { warnUnknownFields_ = warn; }
  // Enum values as plain numbers, as a copy of a live object writes the values
  // that have no name. Off for data, which may only pick declared names.
  void set_allowEnumNumbers(bool allow) { allowEnumNumbers_ = allow; }
  // Objects that {"external": n} references stand for (copies of live objects).
  void set_externals(const std::vector<Object*>* externals) { externals_ = externals; }
  void set_assetExternals(const std::vector<AssetExternal>* externals) { assetExternals_ = externals; }
  // Reads onto values already set: see the top of this file.
  void set_overlay(bool overlay) { overlay_ = overlay; }

  void Value(bool& v) override;
  void Value(int32_t& v) override;
  void Value(int64_t& v) override;
  void Value(uint64_t& v) override;
  void Value(float& v) override;
  void Value(double& v) override;
  void Value(std::string& v) override;
  void EnumValue(std::type_index type, int64_t& raw) override;
  void Reference(RefSlot& slot) override;
  void Asset(AssetSlot& slot) override;
  void ExpectMethod(std::string_view method, std::string_view componentType,
                    std::optional<MessageArgKind> argument) override;
  bool BeginField(std::string_view name) override;
  void EndField() override;
  bool BeginStruct() override;
  void EndStruct() override;
  bool BeginArray(size_t& count) override;
  bool BeginTuple(size_t count) override;
  void BeginElement(size_t index) override;
  void EndElement() override;
  void EndArray() override;

  // The JSON pointer of the current node.
  std::string CurrentPath() const;
  void Error(const std::string& message) override;

 private:
  struct StructFrame {
    const nlohmann::json* node;
    // The members asked for, as the data's own keys (no copies of the names).
    std::vector<const std::string*> seen;
  };
  // A step of the current JSON pointer: a member's key (in the data, which
  // outlives the reader) or an entry's index.
  struct Segment {
    std::string_view key;
    size_t index = 0;
    bool isIndex = false;
  };
  const nlohmann::json& Top() const { return *nodes_.back(); }
  // An entry an overlay leaves as it is.
  bool Skipped() const;
  bool Expect(bool ok, const char* what);
  bool ReadNumber(double& out);

  std::string file_;
  std::string basePath_;
  std::vector<const nlohmann::json*> nodes_;
  std::vector<Segment> segments_;
  std::vector<StructFrame> structs_;
  std::vector<std::string> errors_;
  std::vector<std::string> warnings_;
  std::vector<PendingRef> pendingRefs_;
  bool warnUnknownFields_ = true;
  const std::vector<Object*>* externals_ = nullptr;
  const std::vector<AssetExternal>* assetExternals_ = nullptr;
  bool allowEnumNumbers_ = false;
  bool overlay_ = false;
  // Per array being read: the object of entry indices of an overlay, or null.
  std::vector<const nlohmann::json*> arrays_;
  // What the last reference read became: a pending one (its index), a live
  // object (copies), or nothing.
  enum class LastRef { None, Pending, Live } lastRef_ = LastRef::None;
  size_t lastPending_ = 0;
  Object* lastLive_ = nullptr;
};

class JsonFieldWriter final : public FieldVisitor {
 public:
  // Turns a referenced object into JSON ({"ref": ...}); null when it cannot be written.
  using RefWriter = std::function<nlohmann::json(Object* target, const RefSlot& slot)>;
  // Turns an asset into JSON; without one, assets are written as the names
  // data gave them (null for assets made in code).
  using AssetWriter = std::function<nlohmann::json(const AssetSlot& slot, std::shared_ptr<void> value)>;

  explicit JsonFieldWriter(RefWriter refWriter = nullptr, AssetWriter assetWriter = nullptr);

  bool IsReading() const override { return false; }

  template <class T>
  nlohmann::json Write(T& value) {
    root_ = nlohmann::json();
    nodes_.assign(1, &root_);
    Visit(value);
    return root_;
  }
  // Fields of an object written into an existing JSON object.
  template <class T>
  void WriteFieldsInto(T& value, nlohmann::json& out) {
    nodes_.assign(1, &out);
    if (BeginStruct()) {
      value.Fields(*this);
      EndStruct();
    }
  }

  void Value(bool& v) override;
  void Value(int32_t& v) override;
  void Value(int64_t& v) override;
  void Value(uint64_t& v) override;
  void Value(float& v) override;
  void Value(double& v) override;
  void Value(std::string& v) override;
  void EnumValue(std::type_index type, int64_t& raw) override;
  void Reference(RefSlot& slot) override;
  void Asset(AssetSlot& slot) override;
  bool BeginField(std::string_view name) override;
  void EndField() override;
  bool BeginStruct() override;
  void EndStruct() override;
  bool BeginArray(size_t& count) override;
  bool BeginTuple(size_t count) override;
  void BeginElement(size_t index) override;
  void EndElement() override;
  void EndArray() override;

 private:
  nlohmann::json& Top() { return *nodes_.back(); }

  RefWriter refWriter_;
  AssetWriter assetWriter_;
  nlohmann::json root_;
  std::vector<nlohmann::json*> nodes_;
};

// One field of a live component by its name, as data that binds a value to a
// component's property names it.
// The names of the fields the component's Fields() lists, in that order.
std::vector<std::string> FieldNamesOf(Component& component);
// Sets field `name` from its JSON form (as above), leaving every other field as
// it is; the reason when the component has no such field or the value is of
// another kind (then nothing is set).
std::optional<std::string> SetFieldFromJson(Component& component, std::string_view name, const nlohmann::json& value);

namespace registry_detail {

template <class V>
std::optional<std::string> ReadValue(const nlohmann::json& json, V& out) {
  JsonFieldReader reader(json, "");
  if (reader.Read(out) && reader.pendingRefs().empty()) return std::nullopt;
  if (!reader.errors().empty()) return reader.errors().front();
  return std::string("references cannot be set by name");
}

}  // namespace registry_detail

}  // namespace engine

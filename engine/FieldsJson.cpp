/*
 * Moves fields between live members and JSON, lists field names, and sets one field by name.
 * Reader and writer each keep a stack of JSON nodes: BeginField and BeginElement push the node
 * that Value, Reference or Asset then works on, and the matching End calls pop it. A Begin call
 * that returned false must not be followed by its End. The reader collects errors with their paths
 * and carries on, and it queues references given by path instead of resolving them.
 */
#include "engine/FieldsJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

// These words follow "found " in error messages, hence the articles.
const char* KindOf(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

// RFC 6901: '~' and '/' inside a member name.
std::string EscapePointer(std::string_view s) {
  // Each input character is escaped once, so "a/b~c" becomes "a~1b~0c" and the '~' of an added
  // escape is not escaped again.
  std::string out;
  for (char c : s) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

// An array entry that an overlay does not change.
const nlohmann::json& SkipNode() {
  // One shared object, because Skipped() knows it by address and not by its null value: a real
  // null in the data must still clear a reference.
  static const nlohmann::json skip;
  return skip;
}

// {"0": 5, "12": 7} is a patch; {} and {"x": 1} are not. The limit of nine digits keeps std::stoul
// in BeginArray from overflowing.
bool IsIndexPatch(const nlohmann::json& j) {
  if (!j.is_object() || j.empty()) return false;
  for (const auto& [key, value] : j.items()) {
    if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos) return false;
  }
  return true;
}

}  // namespace

// Returns why a call by name would fail, or nothing when it fits. The first component that passes
// the type filter and has the method decides alone; a later one with a better parameter is not
// tried.
std::optional<std::string> CheckMethod(const std::vector<Component*>& components, const PendingRef::Method& method) {
  auto& registry = TypeRegistry::Instance();
  const TypeRegistry::TypeInfo* wanted = nullptr;
  if (!method.componentType.empty()) {
    wanted = registry.FindType(method.componentType);
    if (!wanted || !wanted->castObject || !registry.IsA<Component>(method.componentType)) {
      return "unknown component type '" + method.componentType + "'";
    }
  }
  bool typeFound = false;
  for (Component* c : components) {
    if (c == nullptr || (wanted && !wanted->castObject(c))) continue;
    typeFound = true;
    const MessageMethod* m = c->Messages().Find(method.name);
    if (m == nullptr) continue;
    // A sample of the argument's kind is converted on trial, so ConvertMessageArg alone decides
    // what fits. With no kind given, the parameter goes unchecked.
    MessageArg probe;
    if (method.argument) {
      switch (*method.argument) {
        case MessageArgKind::None: break;
        case MessageArgKind::Bool: probe = false; break;
        case MessageArgKind::Int: probe = int32_t{0}; break;
        case MessageArgKind::Float: probe = 0.0f; break;
        case MessageArgKind::String: probe = std::string(); break;
        case MessageArgKind::Object: probe = static_cast<Object*>(nullptr); break;
      }
      MessageArg converted;
      if (!ConvertMessageArg(probe, m->parameter, converted)) {
        return "method '" + method.name + "' takes " + ToString(m->parameter) + ", the call gives " +
               ToString(*method.argument);
      }
    }
    return std::nullopt;
  }
  // typeFound separates a component that is absent from one that is there but lacks the method.
  if (wanted && !typeFound) return "the target has no '" + method.componentType + "' component";
  return "no " + (wanted ? "'" + method.componentType + "' component" : std::string("component")) +
         " of the target has a method '" + method.name + "'";
}

// ---------------------------------------------------------------- FieldVisitor

void FieldVisitor::Error(const std::string& message) { Debug::LogError(message); }

// Takes pointers, so the parts need not lie next to each other. When a reader finds [1, 2] for
// three parts, BeginTuple fails and no part is changed.
void FieldVisitor::Floats(float* const* parts, size_t count) {
  if (!BeginTuple(count)) return;
  for (size_t i = 0; i < count; ++i) {
    BeginElement(i);
    Value(*parts[i]);
    EndElement();
  }
  EndArray();
}

// ---------------------------------------------------------------- reader

JsonFieldReader::JsonFieldReader(const nlohmann::json& node, std::string file, std::string basePath)
    : file_(std::move(file)), basePath_(std::move(basePath)) {
  // Deep enough for most data without growing step by step.
  nodes_.reserve(8);
  segments_.reserve(8);
  // Only the address is kept, so the document must outlive the reader. The root has no segment,
  // which leaves nodes_ one longer than segments_.
  nodes_.push_back(&node);
}

// With base path "/items/0" and the segments waypoints and 2 this gives "/items/0/waypoints/2".
std::string JsonFieldReader::CurrentPath() const {
  std::string path = basePath_;
  for (const auto& s : segments_) {
    path += '/';
    path += s.isIndex ? std::to_string(s.index) : EscapePointer(s.key);
  }
  return path.empty() ? "/" : path;
}

// Records and returns without throwing, so a caller must leave by itself before it stores a value.
void JsonFieldReader::Error(const std::string& message) {
  std::string where = file_.empty() ? CurrentPath() : file_ + ": " + CurrentPath();
  errors_.push_back(where + ": " + message);
}

bool JsonFieldReader::Skipped() const { return nodes_.back() == &SkipNode(); }

bool JsonFieldReader::Expect(bool ok, const char* what) {
  if (!ok) Error(std::string("expected ") + what + ", found " + KindOf(Top()));
  return ok;
}

void JsonFieldReader::Value(bool& v) {
  if (Skipped()) return;
  if (Expect(Top().is_boolean(), "a boolean")) v = Top().get<bool>();
}

void JsonFieldReader::Value(int32_t& v) {
  if (Skipped()) return;
  const auto& j = Top();
  if (!Expect(j.is_number_integer(), "an integer")) return;
  // nlohmann parses non-negative integers as unsigned and negative ones as signed, so each end is
  // checked apart: 3000000000 fails here, -3000000000 below.
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      Error("integer out of range");
      return;
    }
    v = static_cast<int32_t>(u);
    return;
  }
  auto i = j.get<int64_t>();
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
    Error("integer out of range");
    return;
  }
  v = static_cast<int32_t>(i);
}

void JsonFieldReader::Value(int64_t& v) {
  if (Skipped()) return;
  const auto& j = Top();
  if (!Expect(j.is_number_integer(), "an integer")) return;
  // Only unsigned storage can exceed int64_t: 9223372036854775808 is refused instead of wrapping
  // to a negative number.
  if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    Error("integer out of range");
    return;
  }
  v = j.get<int64_t>();
}

void JsonFieldReader::Value(uint64_t& v) {
  if (Skipped()) return;
  const auto& j = Top();
  if (!Expect(j.is_number_integer(), "an integer")) return;
  // A parsed -1 stops here, before get would turn it into 18446744073709551615.
  if (!j.is_number_unsigned()) {
    Error("expected a non-negative integer");
    return;
  }
  v = j.get<uint64_t>();
}

namespace {
// JSON has no infinities: they travel as these strings (step tangents of curves).
std::optional<double> NonFinite(const nlohmann::json& j) {
  // Other strings give nullopt, so ReadNumber goes on to report a quoted "1.5" as the wrong kind.
  if (!j.is_string()) return std::nullopt;
  const auto& s = j.get_ref<const std::string&>();
  if (s == "Infinity") return std::numeric_limits<double>::infinity();
  if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
  if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
  return std::nullopt;
}

// nlohmann would dump infinities and NaN as null, which ReadNumber rejects.
nlohmann::json WriteNumber(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return v;
}
}  // namespace

// Leaves out alone unless it returns true, which lets Value(double&) pass the member itself.
// Integers count as numbers too.
bool JsonFieldReader::ReadNumber(double& out) {
  if (Skipped()) return false;
  if (auto special = NonFinite(Top())) {
    out = *special;
    return true;
  }
  if (!Expect(Top().is_number(), "a number")) return false;
  out = Top().get<double>();
  return true;
}

void JsonFieldReader::Value(float& v) {
  // The local keeps a skipped or wrong node from setting the member to 0.
  double d = 0;
  if (ReadNumber(d)) v = static_cast<float>(d);
}

void JsonFieldReader::Value(double& v) { ReadNumber(v); }

void JsonFieldReader::Value(std::string& v) {
  if (Skipped()) return;
  if (Expect(Top().is_string(), "a string")) v = Top().get<std::string>();
}

// raw arrives holding the member's present value and Visit stores it back in any case, so each
// early return must leave it untouched.
void JsonFieldReader::EnumValue(std::type_index type, int64_t& raw) {
  if (Skipped()) return;
  const auto* info = TypeRegistry::Instance().FindEnum(type);
  if (!info) {
    Error("enum type is not registered");
    return;
  }
  const auto& j = Top();
  if (j.is_string()) {
    auto value = info->ValueOf(j.get_ref<const std::string&>());
    if (!value) {
      Error("unknown " + info->name + " value '" + j.get<std::string>() + "'");
      return;
    }
    raw = *value;
    return;
  }
  // Numbers are what a copy writes for a value without a name.
  if (allowEnumNumbers_ && j.is_number_integer()) {
    raw = j.get<int64_t>();
    return;
  }
  Error("expected a " + info->name + " name, found " + KindOf(j));
}

void JsonFieldReader::Reference(RefSlot& slot) {
  // Reset first, so that ExpectMethod after a null, skipped or failed reference cannot attach its
  // method to an earlier one.
  lastRef_ = LastRef::None;
  if (Skipped()) return;
  const auto& j = Top();
  if (j.is_null()) {
    slot.assign(slot.ref, nullptr);
    return;
  }
  // {"external": 3} counts only when a table was given; otherwise it falls through to the path
  // form and is an error.
  if (externals_ && j.is_object() && j.size() == 1 && j.contains("external") && j["external"].is_number_unsigned()) {
    const auto index = j["external"].get<uint64_t>();
    // An index past the end becomes null and is reported together with an object of the wrong
    // type.
    Object* target = index < externals_->size() ? (*externals_)[index] : nullptr;
    if (!target || !slot.accepts(target)) {
      Error("external reference " + std::to_string(index) + " does not fit");
      return;
    }
    slot.assign(slot.ref, target);
    lastRef_ = LastRef::Live;
    lastLive_ = target;
    return;
  }
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
    Error(std::string("expected a reference {\"ref\": \"path\"} or null, found ") + KindOf(j));
    return;
  }
  // The slot carries the address of the Ref member, so the object holding it must stay in place
  // until this entry has been used. The path is taken now because the segments will be gone by
  // then.
  PendingRef pending{slot, j["ref"].get<std::string>(), "", CurrentPath(), std::nullopt};
  if (j.contains("component")) {
    if (!j["component"].is_string()) {
      Error("\"component\" of a reference must be a type name");
      return;
    }
    pending.component = j["component"].get<std::string>();
  }
  // Stricter than EndStruct, which only warns: a misspelt "component" must not silently drop the
  // type.
  for (const auto& [key, value] : j.items()) {
    if (key != "ref" && key != "component") {
      Error("unknown member '" + key + "' in a reference");
      return;
    }
  }
  pendingRefs_.push_back(std::move(pending));
  lastRef_ = LastRef::Pending;
  // An index stays right when pendingRefs_ grows; a pointer to the entry might not.
  lastPending_ = pendingRefs_.size() - 1;
}

void JsonFieldReader::Asset(AssetSlot& slot) {
  if (Skipped()) return;
  const auto& j = Top();
  if (j.is_null()) {
    slot.set(slot.field, nullptr);
    return;
  }
  if (assetExternals_ && j.is_object() && j.size() == 1 && j.contains("externalAsset") &&
      j["externalAsset"].is_number_unsigned()) {
    const auto index = j["externalAsset"].get<uint64_t>();
    // The kind must match before the untyped pointer goes to set, which takes it for the field's
    // own type.
    if (index >= assetExternals_->size() || (*assetExternals_)[index].kind != slot.kind) {
      Error("external asset " + std::to_string(index) + " does not fit");
      return;
    }
    slot.set(slot.field, (*assetExternals_)[index].value);
    return;
  }
  std::string error;
  std::shared_ptr<void> loaded = slot.kind->load(j, error);
  if (!loaded) {
    Error(std::string(slot.kind->name) + " " + j.dump() + " cannot be loaded: " + error);
    return;
  }
  // What a loader returns need not have the field's own type, hence setLoaded and not set.
  slot.setLoaded(slot.field, std::move(loaded));
}

void JsonFieldReader::ExpectMethod(std::string_view method, std::string_view componentType,
                                   std::optional<MessageArgKind> argument) {
  // Copies of live objects keep what the live object had, as it was.
  if (externals_ != nullptr || method.empty()) return;
  // Must come straight after the reference it belongs to, since the next Reference call resets
  // lastRef_.
  PendingRef::Method m{std::string(method), std::string(componentType), argument};
  if (lastRef_ == LastRef::Pending && lastPending_ < pendingRefs_.size()) {
    pendingRefs_[lastPending_].method = std::move(m);
  } else if (lastRef_ == LastRef::Live && lastLive_ != nullptr) {
    std::vector<Component*> components;
    if (auto* go = dynamic_cast<GameObject*>(lastLive_)) {
      for (const auto& c : go->components()) components.push_back(c.get());
    } else if (auto* c = dynamic_cast<Component*>(lastLive_)) {
      components.push_back(c);
    }
    if (auto why = CheckMethod(components, m)) Error(*why);
  }
}

bool JsonFieldReader::BeginField(std::string_view name) {
  if (Skipped()) return false;
  // Names are looked up only while the innermost open struct is the current node, so that seen
  // collects keys of that node alone.
  if (structs_.empty() || structs_.back().node != nodes_.back()) return false;
  const auto& j = Top();
  auto it = j.find(name);
  if (it == j.end()) return false;
  const std::string& key = it.key();
  // The key's address inside the document, not a copy; EndStruct tells members apart by these
  // addresses.
  structs_.back().seen.push_back(&key);
  nodes_.push_back(&*it);
  segments_.push_back({key});
  return true;
}

void JsonFieldReader::EndField() {
  nodes_.pop_back();
  segments_.pop_back();
}

bool JsonFieldReader::BeginStruct() {
  if (Skipped()) return false;
  if (!Expect(Top().is_object(), "an object")) return false;
  structs_.push_back({nodes_.back(), {}});
  // At most one entry per member is kept (a member asked twice aside): room for all at once.
  structs_.back().seen.reserve(Top().size());
  return true;
}

void JsonFieldReader::EndStruct() {
  // Taken off before the early return, so the frames still match the open structs when warnings
  // are off.
  StructFrame frame = std::move(structs_.back());
  structs_.pop_back();
  if (!warnUnknownFields_) return;
  // Each seen entry is one of the node's keys: as many distinct ones as the
  // node has members means none was left unread.
  const std::less<const std::string*> before;
  // Sorted by address for unique and binary_search. std::less orders unrelated pointers, which
  // plain < does not promise.
  std::sort(frame.seen.begin(), frame.seen.end(), before);
  frame.seen.erase(std::unique(frame.seen.begin(), frame.seen.end()), frame.seen.end());
  if (frame.seen.size() == frame.node->size()) return;
  // If the node has speed and sped and only speed was asked for, one address meets two members,
  // and the search warns of sped.
  for (auto it = frame.node->begin(); it != frame.node->end(); ++it) {
    const std::string& key = it.key();
    if (!std::binary_search(frame.seen.begin(), frame.seen.end(), &key, before)) {
      std::string path = CurrentPath();
      // The root's "/" would otherwise give "//sped".
      if (path == "/") path.clear();
      warnings_.push_back((file_.empty() ? "" : file_ + ": ") + path + "/" + EscapePointer(key) +
                          ": unknown field '" + key + "' ignored");
    }
  }
}

// Each true return pushes one arrays_ entry, the patch object or null for a plain array, and
// BeginElement reads the innermost.
bool JsonFieldReader::BeginArray(size_t& count) {
  if (Skipped()) return false;
  if (overlay_ && IsIndexPatch(Top())) {
    // Entries by index; `count` stays the present size.
    for (const auto& [key, value] : Top().items()) {
      // All keys are checked before an element is visited, so a bad one leaves the list unchanged.
      // With count 3, "2" passes and "3" is an error.
      if (std::stoul(key) >= count) {
        Error("no entry " + key + " to change (the list has " + std::to_string(count) + ")");
        return false;
      }
    }
    arrays_.push_back(&Top());
    return true;
  }
  if (!Expect(Top().is_array(), "an array")) return false;
  // Visit resizes the vector to this, so a plain array sets the length even in an overlay.
  count = Top().size();
  arrays_.push_back(nullptr);
  return true;
}

// Takes no index patch, even in an overlay: a tuple is given whole.
bool JsonFieldReader::BeginTuple(size_t count) {
  if (Skipped()) return false;
  const auto& j = Top();
  if (!j.is_array() || j.size() != count) {
    Error("expected an array of " + std::to_string(count) + " numbers, found " +
          (j.is_array() ? "an array of " + std::to_string(j.size()) : std::string(KindOf(j))));
    return false;
  }
  arrays_.push_back(nullptr);
  return true;
}

void JsonFieldReader::BeginElement(size_t index) {
  if (const nlohmann::json* patch = arrays_.back()) {
    // Entries are sought by decimal text, "2" for 2. One the patch lacks gets the skip node, on
    // which the reader's calls change nothing.
    auto it = patch->find(std::to_string(index));
    nodes_.push_back(it == patch->end() ? &SkipNode() : &*it);
  } else {
    // In range, because count was taken from this array's size or compared with it.
    nodes_.push_back(&Top()[index]);
  }
  Segment segment;
  segment.index = index;
  segment.isIndex = true;
  segments_.push_back(segment);
}

void JsonFieldReader::EndElement() {
  nodes_.pop_back();
  segments_.pop_back();
}

// Uncovers the enclosing list's entry, so patches and plain arrays can nest in each other.
void JsonFieldReader::EndArray() { arrays_.pop_back(); }

// ---------------------------------------------------------------- writer

JsonFieldWriter::JsonFieldWriter(RefWriter refWriter, AssetWriter assetWriter)
    : refWriter_(std::move(refWriter)), assetWriter_(std::move(assetWriter)) {}

// The writer only reads v; the non-const reference comes from the interface it shares with the
// reader.
void JsonFieldWriter::Value(bool& v) { Top() = v; }
void JsonFieldWriter::Value(int32_t& v) { Top() = v; }
void JsonFieldWriter::Value(int64_t& v) { Top() = v; }
void JsonFieldWriter::Value(uint64_t& v) { Top() = v; }
void JsonFieldWriter::Value(float& v) { Top() = WriteNumber(static_cast<double>(v)); }
void JsonFieldWriter::Value(double& v) { Top() = WriteNumber(v); }
void JsonFieldWriter::Value(std::string& v) { Top() = v; }

// An unregistered enum or unnamed value is written as its number, which the reader accepts only
// for a registered enum with allowEnumNumbers_ set.
void JsonFieldWriter::EnumValue(std::type_index type, int64_t& raw) {
  const auto* info = TypeRegistry::Instance().FindEnum(type);
  const std::string* name = info ? info->NameOf(raw) : nullptr;
  if (name) {
    Top() = *name;
  } else {
    Top() = raw;
  }
}

void JsonFieldWriter::Reference(RefSlot& slot) {
  Object* target = slot.read(slot.ref);
  // An empty or destroyed reference is written as null, and so is a target when there is no
  // refWriter_.
  Top() = (target && refWriter_) ? refWriter_(target, slot) : nlohmann::json();
}

void JsonFieldWriter::Asset(AssetSlot& slot) {
  std::shared_ptr<void> value = slot.get(slot.field);
  if (!value) {
    Top() = nullptr;
    return;
  }
  Top() = assetWriter_ ? assetWriter_(slot, value) : Resources::DescriptionOf(value.get());
}

bool JsonFieldWriter::BeginField(std::string_view name) {
  // operator[] turns a null node into an object and adds the member. The address holds while
  // siblings are added, since nlohmann::json keeps members in a std::map.
  nodes_.push_back(&Top()[std::string(name)]);
  return true;
}

void JsonFieldWriter::EndField() { nodes_.pop_back(); }

bool JsonFieldWriter::BeginStruct() {
  // An object already there keeps its members. A struct without fields comes out as {} and not
  // null.
  if (!Top().is_object()) Top() = nlohmann::json::object();
  return true;
}

void JsonFieldWriter::EndStruct() {}

// The entries' room at once: a vector's or a tuple's length is known before its first entry.
bool JsonFieldWriter::BeginArray(size_t& count) {
  // Starting afresh drops what the node held, and an empty list comes out as [].
  Top() = nlohmann::json::array();
  Top().get_ref<nlohmann::json::array_t&>().reserve(count);
  return true;
}

bool JsonFieldWriter::BeginTuple(size_t count) {
  Top() = nlohmann::json::array();
  Top().get_ref<nlohmann::json::array_t&>().reserve(count);
  return true;
}

void JsonFieldWriter::BeginElement(size_t) {
  // Entries are appended and the index is ignored, so callers must go up from 0 without gaps.
  // EndElement drops the pointer before the next push_back could move the entry.
  Top().push_back(nullptr);
  nodes_.push_back(&Top().back());
}

void JsonFieldWriter::EndElement() { nodes_.pop_back(); }

void JsonFieldWriter::EndArray() {}

// ---------------------------------------------------------------- fields by name

namespace {

// Lists the top-level field names without visiting any value.
class FieldNameLister final : public FieldVisitor {
 public:
  bool IsReading() const override { return false; }
  void Value(bool&) override {}
  void Value(int32_t&) override {}
  void Value(int64_t&) override {}
  void Value(uint64_t&) override {}
  void Value(float&) override {}
  void Value(double&) override {}
  void Value(std::string&) override {}
  void EnumValue(std::type_index, int64_t&) override {}
  void Reference(RefSlot&) override {}
  void Asset(AssetSlot&) override {}
  bool BeginField(std::string_view name) override {
    if (depth_ == 1) names.emplace_back(name);
    // Refusing keeps Field from visiting the value and from calling EndField.
    return false;
  }
  void EndField() override {}
  bool BeginStruct() override { return ++depth_ == 1; }
  void EndStruct() override { --depth_; }
  bool BeginArray(size_t&) override { return false; }
  bool BeginTuple(size_t) override { return false; }
  void BeginElement(size_t) override {}
  void EndElement() override {}
  void EndArray() override {}

  std::vector<std::string> names;

 private:
  int depth_ = 0;
};

}  // namespace

std::vector<std::string> FieldNamesOf(Component& component) {
  FieldNameLister lister;
  // Fields is called directly and not through Visit, so the struct must be opened here for depth_
  // to be 1 when the names arrive.
  if (lister.BeginStruct()) {
    component.Fields(lister);
    lister.EndStruct();
  }
  // names is a member, so a plain return would copy it.
  return std::move(lister.names);
}

// Runs the whole component through a reader over an object with one member, so that only the named
// field finds data. Returns the first problem, or nothing on success.
std::optional<std::string> SetFieldFromJson(Component& component, std::string_view name, const nlohmann::json& value) {
  const std::vector<std::string> names = FieldNamesOf(component);
  if (std::find(names.begin(), names.end(), name) == names.end()) return "no field '" + std::string(name) + "'";
  // The inner pair starts with a string, so nlohmann builds an object such as {"speed": 5} and not
  // an array. It must outlive the reader, which keeps its address.
  const nlohmann::json data = {{std::string(name), value}};
  JsonFieldReader reader(data, "");
  // Lets {"2": 7} change entry 2 of a list and leave the others.
  reader.set_overlay(true);
  if (!reader.Read(component)) return reader.errors().front();
  // A member the field does not have means a value of another kind.
  if (!reader.warnings().empty()) return reader.warnings().front();
  // Nothing here resolves a path, so such a field has not been set. A null reference passes,
  // because Reference assigns it at once.
  if (!reader.pendingRefs().empty()) return std::string("references cannot be set by name");
  return std::nullopt;
}

}  // namespace engine

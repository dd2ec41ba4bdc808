// The JSON form of a binding's tree, as campaign data writes it:
//   {"MethodId": 4, "Parameters": [1, "x", true], "PersistenceKey": "level",
//    "PersistenceResetEvents": ["LEVEL_UP"],
//    "Entries": [{"UserPropertyInfo": {"Kind": "Int", "Min": 1, "Max": 5}, "Value": {"String": "A"}}],
//    "Default": {"Value": {"Int": 0}}}
// A value is an object of one kind:
//   {"Int": 3} {"Bool": true} {"Float": 0.5} {"String": "x"} {"Strings": ["a", "b"]}
//   {"Rect": [x, y, width, height]} {"Color": [r, g, b, a]} {"Vector2": [x, y]}
//   {"Vector3": [x, y, z]} {"Vector4": [x, y, z, w]} {"Quaternion": [x, y, z, w]}
//   {"ColorBlock": {"normalColor": [1, 1, 1, 1], "fadeDuration": 0.1, ...}}
//   {"Navigation": {"mode": "Vertical", "wrapAround": false}} {"TextAnchor": "MiddleCenter"}
//   {"DataNode": {...a node...}} {"DataNodes": [{...}, ...]} {"OfferType": "Triggered"}
//   {"StoreChanges": [{"ProductToActivate": "a", "ProductToDeactivate": "b"}]}
//   {"ProductInfoOperation": "GetPrice"} {"UserPropertyInfo": {"Kind": "Int", "Min": 1, "Max": 5}}
//   {"DisplayType": 20} {"DisplayConfigs": [...]} {"ActionConfigs": [...]}
//   {"NotificationConfigs": [...]} {"Sprite": "ui/icons/coins"}
// Structured kinds take the members their records list (engine/FieldsJson.h);
// a sprite is a resource name (engine/Assets.h) and must load.
#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/FieldsJson.h"
#include "engine/render/Sprite.h"
#include "promotions/engine/DataAccess.h"

namespace Quillon::PromoSystem {

namespace json_form {

using Json = nlohmann::json;

[[noreturn]] void Refuse(const std::string& why) { throw std::invalid_argument("DataNode: " + why); }

// Trees come from downloaded campaigns: deep nesting is refused rather than followed.
constexpr int kMaxTreeDepth = 32;

const Json& Member(const Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end()) Refuse(std::string("missing ") + name);
  return *found;
}

template <class T>
T Read(const Json& object, const char* name) {
  const Json& member = Member(object, name);
  try {
    return member.get<T>();
  } catch (const Json::exception&) {
    Refuse(std::string("wrong kind for ") + name);
  }
}

int32_t Int32Of(const Json& value, const std::string& name) {
  if (!value.is_number_integer()) Refuse(name + " is not a whole number");
  const auto v = value.get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) Refuse(name + " is out of range");
  return static_cast<int32_t>(v);
}

int32_t ReadInt32(const Json& object, const char* name) { return Int32Of(Member(object, name), name); }

// A record, vector or enum read through its fields; any member it does not list is refused.
template <class T>
T ReadRecord(const Json& body, const std::string& kind) {
  T value{};
  engine::JsonFieldReader reader(body, "", "/" + kind);
  if (!reader.Read(value)) Refuse(reader.errors().front());
  if (!reader.warnings().empty()) Refuse(reader.warnings().front());
  if (!reader.pendingRefs().empty()) Refuse(kind + " cannot name objects");
  return value;
}

std::shared_ptr<UserPropertyInfo> TestFromJson(const Json& json) {
  if (!json.is_object()) Refuse("a test is an object");
  const std::string kind = Read<std::string>(json, "Kind");
  if (kind == "Bool") return std::make_shared<BoolUserPropertyInfo>(Read<bool>(json, "Expected"));
  if (kind == "Int") return std::make_shared<IntUserPropertyInfo>(ReadInt32(json, "Min"), ReadInt32(json, "Max"));
  if (kind == "Float") {
    if (!Member(json, "Min").is_number() || !Member(json, "Max").is_number()) Refuse("Float bounds are numbers");
    return std::make_shared<FloatUserPropertyInfo>(json["Min"].get<float>(), json["Max"].get<float>());
  }
  if (kind == "String") return std::make_shared<StringUserPropertyInfo>(Read<std::string>(json, "Expected"));
  if (kind == "DateTime") {
    if (!Member(json, "StartDate").is_number_integer() || !Member(json, "EndDate").is_number_integer())
      Refuse("dates are whole seconds");
    return std::make_shared<DateTimeUserPropertyInfo>(json["StartDate"].get<int64_t>(), json["EndDate"].get<int64_t>());
  }
  Refuse("unknown test kind " + kind);
}

void NodeFromJson(const Json& json, DataNode& node, int depth);

std::shared_ptr<const DataNode> NestedNode(const Json& json, int depth) {
  auto node = std::make_shared<DataNode>();
  NodeFromJson(json, *node, depth + 1);
  return node;
}

DataValue ValueFromJson(const Json& json, int depth) {
  if (!json.is_object() || json.size() != 1) Refuse("a value is an object of one kind");
  // The member's key and value, taken from the object itself: a binding to the items view's
  // element would outlive that temporary.
  const auto member = json.begin();
  const std::string kind = member.key();
  const Json& body = member.value();
  if (kind == "Int") return Int32Of(body, kind);
  if (kind == "Bool") return Read<bool>(json, "Bool");
  if (kind == "Float") {
    if (!body.is_number()) Refuse("Float is not a number");
    return body.get<float>();
  }
  if (kind == "String") return Read<std::string>(json, "String");
  if (kind == "Strings") return Read<std::vector<std::string>>(json, "Strings");
  if (kind == "Rect") return ReadRecord<engine::Rect>(body, kind);
  if (kind == "Color") return ReadRecord<engine::Color>(body, kind);
  if (kind == "Vector2") return ReadRecord<engine::Vector2>(body, kind);
  if (kind == "Vector3") return ReadRecord<engine::Vector3>(body, kind);
  if (kind == "Vector4") return ReadRecord<engine::Vector4>(body, kind);
  if (kind == "Quaternion") return ReadRecord<engine::Quaternion>(body, kind);
  if (kind == "ColorBlock") return ReadRecord<engine::ui::ColorBlock>(body, kind);
  if (kind == "Navigation") return ReadRecord<engine::ui::Navigation>(body, kind);
  if (kind == "TextAnchor") return ReadRecord<engine::ui::TextAnchor>(body, kind);
  if (kind == "DataNode") return NestedNode(body, depth);
  if (kind == "DataNodes") {
    if (!body.is_array()) Refuse("DataNodes is a list");
    std::vector<std::shared_ptr<const DataNode>> nodes;
    for (const Json& entry : body) nodes.push_back(NestedNode(entry, depth));
    return nodes;
  }
  if (kind == "OfferType") return ReadRecord<OfferType>(body, kind);
  if (kind == "StoreChanges") return ReadRecord<std::vector<StoreChanges>>(body, kind);
  if (kind == "ProductInfoOperation") return ReadRecord<ProductInfoOperation>(body, kind);
  if (kind == "UserPropertyInfo") return std::shared_ptr<const UserPropertyInfo>(TestFromJson(body));
  if (kind == "DisplayType") return DisplayType{Int32Of(body, kind)};
  if (kind == "DisplayConfigs") return ReadRecord<std::vector<PromotionDisplayConfig>>(body, kind);
  if (kind == "ActionConfigs") return ReadRecord<std::vector<ActionConfig>>(body, kind);
  if (kind == "NotificationConfigs") return ReadRecord<std::vector<NotificationConfig>>(body, kind);
  if (kind == "Sprite") {
    std::string error;
    std::shared_ptr<void> sprite = engine::kSpriteAsset.load(body, error);
    if (!sprite) Refuse("Sprite " + body.dump() + " is not loaded: " + error);
    return std::static_pointer_cast<engine::Sprite>(sprite);
  }
  Refuse("unknown value kind " + kind);
}

void NodeFromJson(const Json& json, DataNode& node, int depth) {
  if (depth > kMaxTreeDepth) Refuse("the tree is too deep");
  if (!json.is_object()) Refuse("a node is an object");
  if (json.contains("Value")) node.Value = ValueFromJson(json["Value"], depth);
  if (json.contains("UserPropertyInfo")) node.UserPropertyInfo = TestFromJson(json["UserPropertyInfo"]);
  if (json.contains("MethodId")) node.MethodId = ReadInt32(json, "MethodId");
  if (json.contains("Parameters")) {
    const Json& parameters = json["Parameters"];
    if (!parameters.is_array()) Refuse("Parameters is a list");
    for (const Json& p : parameters) {
      if (p.is_number_integer()) {
        node.Parameters.emplace_back(Int32Of(p, "a parameter"));
      } else if (p.is_string()) {
        node.Parameters.emplace_back(p.get<std::string>());
      } else if (p.is_boolean()) {
        node.Parameters.emplace_back(p.get<bool>());
      } else {
        Refuse("a parameter is a whole number, a text or a flag");
      }
    }
  }
  if (json.contains("PersistenceKey")) node.PersistenceKey = Read<std::string>(json, "PersistenceKey");
  if (json.contains("PersistenceResetEvents"))
    node.PersistenceResetEvents = Read<std::vector<std::string>>(json, "PersistenceResetEvents");
  if (json.contains("Entries")) {
    const Json& entries = json["Entries"];
    if (!entries.is_array()) Refuse("Entries is a list");
    for (const Json& entry : entries) NodeFromJson(entry, node.Entries.emplace_back(), depth + 1);
  }
  if (json.contains("Default")) {
    node.Default = std::make_unique<DataNode>();
    NodeFromJson(json["Default"], *node.Default, depth + 1);
  }
}

}  // namespace json_form

std::shared_ptr<DataNode> DataNode::FromJsonText(std::string_view text) {
  const json_form::Json json = json_form::Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) json_form::Refuse("not JSON");
  auto node = std::make_shared<DataNode>();
  json_form::NodeFromJson(json, *node, 0);
  return node;
}

}  // namespace Quillon::PromoSystem

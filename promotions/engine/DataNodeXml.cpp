// The XML data-contract form of a binding's tree, the form the authoring tools
// save (the engine's stored records use the same style, PromoXml.h): the root
// element is "DataNode", each member an element named as the member, absent
// members left out or marked i:nil="true", and values and tests marked with
// their kind by i:type, one of DataAccessableTypes:
//   <DataNode xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
//     <Default><Value i:type="string">C</Value></Default>
//     <Entries>
//       <DataNode>
//         <UserPropertyInfo i:type="IntUserPropertyInfo"><Max>5</Max><Min>1</Min></UserPropertyInfo>
//         <Value i:type="Rect"><x>0</x><y>0</y><width>10</width><height>4</height></Value>
//       </DataNode>
//     </Entries>
//     <MethodId>4</MethodId>
//     <Parameters><anyType i:type="int">1</anyType><anyType i:type="string">x</anyType></Parameters>
//     <PersistenceKey>level</PersistenceKey>
//     <PersistenceResetEvents><string>LEVEL_UP</string></PersistenceResetEvents>
//   </DataNode>
// Records (ColorBlock, StoreChanges, ActionConfig, ...) have one element per
// field their record lists, enums their entry names; a list has one element per
// entry, whatever it is named; the parts of a rectangle, colour, vector or
// rotation are named x, y, z, w / r, g, b, a / x, y, width, height, in any order.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "platform/Xml.h"
#include "promotions/engine/DataAccess.h"

namespace Quillon::PromoSystem {

namespace xml_form {

using platform::XmlNode;

// Every failure in this reader ends here, so a caller of FromXmlText sees one exception type with
// a "DataNode: " prefix. The noreturn mark lets Flag, TestFromXml and others end in this call
// without a return value.
[[noreturn]] void Refuse(const std::string& why) { throw std::invalid_argument("DataNode: " + why); }

// Trees come from downloaded campaigns: deep nesting is refused rather than followed.
constexpr int kMaxTreeDepth = 32;

// An element without i:type gets an empty kind, which TestFromXml and the parameter loop refuse
// like any other unknown kind.
std::string KindOf(const XmlNode& node) { return node.Attribute("i:type").value_or(""); }
bool IsNil(const XmlNode& node) { return node.Attribute("i:nil").value_or("") == "true"; }

// A member that is there and not marked absent; an empty node otherwise.
XmlNode Present(const XmlNode& node, std::string_view name) {
  XmlNode child = node.Child(name);
  // An empty XmlNode tests as false, so callers handle a missing member and a nil one the same
  // way.
  return child && !IsNil(child) ? child : XmlNode();
}

// from_chars ignores the locale and skips no leading blanks. The whole text must be used up: "1.5"
// read as an int stops at the point and is refused, and 3000000000 does not fit int32_t and is
// refused as out of range.
template <class T>
T Number(const XmlNode& node, const std::string& what) {
  const std::string text = node.InnerText();
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) Refuse(what + " is not a number");
  return value;
}

// Only these two exact spellings pass; "True" and "1" are refused.
bool Flag(const XmlNode& node, const std::string& what) {
  const std::string text = node.InnerText();
  if (text == "true") return true;
  if (text == "false") return false;
  Refuse(what + " is not true or false");
}

// The parts of a tuple in the order its kind lists them, when they are named so.
std::vector<XmlNode> TupleParts(const XmlNode& node, size_t count) {
  std::vector<XmlNode> parts = node.Children();
  // An empty result tells BeginTuple that the number of parts is wrong.
  if (parts.size() != count) return {};
  static const std::vector<std::vector<std::string>> orders = {
      {"x", "y"}, {"x", "y", "z"}, {"x", "y", "z", "w"}, {"r", "g", "b", "a"}, {"x", "y", "width", "height"}};
  for (const std::vector<std::string>& order : orders) {
    // With four parts, three orders are candidates. A rectangle written as height, width, y, x
    // finds only x and y in the first, nothing in r, g, b, a, and all four in the last, which
    // returns them as x, y, width, height.
    if (order.size() != count) continue;
    std::vector<XmlNode> sorted;
    for (const std::string& name : order)
      for (const XmlNode& part : parts)
        if (part.Name() == name) sorted.push_back(part);
    if (sorted.size() == count) return sorted;
  }
  // Parts whose names fit no listed order keep the order of the document.
  return parts;
}

// Reads a record through its fields from the elements of one node.
class XmlFieldReader final : public engine::FieldVisitor {
 public:
  // The record's own element stays at the bottom of nodes_ for the reader's whole life, so Top()
  // always has a node and Where() can begin with its name.
  explicit XmlFieldReader(const XmlNode& node) { nodes_.push_back(node); }

  bool IsReading() const override { return true; }
  void Value(bool& v) override { v = Flag(Top(), Where()); }
  void Value(int32_t& v) override { v = Number<int32_t>(Top(), Where()); }
  void Value(int64_t& v) override { v = Number<int64_t>(Top(), Where()); }
  void Value(uint64_t& v) override { v = Number<uint64_t>(Top(), Where()); }
  void Value(float& v) override { v = Number<float>(Top(), Where()); }
  void Value(double& v) override { v = Number<double>(Top(), Where()); }
  void Value(std::string& v) override { v = Top().InnerText(); }
  // The element holds the entry's name, looked up in the type registry. An enumeration that is not
  // registered is refused with the same message as an unknown name.
  void EnumValue(std::type_index type, int64_t& raw) override {
    const engine::TypeRegistry::EnumInfo* info = engine::TypeRegistry::Instance().FindEnum(type);
    const std::optional<int64_t> value = info != nullptr ? info->ValueOf(Top().InnerText()) : std::nullopt;
    if (!value) Refuse(Where() + " names no entry of its enumeration");
    raw = *value;
  }
  void Reference(engine::RefSlot&) override { Refuse(Where() + " cannot name objects"); }
  // The loader takes a JSON value, so the element's text is wrapped as a JSON string. A null
  // result refuses the whole tree, with the loader's own reason added.
  void Asset(engine::AssetSlot& slot) override {
    std::string error;
    std::shared_ptr<void> loaded = slot.kind->load(nlohmann::json(Top().InnerText()), error);
    if (!loaded) Refuse(Where() + " is not loaded: " + error);
    slot.setLoaded(slot.field, std::move(loaded));
  }
  // Fields are found by name, so the order of elements does not matter. A missing or nil field
  // returns false and keeps the default it got in ReadRecord. Nothing is pushed in that case, so
  // EndField may only follow a true result.
  bool BeginField(std::string_view name) override {
    XmlNode child = Present(Top(), name);
    if (!child) return false;
    nodes_.push_back(child);
    path_.emplace_back(name);
    return true;
  }
  void EndField() override {
    nodes_.pop_back();
    path_.pop_back();
  }
  // A struct needs no step of its own: its element is already on top, put there by the
  // constructor, BeginField or BeginElement.
  bool BeginStruct() override { return true; }
  void EndStruct() override {}
  // The document decides the length: the count handed back is the number of child elements, and an
  // empty list gives 0. Child names are not looked at.
  bool BeginArray(size_t& count) override {
    lists_.push_back(Top().Children());
    count = lists_.back().size();
    return true;
  }
  // Here the record decides the length and the document must match it. The parts go on the same
  // stack as array entries, and EndArray is the only method that pops it, so a tuple must be
  // closed with EndArray too.
  bool BeginTuple(size_t count) override {
    std::vector<XmlNode> parts = TupleParts(Top(), count);
    if (parts.size() != count) Refuse(Where() + " has " + std::to_string(count) + " parts");
    lists_.push_back(std::move(parts));
    return true;
  }
  // The index must be below the count of the innermost open list, as it is not checked here. In a
  // reordered tuple it is the sorted place, not the place in the document.
  void BeginElement(size_t index) override {
    nodes_.push_back(lists_.back()[index]);
    path_.push_back(std::to_string(index));
  }
  void EndElement() override {
    nodes_.pop_back();
    path_.pop_back();
  }
  void EndArray() override { lists_.pop_back(); }

 private:
  // The reference is valid only until nodes_ next grows or shrinks, which is why BeginField takes
  // its child as a copy before pushing.
  const XmlNode& Top() const { return nodes_.back(); }
  // Builds the place named in error messages: the ProductToActivate of the second entry in a
  // StoreChanges list under Value reads "Value/1/ProductToActivate".
  std::string Where() const {
    std::string where = nodes_.front().Name();
    for (const std::string& step : path_) where += "/" + step;
    return where;
  }

  // The elements from the record's own down to the current one. It always holds one more item than
  // path_, since the first element has no step there.
  std::vector<XmlNode> nodes_;
  // The children of each open array or tuple, innermost last, so that lists can nest.
  std::vector<std::vector<XmlNode>> lists_;
  std::vector<std::string> path_;
};

// Also serves enums, vectors and lists. The value starts out value-initialized, so fields absent
// from the XML keep their defaults.
template <class T>
T ReadRecord(const XmlNode& node) {
  T value{};
  XmlFieldReader reader(node);
  reader.Visit(value);
  return value;
}

std::shared_ptr<UserPropertyInfo> TestFromXml(const XmlNode& node) {
  const std::string kind = KindOf(node);
  // Unlike record fields, the members of a test have no fallback: one that is missing or nil
  // refuses the tree.
  auto need = [&node](const char* name) {
    XmlNode child = Present(node, name);
    if (!child) Refuse(std::string("missing ") + name);
    return child;
  };
  if (kind == "BoolUserPropertyInfo") return std::make_shared<BoolUserPropertyInfo>(Flag(need("Expected"), "Expected"));
  if (kind == "IntUserPropertyInfo")
    return std::make_shared<IntUserPropertyInfo>(Number<int32_t>(need("Min"), "Min"), Number<int32_t>(need("Max"), "Max"));
  if (kind == "FloatUserPropertyInfo")
    return std::make_shared<FloatUserPropertyInfo>(Number<float>(need("Min"), "Min"), Number<float>(need("Max"), "Max"));
  if (kind == "StringUserPropertyInfo") return std::make_shared<StringUserPropertyInfo>(need("Expected").InnerText());
  // Both ends are plain whole numbers; a written calendar date is refused by Number.
  if (kind == "DateTimeUserPropertyInfo")
    return std::make_shared<DateTimeUserPropertyInfo>(Number<int64_t>(need("StartDate"), "StartDate"),
                                                      Number<int64_t>(need("EndDate"), "EndDate"));
  Refuse("unknown test kind '" + kind + "'");
}

// Declared early because the calls form a circle: a node's value may hold nodes, read through
// ValueFromXml and NestedNode.
void NodeFromXml(const XmlNode& xml, DataNode& node, int depth);

// Adds the level itself, so callers pass their own depth. Nodes inside values thus count toward
// the same limit as Entries and Default.
std::shared_ptr<const DataNode> NestedNode(const XmlNode& xml, int depth) {
  auto node = std::make_shared<DataNode>();
  NodeFromXml(xml, *node, depth + 1);
  return node;
}

DataValue ValueFromXml(const XmlNode& xml, int depth) {
  const std::string kind = KindOf(xml);
  // This check must come first, because any kind that matches no branch below is read as a sprite
  // name. A kind newly added to DataAccessableTypes needs its own branch here, or its text would
  // be looked up as a sprite.
  if (std::find(std::begin(DataAccessableTypes), std::end(DataAccessableTypes), kind) == std::end(DataAccessableTypes) &&
      kind != "ArrayOfNotificationConfig")
    Refuse("a value of unknown kind '" + kind + "'");
  if (kind == "int") return Number<int32_t>(xml, "an int");
  if (kind == "boolean") return Flag(xml, "a boolean");
  if (kind == "float") return Number<float>(xml, "a float");
  if (kind == "string") return xml.InnerText();
  if (kind == "ArrayOfstring") return ReadRecord<std::vector<std::string>>(xml);
  if (kind == "Rect") return ReadRecord<engine::Rect>(xml);
  if (kind == "Color") return ReadRecord<engine::Color>(xml);
  if (kind == "Vector2") return ReadRecord<engine::Vector2>(xml);
  if (kind == "Vector3") return ReadRecord<engine::Vector3>(xml);
  if (kind == "Vector4") return ReadRecord<engine::Vector4>(xml);
  if (kind == "Quaternion") return ReadRecord<engine::Quaternion>(xml);
  if (kind == "ColorBlock") return ReadRecord<engine::ui::ColorBlock>(xml);
  if (kind == "Navigation") return ReadRecord<engine::ui::Navigation>(xml);
  if (kind == "TextAnchor") return ReadRecord<engine::ui::TextAnchor>(xml);
  if (kind == "DataNode") return NestedNode(xml, depth);
  if (kind == "ArrayOfDataNode") {
    std::vector<std::shared_ptr<const DataNode>> nodes;
    for (const XmlNode& entry : xml.Children()) nodes.push_back(NestedNode(entry, depth));
    return nodes;
  }
  if (kind == "OfferType") return ReadRecord<OfferType>(xml);
  if (kind == "ArrayOfStoreChanges") return ReadRecord<std::vector<StoreChanges>>(xml);
  if (kind == "ProductInfoOperation") return ReadRecord<ProductInfoOperation>(xml);
  // One branch takes all the test kinds by their shared ending; TestFromXml then matches the full
  // name and refuses the rest.
  if (kind.ends_with("UserPropertyInfo")) return std::shared_ptr<const UserPropertyInfo>(TestFromXml(xml));
  if (kind == "DisplayType") return ReadRecord<DisplayType>(xml);
  if (kind == "ArrayOfPromotionDisplayConfig") return ReadRecord<std::vector<PromotionDisplayConfig>>(xml);
  if (kind == "ArrayOfActionConfig") return ReadRecord<std::vector<ActionConfig>>(xml);
  if (kind == "ArrayOfNotificationConfig") return ReadRecord<std::vector<NotificationConfig>>(xml);
  // What is left is the sprite, by its resource name.
  std::string error;
  // The sprite is loaded while the tree is being read, so one missing resource fails the whole
  // tree.
  std::shared_ptr<void> sprite = engine::kSpriteAsset.load(nlohmann::json(xml.InnerText()), error);
  if (!sprite) Refuse("Sprite '" + xml.InnerText() + "' is not loaded: " + error);
  return std::static_pointer_cast<engine::Sprite>(sprite);
}

void NodeFromXml(const XmlNode& xml, DataNode& node, int depth) {
  // The root is at depth 0, so nodes down to depth 32 are read and one at 33 is refused before any
  // of its members are looked at.
  if (depth > kMaxTreeDepth) Refuse("the tree is too deep");
  if (XmlNode value = Present(xml, "Value")) node.Value = ValueFromXml(value, depth);
  if (XmlNode test = Present(xml, "UserPropertyInfo")) node.UserPropertyInfo = TestFromXml(test);
  if (XmlNode method = Present(xml, "MethodId")) node.MethodId = Number<int32_t>(method, "MethodId");
  if (XmlNode parameters = Present(xml, "Parameters")) {
    // Parameters keep their document order, and each needs its i:type, since the text 1 alone
    // could be a number or a string.
    for (const XmlNode& p : parameters.Children()) {
      const std::string kind = KindOf(p);
      if (kind == "int")
        node.Parameters.emplace_back(Number<int32_t>(p, "a parameter"));
      else if (kind == "string")
        node.Parameters.emplace_back(p.InnerText());
      else if (kind == "boolean")
        node.Parameters.emplace_back(Flag(p, "a parameter"));
      else
        Refuse("a parameter is an int, a string or a boolean");
    }
  }
  if (XmlNode key = Present(xml, "PersistenceKey")) node.PersistenceKey = key.InnerText();
  if (XmlNode events = Present(xml, "PersistenceResetEvents"))
    for (const XmlNode& name : events.Children()) node.PersistenceResetEvents.push_back(name.InnerText());
  // Each child becomes an entry whatever its name, in document order. It is filled in place;
  // deeper calls append only to that entry's own list, so the reference stays valid while it is in
  // use.
  if (XmlNode entries = Present(xml, "Entries"))
    for (const XmlNode& entry : entries.Children()) NodeFromXml(entry, node.Entries.emplace_back(), depth + 1);
  if (XmlNode fallback = Present(xml, "Default")) {
    node.Default = std::make_unique<DataNode>();
    NodeFromXml(fallback, *node.Default, depth + 1);
  }
}

}  // namespace xml_form

std::shared_ptr<DataNode> DataNode::FromXmlText(std::string_view text) {
  // The optional lets parsing happen inside the try block while the document lives on until the
  // whole tree has been read.
  std::optional<platform::XmlDocument> document;
  try {
    document.emplace(platform::XmlDocument::Parse(text));
  } catch (const platform::XmlError& error) {
    xml_form::Refuse(std::string("not XML: ") + error.what());
  }
  const xml_form::XmlNode root = document->DocumentElement();
  // Only the root's name is checked; nested nodes are accepted under any element name.
  if (!root || root.Name() != "DataNode") xml_form::Refuse("the document is not a DataNode");
  auto node = std::make_shared<DataNode>();
  xml_form::NodeFromXml(root, *node, 0);
  return node;
}

}  // namespace Quillon::PromoSystem

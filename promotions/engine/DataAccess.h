#pragma once
// Player-dependent values: a binding resolves a small decision tree against
// the game's answers (through the data-access delegate) and writes the
// result into a named property of its target. Targets list the properties a
// binding may write; a name outside that list is never written.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/TextAnchor.h"
#include "platform/DateTime.h"
#include "promotions/engine/OfferKinds.h"

namespace engine {
class Sprite;
}

namespace Quillon::PromoSystem {

class DataNode;
class UserPropertyInfo;

// The kinds a tree may carry, in the order of DataAccessableTypes; monostate is
// the absent value. The last two are the game's answers and lists no tree spells
// out but a binding may write: dates for the date tests, notification lists.
using DataValue = std::variant<std::monostate, int32_t, bool, float, std::string, std::vector<std::string>, engine::Rect,
                               engine::Color, engine::Vector2, engine::Vector3, engine::Vector4, engine::Quaternion,
                               engine::ui::ColorBlock, engine::ui::Navigation, engine::ui::TextAnchor,
                               std::shared_ptr<const DataNode>, std::vector<std::shared_ptr<const DataNode>>, OfferType,
                               std::vector<StoreChanges>, ProductInfoOperation, std::shared_ptr<const UserPropertyInfo>,
                               DisplayType, std::vector<PromotionDisplayConfig>, std::vector<ActionConfig>,
                               std::shared_ptr<engine::Sprite>, platform::DateTime, std::vector<NotificationConfig>>;

// The value kinds a tree may carry, as its stored form names them, in order:
// each a kind of DataValue, the five tests sharing the test's alternative.
inline constexpr const char* DataAccessableTypes[] = {
    "int",        "boolean",          "float",       "string",     "ArrayOfstring",
    "Rect",       "Color",            "Vector2",     "Vector3",    "Vector4",
    "Quaternion", "ColorBlock",       "Navigation",  "TextAnchor", "DataNode",
    "ArrayOfDataNode", "OfferType",   "ArrayOfStoreChanges", "ProductInfoOperation", "UserPropertyInfo",
    "IntUserPropertyInfo", "FloatUserPropertyInfo", "BoolUserPropertyInfo", "StringUserPropertyInfo",
    "DateTimeUserPropertyInfo", "DisplayType", "ArrayOfPromotionDisplayConfig", "ArrayOfActionConfig", "Sprite"};

// The game's answer in one of the kinds above; absent for any other kind.
DataValue FromDelegateAnswer(const std::any& answer);
// The text a frozen answer is kept as, and back; kinds that cannot be kept read back absent.
std::string FrozenText(const DataValue& value);
DataValue FromFrozenText(const std::string& text);

class UserPropertyInfo {
 public:
  virtual ~UserPropertyInfo() = default;
  // Whether the answer passes; none when the answer is of a kind this test cannot read.
  virtual std::optional<bool> Check(const DataValue& value) const = 0;
  virtual std::unique_ptr<UserPropertyInfo> Clone() const = 0;
};

class BoolUserPropertyInfo : public UserPropertyInfo {
 public:
  explicit BoolUserPropertyInfo(bool expected = false) : Expected(expected) {}
  std::optional<bool> Check(const DataValue& value) const override;
  std::unique_ptr<UserPropertyInfo> Clone() const override { return std::make_unique<BoolUserPropertyInfo>(*this); }
  bool Expected;
};

class IntUserPropertyInfo : public UserPropertyInfo {
 public:
  IntUserPropertyInfo(int32_t min = 0, int32_t max = 0) : Min(min), Max(max) {}
  std::optional<bool> Check(const DataValue& value) const override;
  std::unique_ptr<UserPropertyInfo> Clone() const override { return std::make_unique<IntUserPropertyInfo>(*this); }
  int32_t Min, Max;
};

class FloatUserPropertyInfo : public UserPropertyInfo {
 public:
  FloatUserPropertyInfo(float min = 0, float max = 0) : Min(min), Max(max) {}
  std::optional<bool> Check(const DataValue& value) const override;
  std::unique_ptr<UserPropertyInfo> Clone() const override { return std::make_unique<FloatUserPropertyInfo>(*this); }
  // Compared at two decimals, halves to the even neighbour.
  static float Quantize(float value);
  float Min, Max;
};

class StringUserPropertyInfo : public UserPropertyInfo {
 public:
  explicit StringUserPropertyInfo(std::string expected = {}) : Expected(std::move(expected)) {}
  std::optional<bool> Check(const DataValue& value) const override;
  std::unique_ptr<UserPropertyInfo> Clone() const override { return std::make_unique<StringUserPropertyInfo>(*this); }
  std::string Expected;
};

class DateTimeUserPropertyInfo : public UserPropertyInfo {
 public:
  DateTimeUserPropertyInfo(int64_t start = 0, int64_t end = 0) : StartDate(start), EndDate(end) {}
  std::optional<bool> Check(const DataValue& value) const override;
  std::unique_ptr<UserPropertyInfo> Clone() const override { return std::make_unique<DateTimeUserPropertyInfo>(*this); }
  int64_t StartDate, EndDate;  // Unix seconds, both included
};

class DataNode {
 public:
  DataNode() = default;
  explicit DataNode(DataValue value) : Value(std::move(value)) {}

  // A tree from its JSON text or its XML data-contract text (campaign data);
  // both throw std::invalid_argument for text that is not a tree of the kinds
  // above. Forms: DataNodeJson.cpp and DataNodeXml.cpp.
  static std::shared_ptr<DataNode> FromJsonText(std::string_view text);
  static std::shared_ptr<DataNode> FromXmlText(std::string_view text);

  // `mismatchLogged` keeps a wrong-kind answer to one log line per binding.
  DataValue Resolve(bool* mismatchLogged = nullptr) const;
  // The frozen fact of this node (its own key), asking the game once.
  DataValue GetPersistenceKeyValue() const;

  std::vector<DataNode> Entries;
  std::unique_ptr<DataNode> Default;
  DataValue Value;
  std::shared_ptr<Quillon::PromoSystem::UserPropertyInfo> UserPropertyInfo;
  int32_t MethodId = 0;
  std::vector<std::any> Parameters;
  std::optional<std::string> PersistenceKey;
  std::vector<std::string> PersistenceResetEvents;

 private:
  DataValue AskGame() const;
};

class IBindingTarget;

// One property a binding may write: false when the value is of another kind.
using PropertyWriter = std::function<bool(IBindingTarget& target, const DataValue& value)>;
using PropertyRegistry = std::map<std::string, PropertyWriter, std::less<>>;

class IBindingTarget {
 public:
  virtual ~IBindingTarget() = default;
  virtual const PropertyRegistry& BoundProperties() const = 0;
};

class DataAccess {
 public:
  DataAccess(IBindingTarget* target, std::string propertyName, std::shared_ptr<DataNode> root);

  // Resolves the tree and writes its result; an unknown property, a tree that
  // yields nothing or a value of the wrong kind leaves the target unchanged.
  // False when nothing was written.
  bool Process();
  // Replaces the JSON text, drops the XML bytes and rebuilds the tree.
  void SetJsonSerializedData(const std::string& text);
  // After its owner is read: the tree from the JSON text when there is one,
  // else from the XML bytes when there are any, else left as it is. A refused
  // text leaves no tree (logged).
  void RebuildTree();

  IBindingTarget* TargetObject;
  std::string PropertyName;
  std::shared_ptr<DataNode> RootNode;
  // The tree in its XML data-contract form, and as JSON text, which wins.
  std::string serializedData;
  std::string jsonSerializedData;

 private:
  const PropertyWriter* property_ = nullptr;
  bool mismatchLogged_ = false;
  bool wrongKindLogged_ = false;
};

// A binding as campaign data writes it.
struct DataAccessRecord {
  std::string PropertyName;
  std::string jsonSerializedData;
  std::string serializedData;
  void Fields(engine::FieldVisitor& v);
  // The binding of `target`'s property, its tree built; none when the tree was refused.
  std::shared_ptr<DataAccess> Build(IBindingTarget* target) const;
};

// The properties of an offer configuration that bindings may write.
const PropertyRegistry& OfferConfigProperties();

}  // namespace Quillon::PromoSystem

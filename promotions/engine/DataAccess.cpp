#include "promotions/engine/DataAccess.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/UnixTimeHelper.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "platform/JsonSerialize.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/DataAccessPersistenceManager.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoDelegates.h"
#include "promotions/engine/PromoSystem.h"

namespace Quillon::PromoSystem {

namespace {

template <class T>
const T* As(const DataValue& value) {
  return std::get_if<T>(&value);
}

bool IsAbsent(const DataValue& value) { return std::holds_alternative<std::monostate>(value); }

template <class T>
PropertyWriter Writes(T OfferConfig::*member) {
  return [member](IBindingTarget& target, const DataValue& value) {
    auto& config = static_cast<OfferConfig&>(target);
    if (const T* typed = As<T>(value)) {
      config.*member = *typed;
      return true;
    }
    return false;
  };
}

// A list property takes an absent value (an empty list resolves to one) as cleared.
template <class T>
PropertyWriter WritesList(std::vector<T> OfferConfig::*member) {
  const PropertyWriter typed = Writes(member);
  return [member, typed](IBindingTarget& target, const DataValue& value) {
    if (IsAbsent(value)) {
      (static_cast<OfferConfig&>(target).*member).clear();
      return true;
    }
    return typed(target, value);
  };
}

bool IsEmptyList(const DataValue& value) {
  return std::visit(
      [](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (requires { v.empty(); typename V::value_type; } && !std::is_same_v<V, std::string>)
          return v.empty();
        else
          return false;
      },
      value);
}

[[noreturn]] void Refuse(const std::string& why) { throw std::invalid_argument("DataNode: " + why); }

// Trees come from downloaded campaigns: deep nesting is refused rather than followed.
constexpr int kMaxTreeDepth = 32;

const platform::Json& Member(const platform::Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end()) Refuse(std::string("missing ") + name);
  return *found;
}

template <class T>
T Read(const platform::Json& object, const char* name) {
  const platform::Json& member = Member(object, name);
  try {
    return member.get<T>();
  } catch (const platform::Json::exception&) {
    Refuse(std::string("wrong kind for ") + name);
  }
}

int32_t ReadInt32(const platform::Json& object, const char* name) {
  const platform::Json& member = Member(object, name);
  if (!member.is_number_integer()) Refuse(std::string(name) + " is not a whole number");
  const auto v = member.get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) Refuse(std::string(name) + " is out of range");
  return static_cast<int32_t>(v);
}

DataValue ValueFromJson(const platform::Json& json) {
  if (!json.is_object() || json.size() != 1) Refuse("a value is an object of one kind");
  // The member's key and value, taken from the object itself: a binding to the items view's
  // element would outlive that temporary.
  const auto member = json.begin();
  const std::string kind = member.key();
  const platform::Json& body = member.value();
  if (kind == "Int") return ReadInt32(json, "Int");
  if (kind == "Bool") return Read<bool>(json, "Bool");
  if (kind == "Float") {
    if (!body.is_number()) Refuse("Float is not a number");
    return body.get<float>();
  }
  if (kind == "String") return Read<std::string>(json, "String");
  if (kind == "Strings") return Read<std::vector<std::string>>(json, "Strings");
  Refuse("unknown value kind " + kind);
}

std::shared_ptr<UserPropertyInfo> TestFromJson(const platform::Json& json) {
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

void NodeFromJson(const platform::Json& json, DataNode& node, int depth) {
  if (depth > kMaxTreeDepth) Refuse("the tree is too deep");
  if (!json.is_object()) Refuse("a node is an object");
  if (json.contains("Value")) node.Value = ValueFromJson(json["Value"]);
  if (json.contains("UserPropertyInfo")) node.UserPropertyInfo = TestFromJson(json["UserPropertyInfo"]);
  if (json.contains("MethodId")) node.MethodId = ReadInt32(json, "MethodId");
  if (json.contains("Parameters")) {
    const platform::Json& parameters = json["Parameters"];
    if (!parameters.is_array()) Refuse("Parameters is a list");
    for (const platform::Json& p : parameters) {
      if (p.is_number_integer()) {
        const auto v = p.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) Refuse("a parameter is out of range");
        node.Parameters.emplace_back(static_cast<int32_t>(v));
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
    const platform::Json& entries = json["Entries"];
    if (!entries.is_array()) Refuse("Entries is a list");
    for (const platform::Json& entry : entries) NodeFromJson(entry, node.Entries.emplace_back(), depth + 1);
  }
  if (json.contains("Default")) {
    node.Default = std::make_unique<DataNode>();
    NodeFromJson(json["Default"], *node.Default, depth + 1);
  }
}

}  // namespace

std::shared_ptr<DataNode> DataNode::FromJsonText(std::string_view text) {
  const std::optional<platform::Json> json = platform::JsonSerialize::Parse(text);
  if (!json) Refuse("not JSON");
  auto node = std::make_shared<DataNode>();
  NodeFromJson(*json, *node, 0);
  return node;
}

void DataAccessRecord::Fields(engine::FieldVisitor& v) {
  v.Field("PropertyName", PropertyName);
  v.Field("jsonSerializedData", jsonSerializedData);
}

void DataAccess::SetJsonSerializedData(const std::string& text) {
  RootNode.reset();
  try {
    RootNode = DataNode::FromJsonText(text);
  } catch (const std::invalid_argument& error) {
    engine::Debug::LogError("DataAccess: the binding of " + PropertyName + " was refused: " + error.what());
  }
}

DataValue FromDelegateAnswer(const std::any& answer) {
  if (!answer.has_value()) return {};
  if (const auto* v = std::any_cast<int32_t>(&answer)) return *v;
  if (const auto* v = std::any_cast<bool>(&answer)) return *v;
  if (const auto* v = std::any_cast<float>(&answer)) return *v;
  if (const auto* v = std::any_cast<std::string>(&answer)) return *v;
  if (const auto* v = std::any_cast<const char*>(&answer)) return std::string(*v);
  if (const auto* v = std::any_cast<std::vector<std::string>>(&answer)) return *v;
  if (const auto* v = std::any_cast<platform::DateTime>(&answer)) return *v;
  if (const auto* v = std::any_cast<OfferType>(&answer)) return *v;
  engine::Debug::LogWarning(std::string("DataAccess: an answer of an unknown kind was taken as none: ") +
                            answer.type().name());
  return {};
}

std::string FrozenText(const DataValue& value) {
  if (const auto* v = As<int32_t>(value)) return "i:" + std::to_string(*v);
  if (const auto* v = As<bool>(value)) return std::string("b:") + (*v ? "true" : "false");
  if (const auto* v = As<float>(value)) return "f:" + std::to_string(*v);
  if (const auto* v = As<std::string>(value)) return "s:" + *v;
  if (const auto* v = As<platform::DateTime>(value)) return "d:" + std::to_string(v->Ticks());
  return {};
}

DataValue FromFrozenText(const std::string& text) {
  if (text.size() < 2 || text[1] != ':') return {};
  const std::string body = text.substr(2);
  try {
    size_t used = 0;
    switch (text[0]) {
      case 's':
        return body;
      case 'b':
        if (body == "true") return true;
        if (body == "false") return false;
        return {};
      case 'i': {
        const long long v = std::stoll(body, &used);
        if (used != body.size() || v < INT32_MIN || v > INT32_MAX) return {};
        return static_cast<int32_t>(v);
      }
      case 'f': {
        const float v = std::stof(body, &used);
        if (used != body.size()) return {};
        return v;
      }
      case 'd': {
        const long long v = std::stoll(body, &used);
        if (used != body.size()) return {};
        return platform::DateTime(v, platform::DateTimeKind::Utc);
      }
      default:
        return {};
    }
  } catch (const std::exception&) {
    return {};
  }
}

std::optional<bool> BoolUserPropertyInfo::Check(const DataValue& value) const {
  if (const auto* v = As<bool>(value)) return *v == Expected;
  return std::nullopt;
}

std::optional<bool> IntUserPropertyInfo::Check(const DataValue& value) const {
  if (const auto* v = As<int32_t>(value)) return Min <= *v && *v <= Max;
  return std::nullopt;
}

float FloatUserPropertyInfo::Quantize(float value) {
  const float scaled = value * 100.0f;
  // nearbyint follows the default rounding mode: halves go to the even neighbour.
  return std::nearbyint(scaled) / 100.0f;
}

std::optional<bool> FloatUserPropertyInfo::Check(const DataValue& value) const {
  const auto* v = As<float>(value);
  if (v == nullptr) return std::nullopt;
  const float q = Quantize(*v);
  return Quantize(Min) <= q && q <= Quantize(Max);
}

std::optional<bool> StringUserPropertyInfo::Check(const DataValue& value) const {
  if (const auto* v = As<std::string>(value)) return *v == Expected;
  return std::nullopt;
}

std::optional<bool> DateTimeUserPropertyInfo::Check(const DataValue& value) const {
  const auto* v = As<platform::DateTime>(value);
  if (v == nullptr) return std::nullopt;
  // The calendar reading counts, whatever kind the date-time carries.
  const platform::DateTime utc(v->Ticks(), platform::DateTimeKind::Utc);
  const auto t = static_cast<int64_t>(Quillon::Core::UnixTimeHelper::ToUnixTimestamp(utc));
  return StartDate <= t && t <= EndDate;
}

DataValue DataNode::AskGame() const {
  PromoManager* manager = PromoManager::Instance();
  IDataAccessDelegate* game = manager != nullptr ? manager->DataAccessDelegate() : nullptr;
  if (game == nullptr) return {};
  return FromDelegateAnswer(game->Execute(MethodId, Parameters));
}

DataValue DataNode::GetPersistenceKeyValue() const {
  PromoSystem* system = PromoSystem::Instance();
  if (system == nullptr || !PersistenceKey) return AskGame();
  DataAccessPersistenceManager& frozen = system->DataAccessPersistence();
  if (const PersistenceInfo* info = frozen.TryToGetPersistenceInfo(*PersistenceKey))
    return FromFrozenText(info->GetValue());
  DataValue fact = AskGame();
  frozen.StoreDataAccessPersistenceInfo(*PersistenceKey, PersistenceResetEvents, FrozenText(fact));
  return fact;
}

DataValue DataNode::Resolve(bool* mismatchLogged) const {
  if (!Entries.empty()) {
    const DataValue fact = PersistenceKey ? GetPersistenceKeyValue() : AskGame();
    if (!IsAbsent(fact)) {
      for (const DataNode& entry : Entries) {
        if (!entry.UserPropertyInfo) continue;
        const std::optional<bool> passed = entry.UserPropertyInfo->Check(fact);
        // An answer the test cannot read counts as no match rather than ending the resolution.
        if (!passed) {
          if (mismatchLogged == nullptr || !*mismatchLogged)
            engine::Debug::LogWarning("DataAccess: the game's answer for method " + std::to_string(MethodId) +
                                      " is of another kind than its test reads");
          if (mismatchLogged != nullptr) *mismatchLogged = true;
          continue;
        }
        if (*passed) return entry.Resolve(mismatchLogged);
      }
    }
  }
  if (Default) return Default->Resolve(mismatchLogged);
  return Value;
}

DataAccess::DataAccess(IBindingTarget* target, std::string propertyName, std::shared_ptr<DataNode> root)
    : TargetObject(target), PropertyName(std::move(propertyName)), RootNode(std::move(root)) {}

bool DataAccess::Process() {
  if (property_ == nullptr && TargetObject != nullptr) {
    const PropertyRegistry& properties = TargetObject->BoundProperties();
    const auto found = properties.find(PropertyName);
    if (found != properties.end()) property_ = &found->second;
  }
  if (property_ == nullptr) {
    engine::Debug::LogWarning("DataAccess: PropertyInfo not defined");
    return false;
  }
  if (!RootNode) return false;
  DataValue result = RootNode->Resolve(&mismatchLogged_);
  if (IsEmptyList(result)) {
    result = std::monostate{};
  } else if (IsAbsent(result)) {
    return false;  // nothing matched and no default: the earlier value stays
  }
  if (!(*property_)(*TargetObject, result)) {
    if (!wrongKindLogged_) engine::Debug::LogWarning("DataAccess: a value of another kind for " + PropertyName);
    wrongKindLogged_ = true;
    return false;
  }
  return true;
}

const PropertyRegistry& OfferConfigProperties() {
  static const PropertyRegistry properties = {
      {"ShouldInstanceOffer", Writes(&OfferConfig::shouldInstanceOffer)},
      {"IsEnabled", Writes(&OfferConfig::isEnabled)},
      {"IsVisible", Writes(&OfferConfig::isVisible)},
      {"IsAuto", Writes(&OfferConfig::isAuto)},
      {"OfferPriority", Writes(&OfferConfig::badgePriority)},
      {"OfferType", Writes(&OfferConfig::offerType)},
      {"StoreChanges", WritesList(&OfferConfig::storeChanges)},
      {"DisplayConfigs", WritesList(&OfferConfig::displayConfigs)},
      {"ActionConfigs", WritesList(&OfferConfig::actionConfigs)},
      {"NotificationConfigs", WritesList(&OfferConfig::notificationConfigs)},
  };
  return properties;
}

const PropertyRegistry& OfferConfig::BoundProperties() const { return OfferConfigProperties(); }

}  // namespace Quillon::PromoSystem

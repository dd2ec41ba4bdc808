/*
 * Works out the value of an offer's bound property from a tree of rules and writes it into the
 * offer. A record's JSON or XML text becomes the tree, and processing the binding then walks it: a
 * node asks the game for a fact, tries its entries in order, and falls back to its default or its
 * own value. Facts under a persistence key are stored as tagged text when first asked for and read
 * back from there afterwards. The result reaches the offer through a table of writers that accept
 * one kind of value each, so a value of the wrong kind is refused, not converted.
 */
#include "promotions/engine/DataAccess.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>

#include "core/UnixTimeHelper.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/DataAccessPersistenceManager.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoDelegates.h"
#include "promotions/engine/PromoSystem.h"

namespace Quillon::PromoSystem {

namespace {

// Gives null for any other kind and never converts: an int32_t answer is not readable as a float.
template <class T>
const T* As(const DataValue& value) {
  return std::get_if<T>(&value);
}

bool IsAbsent(const DataValue& value) { return std::holds_alternative<std::monostate>(value); }

// The cast to OfferConfig is unchecked, so these writers may be used only on targets that really
// are one. On a value of another kind the member keeps what it had and the writer returns false.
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
        // A string also has empty() and value_type, so it is ruled out by name: empty text is a
        // real value, not an empty list.
        if constexpr (requires { v.empty(); typename V::value_type; } && !std::is_same_v<V, std::string>)
          return v.empty();
        else
          return false;
      },
      value);
}

}  // namespace

void DataAccessRecord::Fields(engine::FieldVisitor& v) {
  v.Field("PropertyName", PropertyName);
  v.Field("jsonSerializedData", jsonSerializedData);
  v.Field("serializedData", serializedData);
}

// Returns null when no tree came out, either because both texts are empty or because the text was
// refused, so the caller must check.
std::shared_ptr<DataAccess> DataAccessRecord::Build(IBindingTarget* target) const {
  auto binding = std::make_shared<DataAccess>(target, PropertyName, nullptr);
  binding->jsonSerializedData = jsonSerializedData;
  binding->serializedData = serializedData;
  binding->RebuildTree();
  if (!binding->RootNode) return nullptr;
  return binding;
}

void DataAccess::SetJsonSerializedData(const std::string& text) {
  jsonSerializedData = text;
  serializedData.clear();
  // RebuildTree returns before its own reset when there is no text, so without this line setting
  // an empty text would leave the old tree in force.
  RootNode.reset();
  RebuildTree();
}

void DataAccess::RebuildTree() {
  const bool json = !jsonSerializedData.empty();
  // With neither text there is nothing to parse, and a tree handed to the constructor stays. When
  // both are present the JSON is used.
  if (!json && serializedData.empty()) return;
  RootNode.reset();
  try {
    RootNode = json ? DataNode::FromJsonText(jsonSerializedData) : DataNode::FromXmlText(serializedData);
  } catch (const std::invalid_argument& error) {
    engine::Debug::LogError("DataAccess: the binding of " + PropertyName + " was refused: " + error.what());
  }
}

namespace {

// Tries the alternatives of DataValue one after another and stops at the first match. any_cast
// needs the exact type, so a short or a 64-bit integer does not pass as int32_t.
template <size_t... I>
std::optional<DataValue> AnyOfTheKinds(const std::any& answer, std::index_sequence<I...>) {
  std::optional<DataValue> found;
  const auto tryKind = [&]<size_t K>(std::integral_constant<size_t, K>) {
    // The absent value is no answer's kind.
    if constexpr (K != 0) {
      using Kind = std::variant_alternative_t<K, DataValue>;
      if (const auto* v = std::any_cast<Kind>(&answer)) found.emplace(std::in_place_index<K>, *v);
    }
    return found.has_value();
  };
  (void)(tryKind(std::integral_constant<size_t, I>{}) || ...);
  return found;
}

}  // namespace

// A string literal put into std::any is held as const char*, not std::string, so it needs a step
// of its own before the kinds are tried. An answer of no known kind is logged and counts as
// absent.
DataValue FromDelegateAnswer(const std::any& answer) {
  if (!answer.has_value()) return {};
  if (const auto* v = std::any_cast<DataValue>(&answer)) return *v;
  if (const auto* v = std::any_cast<const char*>(&answer)) return std::string(*v);
  if (std::optional<DataValue> v = AnyOfTheKinds(answer, std::make_index_sequence<std::variant_size_v<DataValue>>()))
    return *v;
  engine::Debug::LogWarning(std::string("DataAccess: an answer of an unknown kind was taken as none: ") +
                            answer.type().name());
  return {};
}

// Writes a letter for the kind, a colon and the value: 42 becomes "i:42" and true becomes
// "b:true". An absent value becomes empty text, which FromFrozenText reads back as absent.
std::string FrozenText(const DataValue& value) {
  if (const auto* v = As<int32_t>(value)) return "i:" + std::to_string(*v);
  if (const auto* v = As<bool>(value)) return std::string("b:") + (*v ? "true" : "false");
  if (const auto* v = As<float>(value)) {
    // The shortest text that reads back as the same float: six fixed decimals would not.
    char text[32];
    // to_chars adds no terminator, so the string is built up to written.ptr.
    const auto written = std::to_chars(text, text + sizeof(text), *v);
    return "f:" + std::string(text, written.ptr);
  }
  if (const auto* v = As<std::string>(value)) return "s:" + *v;
  if (const auto* v = As<platform::DateTime>(value)) return "d:" + std::to_string(v->Ticks());
  return {};
}

// Whatever does not parse completely comes back as absent. "s:" is still a present, empty string,
// while "" is absent.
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
        // Parsed wide first so that the range can be tested before narrowing. `used` refuses
        // trailing characters, as in "12x", and stoll throws on an empty body or an overflow,
        // which the catch below turns into absent.
        const long long v = std::stoll(body, &used);
        if (used != body.size() || v < INT32_MIN || v > INT32_MAX) return {};
        return static_cast<int32_t>(v);
      }
      case 'f': {
        float v = 0;
        const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), v);
        if (body.empty() || error != std::errc() || end != body.data() + body.size()) return {};
        return v;
      }
      case 'd': {
        const long long v = std::stoll(body, &used);
        if (used != body.size()) return {};
        // The ticks come back exactly but the kind is always Utc. The date test reads the ticks as
        // Utc anyway, so a stored date passes or fails as the first answer did.
        return platform::DateTime(v, platform::DateTimeKind::Utc);
      }
      default:
        return {};
    }
  } catch (const std::exception&) {
    return {};
  }
}

// In this and the other checks nullopt means that the fact is of a kind the test cannot read,
// while false means that it was read and did not pass. Resolve logs the first case.
std::optional<bool> BoolUserPropertyInfo::Check(const DataValue& value) const {
  if (const auto* v = As<bool>(value)) return *v == Expected;
  return std::nullopt;
}

std::optional<bool> IntUserPropertyInfo::Check(const DataValue& value) const {
  if (const auto* v = As<int32_t>(value)) return Min <= *v && *v <= Max;
  return std::nullopt;
}

// Rounds to two decimals: 0.125 scales to 12.5 and gives 0.12, while 0.375 scales to 37.5 and
// gives 0.38.
float FloatUserPropertyInfo::Quantize(float value) {
  const float scaled = value * 100.0f;
  // nearbyint follows the default rounding mode: halves go to the even neighbour.
  return std::nearbyint(scaled) / 100.0f;
}

std::optional<bool> FloatUserPropertyInfo::Check(const DataValue& value) const {
  const auto* v = As<float>(value);
  if (v == nullptr) return std::nullopt;
  const float q = Quantize(*v);
  // Both limits are rounded like the value, so with a Max of 1.0 a value of 1.004 passes as 1.0
  // and 1.006 fails as 1.01.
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

// The stored answer wins over what the game would say now. Without a system or a key the game is
// asked directly and nothing is stored.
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

// The first entry that passes decides: with ranges 0 to 10 and then 5 to 20, a fact of 7 takes the
// first. Its result is final even when absent, and neither later entries nor this node's default
// are tried after it.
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
          // The flag is handed down the whole walk, and Process passes a member, so one binding
          // logs this once over all its runs. With a null pointer every mismatch is logged.
          if (mismatchLogged != nullptr) *mismatchLogged = true;
          continue;
        }
        if (*passed) return entry.Resolve(mismatchLogged);
      }
    }
  }
  // Value counts only on a node without a Default.
  if (Default) return Default->Resolve(mismatchLogged);
  return Value;
}

DataAccess::DataAccess(IBindingTarget* target, std::string propertyName, std::shared_ptr<DataNode> root)
    : TargetObject(target), PropertyName(std::move(propertyName)), RootNode(std::move(root)) {}

// Returns true only when a value was written. The property is looked up on the first run and its
// address kept, so the target's registry must stay in place as long as the binding.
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
    // An empty list goes on to the writer as an absent value, which clears a list property,
    // whereas a result that was absent from the start leaves the property alone.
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

// Built once, on the first call, and never changed, so the addresses that Process keeps stay
// valid. The keys must match the PropertyName of the bindings exactly.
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

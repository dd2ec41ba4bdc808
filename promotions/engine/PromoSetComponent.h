#pragma once
// Applies an offer's sets data to its display template: each key of the
// data names a list of bindings, each of which shows or hides an object or
// hands the value to a named setter of a template part and reloads it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/FieldVisitor.h"
#include "engine/Ref.h"

namespace Quillon::PromoSystem {

// One value of the sets data: a JSON scalar.
using SetsValue = std::variant<bool, int64_t, double, std::string>;
// The sets data of one display, in the order the campaign wrote it.
using SetsInformation = std::vector<std::pair<std::string, SetsValue>>;

struct SetNodeItemInformation {
  static constexpr const char* ActiveField = "SetActive";
  std::string MethodName;
  engine::Ref<engine::Object> Target;
  void Fields(engine::FieldVisitor& v);
};

// One list, so that a list can be the value of a keyed entry.
template <typename T>
struct ListWrapper {
  std::vector<T> list;
  void Fields(engine::FieldVisitor& v) { v.Field("list", list); }
};

using ListSetNodeInformationWrapper = ListWrapper<SetNodeItemInformation>;

struct PromoSetComponentEntry {
  std::string key;
  ListSetNodeInformationWrapper value;
  void Fields(engine::FieldVisitor& v);
};

// Sets-data key → the bindings applied for it, in the template's order.
using PromoSetComponentDictionary = std::vector<PromoSetComponentEntry>;

class PromoSetComponent : public engine::MonoBehaviour {
 public:
  // A setter that sets data may name: gets the part the binding targets and
  // the value; false when that part or value does not fit it.
  using Setter = std::function<bool(engine::Component& target, const SetsValue& value)>;

  // The named setters; campaigns pick only from these.
  static void RegisterSetter(const std::string& methodName, Setter setter);

  // The stored sets data of a display; none, logged, when it is not a JSON
  // object of scalars (entries that are not scalars are skipped and logged).
  static std::optional<SetsInformation> ParseSetsData(const std::string& json);

  // Entries and bindings that do not fit are logged and skipped; the rest still apply.
  void ProcessPromoSet(const SetsInformation& setsInformation);

  void Fields(engine::FieldVisitor& v) override;

  const PromoSetComponentDictionary& PromoSetDictionary() const { return promoSetDictionary; }

  PromoSetComponentDictionary promoSetDictionary;
};

}  // namespace Quillon::PromoSystem

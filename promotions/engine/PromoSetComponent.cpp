/*
 * ParseSetsData turns stored JSON into ordered key and value pairs, and ProcessPromoSet walks them
 * against the template's dictionary. A binding either switches an object on or off or goes through
 * the shared setter table, where ApplySetter looks for a component that accepts the value. That
 * component is then reloaded so that it shows what it was given. Setters report a misfit by
 * returning false, which lets the search go on to the next component.
 */
#include "promotions/engine/PromoSetComponent.h"

#include <map>

#include <nlohmann/json.hpp>

#include "core/quillon/IReloadableComponent.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "promotions/engine/AssetComponent.h"
#include "promotions/engine/IOfferDependent.h"
#include "promotions/engine/LocalizedTextComponent.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(PromoSetComponent, engine::Behaviour);

void SetNodeItemInformation::Fields(engine::FieldVisitor& v) {
  v.Field("MethodName", MethodName);
  v.Field("Target", Target);
}

void PromoSetComponentEntry::Fields(engine::FieldVisitor& v) {
  v.Field("key", key);
  v.Field("value", value);
}

void PromoSetComponent::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("promoSetDictionary", promoSetDictionary);
}

namespace {

// Texts the string setters take: a text, or a whole number written out.
std::optional<std::string> TextOf(const SetsValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
  return std::nullopt;
}

// Part is deduced from the member pointer, so each table entry knows which class it serves. Both
// checks come before the call: a refused component is left untouched and the caller can try
// another.
template <class Part>
PromoSetComponent::Setter TextSetter(void (Part::*set)(const std::string&)) {
  return [set](engine::Component& target, const SetsValue& value) {
    auto* part = dynamic_cast<Part*>(&target);
    const auto text = TextOf(value);
    if (part == nullptr || !text) return false;
    (part->*set)(*text);
    return true;
  };
}

// Built on first use, so RegisterSetter may run before any template is processed.
std::map<std::string, PromoSetComponent::Setter, std::less<>>& Setters() {
  static std::map<std::string, PromoSetComponent::Setter, std::less<>> setters = {
      {"SetProductId", TextSetter(&IProductComponent::SetProductId)},
      {"SetTransactionId", TextSetter(&IProductComponent::SetTransactionId)},
      {"SetAssetName", TextSetter(&AssetComponent::SetAssetName)},
      {"SetAssetBundleName", TextSetter(&AssetComponent::SetAssetBundleName)},
      {"SetBaseTag", TextSetter(&LocalizedTextComponent::SetBaseTag)},
  };
  return setters;
}

// A null target passes both casts as null and gives null.
engine::GameObject* ObjectOf(engine::Object* target) {
  if (auto* object = dynamic_cast<engine::GameObject*>(target)) return object;
  if (auto* component = dynamic_cast<engine::Component*>(target)) return component->gameObject();
  return nullptr;
}

// The named part first, then the other parts of its object, so that a
// reference to the object itself still reaches the part the setter serves.
engine::Component* ApplySetter(const PromoSetComponent::Setter& setter, engine::Object* target, const SetsValue& value) {
  if (auto* component = dynamic_cast<engine::Component*>(target); component != nullptr && setter(*component, value))
    return component;
  engine::GameObject* object = ObjectOf(target);
  if (object == nullptr) return nullptr;
  // The target itself is skipped because it has already refused. The first component that accepts
  // ends the search, so at most one part gets the value per binding.
  for (engine::Component* component : object->GetComponents<engine::Component>())
    if (component != target && setter(*component, value)) return component;
  return nullptr;
}

}  // namespace

void PromoSetComponent::RegisterSetter(const std::string& methodName, Setter setter) {
  // Registering a name again replaces its setter, built-in ones included.
  Setters()[methodName] = std::move(setter);
}

std::optional<SetsInformation> PromoSetComponent::ParseSetsData(const std::string& json) {
  // A display without sets data is valid: it gives an empty list, not the nullopt that marks
  // refused data.
  if (json.empty()) return SetsInformation{};
  // The ordered type keeps the keys as written, which matters because later values are applied
  // over earlier ones. Passing false turns off exceptions, so malformed text comes back as a
  // discarded value.
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    engine::Debug::LogError("Promotion: sets data is not a JSON object; the display keeps its template's values");
    return std::nullopt;
  }
  SetsInformation out;
  for (const auto& [key, value] : parsed.items()) {
    if (value.is_boolean()) out.emplace_back(key, value.get<bool>());
    else if (value.is_number_integer()) out.emplace_back(key, value.get<int64_t>());
    else if (value.is_number_float()) out.emplace_back(key, value.get<double>());
    else if (value.is_string()) out.emplace_back(key, value.get<std::string>());
    else engine::Debug::LogWarning("Promotion: sets data '" + key + "' is not a plain value; skipped");
  }
  return out;
}

void PromoSetComponent::ProcessPromoSet(const SetsInformation& setsInformation) {
  for (const auto& [key, value] : setsInformation) {
    const PromoSetComponentEntry* entry = nullptr;
    // The search does not stop at the first match: when the dictionary holds a key twice, the last
    // entry is used.
    for (const PromoSetComponentEntry& candidate : PromoSetDictionary())
      if (candidate.key == key) entry = &candidate;
    if (entry == nullptr) {
      engine::Debug::LogWarning("Promotion: sets data '" + key + "' has no binding in the template; skipped");
      continue;
    }
    for (const SetNodeItemInformation& binding : entry->value.list) {
      // Showing and hiding acts on the object rather than on a component, so it is handled here
      // and never reaches the setter table. Only a JSON true or false is taken; "yes" or 1 is
      // logged and skipped.
      if (binding.MethodName == SetNodeItemInformation::ActiveField) {
        engine::GameObject* object = ObjectOf(binding.Target.get());
        const auto* active = std::get_if<bool>(&value);
        if (object == nullptr || active == nullptr) {
          engine::Debug::LogWarning("Promotion: sets data '" + key + "' shows or hides without an object or a true/false");
          continue;
        }
        object->SetActive(*active);
        continue;
      }
      const auto setter = Setters().find(binding.MethodName);
      if (setter == Setters().end()) {
        engine::Debug::LogWarning("Promotion: sets data '" + key + "' names the unknown setter '" + binding.MethodName +
                                  "'; skipped");
        continue;
      }
      engine::Component* part = ApplySetter(setter->second, binding.Target.get(), value);
      // The cast gives null both when no component accepted the value and when the one that did
      // cannot reload, so one warning covers both.
      auto* reloadable = dynamic_cast<IReloadableComponent*>(part);
      if (reloadable == nullptr) {
        engine::Debug::LogWarning("Promotion: sets data '" + key + "' found no part that takes '" + binding.MethodName +
                                  "' and reloads");
        continue;
      }
      reloadable->ReloadComponent();
    }
  }
}

}  // namespace Quillon::PromoSystem

#include "promotions/engine/DataAccessComponent.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "promotions/engine/DataAccess.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(DataAccessComponent, engine::Behaviour);

void DataAccessDictionaryEntry::Fields(engine::FieldVisitor& v) {
  v.Field("PropertyName", PropertyName);
  v.Field("jsonSerializedData", jsonSerializedData);
  v.Field("Target", Target);
}

DataAccessComponent::DataAccessComponent() = default;
DataAccessComponent::~DataAccessComponent() = default;

void DataAccessComponent::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("onEnable", onEnable);
  v.Field("DataAccessDictionary", DataAccessDictionary);
  v.Field("TargetComponent", TargetComponent);
}

void DataAccessComponent::OnEnable() {
  if (onEnable) ReloadComponent();
}

void DataAccessComponent::ReloadComponent() {
  if (!built_) {
    built_ = true;
    for (const DataAccessDictionaryEntry& entry : DataAccessDictionary) {
      auto* target = dynamic_cast<IBindingTarget*>(entry.Target.get());
      if (target == nullptr) {
        engine::Debug::LogWarning("DataAccess: the binding of " + entry.PropertyName + " has no part that takes bindings");
        continue;
      }
      auto binding = std::make_unique<DataAccess>(target, entry.PropertyName, nullptr);
      binding->SetJsonSerializedData(entry.jsonSerializedData);
      bindings_.emplace_back(entry.Target, std::move(binding));
    }
  }
  for (const auto& [part, binding] : bindings_)
    if (part) binding->Process();
  isReady = true;
}

}  // namespace Quillon::PromoSystem

/*
 * Turns the authored entries into live bindings at the first reload, then runs those same
 * bindings, in entry order, at every reload. Entries changed after the first reload are not picked
 * up, because the built list is kept for the component's life. A binding holds only a raw pointer
 * to its target, so the reference stored beside it is tested before each run.
 */
#include "promotions/engine/DataAccessComponent.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "promotions/engine/ComponentBindingTarget.h"
#include "promotions/engine/DataAccess.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(DataAccessComponent, engine::Behaviour);

void DataAccessDictionaryEntry::Fields(engine::FieldVisitor& v) {
  v.Field("PropertyName", PropertyName);
  v.Field("jsonSerializedData", jsonSerializedData);
  v.Field("Target", Target);
  v.Field("serializedData", serializedData);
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
      engine::Component* part = entry.Target.get();
      if (part == nullptr) {
        engine::Debug::LogWarning("DataAccess: the binding of " + entry.PropertyName + " has no part that takes bindings");
        continue;
      }
      Built built{entry.Target, nullptr, nullptr};
      auto* target = dynamic_cast<IBindingTarget*>(part);
      if (target == nullptr) {
        // Owned by the same Built as the binding that points to it; moving that record into
        // bindings_ hands over ownership and leaves the adapter's address as it was.
        built.fields = std::make_unique<ComponentBindingTarget>(*part);
        target = built.fields.get();
      }
      built.binding = std::make_unique<DataAccess>(target, entry.PropertyName, nullptr);
      built.binding->jsonSerializedData = entry.jsonSerializedData;
      built.binding->serializedData = entry.serializedData;
      // Must follow the two assignments above, which it reads.
      built.binding->RebuildTree();
      bindings_.push_back(std::move(built));
    }
  }
  for (const Built& built : bindings_)
    if (built.part) built.binding->Process();
  isReady = true;
}

}  // namespace Quillon::PromoSystem

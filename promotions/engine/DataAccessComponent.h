#pragma once
// A display part that resolves bindings over the player's data and writes
// each result into a property of a template part, when asked to reload.

#include <memory>
#include <string>
#include <vector>

#include "core/quillon/IReloadableComponent.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Quillon::PromoSystem {

class ComponentBindingTarget;
class DataAccess;

// One binding of a template: the part it writes, its property, and the tree as
// JSON or in its XML form. Any part takes bindings on its fields.
struct DataAccessDictionaryEntry {
  std::string PropertyName;
  std::string jsonSerializedData;
  engine::Ref<engine::Component> Target;
  std::string serializedData{};
  void Fields(engine::FieldVisitor& v);
};

class DataAccessComponent : public engine::MonoBehaviour, public IReloadableComponent {
 public:
  DataAccessComponent();
  ~DataAccessComponent() override;

  // Every binding in order; a binding without a part, or a refused tree,
  // writes nothing (logged).
  void ReloadComponent() override;
  bool IsReady() const override { return isReady; }
  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;

  bool onEnable = false;
  std::vector<DataAccessDictionaryEntry> DataAccessDictionary;
  // For the authoring tools only.
  engine::Ref<engine::Component> TargetComponent;
  bool isReady = false;

 private:
  // Built from the entries at the first reload, each with its part, so that a
  // part that is gone is not written.
  struct Built {
    engine::Ref<engine::Component> part;
    std::unique_ptr<ComponentBindingTarget> fields;  // for a part that lists no properties of its own
    std::unique_ptr<DataAccess> binding;
  };
  std::vector<Built> bindings_;
  bool built_ = false;
};

}  // namespace Quillon::PromoSystem

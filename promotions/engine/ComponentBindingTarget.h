#pragma once
// A template part as the target of a binding: its editor fields are the
// properties a binding may write, each taking the value kind its field holds
// (a colour into a colour, a text anchor into an alignment, a sprite into an
// image's sprite). A part that is gone takes nothing.

#include <string>

#include "engine/Ref.h"
#include "promotions/engine/DataAccess.h"

namespace engine {
class Component;
}

namespace Quillon::PromoSystem {

class ComponentBindingTarget : public IBindingTarget {
 public:
  explicit ComponentBindingTarget(engine::Component& component);

  const PropertyRegistry& BoundProperties() const override { return properties_; }
  engine::Component* Component() const { return component_.get(); }

 private:
  engine::Ref<engine::Component> component_;
  PropertyRegistry properties_;
};

}  // namespace Quillon::PromoSystem

#include "promotions/engine/ComponentBindingTarget.h"

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/FieldsJson.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Quillon::PromoSystem {

namespace component_fields {

// The value as its field's data would give it; none for the kinds no field holds
// (trees, tests, the game's dates) and for the absent value.
std::optional<nlohmann::json> FieldFormOf(const DataValue& value) {
  return std::visit(
      [](const auto& v) -> std::optional<nlohmann::json> {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate> || std::is_same_v<V, std::shared_ptr<const DataNode>> ||
                      std::is_same_v<V, std::vector<std::shared_ptr<const DataNode>>> ||
                      std::is_same_v<V, std::shared_ptr<const UserPropertyInfo>> ||
                      std::is_same_v<V, platform::DateTime>) {
          return std::nullopt;
        } else {
          V copy = v;
          nlohmann::json form = engine::JsonFieldWriter().Write(copy);
          // A sprite made in code has no name to give.
          if (form.is_null()) return std::nullopt;
          return form;
        }
      },
      value);
}

bool WriteField(engine::Component* component, const std::string& field, const DataValue& value) {
  if (component == nullptr) return false;
  const std::optional<nlohmann::json> form = FieldFormOf(value);
  if (!form) return false;
  if (const std::optional<std::string> refused = engine::SetFieldFromJson(*component, field, *form)) return false;
  // Fields read into a live graphic are drawn anew, as its setters would have it.
  if (auto* graphic = dynamic_cast<engine::ui::Graphic*>(component)) {
    graphic->SetVerticesDirty();
    graphic->SetMaterialDirty();
    graphic->SetLayoutDirty();
  }
  return true;
}

}  // namespace component_fields

ComponentBindingTarget::ComponentBindingTarget(engine::Component& component) : component_(&component) {
  for (const std::string& field : engine::FieldNamesOf(component)) {
    properties_.emplace(field, [field](IBindingTarget& target, const DataValue& value) {
      return component_fields::WriteField(static_cast<ComponentBindingTarget&>(target).Component(), field, value);
    });
  }
}

}  // namespace Quillon::PromoSystem

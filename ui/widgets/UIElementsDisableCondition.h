#pragma once
// Makes buttons available and objects shown or not by what the player owns
// (as ButtonDisableCondition) or by whether a store product can be bought.
// The promotion engine reloads it as one of its display parts.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "core/quillon/IReloadableComponent.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"

class UIElementsDisableCondition : public engine::MonoBehaviour, public Quillon::PromoSystem::IReloadableComponent {
 public:
  enum class Condition : int32_t { SingleItemOwned = 0, AllItemsOwned = 1, PurchaseProductIsAvailable = 2 };

  struct Hooks {
    FK_HOOKS_OF("UIElementsDisableCondition::Hooks", Quillon::Core::Area::kShell);
    // Whether the store can sell the product now; none while there is no store.
    FK_HOOK(productAvailable, std::optional<bool>(const std::string& productId));
  };
  static Hooks& hooks();

  std::vector<engine::Ref<engine::ui::Button>> buttons;
  std::vector<engine::Ref<engine::GameObject>> sceneObjects;
  Condition condition = Condition::SingleItemOwned;
  std::vector<int32_t> itemsId;
  std::string purchaseProductId;

  void EvaluateCondition();
  void ReloadComponent() override;
  bool IsReady() const override { return isReady; }
  void SetProductId(const std::string& value) { purchaseProductId = value; }
  void SetElementsInteractable(bool interactable);
  static bool IsItemOwned(int32_t productId);

  void Start() override { EvaluateCondition(); }
  void OnEnable() override { EvaluateCondition(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool isReady = false;
};

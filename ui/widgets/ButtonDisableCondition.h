#pragma once
// Makes a button available or not by what the player owns: with
// SingleItemOwned it is off once any listed product is owned, with
// AllItemsOwned it is on once any listed product is owned.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"

class ButtonDisableCondition : public engine::MonoBehaviour {
 public:
  enum class Condition : int32_t { SingleItemOwned = 0, AllItemsOwned = 1 };

  struct Hooks {
    FK_HOOKS_OF("ButtonDisableCondition::Hooks", Quillon::Core::Area::kShell);
    // The level of a ball by ball id or card id; none for a ball the game does not know.
    FK_HOOK(ballLevel, std::optional<int32_t>(int32_t id, bool isQuantityId));
  };
  static Hooks& hooks();

  engine::Ref<engine::ui::Button> bt;
  Condition condition = Condition::SingleItemOwned;
  std::vector<int32_t> itemsId;

  void EvaluateCondition();
  // Balls and ball cards by their ball's level; customisation items, ball
  // trails and goal effects, and emotes by the player's products.
  static bool IsOwned(int32_t productId);

  void Start() override { EvaluateCondition(); }
  void Fields(engine::FieldVisitor& v) override;
};

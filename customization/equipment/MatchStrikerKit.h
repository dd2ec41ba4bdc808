#pragma once
// The stadium's strikers are bodies of their own, apart from the dressed
// characters of the menus: each wears its side's shirt colour as the menus'
// striker wears it (the player's, or the current opponent's), on the "Shirt"
// part of its body. Lives beside the equipment appliers and follows them: a
// new kit, a new match scene or a new opponent dresses the body again.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

class CharacterCustomizationHandler;

namespace engine {
class GameObject;
struct Color32;
}  // namespace engine

class MatchStrikerKit : public engine::MonoBehaviour {
 public:
  // The colour most of a shirt's picture shows (its stripes, not the name
  // and number printed over them); none before the shirt is drawn.
  static std::optional<engine::Color> ShirtColour(const std::vector<engine::Color32>& pixels);
  // The shirt colour a dressed character wears; none while its shirt is not drawn.
  static std::optional<engine::Color> ShirtColour(const CharacterCustomizationHandler& handler);
  // Puts `colour` on the shirt of a stadium striker; false when it has none.
  static bool Wear(engine::GameObject& striker, engine::Color colour);

  void LateUpdate() override;

 private:
  struct Side {
    engine::Ref<engine::GameObject> dressed;
    std::optional<engine::Color> colour;
  };
  void Dress(Side& side, engine::GameObject* striker, const CharacterCustomizationHandler* handler);
  Side player_, opponent_;
};

#pragma once
// The stadium's strikers are bodies of their own, apart from the dressed
// characters of the menus: each wears its side's shirt colour as the menus'
// striker wears it (the player's, or the current opponent's), on the part of
// its body's mesh that the stadium colours `stadiumShirtColour` (its own copy
// of the mesh, so that the two sides differ). Lives beside the equipment
// appliers and follows them: a new kit, a new match scene or a new opponent
// dresses the body again.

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
  // The vertices of a stadium striker's body ("Body") that its mesh colours
  // `shirt`: its shirt. Read before the body is first dressed.
  static std::vector<size_t> ShirtVertices(engine::GameObject& striker, engine::Color shirt);
  // Puts `colour` on those vertices of the body's own copy of its mesh; false
  // when it has none of them.
  static bool Wear(engine::GameObject& striker, const std::vector<size_t>& shirt, engine::Color colour);

  // The shirt's colour in the stadium's striker mesh.
  engine::Color stadiumShirtColour{0.15f, 0.3f, 0.85f, 1.0f};

  void LateUpdate() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  struct Side {
    engine::Ref<engine::GameObject> dressed;
    std::vector<size_t> shirt;
    std::optional<engine::Color> colour;
  };
  void Dress(Side& side, engine::GameObject* striker, const CharacterCustomizationHandler* handler);
  Side player_, opponent_;
};

#pragma once
// The soft tutorial's overlay: a text, an optional dark background with a
// hole around what the step points at, an optional tap hint and an input
// blocker. The background's material draws the hole from "_Point"
// (x, y, size, size) and the keyword "RECTANGLE".

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UISoftTutorial : public engine::MonoBehaviour {
 public:
  static constexpr float radius = 0.07f;
  static constexpr float width = 0.09f;
  static constexpr float height = 0.05f;

  // ---- scene data ----
  engine::Ref<engine::GameObject> tapToContinueGO;
  engine::Ref<engine::GameObject> inputBlockerGO;
  engine::Ref<engine::ui::Text> tfDesc;
  engine::Ref<engine::ui::Image> blackBg;

  void Fields(engine::FieldVisitor& v) override;

  void Setup(const std::string& desc, bool showTapToContinue, bool showBlackBg, bool inputBlocker);
  // Position as fractions of the screen from its lower left corner.
  void SetBlackBgHole(float posX, float posY, bool isCircle);

 private:
  std::shared_ptr<engine::Material> OwnMaterial(engine::ui::Image& bg);
  std::shared_ptr<engine::Material> ownMaterial_;
};

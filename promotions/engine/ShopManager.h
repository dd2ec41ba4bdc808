#pragma once
// The engine's own shop screen: it opens scrolled to its start and closes by
// destroying itself. A game loads it through its settings asset.

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace engine::ui {
class ScrollRect;
}

namespace Quillon::PromoSystem {

class ShopManager : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> shopObject;
  engine::Ref<engine::ui::ScrollRect> scrollRect;

  void OnExitButtonClick();
  void Start() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};

// How a game brings up the shop screen.
class ShopSettings {
 public:
  virtual ~ShopSettings() = default;
  virtual void LoadShop() = 0;
  // A new instance of the screen template; null without one.
  engine::GameObject* InstantiateShop(const std::shared_ptr<engine::Template>& shopTemplate);
};

}  // namespace Quillon::PromoSystem

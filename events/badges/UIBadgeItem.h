#pragma once
// An icon of one season badge, with a loading sign while its bundle loads.
// It holds the badge's art while it is enabled.

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "events/BadgesManager.h"

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine

class UIBadgeItem : public engine::MonoBehaviour, public BadgesManager::IBadgeBundleListener {
 public:
  engine::Ref<engine::GameObject> badgeRoot, loadingIcon;
  engine::Ref<engine::ui::Image> badgeIcon;
  int32_t ID = 0;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnDisable() override;

  void Setup(int32_t id);
  void SetupGraphics(const std::shared_ptr<engine::Sprite>& sprite);
  void SetupIconSize(float size);
  void OnBadgeLoaded(std::shared_ptr<BadgeBundleData> bundleData) override;
};

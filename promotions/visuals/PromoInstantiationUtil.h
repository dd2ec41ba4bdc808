#pragma once
// Binds a visual made outside a display component (a lobby button's item) to
// its offer, as a display component binds the views it makes.

#include <cstdint>

namespace engine {
class GameObject;
}
namespace Quillon::PromoSystem {
class IPromotionComponent;
class Offer;
}  // namespace Quillon::PromoSystem

namespace Vel_PromotionSystem {

class PromoInstantiationUtil {
 public:
  static void SetupComponents(engine::GameObject* visual, Quillon::PromoSystem::Offer* offer,
                              Quillon::PromoSystem::IPromotionComponent* promotionComponent, int32_t displayType);
};

}  // namespace Vel_PromotionSystem

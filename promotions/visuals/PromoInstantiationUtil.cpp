/*
 * Passes a visual and its offer, with the promotion component and display type, to the shared
 * binding in PromotionComponent; a null visual or offer leaves everything as it was, while
 * promotionComponent is passed on unchecked.
 */
#include "promotions/visuals/PromoInstantiationUtil.h"

#include "engine/GameObject.h"
#include "promotions/engine/PromotionComponent.h"

namespace Vel_PromotionSystem {

void PromoInstantiationUtil::SetupComponents(engine::GameObject* visual, Quillon::PromoSystem::Offer* offer,
                                             Quillon::PromoSystem::IPromotionComponent* promotionComponent,
                                             int32_t displayType) {
  if (visual == nullptr || offer == nullptr) return;
  Quillon::PromoSystem::PromotionComponent::BindViewToOffer(*visual, *offer, promotionComponent, displayType);
}

}  // namespace Vel_PromotionSystem

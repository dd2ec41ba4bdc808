/*
 * Scrolls the shop screen to its start position when it starts and destroys it on the exit
 * message. ShopSettings makes the instance from a template, and the two references the manager
 * works on come in through Fields.
 */
#include "promotions/engine/ShopManager.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/ScrollRect.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(ShopManager, engine::Behaviour);

void ShopManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("shopObject", shopObject);
  v.Field("scrollRect", scrollRect);
}

const engine::MessageTable& ShopManager::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnExitButtonClick", &ShopManager::OnExitButtonClick)});
  return table;
}

void ShopManager::Start() {
  // A screen without a scroll area is allowed; it just opens as it was built.
  if (engine::ui::ScrollRect* scroll = scrollRect.get()) scroll->SetNormalizedPosition({0, 0});
}

void ShopManager::OnExitButtonClick() {
  if (engine::GameObject* shop = shopObject.get()) engine::Destroy(shop);
}

engine::GameObject* ShopSettings::InstantiateShop(const std::shared_ptr<engine::Template>& shopTemplate) {
  return shopTemplate ? engine::Instantiate(shopTemplate) : nullptr;
}

}  // namespace Quillon::PromoSystem

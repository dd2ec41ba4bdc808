/*
 * Loads an asset through the delivery delegate on enable, if onEnable is set, or when
 * ReloadComponent is called, and has it unloaded on disable. The two subclasses differ in what
 * their load callback does with the answer: one instantiates a template under itself, the other
 * sets the sprite of its image. Both then set isReady.
 */
#include "promotions/engine/AssetComponent.h"

#include <any>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/PromoDelegates.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(AssetComponent, engine::Behaviour);
ENGINE_REGISTER_TYPE(TemplateAssetComponent, AssetComponent);
ENGINE_REGISTER_TYPE(SpriteAssetComponent, AssetComponent);

namespace {

// Null without a promotion manager or delegate; callers then skip the load or unload.
PromoDeliveryDelegate* Delivery() {
  PromoManager* manager = PromoManager::Instance();
  return manager != nullptr ? manager->DeliveryDelegate() : nullptr;
}

}  // namespace

void AssetComponent::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("onEnable", onEnable);
  v.Field("assetName", assetName);
  v.Field("assetBundleName", assetBundleName);
}

void AssetComponent::OnEnable() {
  if (onEnable) ReloadComponent();
}

void AssetComponent::OnDisable() {
  if (PromoDeliveryDelegate* delivery = Delivery()) delivery->UnloadGameAsset(assetBundleName, assetName);
}

// The load may answer after this part is gone: the callback checks first.
void TemplateAssetComponent::ReloadComponent() {
  PromoDeliveryDelegate* delivery = Delivery();
  if (delivery == nullptr) return;
  engine::Ref<TemplateAssetComponent> self(this);
  delivery->LoadGameAsset(assetBundleName, assetName, [self](std::any asset) {
    if (!self) return;
    // The pointer form of any_cast yields null for another type instead of throwing, so a wrong or
    // empty asset places nothing.
    if (const auto* loaded = std::any_cast<std::shared_ptr<engine::Template>>(&asset); loaded != nullptr && *loaded) {
      if (engine::GameObject* instance = engine::Instantiate(*loaded, self->gameObject()))
        instance->transform()->SetParent(self->transform(), false);
    }
    // Set even when nothing could be placed: it means the load has answered, not that something is
    // shown.
    self->isReady = true;
  });
}

void SpriteAssetComponent::ReloadComponent() {
  PromoDeliveryDelegate* delivery = Delivery();
  if (delivery == nullptr) return;
  engine::Ref<SpriteAssetComponent> self(this);
  delivery->LoadGameAsset(assetBundleName, assetName, [self](std::any asset) {
    if (!self) return;
    if (const auto* sprite = std::any_cast<std::shared_ptr<engine::Sprite>>(&asset); sprite != nullptr && *sprite) {
      // Without an Image on the object the sprite is dropped, and isReady is still set.
      if (auto* image = self->GetComponent<engine::ui::Image>()) image->SetSprite(*sprite);
    }
    self->isReady = true;
  });
}

}  // namespace Quillon::PromoSystem

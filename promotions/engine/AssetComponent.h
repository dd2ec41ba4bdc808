#pragma once
// A display part that loads an asset of a bundle through the delivery
// delegate: a template placed under itself, or a picture for its image.

#include <string>

#include "core/quillon/IReloadableComponent.h"
#include "engine/Behaviour.h"

namespace Quillon::PromoSystem {

class AssetComponent : public engine::MonoBehaviour, public IReloadableComponent {
 public:
  void SetAssetName(const std::string& value) { assetName = value; }
  void SetAssetBundleName(const std::string& value) { assetBundleName = value; }
  bool IsReady() const override { return isReady; }
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

  bool onEnable = false;
  std::string assetName;
  std::string assetBundleName;
  bool isReady = false;
};

class TemplateAssetComponent : public AssetComponent {
 public:
  void ReloadComponent() override;
};

class SpriteAssetComponent : public AssetComponent {
 public:
  void ReloadComponent() override;
};

}  // namespace Quillon::PromoSystem

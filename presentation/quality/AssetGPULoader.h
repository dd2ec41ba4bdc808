#pragma once
// Renders one object at once, off screen, from an offset the caller picks, so
// its meshes and textures are uploaded before the object is first shown.

#include <memory>

#include "core/Manager.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {
class RenderTexture;
}

class AssetGPULoader : public Manager<AssetGPULoader> {
 public:
  static constexpr int32_t kTextureSize = 32;

  void Awake() override;

  void PreLoadObject(engine::GameObject* obj, engine::Vector3 cameraOffset);
  void SnapshotObject(engine::GameObject* obj, engine::Vector3 cameraOffset);

  bool IsInitialized() const { return initialized; }
  const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return _rt; }

  engine::Ref<engine::Camera> activeCamera;

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void Initialize();

  std::shared_ptr<engine::RenderTexture> _rt;
  bool initialized = false;
};

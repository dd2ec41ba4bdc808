/*
 * Renders a given object once into a small off-screen texture, within the call itself. Initialize
 * creates the texture and runs from Awake or from the first PreLoadObject, whichever comes first.
 * SnapshotObject then borrows the camera: it attaches the texture, places the camera, renders and
 * detaches the texture again.
 */
#include "presentation/quality/AssetGPULoader.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/RenderTexture.h"

ENGINE_REGISTER_TYPE(AssetGPULoader, engine::Component);

void AssetGPULoader::Awake() {
  Manager<AssetGPULoader>::Awake();
  if (!initialized) Initialize();
}

void AssetGPULoader::Initialize() {
  // An existing texture is kept. A missing camera does not hold up initialization, since the
  // snapshot attaches the texture itself.
  if (!_rt) {
    _rt = engine::RenderTexture::Create(kTextureSize, kTextureSize, 0);
    _rt->CreateBuffers();
  }
  if (activeCamera) activeCamera->SetTargetTexture(_rt);
  initialized = true;
}

void AssetGPULoader::PreLoadObject(engine::GameObject* obj, engine::Vector3 cameraOffset) {
  if (!initialized) Initialize();
  SnapshotObject(obj, cameraOffset);
}

// Uses _rt as it stands, so a direct caller needs Initialize to have run, through Awake or
// PreLoadObject.
void AssetGPULoader::SnapshotObject(engine::GameObject* obj, engine::Vector3 cameraOffset) {
  engine::Camera* camera = activeCamera.get();
  if (camera == nullptr || obj == nullptr) {
    engine::Debug::LogWarning("AssetGPULoader: no camera or object to preload");
    return;
  }
  // Needed on every call, because the previous snapshot left the camera without a target.
  camera->SetTargetTexture(_rt);
  const engine::Vector3 target = obj->transform()->position();
  // The position comes first, as LookAt turns the camera from where it stands. A zero offset would
  // leave no direction to look in.
  camera->transform()->SetPosition(target + cameraOffset);
  camera->transform()->LookAt(target);
  camera->Render();
  engine::RenderTexture::SetActive(_rt);
  // Nothing else may draw into the loader's texture by accident.
  camera->SetTargetTexture(nullptr);
  engine::RenderTexture::SetActive(nullptr);
}

void AssetGPULoader::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("activeCamera", activeCamera);
}

/*
 * Renders a list of registered objects one after another into a small off-screen texture, spread
 * over frames by a routine. Subscribe fills the list, PreloadObjects starts the run, and
 * PreloadRoutine takes a snapshot of each live entry and then empties the list. A valid myRoutine
 * stands for a run in progress and blocks a second one until the routine clears it.
 */
#include "presentation/quality/AssetsGPUPreloader.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/RenderTexture.h"

ENGINE_REGISTER_TYPE(AssetsGPUPreloader, engine::Component);

AssetsGPUPreloader::AssetsGPUPreloader()
    : m_pRenderTexture(engine::RenderTexture::Create(kTextureSize, kTextureSize, 24)) {}

void AssetsGPUPreloader::Awake() {
  Manager<AssetsGPUPreloader>::Awake();
  // A camera assigned beforehand wins; otherwise one is looked up among the children. Without
  // either a run still goes through and empties its list, but SnapshotObject returns without
  // rendering.
  if (!m_pCamera) m_pCamera = engine::Ref<engine::Camera>(GetComponentInChildren<engine::Camera>(true));
  if (m_pCamera) {
    m_pCamera->SetTargetTexture(m_pRenderTexture);
  } else {
    engine::Debug::LogWarning("AssetsGPUPreloader: no camera, nothing will be preloaded");
  }
}

void AssetsGPUPreloader::OnDestroy() {
  myRoutine = {};
  Manager<AssetsGPUPreloader>::OnDestroy();
}

// Skips nulls and objects already listed, and keeps the order of registration. Once a run has
// cleared the list, the same object can be registered again.
void AssetsGPUPreloader::Subscribe(const std::vector<engine::GameObject*>& objects) {
  for (engine::GameObject* obj : objects) {
    if (obj == nullptr) continue;
    const bool listed = std::any_of(preloadObjects.begin(), preloadObjects.end(),
                                    [obj](const engine::Ref<engine::GameObject>& r) { return r.get() == obj; });
    if (!listed) preloadObjects.emplace_back(obj);
  }
}

engine::RoutineHandle AssetsGPUPreloader::PreloadObjects() {
  if (preloadObjects.empty() || myRoutine.valid()) return {};
  myRoutine = StartRoutine(PreloadRoutine());
  return myRoutine;
}

void AssetsGPUPreloader::SnapshotObject(engine::GameObject* obj) {
  engine::Camera* camera = m_pCamera.get();
  if (camera == nullptr || obj == nullptr) return;
  const engine::Vector3 target = obj->transform()->position();
  // An object at (2, 1, 3) is seen from (2, 1.5, 3), looking straight down.
  camera->transform()->SetPosition(target + engine::Vector3(0.0f, kCameraHeight, 0.0f));
  camera->transform()->LookAt(target);
  camera->Render();
}

engine::Routine AssetsGPUPreloader::PreloadRoutine() {
  // By index: objects registered during the run are appended and rendered in it.
  for (size_t i = 0; i < preloadObjects.size(); ++i) {
    // Objects already destroyed are skipped without spending a frame on them.
    if (!preloadObjects[i]) continue;
    co_await engine::EndOfFrame{};
    // It may have gone during the wait.
    if (i < preloadObjects.size()) SnapshotObject(preloadObjects[i].get());
  }
  // The list is emptied before the last wait, so objects registered during that wait are kept for
  // the next run.
  preloadObjects.clear();
  preloadObjects.shrink_to_fit();
  // Gives the last snapshot the rest of its frame before the run counts as over. IsRunning stays
  // true until then, and even a run with no live entries waits once.
  co_await engine::EndOfFrame{};
  myRoutine = {};
}

void AssetsGPUPreloader::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("m_pCamera", m_pCamera);
}

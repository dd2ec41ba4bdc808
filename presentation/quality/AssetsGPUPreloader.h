#pragma once
// Renders registered art once, off screen, one object a frame, so the first
// real frame that shows it does not stall on uploads. The connection panel
// runs it before the first visit to the main page and waits for its end.

#include <vector>

#include "core/Manager.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Camera.h"

namespace engine {
class RenderTexture;
}

class AssetsGPUPreloader : public Manager<AssetsGPUPreloader> {
 public:
  // Owners of art to warm up register it here with Subscribe.
  class IListener {
   public:
    virtual ~IListener() = default;
    virtual void SubscribePreloadObjects() = 0;
  };

  static constexpr int32_t kTextureSize = 32;
  static constexpr float kCameraHeight = 0.5f;

  AssetsGPUPreloader();

  void Awake() override;
  void OnDestroy() override;

  // Appends each object that is not listed yet.
  void Subscribe(const std::vector<engine::GameObject*>& objects);
  // Starts a run and returns it, or an invalid handle when nothing is listed
  // or a run is under way.
  engine::RoutineHandle PreloadObjects();
  // Renders once from just above the object.
  void SnapshotObject(engine::GameObject* obj);

  bool IsRunning() const { return myRoutine.valid(); }
  const std::vector<engine::Ref<engine::GameObject>>& objects() const { return preloadObjects; }
  const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return m_pRenderTexture; }

  engine::Ref<engine::Camera> m_pCamera;

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine PreloadRoutine();

  std::shared_ptr<engine::RenderTexture> m_pRenderTexture;
  engine::RoutineHandle myRoutine;
  std::vector<engine::Ref<engine::GameObject>> preloadObjects;
};

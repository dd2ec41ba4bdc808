#pragma once
// Loads the scene with build index 2 on top of the loaded ones when it starts.
// The preloader scene holds it, so the interface scene (index 2) is up long
// before the start-up signs in and may show its connection screens. While
// the preloader shows, the packaged templates are read, a share a frame, and
// the interface comes up once they are: the pages and the start-up scan of
// the template index then find them read, and no frame pays for all at once.

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace engine {
class SceneOperation;
}

class LoadScene : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kBuildIndex = 2;
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Routine ReadTemplates(std::shared_ptr<engine::SceneOperation> load);
  std::shared_ptr<engine::SceneOperation> load_;
};

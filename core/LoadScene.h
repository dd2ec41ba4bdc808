#pragma once
// Loads the scene with build index 2 on top of the loaded ones when it starts.
// The preloader scene holds it, so the interface scene (index 2) is up long
// before the start-up signs in and may show its connection screens. While
// the preloader shows, the packaged templates are read, a share a frame, and
// the interface comes up once they are: the pages and the start-up scan of
// the template index then find them read, and no frame pays for all at once.
// The packaged animator controllers and clips follow the same way.
// The scenes it names to read ahead are parsed in a frame of their own after
// the templates, so the frame that later loads one in one go does not parse it.

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace engine {
class SceneOperation;
}

class LoadScene : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kBuildIndex = 2;
  std::vector<std::string> readAhead;

  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  static engine::Routine ReadTemplates(std::shared_ptr<engine::SceneOperation> load, std::vector<std::string> scenes);
  std::shared_ptr<engine::SceneOperation> load_;
};

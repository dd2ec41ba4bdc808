#pragma once
// The tool that authors the keeper's frame models (KeeperAnim): a scene
// component holding the bones whose hit boxes are edited and the assets being
// edited. The editing itself is the tool's window; the match never runs it.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/keeper/KeeperAnim.h"

namespace engine {
class Transform;
}

namespace Rerora::Goalkeeper {

// At creation it turns itself back by its own rotation; no per-frame work.
class KeeperAnimCreator : public engine::MonoBehaviour {
 public:
  struct ColliderData {
    engine::Ref<engine::Transform> transform;
    float defaultScale = 0.1f;
    engine::Vector2 defaultOffset{};
    void Fields(engine::FieldVisitor& v);
  };

  int32_t prevAnimation = 0;
  int32_t currentAnimFrame = 0;
  engine::Vector3 initialPos{};
  std::vector<ColliderData> collidersData;
  engine::Rect windowRect;
  std::vector<KeeperAnim> anims;
  int32_t windowWidth = 250;
  int32_t windowHeight = 350;
  bool speedFill = false;

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Rerora::Goalkeeper

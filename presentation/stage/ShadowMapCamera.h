#pragma once
// A striker's ground shadow without the engine's shadow maps: after each
// frame of the game camera a command list draws the model's renderers, seen
// from the light with an orthographic projection, into a texture that a flat
// receiver mesh under the model shows in the next frame. The projection is
// set up again only when the light or the model's parent has moved or
// turned; otherwise the shadow only follows the model's root.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/CommandBuffer.h"

namespace engine {
class Camera;
class Light;
class Material;
class MeshRenderer;
class Renderer;
class RenderTexture;
class Transform;
}  // namespace engine

class ShadowMapCamera : public engine::MonoBehaviour {
 public:
  // ---- scene data ----
  engine::LayerMask casters;
  engine::Ref<engine::Light> dirLight;
  // Made at initialisation (textureSize square) when none is given.
  std::shared_ptr<engine::RenderTexture> texture;
  int32_t textureSize = 256;
  std::shared_ptr<engine::Material> material;
  std::shared_ptr<engine::Material> drawMaterial;
  engine::Ref<engine::Transform> root;
  float offset = 10;
  float orthographicSize = 1.5f;
  engine::Ref<engine::MeshRenderer> reciverMesh;

  // ---- state ----
  std::vector<engine::Ref<engine::Renderer>> castersList;
  std::shared_ptr<engine::CommandBuffer> commandBuffer;
  engine::RenderTargetIdentifier targetTexture;
  engine::Vector3 lastLightEuler{}, lastParentPos{}, lastParentEuler{};
  std::array<engine::Vector3, 3> groundPoints{};
  bool inited = false;
  std::vector<engine::Ref<engine::Renderer>> customCasters;

  void AddCustomCaster(engine::Renderer* r);
  void RemoveCustomCaster(engine::Renderer* r);
  static engine::Vector3 GetProjectedVector(engine::Vector3 startPos, engine::Vector3 direction);
  // Makes the transform's world scale globalScale.
  static void SetGlobalScale(engine::Transform& transform, engine::Vector3 globalScale);

  // How often the projection was set up again (the costly part).
  int32_t projectionSetups() const { return projectionSetups_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Initialise();
  void SetupPositions();
  void SetupProjectedPlane();
  void SetupForNextFrame();
  void SetupCommandBuffer();
  void KeepValues();
  bool Moved() const;
  engine::Transform* RootParent() const;
  static engine::Camera* GameCamera();
  static float ShadowHeight();
  void OnPreRender(engine::Camera* camera);
  void OnPostRender(engine::Camera* camera);
  // Moves the list to `camera` (off the one it was on).
  void AttachTo(engine::Camera* camera);
  void Detach();

  // Euler angles of a rotation, worked out again only when its bits change.
  struct EulerMemo {
    engine::Quaternion rotation;
    engine::Vector3 euler;
    bool valid = false;
    engine::Vector3 Of(const engine::Quaternion& q);
  };
  mutable EulerMemo lightEuler_, parentEuler_;
  // A transform as last read: an unchanged stamp means unchanged world values.
  struct Stamped {
    const engine::Transform* transform = nullptr;
    uint64_t stamp = 0;
    static Stamped Of(const engine::Transform* t);
    bool operator==(const Stamped&) const = default;
  };
  // What Moved() last compared with, and what the shadow was last placed from.
  Stamped keptLight_, keptParent_;
  struct Placing {
    Stamped light, root, self, mesh;
    uint32_t offsetBits = 0, heightBits = 0;  // bits: -0 and 0 place differently
    bool operator==(const Placing&) const = default;
  };
  Placing PlacingNow() const;
  Placing placed_;
  bool placedValid_ = false;
  // The light's forward and the rotation this camera takes from it.
  struct LightFollow {
    engine::Quaternion rotation, selfRotation;
    engine::Vector3 forward;
    bool valid = false;
  } lightFollow_;
  // What the command list was last made from.
  struct ListInputs {
    engine::Vector3 position;
    engine::Quaternion rotation;
    float size = 0;
    const engine::Material* drawMaterial = nullptr;
    const engine::RenderTexture* target = nullptr;
    std::vector<std::pair<int32_t, size_t>> drawn;  // instance id, material slots
    bool Same(const ListInputs& o) const;
  };
  ListInputs listInputs_;
  bool listMade_ = false;
  const engine::CommandBuffer* listBuffer_ = nullptr;
  size_t listCommands_ = 0;
  std::vector<std::pair<int32_t, size_t>> scratchDrawn_;

  engine::EventToken preRender_ = 0, postRender_ = 0;
  engine::Ref<engine::Camera> attachedTo_;
  int32_t projectionSetups_ = 0;
};

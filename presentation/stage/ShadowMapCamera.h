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
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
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
  void OnPreRender(engine::Camera* camera);
  void OnPostRender(engine::Camera* camera);
  void Detach();

  engine::EventToken preRender_ = 0, postRender_ = 0;
  engine::Ref<engine::Camera> attachedTo_;
  int32_t projectionSetups_ = 0;
};

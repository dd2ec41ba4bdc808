#include "presentation/stage/ShadowMapCamera.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "presentation/CameraManager.h"
#include "presentation/stage/StageGraphicManager.h"

ENGINE_REGISTER_TYPE(ShadowMapCamera, engine::Component);

using engine::Mathf;
using engine::Vector3;

void ShadowMapCamera::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("casters", casters.value);
  v.Field("dirLight", dirLight);
  v.Field("textureSize", textureSize);
  v.Field("material", material);
  v.Field("drawMaterial", drawMaterial);
  v.Field("root", root);
  v.Field("offset", offset);
  v.Field("orthographicSize", orthographicSize);
  v.Field("reciverMesh", reciverMesh);
}

engine::Camera* ShadowMapCamera::GameCamera() {
  Rerora::Cameras::CameraManager* cameras = Rerora::Cameras::CameraManager::Instance();
  return cameras != nullptr ? cameras->cam.get() : nullptr;
}

engine::Transform* ShadowMapCamera::RootParent() const { return root ? root->parent() : nullptr; }

void ShadowMapCamera::AddCustomCaster(engine::Renderer* r) {
  if (r != nullptr) customCasters.emplace_back(r);
}

void ShadowMapCamera::RemoveCustomCaster(engine::Renderer* r) {
  auto it = std::find_if(customCasters.begin(), customCasters.end(), [r](const auto& c) { return c.get() == r; });
  if (it != customCasters.end()) customCasters.erase(it);
}

Vector3 ShadowMapCamera::GetProjectedVector(Vector3 startPos, Vector3 direction) {
  const float t = Mathf::Abs(startPos.y / direction.y);
  return Vector3{startPos.x + t * direction.x, 0.01f, startPos.z + t * direction.z};
}

void ShadowMapCamera::SetGlobalScale(engine::Transform& transform, Vector3 globalScale) {
  transform.SetLocalScale(Vector3::one());
  const Vector3 s = transform.lossyScale();
  transform.SetLocalScale(Vector3{globalScale.x / s.x, globalScale.y / s.y, globalScale.z / s.z});
}

void ShadowMapCamera::Initialise() {
  castersList.clear();
  if (engine::Transform* parent = transform()->parent()) {
    for (engine::Renderer* r : parent->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
      castersList.emplace_back(r);
    }
  }
  // From the end, each removed entry replaced by the last (kept ones may change order).
  for (size_t i = castersList.size(); i-- > 0;) {
    engine::Renderer* r = castersList[i].get();
    if (r == nullptr || !casters.Contains(r->gameObject()->layer())) {
      castersList[i] = castersList.back();
      castersList.pop_back();
    }
  }
  if (!texture) {
    texture = engine::RenderTexture::Create(textureSize, textureSize, 0);
    texture->SetName(gameObject()->name() + " shadow");
  }
  if (reciverMesh) {
    reciverMesh->SetSharedMaterial(material);
    engine::MaterialPropertyBlock block;
    block.SetTexture("_MainTex", texture);
    reciverMesh->SetPropertyBlock(block);
  }
  targetTexture = engine::RenderTargetIdentifier(texture);
  commandBuffer = std::make_shared<engine::CommandBuffer>();
  commandBuffer->name = "shadow of " + gameObject()->name();
  inited = true;
}

void ShadowMapCamera::SetupPositions() {
  if (!dirLight || !root) return;
  engine::Transform* light = dirLight->transform();
  const Vector3 f = light->forward();
  engine::Transform* self = transform();
  self->SetPosition(root->position() - f * offset);
  const Vector3 e = light->eulerAngles();
  self->SetEulerAngles(Vector3{e.x, e.y, 0});
  if (!reciverMesh) return;
  const Vector3 p = self->position();
  const float h = StageGraphicManager::Instance() != nullptr ? StageGraphicManager::Instance()->GetShadowYOffset() : 0.01f;
  const float k = p.y / Mathf::Abs(f.y);
  reciverMesh->transform()->SetPosition(Vector3{p.x + f.x * k, h, p.z + f.z * k});
}

void ShadowMapCamera::SetupProjectedPlane() {
  engine::Transform* self = transform();
  const Vector3 p = self->position(), u = self->up(), r = self->right(), f = self->forward();
  const float s = orthographicSize;
  groundPoints = {p - u * s + r * s, p + u * s - r * s, p + u * s + r * s};
  for (Vector3& corner : groundPoints) {
    const float t = Mathf::Abs(corner.y / f.y);
    corner = corner + f * t;
    corner.y = 0.01f;
  }
}

void ShadowMapCamera::SetupForNextFrame() {
  ++projectionSetups_;
  SetupPositions();
  SetupProjectedPlane();
  if (!reciverMesh) return;
  engine::Transform* mesh = reciverMesh->transform();
  SetGlobalScale(*mesh, Vector3{(groundPoints[1] - groundPoints[2]).magnitude(), (groundPoints[0] - groundPoints[2]).magnitude(), 1});
  mesh->SetEulerAngles(Vector3{90, 0, -transform()->eulerAngles().y});
}

void ShadowMapCamera::SetupCommandBuffer() {
  if (!commandBuffer) return;
  engine::Transform* self = transform();
  const engine::Matrix4x4 view =
      engine::Matrix4x4::Scale(Vector3{1, 1, -1}) *
      engine::Matrix4x4::TRS(self->position(), self->rotation(), Vector3::one()).inverse();
  const float s = orthographicSize;
  const engine::Matrix4x4 projection = engine::Matrix4x4::Ortho(-s, s, -s, s, 0, 100);
  commandBuffer->Clear();
  commandBuffer->SetViewProjectionMatrices(view, projection);
  commandBuffer->SetRenderTarget(targetTexture);
  commandBuffer->ClearRenderTarget(false, true, engine::Color{1, 1, 1, 1});
  auto draw = [this](const std::vector<engine::Ref<engine::Renderer>>& list) {
    for (const auto& r : list) {
      if (!r || !r->gameObject()->activeSelf()) continue;
      const size_t slots = r->sharedMaterials().size();
      for (size_t i = 0; i < slots; ++i) commandBuffer->DrawRenderer(r.get(), drawMaterial, static_cast<int32_t>(i));
    }
  };
  draw(castersList);
  draw(customCasters);
}

void ShadowMapCamera::KeepValues() {
  lastLightEuler = dirLight ? dirLight->transform()->eulerAngles() : Vector3{};
  engine::Transform* parent = RootParent();
  lastParentPos = parent != nullptr ? parent->position() : Vector3{};
  lastParentEuler = parent != nullptr ? parent->eulerAngles() : Vector3{};
}

bool ShadowMapCamera::Moved() const {
  const engine::Transform* parent = RootParent();
  const Vector3 lightEuler = dirLight ? dirLight->transform()->eulerAngles() : Vector3{};
  const Vector3 pos = parent != nullptr ? parent->position() : Vector3{};
  const Vector3 euler = parent != nullptr ? parent->eulerAngles() : Vector3{};
  auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  return !(same(lightEuler, lastLightEuler) && same(pos, lastParentPos) && same(euler, lastParentEuler));
}

void ShadowMapCamera::OnPreRender(engine::Camera* camera) {
  if (camera == nullptr || camera != GameCamera() || !gameObject()->activeInHierarchy()) return;
  if (!Moved()) {
    SetupPositions();
    return;
  }
  SetupForNextFrame();
  KeepValues();
}

void ShadowMapCamera::OnPostRender(engine::Camera* camera) {
  if (camera == nullptr || camera != GameCamera() || !gameObject()->activeInHierarchy()) return;
  SetupCommandBuffer();
}

void ShadowMapCamera::OnEnable() {
  if (!inited) Initialise();
  preRender_ = engine::Camera::OnPreRender().Subscribe([this](engine::Camera* c) { OnPreRender(c); });
  postRender_ = engine::Camera::OnPostRender().Subscribe([this](engine::Camera* c) { OnPostRender(c); });
  if (engine::Camera* camera = GameCamera()) {
    camera->AddCommandBuffer(engine::CameraEvent::AfterEverything, commandBuffer);
    attachedTo_ = camera;
  }
  if (dirLight && root) transform()->SetPosition(root->position() - dirLight->transform()->forward() * offset);
  SetupForNextFrame();
  SetupCommandBuffer();
  KeepValues();
  if (reciverMesh) reciverMesh->gameObject()->SetActive(true);
}

void ShadowMapCamera::Detach() {
  engine::Camera::OnPreRender().Unsubscribe(preRender_);
  engine::Camera::OnPostRender().Unsubscribe(postRender_);
  preRender_ = postRender_ = 0;
  if (attachedTo_) attachedTo_->RemoveCommandBuffer(engine::CameraEvent::AfterEverything, commandBuffer);
  attachedTo_.Reset();
}

void ShadowMapCamera::OnDisable() {
  Detach();
  if (reciverMesh) reciverMesh->gameObject()->SetActive(false);
}

void ShadowMapCamera::OnDestroy() { Detach(); }

void ShadowMapCamera::Update() {
  if (reciverMesh && !reciverMesh->gameObject()->activeSelf() && gameObject()->activeInHierarchy()) {
    reciverMesh->gameObject()->SetActive(true);
  }
}

/*
 * Renders a flat shadow texture from a light's direction and keeps the mesh that shows it on the
 * ground. OnEnable prepares the texture and command list, joins the game camera and hooks its
 * render events. From then on OnPreRender places this transform and the receiver, and OnPostRender
 * brings the command list up to date. Work is skipped by comparing stamps, bits and list inputs
 * with those of the last run, so whatever newly affects the placing or the list must also enter
 * PlacingNow or ListInputs, or a change to it goes unnoticed.
 */
#include "presentation/stage/ShadowMapCamera.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

// The strings are the names the visitor sees, so "reciverMesh" must keep its spelling to match
// data stored under it. The texture is not visited; Initialise makes it unless code has set one.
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

// Custom casters are not filtered by layer. A renderer added twice is listed twice and drawn
// twice, and each removal takes out one entry.
void ShadowMapCamera::AddCustomCaster(engine::Renderer* r) {
  if (r != nullptr) customCasters.emplace_back(r);
}

void ShadowMapCamera::RemoveCustomCaster(engine::Renderer* r) {
  auto it = std::find_if(customCasters.begin(), customCasters.end(), [r](const auto& c) { return c.get() == r; });
  if (it != customCasters.end()) customCasters.erase(it);
}

// Follows the direction from startPos down to the plane y = 0, then lifts the result to 0.01. From
// (0, 4, 0) along (0.5, -1, 0), t is 4 and the result (2, 0.01, 0). direction.y must not be 0.
Vector3 ShadowMapCamera::GetProjectedVector(Vector3 startPos, Vector3 direction) {
  const float t = Mathf::Abs(startPos.y / direction.y);
  return Vector3{startPos.x + t * direction.x, 0.01f, startPos.z + t * direction.z};
}

void ShadowMapCamera::SetGlobalScale(engine::Transform& transform, Vector3 globalScale) {
  // With a local scale of one, lossyScale gives what the parents contribute, and dividing by that
  // cancels it: under a parent scaled by 2, a wanted 3 becomes a local 1.5. No parent axis may be
  // scaled to 0.
  transform.SetLocalScale(Vector3::one());
  const Vector3 s = transform.lossyScale();
  transform.SetLocalScale(Vector3{globalScale.x / s.x, globalScale.y / s.y, globalScale.z / s.z});
}

// Runs once, from the first OnEnable, so renderers added to the model later are not picked up here
// and have to come in through AddCustomCaster.
void ShadowMapCamera::Initialise() {
  castersList.clear();
  if (engine::Transform* parent = transform()->parent()) {
    for (engine::Renderer* r : parent->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
      castersList.emplace_back(r);
    }
  }
  // From the end, each removed entry replaced by the last (kept ones may change order).
  for (size_t i = castersList.size(); i-- > 0;) {
    // This loop filters by layer alone; whether an object is active is asked for each list in
    // SetupCommandBuffer. Going backwards, the entry moved into slot i has already been checked.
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
  // The texture goes in through a property block, so the shared material stays unchanged and can
  // serve several receivers, each with its own texture.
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

namespace {
// Compares bytes, not numbers: 0 and -0 differ, while a NaN equals itself. A cached result is
// therefore reused only for exactly the same input.
bool SameBits(const engine::Quaternion& a, const engine::Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

Vector3 ShadowMapCamera::EulerMemo::Of(const engine::Quaternion& q) {
  if (!valid || !SameBits(q, rotation)) {
    rotation = q;
    euler = q.eulerAngles();
    valid = true;
  }
  return euler;
}

void ShadowMapCamera::SetupPositions() {
  if (!dirLight || !root) return;
  engine::Transform* light = dirLight->transform();
  // What follows from the light's rotation alone is made again only when it turns.
  const engine::Quaternion lightRotation = light->rotation();
  if (!lightFollow_.valid || !SameBits(lightRotation, lightFollow_.rotation)) {
    lightFollow_.rotation = lightRotation;
    lightFollow_.forward = lightRotation * Vector3::forward();
    const Vector3 e = lightRotation.eulerAngles();
    // Dropping the roll keeps this camera's right axis level, which lets SetupForNextFrame lay the
    // receiver flat with a yaw alone.
    lightFollow_.selfRotation = engine::Quaternion::Euler(Vector3{e.x, e.y, 0});
    lightFollow_.valid = true;
  }
  const Vector3 f = lightFollow_.forward;
  engine::Transform* self = transform();
  // With the root at the origin, offset 10 and f = (0.6, -0.8, 0), this transform goes to (-6, 8,
  // 0). Below, k is 8 / 0.8 = 10, which brings the receiver back to x = 0, under the root.
  self->SetPosition(root->position() - f * offset);
  self->SetRotation(lightFollow_.selfRotation);
  if (!reciverMesh) return;
  const Vector3 p = self->position();
  const float h = ShadowHeight();
  const float k = p.y / Mathf::Abs(f.y);
  reciverMesh->transform()->SetPosition(Vector3{p.x + f.x * k, h, p.z + f.z * k});
}

float ShadowMapCamera::ShadowHeight() {
  const StageGraphicManager* stage = StageGraphicManager::Instance();
  return stage != nullptr ? stage->GetShadowYOffset() : 0.01f;
}

void ShadowMapCamera::SetupProjectedPlane() {
  engine::Transform* self = transform();
  const Vector3 p = self->position(), u = self->up(), r = self->right(), f = self->forward();
  const float s = orthographicSize;
  // Bottom right, top left and top right of the orthographic view; SetupForNextFrame measures
  // width from 1 to 2 and height from 0 to 2.
  groundPoints = {p - u * s + r * s, p + u * s - r * s, p + u * s + r * s};
  for (Vector3& corner : groundPoints) {
    const float t = Mathf::Abs(corner.y / f.y);
    corner = corner + f * t;
    // One common height makes the distances between corners purely horizontal.
    corner.y = 0.01f;
  }
}

void ShadowMapCamera::SetupForNextFrame() {
  ++projectionSetups_;
  // The order matters: SetupProjectedPlane reads the position and axes that SetupPositions has
  // just written.
  SetupPositions();
  SetupProjectedPlane();
  if (!reciverMesh) return;
  engine::Transform* mesh = reciverMesh->transform();
  // The receiver covers the view's footprint on the ground. With orthographicSize 1.5 and the
  // light pitched 50 degrees, it is 3 wide and 3 / sin 50, about 3.9, long.
  SetGlobalScale(*mesh, Vector3{(groundPoints[1] - groundPoints[2]).magnitude(), (groundPoints[0] - groundPoints[2]).magnitude(), 1});
  mesh->SetEulerAngles(Vector3{90, 0, -transform()->eulerAngles().y});
}

void ShadowMapCamera::SetupCommandBuffer() {
  if (!commandBuffer) return;
  engine::Transform* self = transform();
  // The list is the same as the last one made while the view, the target and
  // what it draws stay the same: it is kept instead of being made again.
  ListInputs inputs;
  inputs.position = self->position();
  inputs.rotation = self->rotation();
  inputs.size = orthographicSize;
  inputs.drawMaterial = drawMaterial.get();
  inputs.target = targetTexture.texture.get();
  // Must skip the same renderers as the draw lambda below, or a changed set of casters could pass
  // for the old one. The slot count is noted because each slot becomes one draw.
  auto list = [&inputs](const std::vector<engine::Ref<engine::Renderer>>& renderers) {
    for (const auto& r : renderers) {
      if (!r || !r->gameObject()->activeSelf()) continue;
      inputs.drawn.emplace_back(r->GetInstanceID(), r->sharedMaterials().size());
    }
  };
  // Borrows the vector kept from the last call, so that its storage is reused; both ways out give
  // one back.
  inputs.drawn.swap(scratchDrawn_);
  inputs.drawn.clear();
  list(castersList);
  list(customCasters);
  // The buffer's identity and command count are checked too, since commandBuffer is public and
  // could have been replaced, cleared or added to elsewhere.
  if (listMade_ && listBuffer_ == commandBuffer.get() && commandBuffer->commands().size() == listCommands_ &&
      listInputs_.Same(inputs)) {
    scratchDrawn_.swap(inputs.drawn);
    return;
  }
  // The inverse puts points ahead of this transform at positive z; the scale flips them to
  // negative z, the side a view matrix looks along.
  const engine::Matrix4x4 view =
      engine::Matrix4x4::Scale(Vector3{1, 1, -1}) *
      engine::Matrix4x4::TRS(self->position(), self->rotation(), Vector3::one()).inverse();
  const float s = orthographicSize;
  const engine::Matrix4x4 projection = engine::Matrix4x4::Ortho(-s, s, -s, s, 0, 100);
  commandBuffer->Clear();
  commandBuffer->SetViewProjectionMatrices(view, projection);
  commandBuffer->SetRenderTarget(targetTexture);
  // Only the colour is cleared, to white, so with no active caster the texture ends up plain
  // white.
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
  std::swap(listInputs_, inputs);
  scratchDrawn_.swap(inputs.drawn);
  listMade_ = true;
  listBuffer_ = commandBuffer.get();
  listCommands_ = commandBuffer->commands().size();
}

bool ShadowMapCamera::ListInputs::Same(const ListInputs& o) const {
  return std::memcmp(&position, &o.position, sizeof position) == 0 && SameBits(rotation, o.rotation) &&
         std::memcmp(&size, &o.size, sizeof size) == 0 && drawMaterial == o.drawMaterial && target == o.target &&
         drawn == o.drawn;
}

ShadowMapCamera::Stamped ShadowMapCamera::Stamped::Of(const engine::Transform* t) {
  // A missing transform gives the same value as a default Stamped, so "still missing" compares as
  // unchanged.
  return Stamped{t, t != nullptr ? t->worldStamp() : 0};
}

void ShadowMapCamera::KeepValues() {
  lastLightEuler = dirLight ? lightEuler_.Of(dirLight->transform()->rotation()) : Vector3{};
  engine::Transform* parent = RootParent();
  lastParentPos = parent != nullptr ? parent->position() : Vector3{};
  lastParentEuler = parent != nullptr ? parentEuler_.Of(parent->rotation()) : Vector3{};
  keptLight_ = Stamped::Of(dirLight ? dirLight->transform() : nullptr);
  keptParent_ = Stamped::Of(parent);
}

bool ShadowMapCamera::Moved() const {
  const engine::Transform* parent = RootParent();
  // The same world values as when kept: the comparison below could only say no.
  if (Stamped::Of(dirLight ? dirLight->transform() : nullptr) == keptLight_ && Stamped::Of(parent) == keptParent_)
    return false;
  // Differing stamps are not enough: a light that shifts without turning gets a new stamp but the
  // same angles, and needs no new projection.
  const Vector3 lightEuler = dirLight ? lightEuler_.Of(dirLight->transform()->rotation()) : Vector3{};
  const Vector3 pos = parent != nullptr ? parent->position() : Vector3{};
  const Vector3 euler = parent != nullptr ? parentEuler_.Of(parent->rotation()) : Vector3{};
  auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  return !(same(lightEuler, lastLightEuler) && same(pos, lastParentPos) && same(euler, lastParentEuler));
}

void ShadowMapCamera::OnPreRender(engine::Camera* camera) {
  if (camera == nullptr || camera != GameCamera() || !gameObject()->activeInHierarchy()) return;
  // A scene may wake its strikers before its cameras: the list joins the
  // game camera on that camera's first frame, before it runs its lists.
  if (attachedTo_.get() != camera) AttachTo(camera);
  if (!Moved()) {
    // Placing again from the same world values would write the same values.
    if (!placedValid_ || !(PlacingNow() == placed_)) {
      SetupPositions();
      // Taken after the writes, because it records the stamps of this transform and the receiver,
      // which those writes change.
      placed_ = PlacingNow();
      placedValid_ = true;
    }
    return;
  }
  SetupForNextFrame();
  KeepValues();
  placed_ = PlacingNow();
  placedValid_ = true;
}

ShadowMapCamera::Placing ShadowMapCamera::PlacingNow() const {
  // Without a light or root this stays at its defaults, matching SetupPositions, which then does
  // nothing.
  Placing now;
  if (!dirLight || !root) return now;
  now.light = Stamped::Of(dirLight->transform());
  now.root = Stamped::Of(root.get());
  now.self = Stamped::Of(transform());
  now.offsetBits = std::bit_cast<uint32_t>(offset);
  if (engine::MeshRenderer* mesh = reciverMesh.get()) {
    now.mesh = Stamped::Of(mesh->transform());
    now.heightBits = std::bit_cast<uint32_t>(ShadowHeight());
  }
  return now;
}

void ShadowMapCamera::OnPostRender(engine::Camera* camera) {
  if (camera == nullptr || camera != GameCamera() || !gameObject()->activeInHierarchy()) return;
  SetupCommandBuffer();
}

void ShadowMapCamera::OnEnable() {
  // Must come before AttachTo, which hands the command buffer made here to the camera.
  if (!inited) Initialise();
  preRender_ = engine::Camera::OnPreRender().Subscribe([this](engine::Camera* c) { OnPreRender(c); });
  postRender_ = engine::Camera::OnPostRender().Subscribe([this](engine::Camera* c) { OnPostRender(c); });
  if (engine::Camera* camera = GameCamera()) AttachTo(camera);
  if (dirLight && root) transform()->SetPosition(root->position() - dirLight->transform()->forward() * offset);
  SetupForNextFrame();
  SetupCommandBuffer();
  KeepValues();
  // Makes the next OnPreRender place the shadow even if nothing has moved since.
  placedValid_ = false;
  if (reciverMesh) reciverMesh->gameObject()->SetActive(true);
}

void ShadowMapCamera::AttachTo(engine::Camera* camera) {
  // Taking the list off the old camera first keeps it from running on two cameras.
  if (attachedTo_) attachedTo_->RemoveCommandBuffer(engine::CameraEvent::AfterEverything, commandBuffer);
  camera->AddCommandBuffer(engine::CameraEvent::AfterEverything, commandBuffer);
  attachedTo_ = camera;
}

// Called on disable and on destroy; a second call finds both tokens 0 and no camera attached.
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
  // Shows the receiver again if something else switched it off while this object is active.
  if (reciverMesh && !reciverMesh->gameObject()->activeSelf() && gameObject()->activeInHierarchy()) {
    reciverMesh->gameObject()->SetActive(true);
  }
}

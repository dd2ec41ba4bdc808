#pragma once
// Small render helpers set up in scene data: bounds-change reports, a
// billboard that turns as a camera does, a mesh tint through a property
// block, and the marker of the menu background camera.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/ui/UIEvent.h"
#include "core/Manager.h"

namespace engine {
class Renderer;
class MeshRenderer;
}  // namespace engine

class OnRendererBoundsChanged : public engine::Behaviour {
 public:
  using ChangeEvent = engine::ui::UIEvent<engine::Bounds>;
  ChangeEvent onChangeEvent;
  const engine::Bounds& bounds() const { return bounds_; }
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Report();
  void BeforeRender();
  engine::Bounds bounds_;
  engine::Renderer* renderer_ = nullptr;
  engine::EventToken token_ = 0;
};

class Billboard : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> camera;
  bool billboardXAxis = true, billboardYAxis = true, billboardZAxis = true;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Update() override;

 private:
  // The facing depends only on the camera's rotation and ours: while neither
  // changed since the last turn, there is nothing to do.
  bool faced_ = false;
  engine::Quaternion cameraRotation_, ownRotation_;
};

class MeshColor : public engine::Behaviour {
 public:
  std::string _ColorPropertyKeywordName = "_TintColor";
  engine::Color _Color = engine::Color::white();
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::MeshRenderer* m_pMesh = nullptr;
  engine::MaterialPropertyBlock m_kBlock;
};

class UIBackgroundCamera : public Manager<UIBackgroundCamera> {};

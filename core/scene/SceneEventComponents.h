#pragma once
// Small pieces scenes are assembled from: a component that reports its
// object's enabling, taps on 3D objects passed on as named messages, pointer
// events relayed to another object, and components that place their object in
// the hierarchy when created.

#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

class EnableStateEvent : public engine::MonoBehaviour {
 public:
  std::function<void(engine::GameObject*)> OnObjectEnable;
  std::function<void(engine::GameObject*)> OnObjectDisable;
  void OnEnable() override;
  void OnDisable() override;
};

// A tap on this object's collider, through the match camera (else the 3D
// interface camera); nothing while the game is paused.
class OnTapEvent : public engine::MonoBehaviour {
 public:
  // The match camera when one is shown, else the 3D interface camera; set by
  // the composition root, Camera::main until then.
  static inline std::function<engine::Camera*()> tapCamera;

  float Distance = 100.0f;
  int32_t Mask = -1;
  engine::Ref<engine::GameObject> Caller;
  std::string Function;

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
};

class ClickDetection : public engine::MonoBehaviour,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler,
                       public engine::ui::IPointerEnterHandler,
                       public engine::ui::IPointerExitHandler {
 public:
  engine::Ref<engine::GameObject> destGo;
  void OnPointerDown(engine::ui::PointerEventData& data) override;
  void OnPointerUp(engine::ui::PointerEventData& data) override;
  void OnPointerEnter(engine::ui::PointerEventData& data) override;
  void OnPointerExit(engine::ui::PointerEventData& data) override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void Tell(const char* message);
};

// Clones its template under its own object when created.
class AddTemplateChild : public engine::MonoBehaviour {
 public:
  std::string Template;  // a template name under data/templates/
  void Awake() override;
  void Fields(engine::FieldVisitor& visitor) override;
};

// Moves its object under the given transform at start.
class ChildToTransform : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> Transform_;
  void Start() override;
  void Fields(engine::FieldVisitor& visitor) override;
};

#pragma once
// A tap on a 3D object through a given camera: a press on the object and a
// release with little pointer and camera movement in between. A drag that
// scrolls the camera (the career map) is no tap.

#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

class Click3DController : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Camera> referenceCamera;
  int32_t mask = -1;
  float maxDistance = 999.0f;
  // Screen pixels.
  float tapTolerance = 20.0f;
  // World units.
  float cameraTolerance = 2.0f;
  engine::Ref<engine::GameObject> Caller;
  std::string Function;
  std::string FunctionDown;

  bool isTapping = false;
  engine::Vector3 tappingPoint;
  engine::Vector3 tappingCameraPosition;

  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  // The first hit of a ray from the pointer through the camera is this object.
  bool PointerHitsThisObject(const engine::Camera& camera, float distance, int32_t layers) const;
};

/*
 * Steps a frame number up and down on the renderer's shared material, one step each time the
 * current frame's duration has run out. Start arms a short countdown of updates, and Update then
 * schedules each step from the time of the last write.
 */
#include "presentation/stage/UVTileSequencer.h"

#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/stage/ShadersProperties.h"

ENGINE_REGISTER_TYPE(UVTileSequencer, engine::Component);

void UVTileSequencer::Start() {
  frameCounter = 3;
  nextTime = -1;
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) mat = renderer->sharedMaterial();
}

void UVTileSequencer::Update() {
  const float now = engine::Time::time();
  if (nextTime < 0) {
    // Starts on the third frame.
    if (--frameCounter > 0) return;
    nextTime = now;
  }
  if (!(nextTime > 0) || now < nextTime) return;
  auto write = [&](float value) {
    frame = value;
    if (mat) mat->SetFloat(ShadersProperties::frameId(), frame);
    nextTime = now + time;
  };
  // With frameCount 4 the writes run 1, 2, 3, 2, 1, 0 and then 1 again.
  if (forward && frame < frameCount - 1) {
    write(frame + 1);
    return;
  }
  // Falls through to the step back within the same update, so the turn at the top costs no extra
  // update.
  forward = false;
  if (frame > 0) {
    write(frame - 1);
  } else {
    // The turn at 0 writes nothing; the next update steps forward at once.
    forward = true;
  }
}

void UVTileSequencer::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("frameCount", frameCount);
  v.Field("time", time);
}

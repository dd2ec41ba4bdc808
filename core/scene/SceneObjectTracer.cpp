/*
 * Formats the object's name and lifecycle step into one rich-text line that replaces the previous
 * one.
 */
#include "core/scene/SceneObjectTracer.h"

#include <fmt/format.h>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

void SceneObjectTracer::Trace(const char* step) {
  // Turns the float channels into bytes for the hex tag, so 0.5 becomes 80.
  const engine::Color32 c(logColor);
  sb = fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}:{}</color>", c.r, c.g, c.b, c.a, gameObject()->name(), step);
}

void SceneObjectTracer::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("logWithErrors", logWithErrors);
  v.Field("logColor", logColor);
}

ENGINE_REGISTER_TYPE(SceneObjectTracer, engine::Component);

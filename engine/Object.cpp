#include "engine/Object.h"

#include <atomic>

#include "engine/EngineInternal.h"

namespace engine {

namespace {
std::atomic<int32_t> g_nextInstanceId{0};
}  // namespace

// Each engine numbers its objects from 1, so runs repeat exactly.
void ResetObjectIds() { g_nextInstanceId.store(0); }

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(++g_nextInstanceId), life_(std::make_shared<detail::ObjectLife>()) {}

Object::~Object() { life_->alive = false; }

void Object::MarkDestroyed() {
  ++detail::StructureChanges();
  destroyRequested_ = true;
  life_->alive = false;
}

}  // namespace engine

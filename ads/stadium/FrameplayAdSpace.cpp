/*
 * Counts shown time until a surface's advert is due, then raises OnAdLoaded once. A copy linked by
 * Synch keeps no count of its own and follows its master's loaded flag.
 */
#include "ads/stadium/FrameplayAdSpace.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "platform/InStadiumAdsSdk.h"

ENGINE_REGISTER_TYPE(FrameplaySDK::FrameplayAdSpace, engine::MonoBehaviour);

namespace FrameplaySDK {

void FrameplayAdSpace::Synch(FrameplayAdSpace* copy) {
  if (copy == nullptr || copy == this) return;
  copy->master_ = this;
  copies_.emplace_back(copy);
}

void FrameplayAdSpace::MarkLoaded() {
  if (loaded_) return;
  loaded_ = true;
  OnAdLoaded.Invoke(this);
}

void FrameplayAdSpace::Update() {
  if (loaded_ || isPaused) return;
  std::shared_ptr<platform::InStadiumAdsSdk> sdk = platform::InStadiumAdsSdk::Current();
  if (!sdk || !sdk->SessionStarted()) return;
  if (const FrameplayAdSpace* master = master_.get()) {
    if (master->IsLoaded()) MarkLoaded();
    return;
  }
  const std::optional<double> needed = sdk->LoadSeconds(surfaceId);
  if (!needed) return;
  // Time adds up only in updates that get this far, so a pause keeps the progress: 2 seconds
  // before it and 1 after satisfy a need of 3.
  shownSeconds_ += engine::Time::deltaTime();
  if (shownSeconds_ >= *needed) MarkLoaded();
}

void FrameplayAdSpace::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("surfaceId", surfaceId);
}

}  // namespace FrameplaySDK

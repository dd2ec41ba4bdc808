/*
 * Keeps slave animators in step with the master animator on the handler's own object. Awake folds
 * the scene's entries into one mapping list for each slave. Play and cross-fade calls go to the
 * master first and are then carried over to the slaves mapped from that layer, while speed,
 * parameters and manual updates go to master and slaves alike. Disabled slaves are passed over;
 * when a slave's object is enabled again, its notifier brings it back to the master's speed and to
 * a mirrored state.
 */
#include "match/anim/AnimatorHandler.h"

#include <algorithm>

#include "core/OnEnableEvent.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"

ENGINE_REGISTER_TYPE(AnimatorHandler, engine::Component);

using engine::Animator;

void AnimatorHandler::SerializableData::Fields(engine::FieldVisitor& v) {
  v.Field("slave", slave);
  v.Field("layerToLayerList", layerToLayerList);
}

void AnimatorHandler::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("slaveAnimators", slaveAnimators);
  v.Field("masterToSlaveLayersList", masterToSlaveLayersList);
}

void AnimatorHandler::Awake() {
  masterAnimator_ = GetComponent<Animator>();
  // The component carries on without a master: play and cross-fade calls then do nothing, while
  // speed, parameters and updates still reach the slaves.
  if (!masterAnimator_) engine::Debug::LogError("AnimatorHandler on " + gameObject()->name() + " has no animator");
  for (const SerializableData& entry : masterToSlaveLayersList) {
    if (!entry.slave) {
      engine::Debug::LogWarning("AnimatorHandler on " + gameObject()->name() + ": a slave entry names no animator");
      continue;
    }
    // The notifier is optional. A slave without one gets no catch-up on being enabled and waits
    // for the next call.
    if (auto* notifier = entry.slave->gameObject()->GetComponent<OnEnableEvent>()) {
      const engine::EventToken token =
          notifier->OnObjectEnable.Subscribe([this](engine::GameObject* object) { OnSlaveObjectEnable(object); });
      // The callback captures this, so the token is kept with its notifier for OnDestroy to
      // unsubscribe.
      enableSubscriptions_.push_back({engine::Ref<OnEnableEvent>(notifier), token});
    }
    // A slave may be listed more than once: entries with 2 and 1 mappings become one list of 3.
    auto it = std::find_if(bySlave_.begin(), bySlave_.end(),
                           [&](const auto& pair) { return pair.first.get() == entry.slave.get(); });
    if (it == bySlave_.end()) {
      bySlave_.emplace_back(entry.slave, entry.layerToLayerList);
    } else {
      it->second.insert(it->second.end(), entry.layerToLayerList.begin(), entry.layerToLayerList.end());
    }
  }
}

void AnimatorHandler::OnDestroy() {
  // The notifiers may outlive us.
  for (auto& [notifier, token] : enableSubscriptions_)
    if (notifier) notifier->OnObjectEnable.Unsubscribe(token);
  enableSubscriptions_.clear();
}

// The null test comes first, since a slave may be gone while the handler still lists it.
bool AnimatorHandler::TakesPart(const engine::Ref<Animator>& slave) { return slave && slave->isActiveAndEnabled(); }

void AnimatorHandler::PlayAnimation(std::string_view stateName) {
  if (!masterAnimator_) return;
  masterAnimator_->Play(stateName);
  // Makes the new state current before the slaves are handled, because they follow the state read
  // back from the master and not the name passed in.
  masterAnimator_->Update(0);
  HandleSlaveAnimatorAnimation(0, 0);
}

void AnimatorHandler::PlayAnimation(std::string_view stateName, int32_t layer, float normalizedTime) {
  if (!masterAnimator_) return;
  masterAnimator_->Play(stateName, layer, normalizedTime);
  masterAnimator_->Update(0);
  HandleSlaveAnimatorAnimation(layer, normalizedTime);
}

void AnimatorHandler::PlayAnimation(int32_t stateHash, int32_t layer, float normalizedTime) {
  if (!masterAnimator_) return;
  masterAnimator_->Play(stateHash, layer, normalizedTime);
  masterAnimator_->Update(0);
  HandleSlaveAnimatorAnimation(layer, normalizedTime);
}

void AnimatorHandler::CrossFade(std::string_view stateName, int32_t layer) {
  // Drawn once, so master and slaves blend over the same length.
  CrossFade(stateName, engine::Random::Range(kMinBlend, kMaxBlend), layer);
}

void AnimatorHandler::CrossFade(std::string_view stateName, float transitionDuration, int32_t layer) {
  if (!masterAnimator_) return;
  masterAnimator_->CrossFade(stateName, transitionDuration, layer);
  HandleSlaveAnimatorBlending(stateName, layer, transitionDuration);
}

void AnimatorHandler::SetSpeed(float speed) {
  if (masterAnimator_) masterAnimator_->SetSpeed(speed);
  for (auto& [slave, mappings] : bySlave_)
    if (TakesPart(slave)) slave->SetSpeed(speed);
}

void AnimatorHandler::RequestUpdate(float deltaTime) {
  if (masterAnimator_) masterAnimator_->Update(deltaTime);
  for (auto& [slave, mappings] : bySlave_)
    if (TakesPart(slave)) slave->Update(deltaTime);
}

void AnimatorHandler::SetFloatParameter(std::string_view name, float value) {
  if (masterAnimator_) masterAnimator_->SetFloat(name, value);
  for (auto& [slave, mappings] : bySlave_)
    if (TakesPart(slave)) slave->SetFloat(name, value);
}

void AnimatorHandler::SetBoolParameter(std::string_view name, bool value) {
  if (masterAnimator_) masterAnimator_->SetBool(name, value);
  for (auto& [slave, mappings] : bySlave_)
    if (TakesPart(slave)) slave->SetBool(name, value);
}

// Relies on its callers for a master that exists and has already switched state.
void AnimatorHandler::HandleSlaveAnimatorAnimation(int32_t layer, float normalizedTime) {
  for (auto& [slave, mappings] : bySlave_) {
    if (!TakesPart(slave)) continue;
    for (const LayerToLayer& m : mappings) {
      if (m.masterLayer != layer) continue;
      const int32_t current = masterAnimator_->GetCurrentAnimatorStateInfo(m.masterLayer).shortNameHash;
      const auto& mirror = m.animationsToMirror;
      // With master layer 0 mapped to slave layer 1 and a start time of 0.5, a listed state starts
      // on slave layer 1 at 0.5. An unlisted one gives the default from 0, or leaves the layer as
      // it is when no default is specified.
      if (std::find(mirror.begin(), mirror.end(), current) != mirror.end()) {
        slave->Play(current, m.slaveLayer, normalizedTime);
        slave->Update(0);
      } else if (m.slaveDefaultAnimationSpecified) {
        slave->Play(m.slaveDefaultAnimation, m.slaveLayer, 0);
        slave->Update(0);
      }
    }
  }
}

// Goes by the requested name alone: unlike the play path, it consults neither the mirror list nor
// the default.
void AnimatorHandler::HandleSlaveAnimatorBlending(std::string_view stateName, int32_t layer, float length) {
  for (auto& [slave, mappings] : bySlave_) {
    if (!TakesPart(slave)) continue;
    for (const LayerToLayer& m : mappings)
      if (m.masterLayer == layer) slave->CrossFade(stateName, length, m.slaveLayer);
  }
}

void AnimatorHandler::OnSlaveObjectEnable(engine::GameObject* object) {
  if (!object || !masterAnimator_) return;
  Animator* animator = object->GetComponent<Animator>();
  if (!animator) return;
  // The event passes only the object, so its mappings are found again through its animator.
  auto it = std::find_if(bySlave_.begin(), bySlave_.end(),
                         [&](const auto& pair) { return pair.first.get() == animator; });
  if (it == bySlave_.end()) return;
  for (const LayerToLayer& m : it->second) {
    // The running time is taken over as well: a master 0.4 into a listed state puts the slave at
    // 0.4. For an unlisted state nothing is played here, not even the default.
    const engine::AnimatorStateInfo info = masterAnimator_->GetCurrentAnimatorStateInfo(m.masterLayer);
    const auto& mirror = m.animationsToMirror;
    if (std::find(mirror.begin(), mirror.end(), info.shortNameHash) != mirror.end()) {
      animator->Play(info.shortNameHash, m.slaveLayer, info.normalizedTime);
      animator->Update(0);
    }
  }
  // SetSpeed passes over a disabled slave, so the speed is copied here even when no state was
  // mirrored.
  animator->SetSpeed(masterAnimator_->speed());
}

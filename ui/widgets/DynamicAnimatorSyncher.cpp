/*
 * Copies the master's enabled state, layer states and speed to the slave in LateUpdate, in that
 * order. For a layer mapping it either plays the master's state at the master's time, starts a
 * default animation once, or leaves the slave alone. The choice depends on currentAnimHashByLayer,
 * which carries over from frame to frame and is keyed by slave layer, so mappings onto the same
 * slave layer share one entry.
 */
#include "ui/widgets/DynamicAnimatorSyncher.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"

ENGINE_REGISTER_TYPE(DynamicAnimatorSyncher, engine::Component);

void DynamicAnimatorSyncher::Awake() { slaveAnimator = GetComponent<engine::Animator>(); }

std::string DynamicAnimatorSyncher::ToString() const {
  if (!masterToSlaveLayers) return "Not initialized";
  std::string out = "Mirrored Layers: ";
  bool first = true;
  for (const LayerToLayer& m : *masterToSlaveLayers) {
    if (!first) out += ", ";
    first = false;
    out += std::to_string(m.masterLayer) + " -> " + std::to_string(m.slaveLayer) + " (" +
           std::to_string(m.animationsToMirror.size()) + " clips)";
  }
  return out;
}

void DynamicAnimatorSyncher::LateUpdate() {
  engine::Animator* master = masterAnimator.get();
  engine::Animator* slave = slaveAnimator.get();
  if (master == nullptr || slave == nullptr) return;
  if (!master->enabled() && slave->enabled()) {
    slave->SetEnabled(false);
  } else if (master->enabled() && !slave->enabled()) {
    slave->SetEnabled(true);
  }
  // A disabled slave gets neither states nor speed. Both catch up in the frame in which the master
  // is enabled again.
  if (!slave->enabled()) return;

  if (masterToSlaveLayers) {
    for (const LayerToLayer& mapping : *masterToSlaveLayers) {
      const engine::AnimatorStateInfo masterState = master->GetCurrentAnimatorStateInfo(mapping.masterLayer);
      const engine::AnimatorStateInfo slaveState = slave->GetCurrentAnimatorStateInfo(mapping.slaveLayer);
      const int32_t h = masterState.shortNameHash;
      auto entry = currentAnimHashByLayer.find(mapping.slaveLayer);
      const bool hasEntry = entry != currentAnimHashByLayer.end();

      bool mirror = false;
      if (hasEntry && entry->second.first == h) {
        // The default already runs for this master state. Playing it again would restart it at 0
        // each frame.
        if (entry->second.second) continue;
        // Equal times mean the slave is in step, so the replay is saved. Any difference puts it
        // back at the master's time.
        if (masterState.normalizedTime == slaveState.normalizedTime) continue;
        mirror = true;
      } else if (std::find(mapping.animationsToMirror.begin(), mapping.animationsToMirror.end(), h) !=
                 mapping.animationsToMirror.end()) {
        mirror = true;
      } else if (mapping.slaveDefaultAnimationSpecified) {
        // The default also stays when the master moves from one unmirrored state to another. Once
        // a mirrored state has been played the flag is false, and the next unmirrored state starts
        // the default anew.
        if (hasEntry && entry->second.second) continue;
        slave->Play(mapping.slaveDefaultAnimation, mapping.slaveLayer, 0.0f);
        slave->Update(0.0f);
        currentAnimHashByLayer[mapping.slaveLayer] = {h, true};
        continue;
      }
      if (!mirror) continue;
      slave->Play(h, mapping.slaveLayer, masterState.normalizedTime);
      // Zero time is passed: the slave takes on the state just played without moving past the
      // master's time.
      slave->Update(0.0f);
      currentAnimHashByLayer[mapping.slaveLayer] = {h, false};
    }
  }
  slave->SetSpeed(master->speed());
}

void DynamicAnimatorSyncher::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("masterAnimator", masterAnimator);
  if (visitor.IsReading()) {
    // Present in the data, even empty, counts as set.
    if (visitor.BeginField("masterToSlaveLayers")) {
      std::vector<LayerToLayer> layers;
      visitor.Visit(layers);
      visitor.EndField();
      masterToSlaveLayers = std::move(layers);
    }
  } else if (masterToSlaveLayers) {
    // Written only when set, so that an absent list is still absent after being read back.
    visitor.Field("masterToSlaveLayers", *masterToSlaveLayers);
  }
}

/*
 * Finds named parts and joints in a character's hierarchy, hangs each part under its joint and
 * gives it the local placement of the selected rule. AutoConfigure does this pass and records the
 * attached parts in allParentedPartReferences, which the instantiate methods then offer to cloned
 * meshes as places to attach. Those methods run the pass themselves, without a rule, if it hasn't
 * happened yet. Whatever gets attached takes the layer of this component's object, down through
 * its children.
 */
#include "core/scene/JointParentSetter.h"

#include "core/extensions/TransformExtensions.h"
#include "core/scene/AttachableMesh.h"
#include "engine/FieldVisitor.h"
#include "engine/Template.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

void JointParentSetter::PositionData::Fields(engine::FieldVisitor& v) {
  v.Field("positioningRuleId", positioningRuleId);
  v.Field("worldPositionStays", worldPositionStays);
  v.Field("manualLocalPosition", manualLocalPosition);
  v.Field("manualLocalRotation", manualLocalRotation);
  v.Field("manualLocalScale", manualLocalScale);
}

void JointParentSetter::PartToParentJoint::Fields(engine::FieldVisitor& v) {
  v.Field("GOName", GOName);
  v.Field("JointName", JointName);
  v.Field("PositionDataCfg", PositionDataCfg);
}

void JointParentSetter::Awake() {
  if (autoStart) AutoConfigure(std::nullopt);
}

void JointParentSetter::AutoConfigure(const std::optional<std::string>& positioningRuleId) {
  // The list is rebuilt on each run, so configuring again for another rule doesn't record the same
  // part twice.
  allParentedPartReferences.clear();
  if (engine::Animator* animator = animatorToBeTPosed.get();
      animator != nullptr && animator->gameObject()->activeSelf() && animator->runtimeAnimatorController()) {
    // The skeleton stands in its reference pose while the parts are attached.
    animator->Play(tPoseAnimationName, 0, 0.0f);
    // Play only selects the state; this small manual step evaluates it now, so the joints are
    // posed before the loop below reads them.
    animator->Update(0.016f);
  }
  // The search starts at the parent, so the skeleton and the parts may be siblings of this object.
  // Without a parent only its own subtree is searched.
  engine::Transform* root = transform()->parent();
  if (root == nullptr) root = transform();
  for (const PartToParentJoint& entry : allPartsToParentJoints) {
    engine::Transform* part = TransformExtensions::FindChildRecursive(root, entry.GOName);
    engine::Transform* joint = TransformExtensions::FindChildRecursive(root, entry.JointName);
    if (part == nullptr || joint == nullptr) continue;
    // Keeps the world placement on reparenting. The rule is applied afterwards because its values
    // are relative to the joint.
    part->SetParent(joint, true);
    ApplyPositionData(part, entry.PositionDataCfg, positioningRuleId);
    allParentedPartReferences.emplace_back(part);
  }
  LayerParentedParts();
  // Set even when no entry matched, so the instantiate methods won't repeat the search on their
  // own.
  configured = true;
}

// A missing or empty rule id takes the first entry; otherwise the first entry with that id wins.
// With entries "Male" and "Female", "Female" picks the second, while "Child" picks none and the
// part stays where it stood in the world. An entry with worldPositionStays has the same effect,
// and its manual values are ignored.
void JointParentSetter::ApplyPositionData(engine::Transform* item, const std::vector<PositionData>& positionData,
                                          const std::optional<std::string>& positioningRuleId) {
  if (item == nullptr || positionData.empty()) return;
  const PositionData* chosen = nullptr;
  if (!positioningRuleId || positioningRuleId->empty()) {
    chosen = &positionData.front();
  } else {
    for (const PositionData& data : positionData) {
      if (data.positioningRuleId == *positioningRuleId) {
        chosen = &data;
        break;
      }
    }
  }
  if (chosen == nullptr || chosen->worldPositionStays) return;
  item->SetLocalPosition(chosen->manualLocalPosition);
  item->SetLocalEulerAngles(chosen->manualLocalRotation);
  item->SetLocalScale(chosen->manualLocalScale);
}

void JointParentSetter::LayerParentedParts() {
  for (const engine::Ref<engine::Transform>& part : allParentedPartReferences) {
    ChangeLayerRecursiveStep(part.get(), gameObject()->layer());
  }
}

namespace {

// A clone of the mesh's object attached to one of the parts; null (the clone
// gone again, so failed attempts leave nothing behind) when none fits.
AttachableMesh* CloneAttached(const AttachableMesh& ren, const std::vector<engine::Ref<engine::Transform>>& parts) {
  engine::GameObject* copy = engine::Instantiate(*ren.gameObject());
  if (copy == nullptr) return nullptr;
  AttachableMesh* clone = copy->GetComponent<AttachableMesh>();
  if (clone != nullptr && clone->Attach(parts)) return clone;
  engine::Destroy(copy);
  return nullptr;
}

}  // namespace

bool JointParentSetter::InstantiateAndAttachChild(const AttachableMesh* ren) {
  // Comes before the null check, so even a call with a null mesh configures the character.
  if (!configured) AutoConfigure(std::nullopt);
  if (ren == nullptr) return false;
  AttachableMesh* clone = CloneAttached(*ren, allParentedPartReferences);
  if (clone == nullptr) return false;
  ChangeLayerRecursiveStep(clone->transform(), gameObject()->layer());
  return true;
}

int32_t JointParentSetter::InstantiateAndAttachChildren(const std::vector<const AttachableMesh*>& rens) {
  if (!configured) AutoConfigure(std::nullopt);
  int32_t attached = 0;
  for (const AttachableMesh* ren : rens) {
    if (ren == nullptr) continue;
    AttachableMesh* clone = CloneAttached(*ren, allParentedPartReferences);
    if (clone == nullptr) continue;
    // Instantiating adds "(Clone)" to the name, so the template's own name is put back.
    clone->gameObject()->SetName(ren->gameObject()->name());
    ChangeLayerRecursiveStep(clone->transform(), gameObject()->layer());
    clone->gameObject()->SetActive(false);
    ++attached;
  }
  LayerParentedParts();
  return attached;
}

// Overwrites the layer of the whole subtree, including children that had a different one. A null
// transform ends the call, so callers needn't check.
void JointParentSetter::ChangeLayerRecursiveStep(engine::Transform* t, int32_t layer) {
  if (t == nullptr) return;
  t->gameObject()->SetLayer(layer);
  for (engine::Transform* child : t->children()) ChangeLayerRecursiveStep(child, layer);
}

// Leaves out configured and allParentedPartReferences, which are runtime results that
// AutoConfigure produces.
void JointParentSetter::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("allPartsToParentJoints", allPartsToParentJoints);
  v.Field("autoStart", autoStart);
  v.Field("animatorToBeTPosed", animatorToBeTPosed);
  v.Field("tPoseAnimationName", tPoseAnimationName);
  v.Field("normalAnimationName", normalAnimationName);
}

ENGINE_REGISTER_TYPE(JointParentSetter, engine::Component);

#pragma once
// Attaches the parts of a character model to its skeleton's joints, placed by
// a per-body rule ("Male", "Female"), on the character's render layer. The
// character customisation calls AutoConfigure whenever the character changes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector3.h"

class AttachableMesh;

class JointParentSetter : public engine::MonoBehaviour {
 public:
  struct PositionData {
    std::string positioningRuleId;
    bool worldPositionStays = false;
    engine::Vector3 manualLocalPosition;
    engine::Vector3 manualLocalRotation;
    engine::Vector3 manualLocalScale{1, 1, 1};
    void Fields(engine::FieldVisitor& visitor);
  };
  struct PartToParentJoint {
    std::string GOName;
    std::string JointName;
    std::vector<PositionData> PositionDataCfg;
    void Fields(engine::FieldVisitor& visitor);
  };

  bool configured = false;
  std::vector<PartToParentJoint> allPartsToParentJoints;
  std::vector<engine::Ref<engine::Transform>> allParentedPartReferences;
  bool autoStart = false;
  engine::Ref<engine::Animator> animatorToBeTPosed;
  std::string tPoseAnimationName;
  std::string normalAnimationName;

  void AutoConfigure(const std::optional<std::string>& positioningRuleId);
  static void ApplyPositionData(engine::Transform* item, const std::vector<PositionData>& positionData,
                                const std::optional<std::string>& positioningRuleId);
  void LayerParentedParts();
  // Clones the mesh's object and attaches the clone to one of the parented
  // parts, on this object's layer; configures first when not yet configured.
  bool InstantiateAndAttachChild(const AttachableMesh* ren);
  // The same for each present mesh; the attached clones take the template's
  // name and start inactive. The number attached.
  int32_t InstantiateAndAttachChildren(const std::vector<const AttachableMesh*>& rens);
  static void ChangeLayerRecursiveStep(engine::Transform* t, int32_t layer);

  void Awake() override;
  void Fields(engine::FieldVisitor& visitor) override;
};

#pragma once
// A mesh of a character model that attaches to one of its skeleton's parts.
// The component sits on the mesh's object; bundles describe the same fields
// by name (AttachableMeshesListSO).

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/FieldVisitor.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"

class AttachableMesh : public engine::MonoBehaviour {
 public:
  struct Data {
    std::string meshName;
    // Empty: the first parent offered.
    std::string AccessoriesParentName;
    engine::Vector3 offsetPosition;
    engine::Vector3 offsetEulerAngles;
    engine::Vector3 localScale{1, 1, 1};
    void Fields(engine::FieldVisitor& visitor) {
      visitor.Field("meshName", meshName);
      visitor.Field("AccessoriesParentName", AccessoriesParentName);
      visitor.Field("offsetPosition", offsetPosition);
      visitor.Field("offsetEulerAngles", offsetEulerAngles);
      visitor.Field("localScale", localScale);
    }
  };

  Data data;

  // Parents the mesh (keeping its world placement) to the offered part named
  // AccessoriesParentName, then places it by its offsets; false when none fits.
  bool Attach(const std::vector<engine::Ref<engine::Transform>>& possibleParents);
  void Fields(engine::FieldVisitor& visitor) override { data.Fields(visitor); }
};

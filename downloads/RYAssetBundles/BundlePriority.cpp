/*
 * Implements changing, printing and ordering priorities. The layer is compared first and the grade
 * only within equal layers, with all negative grades treated alike.
 */
#include "downloads/RYAssetBundles/BundlePriority.h"

namespace Quillon::RYAssetBundles::Internal {

void BundlePriority::Set(PriorityLayer newLayer, int32_t newGrade, bool promoteOnly) {
  if (!promoteOnly) {
    layer = newLayer;
    // A negative grade keeps the old one: High with 7 set to Low with -1 becomes Low with 7.
    if (newGrade >= 0) grade = newGrade;
    return;
  }
  if (newLayer < layer) return;
  // Promotion without a grade raises the layer and keeps the present grade.
  if (newGrade < 0) {
    layer = newLayer;
    return;
  }
  // A higher layer with a lower grade is not applied.
  if (newGrade >= grade) {
    layer = newLayer;
    grade = newGrade;
  }
}

std::string BundlePriority::ToString() const {
  static const char* kLayers[] = {"Low", "Standard", "High"};
  // The range check below keeps a cast value from reading past the names.
  const int32_t index = static_cast<int32_t>(layer);
  return std::string("BundlePriority(") + (index >= 0 && index < 3 ? kLayers[index] : "?") + ", " +
         std::to_string(grade) + ")";
}

bool BundlePriority::Equal(const BundlePriority* a, const BundlePriority* b) {
  if (a == nullptr || b == nullptr) return a == nullptr && b == nullptr;
  if (a->layer != b->layer) return false;
  return a->grade == b->grade || (!a->HasGrade() && !b->HasGrade());
}

bool BundlePriority::Greater(const BundlePriority* a, const BundlePriority* b) {
  if (b == nullptr) return true;
  if (a == nullptr) return false;
  if (a->layer != b->layer) return a->layer > b->layer;
  // Without this, -1 would rank above -7 although both mean no grade.
  if (!a->HasGrade() && !b->HasGrade()) return false;
  return a->grade > b->grade;
}

bool BundlePriority::Less(const BundlePriority* a, const BundlePriority* b) {
  if (b == nullptr) return false;
  if (a == nullptr) return true;
  if (a->layer != b->layer) return a->layer < b->layer;
  // An ungraded side is less only when the other has a grade; two ungraded ones are equal.
  if (!a->HasGrade()) return b->HasGrade();
  return a->grade < b->grade;
}

}  // namespace Quillon::RYAssetBundles::Internal

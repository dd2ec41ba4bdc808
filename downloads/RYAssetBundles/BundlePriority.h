/*
 * Provides a small value type that ranks bundles. Set either overwrites the priority or only
 * raises it, and the static comparisons accept null for a missing priority. The operators and Max
 * and Min are all built on Equal, Greater and Less, so a change to those three reaches every
 * comparison except Equals, which stays exact.
 */
#pragma once

#include <cstdint>
#include <string>

#include "downloads/RYAssetBundles/PriorityLayer.h"

namespace Quillon::RYAssetBundles::Internal {

// A bundle's priority: a layer and an optional grade (below 0 means none). Within a layer a graded
// priority is above an ungraded one. A missing priority (null) is below any priority.
class BundlePriority {
 public:
  BundlePriority() = default;
  BundlePriority(PriorityLayer layer, int32_t grade) : layer(layer), grade(grade) {}

  bool HasGrade() const { return grade >= 0; }

  // With promoteOnly neither layer nor grade ever falls; a change that would lower one is dropped
  // whole. Without it, the layer is always replaced.
  void Set(PriorityLayer newLayer, int32_t newGrade, bool promoteOnly);
  void Set(const BundlePriority& other, bool promoteOnly) { Set(other.layer, other.grade, promoteOnly); }

  // Exact layer and grade.
  bool Equals(const BundlePriority& other) const { return layer == other.layer && grade == other.grade; }
  // Goes with Equals, not with ==: grades -1 and -7 are == but hash differently. High with grade 4
  // gives 2 * 100000 + 4 = 200004.
  int32_t GetHashCode() const { return grade + static_cast<int32_t>(layer) * 100000; }
  std::string ToString() const;

  // Comparisons where either side may be missing.
  static bool Equal(const BundlePriority* a, const BundlePriority* b);
  static bool NotEqual(const BundlePriority* a, const BundlePriority* b) { return !Equal(a, b); }
  static bool Greater(const BundlePriority* a, const BundlePriority* b);
  static bool Less(const BundlePriority* a, const BundlePriority* b);
  static bool GreaterOrEqual(const BundlePriority* a, const BundlePriority* b) { return Greater(a, b) || Equal(a, b); }
  static bool LessOrEqual(const BundlePriority* a, const BundlePriority* b) { return Less(a, b) || Equal(a, b); }
  // Returns one of the given pointers, not a copy, so the result lives only as long as that
  // argument. On a tie it is a.
  static const BundlePriority* Max(const BundlePriority* a, const BundlePriority* b) {
    return GreaterOrEqual(a, b) ? a : b;
  }
  static const BundlePriority* Min(const BundlePriority* a, const BundlePriority* b) {
    return LessOrEqual(a, b) ? a : b;
  }

  // The operators pass addresses of real objects, so the null branches never apply to them.
  friend bool operator==(const BundlePriority& a, const BundlePriority& b) { return Equal(&a, &b); }
  friend bool operator!=(const BundlePriority& a, const BundlePriority& b) { return !Equal(&a, &b); }
  friend bool operator>(const BundlePriority& a, const BundlePriority& b) { return Greater(&a, &b); }
  friend bool operator<(const BundlePriority& a, const BundlePriority& b) { return Less(&a, &b); }
  friend bool operator>=(const BundlePriority& a, const BundlePriority& b) { return GreaterOrEqual(&a, &b); }
  friend bool operator<=(const BundlePriority& a, const BundlePriority& b) { return LessOrEqual(&a, &b); }

  PriorityLayer layer = PriorityLayer::Standard;
  // Any negative value means no grade; 0 is a real grade and ranks above none.
  int32_t grade = -1;
};

}  // namespace Quillon::RYAssetBundles::Internal

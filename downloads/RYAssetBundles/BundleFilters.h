/*
 * Defines bit flags for choosing bundles by state and by declaration, with a test for overlapping
 * bits.
 */
#pragma once

#include <cstdint>

namespace Quillon::RYAssetBundles {

// Flag sets of the manager's filtered bundle lists.
enum class BundleStateFilter : int32_t { None = 0, InCache = 1, NotInCache = 2, InRam = 4, NotInRam = 8, NotProcessed = 10, All = 15 };
// Combined values are sums of single flags: ManagedDeclared is 2 + 16 = 18.
enum class BundleDeclarationFilter : int32_t {
  None = 0,
  Managed = 2,
  Unmanaged = 4,
  Dependency = 8,
  Declared = 16,
  ManagedDeclared = 18,
  UnmanagedDeclared = 20,
  All = 30,
};

// One shared bit is enough: NotProcessed (2 + 8) matches NotInCache alone. None never matches.
inline bool HasFlag(BundleStateFilter set, BundleStateFilter flag) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}
inline bool HasFlag(BundleDeclarationFilter set, BundleDeclarationFilter flag) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

}  // namespace Quillon::RYAssetBundles

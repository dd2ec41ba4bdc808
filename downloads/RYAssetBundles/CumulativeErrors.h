#pragma once

#include <cstdint>
#include <string>

namespace Quillon::RYAssetBundles::Internal {

// Error points of one kind of operation on one bundle; no upper clamp.
class CumulativeErrors {
 public:
  void AddSmallError();
  void AddMediumError();
  void AddBigError();
  void Compromise();
  void ClearErrorPoints() { errorPoints = 0; }
  bool HasErrors() const { return errorPoints > 0; }
  bool HasConsecutiveErrors() const;
  bool IsCompromised() const;
  int32_t GetErrors() const { return errorPoints; }
  std::string ToString() const;

  int32_t errorPoints = 0;
};

}  // namespace Quillon::RYAssetBundles::Internal

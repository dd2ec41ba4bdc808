#include "downloads/RYAssetBundles/CumulativeErrors.h"

#include <algorithm>

#include "downloads/RYAssetBundles/RYAssetBundlesPackageErrorPoints.h"

namespace Quillon::RYAssetBundles::Internal {

using Points = RYAssetBundlesPackageErrorPoints;

void CumulativeErrors::AddSmallError() { errorPoints += Points::SmallErrorPoints; }
void CumulativeErrors::AddMediumError() { errorPoints += Points::MediumErrorPoints; }
void CumulativeErrors::AddBigError() { errorPoints += Points::BigErrorPoints; }
void CumulativeErrors::Compromise() { errorPoints = Points::MaxCumulativeErrorPoints; }

bool CumulativeErrors::HasConsecutiveErrors() const {
  return errorPoints >= Points::ConsecutiveErrorPointsThreshold || IsCompromised();
}

bool CumulativeErrors::IsCompromised() const {
  // A maximum set to 0 or below would give every bundle up at once.
  return errorPoints >= std::max(Points::MaxCumulativeErrorPoints, 1);
}

std::string CumulativeErrors::ToString() const { return "ErrorPoints: " + std::to_string(errorPoints); }

}  // namespace Quillon::RYAssetBundles::Internal

#pragma once
// The bundle manager of the club-logo category; the club manager asks it for
// the bundles a logo needs and lets go of those no longer needed.

#include <string>
#include <vector>

#include "downloads/SingleDownloadsManager.h"

namespace Quillon::RYAssetBundles {
class IBundleRequestor;
}

namespace RYClubs {

class ClubLogosDownloadManager : public SingleDownloadsManager<ClubLogosDownloadManager> {
 public:
  // Declares the bundles as managed, lets them download and loads them for `requestor`.
  void RequestLogoBundles(const std::vector<std::string>& names, Quillon::RYAssetBundles::IBundleRequestor* requestor);
};

}  // namespace RYClubs

// The game's logo category: the shared address rules and web limits (60
// attempts, 10 s) of every feature manager.
class CorvellClubLogosDownloadManager : public RYClubs::ClubLogosDownloadManager {};

/*
 * Registers the two logo download manager types, base before derived, and turns a list of bundle
 * names into declare, allow and load calls on the inherited code, ignoring an empty list.
 */
#include "clubs/ClubLogosDownloadManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYClubs::ClubLogosDownloadManager, DownloadsBaseManager);
ENGINE_REGISTER_TYPE(CorvellClubLogosDownloadManager, RYClubs::ClubLogosDownloadManager);

namespace RYClubs {

void ClubLogosDownloadManager::RequestLogoBundles(const std::vector<std::string>& names,
                                                  Quillon::RYAssetBundles::IBundleRequestor* requestor) {
  if (names.empty()) return;
  DeclareBundles(names, true);
  SetBundlesAsDownloadable(names, true);
  RequestLoadBundles(names, requestor);
}

}  // namespace RYClubs

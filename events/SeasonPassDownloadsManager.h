#pragma once

#include <memory>
#include <string>

#include "core/Hook.h"
#include "downloads/SingleDownloadsManager.h"

class CorvellSeasonBundleData;

// The season pass art and its badge bundles. A loaded bundle's season art goes
// to the season pass, its badges to the badge manager.
class SeasonPassDownloadsManager : public SingleDownloadsManager<SeasonPassDownloadsManager> {
 public:
  // The season pass above keeps the art; unbound, it is dropped.
  struct Hooks {
    FK_HOOKS_OF("SeasonPassDownloadsManager::Hooks", Quillon::Core::Area::kLeaderboards);
    FK_HOOK(seasonArtLoaded, void(const std::string& bundleName, const std::shared_ptr<CorvellSeasonBundleData>& art));
  };
  static Hooks& hooks();

  void OnBundleLoadInRamSucceeded(const std::string& bundleName) override;
};

// An asset bundle as the bundle manager opens it from the cache: the zip, its
// "manifest.json" (with the category manifest some bundles carry) and its
// assets, each looked up as the game looks them up. The first byte picks the
// form: a manifest text packed here into a bundle with a few assets (so the
// fuzzer reaches the manifest reading past the zip checksums), or the bundle
// file as it lies in the cache.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clubs/ClubLogoBundle.h"
#include "engine/AssetBundle.h"
#include "engine/Template.h"
#include "events/art/SpecialEventCupSO.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "fuzz/FuzzHarness.h"
#include "missions/MissionsBundle.h"
#include "presentation/stage/BundleDataAsset.h"
#include "events/SeasonBundleData.h"

namespace {

void CheckDependencies(const engine::AssetBundleManifest& manifest, const std::string& bundle) {
  const std::vector<std::string> all = manifest.GetAllDependencies(bundle);
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] == bundle) fuzz::Fail("a bundle depends on itself: " + bundle);
    for (size_t j = 0; j < i; ++j)
      if (all[j] == all[i]) fuzz::Fail("a dependency is listed twice: " + all[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string body(fuzz::AsText(data + 1, size - 1));
  std::string file;
  if ((data[0] & 1) == 0) {
    file = fuzz::MakeZip({{engine::AssetBundle::kManifestEntry, body},
                          {"ball.json", "{\"name\":\"Ball\",\"children\":[{\"name\":\"Mesh\"}]}"},
                          {"textures/ball.png", std::string(64, '\x7f')},
                          {"notes.txt", "kick"}},
                         (data[0] & 2) != 0);
  } else {
    file = body;
  }

  fuzz::FuzzEngine engine;
  const std::filesystem::path path = engine.persistentPath() / "bundle";
  fuzz::WriteFile(path, file);
  std::shared_ptr<engine::AssetBundle> bundle = engine::AssetBundle::LoadFromFile(path.string());
  if (!bundle) return 0;

  (void)bundle->hash().ToString();
  for (const std::string& name : bundle->GetAllAssetNames()) {
    if (!bundle->Contains(name) || !bundle->LoadAsset(name)) fuzz::Fail("a listed asset cannot be loaded: " + name);
  }
  for (const auto& asset : bundle->LoadAllAssets()) {
    (void)asset->AsTemplate();
    // A season's art, as the season download manager reads it.
    (void)ReadBundleDataAsset<CorvellSeasonBundleData>(*asset, CorvellSeasonBundleData::kTypeName);
    // An event's art, its cups and its extra package, as the event downloads read them.
    (void)ReadBundleDataAsset<SpecialEventDataSO>(*asset, SpecialEventDataSO::kTypeName);
    if (auto cup = ReadBundleDataAsset<SpecialEventCupSO>(*asset, SpecialEventCupSO::kTypeName)) {
      (void)cup->GetCupTemplateByCupType(3);
    }
    if (auto extra = ReadBundleDataAsset<SpecialEventExtraDataSO>(*asset, SpecialEventExtraDataSO::kTypeName)) {
      (void)extra->GetSpriteById("FK_prizes");
      (void)extra->GetLocalizationById("phase_text");
    }
  }
  for (const auto& asset : bundle->LoadAllAssets()) {
    // A club-logo bundle's graphics, as the club manager reads them.
    if (auto logos = RYClubs::ClubLogoBundle::FromBundleAsset(*asset)) {
      (void)logos->GetPatternDataFromId(1);
      (void)logos->GetIconDataFromId(1);
      (void)logos->GetFrameDataFromId(1);
    }
    // A missions bundle's icons, as the missions manager reads them.
    if (auto icons = MissionsBundle::FromBundleAsset(*asset)) {
      for (const MissionBundleData& icon : icons->missions) (void)icon.Id.size();
    }
  }
  if (const engine::AssetBundleManifest* manifest = bundle->manifest()) {
    for (const std::string& name : manifest->GetAllAssetBundles()) {
      (void)manifest->GetAssetBundleHash(name).ToString();
      CheckDependencies(*manifest, name);
    }
  }
  bundle->Unload(true);
  return 0;
}

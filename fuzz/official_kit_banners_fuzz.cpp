// A kit's bundle object, as the kits' download manager reads it: the first
// line is the asset's name, the rest its JSON. Each banner found is handed to
// the kits' manager and created under a page, then freed. Any input must be
// read without a crash, and a banner only ever names the kit of its object.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/OfficialKitsDownloadsManager.h"
#include "economy/OfficialKitsManager.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  if (newline == std::string::npos) return 0;
  const std::string name = input.substr(0, newline);
  auto asset = std::make_shared<engine::BundleAsset>(name, "kits_fuzz", input.substr(newline + 1));

  fuzz::FuzzEngine engine;
  const auto banners = OfficialKitsDownloadsManager::BannersIn({asset});
  if (banners.size() > 1) fuzz::Fail("one object gave more than one banner");
  OfficialKitsManager* kits = engine::GameObject::Create("kits")->AddComponent<OfficialKitsManager>();
  engine::GameObject* page = engine::GameObject::Create("page");
  for (const auto& [id, banner] : banners) {
    // The object is named after the asset's file: "data_<id>", or that and "_" and more.
    const std::string object = asset->AsTemplate()->name();
    const std::string expected = "data_" + std::to_string(id);
    if (object != expected && object.rfind(expected + "_", 0) != 0) fuzz::Fail("a banner for another kit than its object's");
    auto kit = std::make_shared<OfficialKitsManager::OfficialKitDescription>();
    kit->id = id;
    kit->name = "kit";
    kits->Setup({kit}, {});
    kits->BannerTemplateLoaded(id, banner);
    kits->GetBannerInstance(id, page);
    kits->FreeAllOfficialKitBannersRAM();
  }
  return 0;
}

/*
 * Picks one entry by comparing date ticks and stores its bundle name in selectedBg, asking the
 * download manager, if there is one, to load that bundle. Default entries met on the way overwrite
 * defaultBgName, which stays for later calls.
 */
#include "downloads/BackgroundImagesHandler.h"

#include "downloads/BackgroundImageDownloadsManager.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(BackgroundImagesHandler, engine::Behaviour);

std::string BackgroundImagesHandler::BackgroundImageData::ToString() const {
  if (IsDefault()) return "Default bg -> " + bundleName;
  return "from " + from->ToString() + " to " + to->ToString() + " ->" + bundleName;
}

void BackgroundImagesHandler::LoadBackgroundImage() {
  const std::optional<BackgroundList>* list = backgrounds ? backgrounds() : nullptr;
  if (list == nullptr || !list->has_value()) {
    selectedBg = defaultBgName;
    return;
  }
  // Dates are compared as written: the sheet's dates mean the device's calendar.
  const int64_t now = (localNow ? localNow() : platform::DateTime::Now()).Ticks();
  const BackgroundImageData* candidate = nullptr;
  for (const BackgroundImageData& entry : **list) {
    if (entry.IsDefault()) {
      defaultBgName = entry.bundleName;
      continue;
    }
    // Both ends count as inside, and the scan goes on after a match, so the last matching entry in
    // list order wins. IsDefault was ruled out above, so both dates are set here.
    if (!entry.bundleName.empty() && entry.from->Ticks() <= now && entry.to->Ticks() >= now) candidate = &entry;
  }
  if (candidate == nullptr) {
    selectedBg = defaultBgName;
    return;
  }
  if (BackgroundImageDownloadsManager* downloads = BackgroundImageDownloadsManager::Get())
    downloads->LoadSpecific(candidate->bundleName);
  selectedBg = candidate->bundleName;
}

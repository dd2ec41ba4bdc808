/*
 * Maps the running platform to its bundle folder name and puts that name before a feature's
 * identifier to form its category name.
 */
#include "downloads/AssetBundleUtility.h"

std::optional<std::string> AssetBundleUtility::GetPlatformForAssetBundles(engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::OSXPlayer: return std::string("OSX");
    case engine::RuntimePlatform::WindowsPlayer: return std::string("Windows");
    case engine::RuntimePlatform::IPhonePlayer: return std::string("iOS");
    case engine::RuntimePlatform::Android: return std::string("Android");
    // Not a platform of the phone game: the headless client has its own bundle folder.
    case engine::RuntimePlatform::LinuxPlayer: return std::string("Linux");
  }
  return std::nullopt;
}

std::string AssetBundleUtility::GetPlatformName() {
  return GetPlatformForAssetBundles(engine::Application::platform()).value_or(std::string());
}

std::string AssetBundleUtility::GetBundleManagerSuffix(const std::string& identifier) {
  // On Linux, "Stages" gives "Linux_Stages". A platform without a folder has an empty name, so the
  // result is then "_Stages" and no error is raised.
  return GetPlatformName() + "_" + identifier;
}

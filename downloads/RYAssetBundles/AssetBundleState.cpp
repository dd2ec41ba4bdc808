/*
 * Turns a bundle's state into one line of text for people to read. The two free functions name the
 * enum values, and the member function joins them with the error counts, priority and flags. The
 * exact wording is checked by a test.
 */
#include "downloads/RYAssetBundles/AssetBundleState.h"

namespace Quillon::RYAssetBundles::Internal {

const char* ToString(StoringState state) {
  switch (state) {
    case StoringState::Undefined: return "Undefined";
    case StoringState::NotPresent: return "NotPresent";
    case StoringState::Downloading: return "Downloading";
    case StoringState::InCache: return "InCache";
    case StoringState::Clearing: return "Clearing";
  }
  // Reached only by a value that matches no case, such as a cast integer.
  return "?";
}

const char* ToString(LoadingState state) {
  switch (state) {
    case LoadingState::Undefined: return "Undefined";
    case LoadingState::NotLoaded: return "NotLoaded";
    case LoadingState::WaitForLoading: return "WaitForLoading";
    case LoadingState::Loading: return "Loading";
    case LoadingState::InRam: return "InRam";
    case LoadingState::WaitForUnloading: return "WaitForUnloading";
    case LoadingState::Unloading: return "Unloading";
  }
  return "?";
}

std::string AssetBundleState::ToString() const {
  // The enum functions need the Internal qualifier because the member ToString hides them here.
  // LoadedData stays blank while loadedData is null.
  return "BundleName: " + bundleName + ", StateComputed: " + (stateComputed ? "True" : "False") +
         ", StoringState: " + Internal::ToString(storingState) + ", StoringErrors: " + storingErrors.ToString() +
         ", LoadingState: " + Internal::ToString(loadingState) + ", LoadingErrors: " + loadingErrors.ToString() +
         ", Priority: " + priority.ToString() + ", Managed: " + (managed ? "True" : "False") +
         ", LoadedData: " + (loadedData ? loadedData->TypeName() : "");
}

}  // namespace Quillon::RYAssetBundles::Internal

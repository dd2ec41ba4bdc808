// The text manifest the bundle builder writes beside every bundle, read for
// the bundle's asset hash when a cached bundle is checked.
#include <cstddef>
#include <cstdint>
#include <string>

#include "downloads/RYAssetBundles/RYAssetBundlesManifestUtils.h"
#include "fuzz/FuzzHarness.h"

using Quillon::RYAssetBundles::Internal::RYAssetBundlesManifestUtils;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  const std::optional<std::string> hash = RYAssetBundlesManifestUtils::GetBundleHashFromManifestContent(text);
  if (hash && hash->size() > text.size()) fuzz::Fail("the hash is longer than the manifest");
  return 0;
}

// The game server's raw advert token, unpacked before every rewarded video.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ads/ReroraVideoAds.h"
#include "fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string text(fuzz::AsText(data, size));
  const std::string token = ReroraVideoAds::UnpackAdvertToken(text);
  // Nothing comes out of a token too long to read, and the answer is stable.
  if (text.size() > ReroraVideoAds::kMaxRawTokenBytes && !token.empty()) std::abort();
  if (ReroraVideoAds::UnpackAdvertToken(text) != token) std::abort();
  return 0;
}

// Texts the rating prompt and the newsfeed read back: the in-app review's
// stored timestamp (the preference file can hold anything) and the newsfeed's
// minimum Android version from the configuration. Neither may throw, and a
// timestamp that reads as a number writes back as the same number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzHarness.h"
#include "services/ReroraNewsfeed.h"
#include "services/rate/inappreview/InAppReviewPersistence.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string text(fuzz::AsText(data, size));
  using Plugins::Services::InAppReview::InAppReviewPersistenceImpl;
  const double seconds = InAppReviewPersistenceImpl::ParseTimestamp(text);
  if (!std::isfinite(seconds)) fuzz::Fail("a stored timestamp read as no finite number");
  if (InAppReviewPersistenceImpl::ParseTimestamp(InAppReviewPersistenceImpl::FormatTimestamp(seconds)) != seconds)
    fuzz::Fail("a timestamp reads back differently");
  const ReroraNewsfeed::OSVersion version = ReroraNewsfeed::ParseVersion(text);
  if (text.find('.') == std::string::npos && !(version == ReroraNewsfeed::OSVersion{}))
    fuzz::Fail("a version without three parts parsed as one");
  return 0;
}

#pragma once

#include <optional>

#include "platform/HttpClient.h"

namespace Quillon::RYAssetBundles::Internal {

// The outcome of one request of the HTTP client: a response, or why there is none.
struct HttpWebResponseExtended {
  std::optional<platform::HttpResponse> response;
  std::optional<bool> success;

  bool IsValid() const { return success.value_or(false) && response && response->statusCode == 200; }
};

}  // namespace Quillon::RYAssetBundles::Internal

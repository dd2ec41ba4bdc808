#pragma once
// The ads wrapper's only diagnostic outlets. Messages are dropped unless a
// writer is set (the client points them at its log; tests read them).

#include <functional>
#include <string>

namespace Ry::Ads {

class RYAdsDebug {
 public:
  using Writer = std::function<void(const std::string&)>;
  // Log consults the wrapper's logging switch first.
  static void Log(const std::string& message);
  static void LogError(const std::string& message);
  static void SetWriters(Writer log, Writer error);
};

}  // namespace Ry::Ads

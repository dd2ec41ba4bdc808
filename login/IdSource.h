#pragma once

#include <cstdint>
#include <string>

namespace Quillon::RYLoginFlow {

// Where a sign-in's identity comes from. The lower-case names are also the
// outcomes of the step that reads the previous credentials.
enum class IdSource : int32_t { None = 0, Guest = 1, Facebook = 2, Apple = 3 };

enum class Configurator : int32_t { LastUsedCredential = 0, IdSourceLogin = 1 };

inline std::string IdSourceName(IdSource source) {
  switch (source) {
    case IdSource::Guest: return "Guest";
    case IdSource::Facebook: return "Facebook";
    case IdSource::Apple: return "Apple";
    case IdSource::None: break;
  }
  return "None";
}

inline std::string IdSourceLowerName(IdSource source) {
  switch (source) {
    case IdSource::Guest: return "guest";
    case IdSource::Facebook: return "facebook";
    case IdSource::Apple: return "apple";
    case IdSource::None: break;
  }
  return "none";
}

}  // namespace Quillon::RYLoginFlow

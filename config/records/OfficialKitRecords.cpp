#include "config/records/OfficialKitRecords.h"

int32_t OfficialKitDescription::TextHash(const std::string& text) {
  // FNV-1a: only ever compared with hashes made in the same run.
  uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

int32_t OfficialKitDescription::hash() {
  if (_hash == -1) _hash = (name && !name->empty()) ? TextHash(*name) : 0;
  return _hash;
}

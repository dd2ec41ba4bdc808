#pragma once
// A stand-in: a class, or part of one, that does the least its callers rely
// on until the area that owns it is built. It is marked where it is defined,
// once, at namespace scope of its .cpp:
//
//   FK_STAND_IN("LevelManager", Quillon::Core::Area::kKick, "the rest of the level");
//
// `freekick --unwired` lists every mark linked into the client.

#include <cstdint>
#include <vector>

#include "core/HookAreas.h"

namespace Quillon::Core {

struct StandInMark {
  StandInMark(const char* name, const char* area, const char* missing, const char* file, int32_t line);
  StandInMark(const StandInMark&) = delete;
  StandInMark& operator=(const StandInMark&) = delete;

  const char* name;
  // The area that completes it, and what it still lacks.
  const char* area;
  const char* missing;
  const char* file;
  int32_t line;
  const StandInMark* next = nullptr;
};

// Every mark, in registration order.
std::vector<const StandInMark*> StandInMarks();

}  // namespace Quillon::Core

#define FK_STAND_IN_JOIN2_(a, b) a##b
#define FK_STAND_IN_JOIN_(a, b) FK_STAND_IN_JOIN2_(a, b)
#define FK_STAND_IN(name, area, missing)                                                                \
  [[maybe_unused]] static const ::Quillon::Core::StandInMark FK_STAND_IN_JOIN_(standInMark_, __LINE__) { \
    name, area, missing, __FILE__, __LINE__                                                             \
  }

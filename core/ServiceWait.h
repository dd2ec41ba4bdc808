#pragma once
// A service call left at its do-nothing default until another area is built.
// Service interfaces (the match's, the bot match's, the game controller's and
// the listeners the client implements) answer with a default when the
// client's implementation does not override a call; scripts/check-service-defaults
// fails on a do-nothing default that is neither overridden, marked as the
// game's own answer ("// meant: WORD"), nor marked here. The mark stands in
// the interface, after the call:
//
//   virtual void ShowStoreRating() {}
//   FK_SERVICE_WAITING(LobbyServices, ShowStoreRating, Quillon::Core::Area::kPlatform, "the store's rating SDK");
//
// `freekick --unwired` lists every mark linked into the client.

#include <cstdint>
#include <vector>

#include "core/HookAreas.h"

namespace Quillon::Core {

struct ServiceWaitMark {
  ServiceWaitMark(const char* owner, const char* call, const char* area, const char* missing, const char* file,
                  int32_t line);
  ServiceWaitMark(const ServiceWaitMark&) = delete;
  ServiceWaitMark& operator=(const ServiceWaitMark&) = delete;

  const char* owner;
  const char* call;
  // The area whose work answers it, and what of that area it waits for.
  const char* area;
  const char* missing;
  const char* file;
  int32_t line;
  const ServiceWaitMark* next = nullptr;
};

// Every mark, in registration order.
std::vector<const ServiceWaitMark*> ServiceWaitMarks();

}  // namespace Quillon::Core

#define FK_SERVICE_WAITING(owner, call, area, missing)                                  \
  static inline const ::Quillon::Core::ServiceWaitMark call##ServiceWaitMark_ {          \
    #owner, #call, area, missing, __FILE__, __LINE__                                      \
  }

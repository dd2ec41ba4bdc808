#include "core/Hook.h"

#include "core/ServiceWait.h"
#include "core/StandIn.h"

namespace Quillon::Core {

namespace {

// Constant-initialised, so registration works from any static initialiser.
template <class T>
struct Chain {
  const T* first = nullptr;
  // Not const, because the next append writes the link inside this item.
  T* last = nullptr;

  void Append(T* item) {
    if (last == nullptr) {
      first = item;
    } else {
      last->next = item;
    }
    last = item;
  }
  std::vector<const T*> All() const {
    std::vector<const T*> all;
    for (const T* item = first; item != nullptr; item = item->next) all.push_back(item);
    return all;
  }
};

// constinit makes the compiler refuse run-time initialisation, which could otherwise wipe entries
// that had already registered.
constinit Chain<HookSite> sites;
constinit Chain<StandInMark> marks;
constinit Chain<ServiceWaitMark> serviceMarks;

}  // namespace

HookSite::HookSite(const char* owner, const char* name, const char* area, const char* missing, const char* file,
                   int32_t line, const char* unboundDefault)
    : owner(owner), name(name), area(area), missing(missing), unboundDefault(unboundDefault), file(file), line(line) {
  sites.Append(this);
}

std::vector<const HookSite*> HookSites() { return sites.All(); }

StandInMark::StandInMark(const char* name, const char* area, const char* missing, const char* file, int32_t line)
    : name(name), area(area), missing(missing), file(file), line(line) {
  marks.Append(this);
}

std::vector<const StandInMark*> StandInMarks() { return marks.All(); }

ServiceWaitMark::ServiceWaitMark(const char* owner, const char* call, const char* area, const char* missing,
                                 const char* file, int32_t line)
    : owner(owner), call(call), area(area), missing(missing), file(file), line(line) {
  serviceMarks.Append(this);
}

std::vector<const ServiceWaitMark*> ServiceWaitMarks() { return serviceMarks.All(); }

}  // namespace Quillon::Core

#pragma once
// What the shipped client does not connect yet: hooks and service calls left
// at their do-nothing defaults, stand-in classes that do the least their callers rely
// on, pages the interface holds as empty templates, and configuration steps
// without a reader. Each entry names the subsystem that will bind it; the
// composition root records them beside the bindings of the same area, and
// `freekick --unwired` prints them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace freekick::app {

class UnwiredList {
 public:
  enum class Kind : int32_t { Hook, Service, StandIn, Page, Step };

  struct Entry {
    Kind kind;
    std::string name;
    // The subsystem whose issue binds it, and what of it is missing.
    std::string waitsFor;
  };

  const std::vector<Entry>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }
  std::vector<std::string> NamesOf(Kind kind) const;
  bool Contains(Kind kind, const std::string& name) const;

  // Grouped by kind, in the order recorded, with the count first.
  std::string Format() const;

  static const char* KindName(Kind kind);

 private:
  // Filled only by the composition root, from the hooks' own state, the stand-in
  // and service marks and the tables of calls, pages and steps: never by hand in a binding.
  friend class CompositionRoot;
  void Hook(std::string name, std::string waitsFor) { Add(Kind::Hook, std::move(name), std::move(waitsFor)); }
  void Service(std::string name, std::string waitsFor) { Add(Kind::Service, std::move(name), std::move(waitsFor)); }
  void StandIn(std::string name, std::string waitsFor) { Add(Kind::StandIn, std::move(name), std::move(waitsFor)); }
  void Page(std::string name, std::string waitsFor) { Add(Kind::Page, std::move(name), std::move(waitsFor)); }
  void Step(std::string name, std::string waitsFor) { Add(Kind::Step, std::move(name), std::move(waitsFor)); }
  void Add(Kind kind, std::string name, std::string waitsFor);

  std::vector<Entry> entries_;
};

}  // namespace freekick::app

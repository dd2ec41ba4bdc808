/*
 * Keeps the recorded entries in one flat vector and answers by scanning it: by kind, by kind and
 * name, or as a printed report. Recording order is kept; nothing is sorted or merged.
 */
#include "app/UnwiredList.h"

#include <algorithm>

#include <fmt/format.h>

namespace freekick::app {

void UnwiredList::Add(Kind kind, std::string name, std::string waitsFor) {
  // No check for duplicates: an entry added twice is counted and printed twice.
  entries_.push_back(Entry{kind, std::move(name), std::move(waitsFor)});
}

std::vector<std::string> UnwiredList::NamesOf(Kind kind) const {
  std::vector<std::string> names;
  for (const Entry& e : entries_) {
    if (e.kind == kind) names.push_back(e.name);
  }
  return names;
}

bool UnwiredList::Contains(Kind kind, const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.kind == kind && e.name == name; });
}

const char* UnwiredList::KindName(Kind kind) {
  switch (kind) {
    case Kind::Hook: return "hooks left at their defaults";
    case Kind::Service: return "service calls left at their defaults";
    case Kind::StandIn: return "stand-in classes";
    case Kind::Page: return "pages held as empty templates";
    case Kind::Step: return "configuration steps without a reader";
  }
  return "";
}

std::string UnwiredList::Format() const {
  std::string out = fmt::format("{} wait for their subsystem\n", entries_.size());
  // A kind absent from this list would still count in the total above but get no section.
  for (Kind kind : {Kind::Hook, Kind::Service, Kind::StandIn, Kind::Page, Kind::Step}) {
    size_t count = 0;
    for (const Entry& e : entries_) count += e.kind == kind ? 1 : 0;
    // Kinds without entries get no heading, so an empty list formats to "0 wait for their
    // subsystem" alone.
    if (count == 0) continue;
    out += fmt::format("\n{} ({}):\n", KindName(kind), count);
    for (const Entry& e : entries_) {
      if (e.kind == kind) out += fmt::format("  {}  -- {}\n", e.name, e.waitsFor);
    }
  }
  return out;
}

}  // namespace freekick::app

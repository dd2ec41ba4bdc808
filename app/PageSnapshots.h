#pragma once
// --snapshots: a PNG of each page, popup, dynamic element and panel of the
// interface the first time it is shown ("<object name>.png" in the folder).
// A picture is taken only once nothing on screen is still entering or
// loading: everything shown has stayed ready (its entry over, its content
// loaded) for kSettleSeconds of unscaled time, or the run ends. A page first
// pictured under a popup or a panel is pictured once more, over the first
// picture, the first time it settles with nothing drawn over it. The app calls
// AfterFrame after each frame; tests drive it the same way.

#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace freekick::app {

class PageSnapshots {
 public:
  static constexpr double kSettleSeconds = 0.5;

  explicit PageSnapshots(std::filesystem::path folder);

  // `last`: the run ends, so what is shown and not yet pictured is taken as it is.
  void AfterFrame(bool last = false);
  size_t count() const { return taken_.size(); }
  // The names of the pages, popups, dynamic elements and panels on screen now, as pictured.
  static std::vector<std::string> ShownNames();
  // The file a shown object's picture goes to.
  std::filesystem::path FileOf(const std::string& objectName) const;

 private:
  void Take(const std::string& name);

  std::filesystem::path folder_;
  std::set<std::string> taken_;
  // Pages whose picture shows something over them, still waiting to be seen alone.
  std::set<std::string> takenCovered_;
  // Since when nothing has been drawn over the page; negative while something is.
  double aloneSince_ = -1.0;
  // Since when each shown one has been ready.
  std::map<std::string, double> readySince_;
};

}  // namespace freekick::app

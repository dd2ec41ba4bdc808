#pragma once
// --snapshots: a PNG of each page, popup, dynamic element and panel of the
// interface the first time it is shown ("<object name>.png" in the folder).
// A picture is taken only once nothing on screen is still entering or
// loading: everything shown has stayed ready (its entry over, its content
// loaded) for kSettleSeconds of unscaled time, or the run ends; a popup or
// panel that another shown object covers (a popup under a panel, a panel under
// a popup) waits until it is in front, or the run ends, while a page is
// pictured with what stands over it, once its numbers have arrived (the
// reward page's prizes counted in, the matchmaking page's jackpot filled),
// and pictured once more, over the first picture, the first time it settles
// with nothing drawn over it; while an in-game notice slides over the screen,
// the popups and panels under it wait for it to go. The app calls
// AfterFrame after each frame; tests drive it the same way.
// Each picture's texts are checked as a player would read them
// (VisibleTextAudit): every fault is logged as a warning and kept.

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

  // Also read each picture for pictures drawn over its texts (VisibleTextAudit).
  bool picturesOverTexts = false;

  // `last`: the run ends, so what is shown and not yet pictured is taken as it is.
  void AfterFrame(bool last = false);
  size_t count() const { return taken_.size(); }
  // The names of the pages, popups, dynamic elements and panels on screen now, as pictured.
  static std::vector<std::string> ShownNames();
  // The file a shown object's picture goes to.
  std::filesystem::path FileOf(const std::string& objectName) const;
  // The faults found in the texts of the pictures taken so far, each as
  // "<picture>: <fault>", in the order found.
  const std::vector<std::string>& textFaults() const { return textFaults_; }

 private:
  void Take(const std::string& name, const std::vector<std::string>& faults);

  std::filesystem::path folder_;
  std::set<std::string> taken_;
  // Pages whose picture shows something over them, still waiting to be seen alone.
  std::set<std::string> takenCovered_;
  // Since when nothing has been drawn over the page; negative while something is.
  double aloneSince_ = -1.0;
  std::vector<std::string> textFaults_;
  // Since when each shown one has been ready.
  std::map<std::string, double> readySince_;
};

}  // namespace freekick::app

#pragma once
// Reads templates ahead of their first use, a bounded amount at a time, so a
// loading screen can spread the parsing over its frames instead of a page or
// a scene paying for it all in one.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class TemplateWarmUp {
 public:
  // Template text a loading frame reads: about 2 ms of parsing on a desktop
  // core. Less leaves a loading screen idle for most of its frames, longer
  // than the work it spreads.
  static constexpr size_t kBytesPerFrame = 256 * 1024;

  // With `nested`, the templates that a loaded one includes are read too.
  explicit TemplateWarmUp(std::vector<std::string> names, bool nested = false);

  // Names found in a document: every "template" member naming a template.
  static std::vector<std::string> NamesIn(const nlohmann::json& doc);

  // Reads the next templates not in the cache yet, until `bytes` of their
  // files were read (at least one file). A name whose file is missing or not
  // JSON is passed over quietly: its real load reports it. True when done.
  bool Step(size_t bytes);
  bool done() const { return next_ >= names_.size(); }
  // Share of the names passed so far, 0..1.
  float progress() const;

 private:
  std::vector<std::string> names_;
  std::set<std::string> listed_;
  size_t next_ = 0;
  bool nested_ = false;
};

}  // namespace engine

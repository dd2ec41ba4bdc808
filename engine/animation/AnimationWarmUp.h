#pragma once
// Reads the packaged animator controllers (data/animators/<name>.json) and
// legacy clips (data/animators/clips/<name>.json) ahead of their first use, a
// bounded amount of text at a time, so a loading screen pays for the files
// instead of the first page whose animator or balloon asks for one.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class AnimationWarmUp {
 public:
  // Lists the files, controllers then clips, each in name order.
  AnimationWarmUp();

  // Reads the next files not in the caches yet, until `bytes` of them were
  // read (at least one file). A file that does not load is passed over
  // quietly and left out of the cache: its real load reports it. True when done.
  bool Step(size_t bytes);
  bool done() const { return next_ >= items_.size(); }

 private:
  struct Item {
    bool clip = false;
    std::string name;
    size_t bytes = 0;
  };
  std::vector<Item> items_;
  size_t next_ = 0;
};

}  // namespace engine

#include "match/keeper/KeeperAnim.h"

namespace Rerora::Goalkeeper {

const Frame* KeeperAnim::FindFrame(int32_t index) const {
  for (const Frame& frame : frames)
    if (frame.index == index && frame.hitBoxes && !frame.hitBoxes->empty()) return &frame;
  return nullptr;
}

}  // namespace Rerora::Goalkeeper

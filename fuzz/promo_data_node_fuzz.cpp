// The JSON text of a player-dependent binding, as an offer of a downloaded
// campaign carries it. It is refused with std::invalid_argument or read into
// a tree, which then resolves without a game to ask.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "fuzz/FuzzHarness.h"
#include "promotions/engine/DataAccess.h"

using namespace Quillon::PromoSystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::shared_ptr<DataNode> tree;
  try {
    tree = DataNode::FromJsonText(fuzz::AsText(data, size));
  } catch (const std::invalid_argument&) {
    return 0;
  }
  (void)tree->Resolve();
  return 0;
}

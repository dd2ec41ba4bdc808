// The text of a player-dependent binding, as an offer, a campaign index or a
// visual of a downloaded campaign carries it: its JSON form and its XML
// data-contract form. Each is refused with std::invalid_argument or read into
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
  const std::string_view text = fuzz::AsText(data, size);
  for (auto read : {&DataNode::FromJsonText, &DataNode::FromXmlText}) {
    std::shared_ptr<DataNode> tree;
    try {
      tree = read(text);
    } catch (const std::invalid_argument&) {
      continue;
    }
    (void)tree->Resolve();
  }
  return 0;
}

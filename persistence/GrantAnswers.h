#pragma once
// How the server's answers that list won items (bag contents, cup and season
// prizes, claims) become the grant applier's lines.

#include <optional>
#include <string>
#include <string_view>

#include "persistence/GrantApplier.h"

namespace GrantAnswers {

// A won item: its quantity is the change. Currencies, cards, spins and golden
// shots are added; an item the player owns or not is granted once; a
// duplicate pays the product that replaces it, with the same quantity.
std::optional<GrantLine> LineOfItemWon(int32_t itemId, int32_t quantity, int32_t duplicateId);

template <class Items>
Payout& AddItemsWon(Payout& payout, const Items& items) {
  for (const auto& won : items)
    if (std::optional<GrantLine> line = LineOfItemWon(won.items_id(), won.quantity(), won.duplicate_id()))
      payout.lines.push_back(*line);
  return payout;
}

// A prize the server sends as a change (delta_amount) rather than a total.
std::optional<GrantLine> LineOfPrizeDelta(const protocol::user_info_update& prize);

}  // namespace GrantAnswers

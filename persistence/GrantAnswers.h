#pragma once
// How the server's answers that list won items (bag contents, cup and season
// prizes, claims) become the grant applier's lines, and the key of an answer
// that carries no id of its own.

#include <optional>
#include <string>
#include <string_view>

#include "persistence/GrantApplier.h"

namespace google::protobuf {
class MessageLite;
}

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

// "<kind>:<digest of the answer's bytes>": the answer itself holds the state
// after the change (bag counts, slots, totals), so a repeat matches and a
// later opening does not.
std::string AnswerKey(std::string_view kind, const google::protobuf::MessageLite& answer);

}  // namespace GrantAnswers

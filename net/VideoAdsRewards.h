#pragma once
// The pay-out of a rewarded video's answer, in time or late.

#include <string>

namespace protocol {
class video_ads_response;
}

namespace net {

// Pays what the ladder's step gave (coins, cash, a bag's contents) of a granted answer through the grant
// applier, once; `token` is the advert's token the answer belongs to, the
// server's identity of the pay-out (empty: the answer's own bytes).
void PayVideoAdsReward(const protocol::video_ads_response& answer, const std::string& token);

}  // namespace net

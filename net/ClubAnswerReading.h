#pragma once
// One reading of a club answer's operation and outcome, for the connection
// and the club module alike: an inner type or outcome the client does not
// list is logged and is no success, never the wire's defaults.

namespace protocol {
class clubs_wrapper_response;
}

namespace net {

struct ClubAnswerStatus;

ClubAnswerStatus ReadClubAnswer(const protocol::clubs_wrapper_response& answer);

}  // namespace net

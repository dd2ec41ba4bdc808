#pragma once
// What a player would find wrong with the texts on screen now, read from what
// a picture of it would draw: a text that is a key of the string table or has
// the shape of one (lower-case words joined by underscores), a text whose
// layout names a key but that shows nothing, two texts of one canvas drawn
// over each other by more than a few pixels, and a text with an opaque
// picture of its canvas (an icon, a button) drawn over it. A text counts as
// shown when something of it is drawn, not faded out, and not under an
// opaque layer drawn after it (a panel over the whole of it); texts under a
// popup's shade are not read together with the popup's. Pictures over texts
// are looked for only when asked: a notification badge on a button's corner
// is one by design. Each fault is one line naming the texts by
// their paths, for a log or a test.

#include <string>
#include <vector>

namespace freekick::app {

// Pixels two texts may share (each way) before they count as drawn over each other.
inline constexpr float kTextOverlapSlack = 4.0f;

std::vector<std::string> AuditVisibleTexts(bool picturesOverTexts = false);

// Lower-case words joined by underscores ("special_event_play").
bool HasTheShapeOfAKey(const std::string& text);

}  // namespace freekick::app

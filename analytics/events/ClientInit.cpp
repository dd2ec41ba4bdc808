#include "analytics/HalvardFill.h"
#include "analytics/events/HalvardCustom.h"

namespace Quillon::HalvardCustom {

// Unlike the other events, the device's facts complete this one first; it is
// queued when the filling ends, which may be after the advertising identifier answers.
void ClientInit::Queue() {
  HalvardFill::RequestFillClientInit(*this, [](ClientInit& filled) { filled.QueueFilled(); });
}

}  // namespace Quillon::HalvardCustom

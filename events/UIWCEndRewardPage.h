#pragma once
// The country competition's end-of-event reward page, as far as the shell
// prepares it before going to it: whether it offers the collect, the event
// whose award it shows, and the class-wide flags of the award request. The
// page's own content comes with the country competition.

#include <memory>

#include "engine/Behaviour.h"

class SpecialEventDescription;

class UIWCEndRewardPage : public engine::Behaviour {
 public:
  // The page sends the award request once when it opens.
  static bool SendServerRequest;
  // The award came with the session state: offered without a request.
  static bool AwardReceived;
  // Cleared at each session state.
  static bool AwardConsumed;

  bool ShowCollect = false;
  std::shared_ptr<SpecialEventDescription> visibleEvent;

  void Fields(engine::FieldVisitor& v) override;
};

#include "missions/ReroraMissionEventUtils.h"

#include "missions/goalkeeper_save.h"

void ReroraMissionEventUtils::TriggerSave(bool saved) {
  TriggerGameEvent<RYGameEvents::goalkeeper_save>(RYGameEvents::GameEventTriggerData("saved", saved));
}

#pragma once
// The match-making page's own behaviour, beside its page component. So far
// what a match needs of it: the stadium loaded when the opponent is chosen,
// and the field reported ready once it has woken.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace protocol {
class game_starting;
}

class UIMatchMakingPage : public engine::MonoBehaviour {
 public:
  // Closes the page at once, dropping the search (a sweep after a lost connection).
  void ForceClose() {
    ++forcedCloses;
    gameObject()->SetActive(false);
  }
  int32_t forcedCloses = 0;

  // The stadium of the match, loaded beside the menus unless it is already.
  static bool LoadStage();
  // The opponent is known: the field is reported ready on the next frame.
  void OnOpponentChoosen(const protocol::game_starting& data);
  int32_t fieldReadySent = 0;

 private:
  engine::Routine ReportFieldReady();
  engine::RoutineHandle fieldReady_;
};

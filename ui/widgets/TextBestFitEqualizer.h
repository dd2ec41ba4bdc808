#pragma once
// Makes a set of texts that shrink to fit use one font size: after the texts
// are laid out, every greatest size more than one above the smallest size
// best fit used is brought down to it.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

class TextBestFitEqualizer : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<engine::ui::Text>> allTexts;
  int32_t bestFitMaxSize = 40;

  // One equalizing pass at the end of this frame.
  void RequestEqualize() { shouldEqualize = true; }
  // Withdraws a request and gives every best-fit text bestFitMaxSize again.
  void RequestReset();
  void Equalize();

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Routine Watch();

  engine::RoutineHandle equalizeRoutine;
  bool shouldEqualize = false;
};

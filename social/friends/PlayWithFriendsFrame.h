#pragma once
// Runs the friends manager's per-frame passes (the online-notice pacing and
// the bound on an unanswered friend list); lives on a start-up object, whose
// data sets that bound.

#include "engine/Behaviour.h"

class PlayWithFriendsFrame : public engine::MonoBehaviour {
 public:
  float friendsRequestTimeoutSeconds = 15.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
};

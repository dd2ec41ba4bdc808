#pragma once
// The coin feedback (flying currency icons). So far only the flight speeds
// that the other flying icons share; the currency bursts come with the
// rewards area.

#include "core/Manager.h"

class UICoinsFeedback : public Manager<UICoinsFeedback> {
 public:
  // Range of the speed drawn for each icon, and how fast an icon's speed
  // moves toward it, per second.
  float CoinSpeedMin = 4.0f;
  float CoinSpeedMax = 7.0f;
  float CoinSpeedMultiplier = 6.0f;

  // The single instance (one with the default speeds is made when absent).
  static UICoinsFeedback* Instance() { return GetOrCreate(); }

  void Fields(engine::FieldVisitor& v) override;
};

#pragma once
// How a slave animator mirrors a master one on one layer: the match's
// master/slave animator helper and the interface's animator syncher share it.

#include <cstdint>
#include <vector>

#include "engine/FieldVisitor.h"

struct LayerToLayer {
  int32_t masterLayer = 0;
  int32_t slaveLayer = 0;
  bool slaveDefaultAnimationSpecified = false;
  // State hash the slave falls back to on a master state it does not mirror.
  int32_t slaveDefaultAnimation = 0;
  // Short-name hashes of the master states the slave plays too.
  std::vector<int32_t> animationsToMirror;

  void Fields(engine::FieldVisitor& v) {
    v.Field("masterLayer", masterLayer);
    v.Field("slaveLayer", slaveLayer);
    v.Field("slaveDefaultAnimationSpecified", slaveDefaultAnimationSpecified);
    v.Field("slaveDefaultAnimation", slaveDefaultAnimation);
    v.Field("animationsToMirror", animationsToMirror);
  }
};

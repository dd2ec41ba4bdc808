#pragma once
// The keeper's catalogue of dives, read from data/keeper/<name>.json: the grid
// model of each dive ("animations", indexed by animation id) and its frame
// model ("keeperAnims", matched by clip name).
//
// {
//   "version": 1,
//   "controller": "Goalkeeper",          optional; data/animators/<name>.json whose
//                                        layer "Base Layer" must hold a state per
//                                        clip (and "<clip>_mirrored" when mirrored)
//   "animations": [{
//     "clipName": "SaveLow_Near_01",
//     "canBeMirrored": true,              default false
//     "maxMovement": [0.6, 0.3],          both > 0 (the dive ranking divides by them)
//     "minYMovment": -0.2,                < 0, for the same reason
//     "minSpeed": 0.8, "maxSpeed": 1.4,   0 < minSpeed < 1 < maxSpeed
//     "minAppVer": 1,                     default 1, at least 1
//     "extraForce": [0, 0, 0],            default zero
//     "useBounceForce": {"x": true, "y": true, "z": true},   each default true
//     "hitboxes": [{                      at least one
//       "frame": 20,                      >= 0; a frame of the twin frame model
//       "isMain": true,                   default false
//       "t0": 0, "t1": 0, "normalPitch": 0, "normalYaw": 0,  optional
//       "cells": [{"x": 1, "y": 0,        column 0..6 from the +x post, row 0..3 upwards
//                  "offsets": {"left": 0, "right": 0.2, "top": 0.1, "bottom": 0}}]
//     }]                                  offsets in [0, 1], left + right and
//   }],                                   top + bottom at most 1
//   "keeperAnims": [{
//     "clipName": "SaveLow_Near_01", "canBeMirrored": true,
//     "maxPositiveMovement": [0.6, 0.3],  >= 0
//     "minNegativeMovment": [-0.6, -0.2], <= 0
//     "minSpeed": 0.8, "maxSpeed": 1.4,
//     "extraForce": [0, 0, 0], "useBounceForce": {...}, "displaceToCenter": false,
//     "frames": [{"index": 20, "isMain": true,
//                 "hitBoxes": [{"scale": 0.12, "offset": [0.9, 0.3, 0.1],
//                               "boneOffset": [0, 0], "colliderHash": 11}]}]
//   }]
// }
//
// A clip name appears at most once in each list. Every hit box's frame must
// be a frame with hit boxes in the frame model of the same clip; a dive with
// no frame model at all is allowed (it plays without refinement) and logged.
// Unknown keys are refused so that typos do not pass as defaults.
//
// A bad file is refused whole: dive ids cross the network, so dropping one
// entry would shift every later id on this device only.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "match/keeper/GoalkeeperAnimation.h"
#include "match/keeper/KeeperAnim.h"

namespace Rerora::Goalkeeper {

// The message names the file and the faulty entry.
class DiveCatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DiveCatalogue {
 public:
  static constexpr int32_t kVersion = 1;

  std::vector<GoalkeeperAnimation> animations;
  std::vector<KeeperAnim> keeperAnims;
  std::string controller;

  // The twin frame model of a dive, or null.
  const KeeperAnim* FindKeeperAnim(const std::string& clipName) const;

  // Throws DiveCatalogueError naming `source`.
  static DiveCatalogue Parse(std::string_view jsonText, const std::string& source);
  static DiveCatalogue LoadFile(const std::filesystem::path& path);
  // data/keeper/<name>.json. A missing or bad file logs the error and gives an
  // empty catalogue: the keeper then never dives, which both devices survive.
  static DiveCatalogue Load(std::string_view name);
};

}  // namespace Rerora::Goalkeeper

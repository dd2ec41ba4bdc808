#pragma once
// AudioClip: a sound's identity and length; no samples are held.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Object.h"

namespace engine {

class AudioClip : public Object {
 public:
  // A clip of `lengthSamples` frames at `frequency` Hz. Frequency <= 0 is
  // refused (null), as is a negative length.
  static std::shared_ptr<AudioClip> Create(std::string name, int32_t lengthSamples, int32_t channels,
                                           int32_t frequency);
  // Convenience for tests and data: a clip of the given seconds at 44.1 kHz.
  static std::shared_ptr<AudioClip> WithLength(std::string name, float seconds);

  float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0.0f; }
  int32_t samples() const { return samples_; }
  int32_t channels() const { return channels_; }
  int32_t frequency() const { return frequency_; }

  explicit AudioClip(std::string name) : Object(std::move(name)) {}

 private:
  int32_t samples_ = 0;
  int32_t channels_ = 1;
  int32_t frequency_ = 44100;
};

}  // namespace engine

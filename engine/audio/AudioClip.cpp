/*
 * Builds clips that carry only a sample count, a channel count and a rate. WithLength turns
 * seconds into samples and leaves the checking to Create, which refuses bad values with a logged
 * error and null.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>

#include "engine/Debug.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int32_t lengthSamples, int32_t channels,
                                             int32_t frequency) {
  // Zero samples pass, giving a clip of length 0.
  if (frequency <= 0 || lengthSamples < 0 || channels <= 0) {
    Debug::LogError("AudioClip::Create: bad clip '" + name + "' (" + std::to_string(lengthSamples) + " samples, " +
                    std::to_string(channels) + " channels, " + std::to_string(frequency) + " Hz)");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(std::move(name));
  clip->samples_ = lengthSamples;
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::WithLength(std::string name, float seconds) {
  const long long samples = std::llround(static_cast<double>(seconds) * 44100.0);
  // Beyond about 48,695 seconds the count no longer fits 32 bits; -1 makes Create refuse it
  // instead of the cast wrapping.
  if (samples > INT32_MAX) return Create(std::move(name), -1, 1, 44100);
  return Create(std::move(name), static_cast<int32_t>(samples), 1, 44100);
}

}  // namespace engine

// Audio and animation clips named by fields (formats in engine/Assets.h).
#include "engine/Assets.h"

#include <cstring>

#include "engine/Resources.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

using nlohmann::json;

// Reads four bytes, lowest first: 22 56 00 00 in hex gives 0x5622, or 22050. The cast to uint8_t
// comes first because char may be signed, and a byte of 0x80 or more would then spread its sign
// over the higher bits. There is no bounds check; the caller makes sure that at + 4 lies within
// the string.
uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// The clip of a RIFF WAVE file: only its header and the size of its samples
// are read, as nothing is played.
std::shared_ptr<AudioClip> ParseWave(const std::string& name, const std::string& b, std::string& error) {
  // The size test comes first so that neither comparison reads past a short file.
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return nullptr;
  }
  uint16_t channels = 0, blockAlign = 0;
  uint32_t rate = 0;
  std::optional<uint32_t> dataBytes;
  size_t at = 12;
  // Walks the chunks, each a 4-byte tag, a 4-byte size and a body. The condition keeps the tag and
  // size readable, and also keeps body at or below b.size(), which the subtraction for "data"
  // relies on.
  while (at + 8 <= b.size()) {
    const uint32_t size = Le32(b, at + 4);
    const size_t body = at + 8;
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
      // Breaking out here leaves the data size unset, so the check after the loop reports the
      // error.
      if (size < 16 || body + 16 > b.size()) break;
      const uint16_t format = Le16(b, body);
      if (format != 1 && format != 3 && format != 0xFFFE) {
        error = "WAVE format " + std::to_string(format) + " is not PCM";
        return nullptr;
      }
      channels = Le16(b, body + 2);
      rate = Le32(b, body + 4);
      // The bytes of one frame, meaning one sample for each channel together.
      blockAlign = Le16(b, body + 12);
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      // A streamed file may leave the size open: take what is there.
      dataBytes = static_cast<uint32_t>(std::min<uint64_t>(size, b.size() - body));
      // The walk ends at "data", so a "fmt " chunk that comes after it is not seen and the file is
      // refused.
      break;
    }
    // Chunks are padded to an even length: a body of 5 bytes takes up 6.
    at = body + size + (size & 1u);
  }
  if (channels == 0 || rate == 0 || rate > 768000 || blockAlign == 0 || !dataBytes) {
    error = "WAVE header without a usable \"fmt \" and \"data\" chunk";
    return nullptr;
  }
  // blockAlign is known to be non-zero by now. A partial frame at the end is dropped: 132300 bytes
  // at 4 per frame give 33075 frames.
  const uint32_t frames = *dataBytes / blockAlign;
  // The clip takes its length as int32_t, which a large chunk with a blockAlign of 1 could exceed.
  if (frames > static_cast<uint32_t>(INT32_MAX)) {
    error = "too many samples";
    return nullptr;
  }
  return AudioClip::Create(name, static_cast<int32_t>(frames), channels, static_cast<int32_t>(rate));
}

std::shared_ptr<void> LoadAudioClipAsset(const json& value, std::string& error) {
  if (!value.is_string()) {
    error = "an audio clip is named by its resource path";
    return nullptr;
  }
  const std::string name = value.get<std::string>();
  const std::string key = "audio:" + name;
  // The "audio:" prefix keeps these keys apart from the "animation:" ones, so a name can be used
  // for both kinds.
  if (auto cached = Resources::FindAsset(key)) return cached;
  const size_t slash = name.rfind('/');
  std::string where;
  auto bytes = Resources::ReadResource(WithDefaultExtension(name, ".wav"), error, &where);
  if (!bytes) return nullptr;
  // The clip is named by the last segment alone: "audio/whistle" becomes "whistle".
  auto clip = ParseWave(name.substr(slash == std::string::npos ? 0 : slash + 1), *bytes, error);
  if (!clip) {
    error = where + ": " + error;
    return nullptr;
  }
  Resources::KeepAsset(key, clip, name);
  return clip;
}

std::shared_ptr<void> LoadAnimationClipAsset(const json& value, std::string& error) {
  if (!value.is_string()) {
    error = "an animation clip is named by its clip name";
    return nullptr;
  }
  const std::string name = value.get<std::string>();
  // The name becomes part of a file path, so it is checked before the clip loader sees it.
  if (!Resources::IsSafeRelativePath(name)) {
    error = "refused name '" + name + "': not a plain relative path inside the data folder";
    return nullptr;
  }
  // The clip loader keeps clips of its own and logs why a file is bad.
  auto clip = AnimationClip::Load(name);
  if (!clip) {
    error = "data/animators/clips/" + name + ".json is missing or malformed (see the log)";
    return nullptr;
  }
  // A shared_ptr<void> cannot take a pointer to const, so const is cast away here; the field's own
  // type puts it back.
  std::shared_ptr<void> shared = std::const_pointer_cast<AnimationClip>(clip);
  if (!Resources::FindAsset("animation:" + name)) Resources::KeepAsset("animation:" + name, shared, name);
  return shared;
}

}  // namespace

// The name appears in load errors. The extern declaration in the header gives these constants
// external linkage, which a namespace-scope const would otherwise lack.
const AssetKind kAudioClipAsset{"audio clip", &LoadAudioClipAsset};
const AssetKind kAnimationClipAsset{"animation clip", &LoadAnimationClipAsset};

void FieldVisitor::Visit(std::shared_ptr<AudioClip>& v) {
  AssetSlot slot = MakeAssetSlot<AudioClip, AudioClip>(v, kAudioClipAsset);
  Asset(slot);
}

void FieldVisitor::Visit(std::shared_ptr<const AnimationClip>& v) {
  // The loaded type is given without const because the void pointer must be cast back to the type
  // the loader stored; the change to const follows in the slot's setLoaded.
  AssetSlot slot = MakeAssetSlot<const AnimationClip, AnimationClip>(v, kAnimationClipAsset);
  Asset(slot);
}

}  // namespace engine

/*
 * Implements stateless helpers for time, text, currency and the scene tree; the one piece of
 * lasting state is the fader hook, which IsPointerOverUIObject consults. Both timestamp
 * conversions go through AsUtc, so they treat the kind of a date alike. The canvas lookups climb
 * from a node to its ancestors, while the destroy and particle helpers work downwards. Except in
 * the two canvas lookups, scene and texture pointers are used without a null check, so callers
 * must pass live objects.
 */
#include "core/GameUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "platform/Crypto.h"

using platform::DateTime;
using platform::DateTimeKind;

// Returns a reference to the stored hook, so callers install one by assigning to the result.
std::function<bool(const engine::GameObject*)>& GameUtils::IsFaderOverlay() {
  static std::function<bool(const engine::GameObject*)> hook;
  // The static initializer runs on the first call only, so the reset callback is registered once.
  // The comma expression supplies the bool, and the lambda needs no capture because hook is
  // static.
  static const bool resetRegistered = (engine::OnEngineReset([] { hook = nullptr; }), true);
  (void)resetRegistered;
  return hook;
}

double GameUtils::GetCurrentUnixTimestamp() { return (DateTime::UtcNow() - DateTime::UnixEpoch()).TotalSeconds(); }

namespace {
// Normalizes to UTC before the epoch is subtracted; a local time used as it stands would shift the
// timestamp by the zone offset.
DateTime AsUtc(const DateTime& dt) {
  if (dt.Kind() == DateTimeKind::Utc) return dt;
  if (dt.Kind() == DateTimeKind::Local) return dt.ToUniversalTime();
  engine::Debug::LogWarning(std::string("Possible wrong conversion to Unix Timestamp due to unknown DateTimeKind: ") +
                            "Unspecified");
  return dt;
}
}  // namespace

double GameUtils::GetUnixTimestampFromDateTime(const DateTime& dt) {
  return (AsUtc(dt) - DateTime::UnixEpoch()).TotalSeconds();
}

double GameUtils::GetUnixMillisecondsTimestampFromDateTime(const DateTime& dt) {
  return (AsUtc(dt) - DateTime::UnixEpoch()).TotalMilliseconds();
}

// Counts whole 24-hour spans, then adds one when the hour of day is earlier than the starting
// hour. From 1 March 22:00 to 3 March 06:00 is 32 hours, one whole day; 6 is below 22, so the
// result is 2. Minutes play no part in the hour test.
int32_t GameUtils::ComputeDayPassed(const DateTime& dateTime, const DateTime& startDate) {
  const int32_t days = (dateTime - startDate).Days();
  // Without this exit, a time earlier on the starting day would gain a day: 08:00 against a 10:00
  // start has zero whole days but a smaller hour.
  if (dateTime.DayOfYear() == startDate.DayOfYear() && dateTime.Year() == startDate.Year()) return days;
  return dateTime.Hour() < startDate.Hour() ? days + 1 : days;
}

// Seconds and the date's kind are not written, so they cannot be recovered when the text is read
// back.
std::string GameUtils::DateTimeToDateStr(const DateTime& date) {
  return std::to_string(date.Year()) + "_" + std::to_string(date.Month()) + "_" + std::to_string(date.Day()) + "_" +
         std::to_string(date.Hour()) + "_" + std::to_string(date.Minute());
}

DateTime GameUtils::DateStrToDateTime(const std::string& dateStr) {
  std::vector<int32_t> parts;
  size_t start = 0;
  // Stops after five parts, so anything behind the fifth is ignored unread.
  while (parts.size() < 5) {
    const size_t end = dateStr.find('_', start);
    if (end == std::string::npos && start > dateStr.size()) break;
    // After a trailing underscore, start equals the text length and substr gives an empty piece,
    // so "2024_3_" fails the integer check below, not the part count.
    std::string piece = dateStr.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int32_t value = 0;
    std::string_view view = piece;
    // One sign at most: "+-5" is no number.
    if (!view.empty() && view[0] == '+' && (view.size() < 2 || view[1] != '-')) view.remove_prefix(1);
    auto res = std::from_chars(view.data(), view.data() + view.size(), value);
    // from_chars is content with a valid prefix, so the end pointer must be checked too, or "3x"
    // would pass as 3. The error code also catches numbers too large for int32_t.
    if (view.empty() || res.ec != std::errc() || res.ptr != view.data() + view.size()) {
      throw std::invalid_argument("date text part is not an integer: \"" + piece + "\"");
    }
    parts.push_back(value);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (parts.size() < 5) throw std::invalid_argument("date text has fewer than five parts: \"" + dateStr + "\"");
  return DateTime(parts[0], parts[1], parts[2], parts[3], parts[4], 0, DateTimeKind::Unspecified);
}

std::string GameUtils::Md5Sum(const std::string& strToEncrypt) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(strToEncrypt.data());
  const auto digest = platform::Crypto::Md5(std::span<const uint8_t>(bytes, strToEncrypt.size()));
  std::string hex;
  // Two hex digits and the terminator. The zero padding in the format keeps the text at 32
  // characters for the 16-byte digest.
  char buf[3];
  for (uint8_t b : digest) {
    std::snprintf(buf, sizeof(buf), "%02x", b);
    hex += buf;
  }
  return hex;
}

std::string GameUtils::GetSubstringBeforeLastOcurrenceOf(const std::string& name, const std::string& splitString) {
  const std::string separator = splitString == "_#" ? "_" : splitString;
  const size_t at = name.rfind(separator);
  // An empty separator is found at the very end, so the name comes back whole.
  return at == std::string::npos ? name : name.substr(0, at);
}

std::string GameUtils::RemoveAllChars(const std::string& str, char c) {
  std::string out = str;
  out.erase(std::remove(out.begin(), out.end(), c), out.end());
  return out;
}

// Joins two pieces with a slash. Only backslashes are trimmed at the seam; forward slashes already
// in either piece are kept.
std::string GameUtils::ConcatenateUrlChunk(const std::string& url, const std::string& nextUrlChunk) {
  if (url.empty()) return nextUrlChunk;
  if (nextUrlChunk.empty()) return url;
  std::string head = url;
  while (!head.empty() && head.back() == '\\') head.pop_back();
  // An address made of backslashes alone is empty by now and becomes a single slash.
  if (head.empty() || head.back() != '/') head.push_back('/');
  size_t skip = 0;
  while (skip < nextUrlChunk.size() && nextUrlChunk[skip] == '\\') ++skip;
  return head + nextUrlChunk.substr(skip);
}

std::string GameUtils::ConcatenateUrlChunks(const std::string& url, const std::vector<std::string>& urlChunks) {
  std::string joined = url;
  for (const std::string& chunk : urlChunks) joined = ConcatenateUrlChunk(joined, chunk);
  return joined;
}

// Negative amounts count as too large, not too small, and yield the cap.
int32_t GameUtils::CurrencyTrim(int32_t originalValue) {
  return originalValue < 0 || originalValue >= kCurrencyCap ? kCurrencyCap : originalValue;
}
int32_t GameUtils::CurrencyTrim(uint64_t originalValue) {
  // The comparison comes before the cast: anything below the cap fits int32_t, so the narrowing
  // loses nothing.
  return originalValue >= static_cast<uint64_t>(kCurrencyCap) ? kCurrencyCap : static_cast<int32_t>(originalValue);
}
bool GameUtils::IsCurrencyOver(int32_t originalValue) {
  // The unsigned casts make negatives count as over the cap: -1 becomes 4294967295. The cap itself
  // is not over.
  return static_cast<uint32_t>(originalValue) > static_cast<uint32_t>(kCurrencyCap);
}
bool GameUtils::IsCurrencyOver(uint64_t originalValue) { return originalValue > static_cast<uint64_t>(kCurrencyCap); }

engine::ui::Canvas* GameUtils::GetCanvas(engine::Transform* trans) {
  for (engine::Transform* node = trans; node != nullptr; node = node->parent()) {
    if (auto* canvas = node->gameObject()->GetComponent<engine::ui::Canvas>()) return canvas;
  }
  return nullptr;
}

engine::ui::Canvas* GameUtils::GetRootCanvas(engine::Transform* trans) {
  engine::ui::Canvas* outermost = nullptr;
  for (engine::Transform* node = trans; node != nullptr; node = node->parent()) {
    // An inactive node is passed over but the climb goes on, so an active ancestor's canvas can
    // still be found.
    if (!node->gameObject()->activeInHierarchy()) continue;
    // Each canvas found higher up replaces the previous one, which leaves the outermost at the
    // end.
    if (auto* canvas = node->gameObject()->GetComponent<engine::ui::Canvas>()) outermost = canvas;
  }
  return outermost;
}

void GameUtils::DestroyChildren(engine::Transform* pTransform, bool bImmediate) {
  // Works on a copy of the list, because immediate destruction changes the parent's children
  // during the loop.
  const std::vector<engine::Transform*> children = pTransform->children();
  for (size_t i = children.size(); i-- > 0;) {
    if (bImmediate) {
      engine::Object::DestroyImmediate(children[i]->gameObject());
    } else {
      engine::Object::Destroy(children[i]->gameObject());
    }
  }
}

void GameUtils::DestroyChildrenRecursive(engine::Transform* pTransform, bool bImmediate) {
  const std::vector<engine::Transform*> children = pTransform->children();
  for (size_t i = children.size(); i-- > 0;) {
    engine::Transform* child = children[i];
    // Descendants go before their parent, while the child pointer is still valid for the
    // recursion.
    if (child->childCount() > 0) DestroyChildrenRecursive(child, bImmediate);
    if (bImmediate) {
      engine::Object::DestroyImmediate(child->gameObject());
    } else {
      engine::Object::Destroy(child->gameObject());
    }
  }
}

void GameUtils::ClearParticles(engine::GameObject* pObj, bool bDisableObject) {
  // The true argument includes inactive objects, so effects that are switched off are reached as
  // well.
  for (auto* system : pObj->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    system->Clear(true);
    if (bDisableObject) system->gameObject()->SetActive(false);
  }
}

void GameUtils::StopParticles(engine::GameObject* pObj) {
  for (auto* system : pObj->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    // Ends emission without clearing the particles already out; ClearParticles is the helper that
    // removes those.
    system->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
  }
}

void GameUtils::PlayParticles(engine::GameObject* pObj, bool bEnableObject) {
  for (auto* system : pObj->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    // Activation precedes Play so that the system starts on an active object.
    if (bEnableObject) system->gameObject()->SetActive(true);
    system->Play(true);
  }
}

bool GameUtils::IsPointerOverUIObject(float x, float y) {
  std::vector<engine::ui::RaycastResult> hits = engine::ui::EventSystem::RaycastAll(engine::Vector2(x, y));
  const auto& overlay = IsFaderOverlay();
  // The overlay is discounted only as the sole hit. With a second hit beside it, or with no hook
  // set, the point counts as over the interface.
  if (hits.size() == 1 && overlay && overlay(hits[0].gameObject)) hits.clear();
  return !hits.empty();
}

// Blends in place and returns the same background pointer, so no new texture is created and
// ownership stays where it was.
engine::Texture2D* GameUtils::CombineTextures(engine::Texture2D* background, const engine::Texture2D* foreground,
                                              bool apply, int32_t /*offsetX*/, int32_t /*offsetY*/) {
  const int32_t hb = background->height();
  const int32_t hf = foreground->height();
  // A foreground taller than the background keeps only its top rows.
  const int32_t firstRow = std::max(0, hb - hf);
  for (int32_t x = 0; x < background->width(); ++x) {
    for (int32_t y = firstRow; y < hb; ++y) {
      const engine::Color bg = background->GetPixel(x, y);
      // Aligns the top edges. Heights 3 and 1 map background row 2 to foreground row 0; heights 2
      // and 3 give an offset of -1, so rows 0 and 1 read foreground rows 1 and 2.
      const engine::Color fg = foreground->GetPixel(x, y - (hb - hf));
      background->SetPixel(x, y, engine::Color::LerpUnclamped(bg, fg, fg.a));
    }
  }
  // Passing false lets a caller lay several foregrounds and apply once at the end.
  if (apply) background->Apply();
  return background;
}

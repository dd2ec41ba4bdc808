#include "app/VisibleTextAudit.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include <fmt/format.h>

#include "app/SilentControls.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/LocalizedText.h"

namespace freekick::app {

namespace {

using engine::ui::DrawnGraphic;

// The text as read: rich-text tags left out, outer blanks trimmed.
std::string Shown(const engine::ui::Text& text) {
  std::string out;
  const std::string& raw = text.text();
  for (size_t i = 0; i < raw.size(); ++i) {
    if (text.supportRichText() && raw[i] == '<') {
      const size_t close = raw.find('>', i);
      if (close != std::string::npos) {
        i = close;
        continue;
      }
    }
    out += raw[i];
  }
  const size_t first = out.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return out.substr(first, out.find_last_not_of(" \t\r\n") - first + 1);
}

bool Empty(const engine::Rect& r) { return r.width <= 0.0f || r.height <= 0.0f; }

bool Contains(const engine::Rect& outer, const engine::Rect& inner) {
  return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
         inner.yMax() <= outer.yMax();
}

// The alpha of an image's texture where `point` falls in its box; opaque
// without a texture, or when its pixels cannot be read.
float TextureAlphaAt(const DrawnGraphic& over, engine::Vector2 point) {
  std::shared_ptr<engine::Texture2D> texture;
  engine::Rect area{0.0f, 0.0f, 1.0f, 1.0f};
  bool pixelArea = false;
  if (const auto* image = dynamic_cast<const engine::ui::Image*>(over.graphic)) {
    if (const auto sprite = image->sprite()) {
      texture = sprite->texture();
      area = sprite->rect();
      pixelArea = true;
    }
  } else if (const auto* raw = dynamic_cast<const engine::ui::RawImage*>(over.graphic)) {
    texture = std::dynamic_pointer_cast<engine::Texture2D>(raw->texture());
    area = raw->uvRect();
  }
  if (!texture || !texture->isReadable() || texture->width() <= 0 || texture->height() <= 0) return 1.0f;
  const float fx = std::clamp((point.x - over.bounds.x) / over.bounds.width, 0.0f, 1.0f);
  const float fy = std::clamp((point.y - over.bounds.y) / over.bounds.height, 0.0f, 1.0f);
  float px = area.x + fx * area.width, py = area.y + fy * area.height;
  if (!pixelArea) px *= static_cast<float>(texture->width()), py *= static_cast<float>(texture->height());
  const auto x = std::clamp(static_cast<int32_t>(px), 0, texture->width() - 1);
  const auto y = std::clamp(static_cast<int32_t>(py), 0, texture->height() - 1);
  return texture->GetPixel(x, y).a;
}

// An opaque layer drawn after the text over the whole of it: a panel, a page
// over another (an icon the size of the text does not count).
bool Covered(const std::vector<DrawnGraphic>& drawn, size_t at) {
  const engine::Rect& box = drawn[at].bounds;
  for (size_t i = at + 1; i < drawn.size(); ++i) {
    const DrawnGraphic& over = drawn[i];
    if (dynamic_cast<const engine::ui::Text*>(over.graphic) != nullptr || over.alpha < 0.95f) continue;
    if (Empty(over.bounds) || !Contains(over.bounds, box)) continue;
    if (over.bounds.width * over.bounds.height < 4 * box.width * box.height) continue;
    if (TextureAlphaAt(over, box.center()) >= 0.9f) return true;
  }
  return false;
}

// `under` is behind a layer drawn before `over`: a popup's shade or panel
// over the whole of it. The player reads them as a page and the popup over it.
bool Behind(const std::vector<DrawnGraphic>& drawn, const DrawnGraphic& under, const DrawnGraphic& over) {
  const auto from = static_cast<size_t>(&under - drawn.data()) + 1;
  const auto to = static_cast<size_t>(&over - drawn.data());
  for (size_t i = from; i < to; ++i) {
    const DrawnGraphic& layer = drawn[i];
    if (dynamic_cast<const engine::ui::Text*>(layer.graphic) != nullptr || layer.alpha < 0.3f) continue;
    if (!Empty(layer.bounds) && Contains(layer.bounds, under.bounds)) return true;
  }
  return false;
}

// A picture of its own canvas drawn after a text and over a fifth of it or
// more, or small enough to be one of its neighbours (an icon, a button): the
// player loses some of the text under it. A panel or shade over the whole of it is
// the layer above, not a fault.
const DrawnGraphic* DrawnOver(const std::vector<DrawnGraphic>& drawn, size_t at) {
  const DrawnGraphic& text = drawn[at];
  const engine::Rect& box = text.bounds;
  for (size_t i = at + 1; i < drawn.size(); ++i) {
    const DrawnGraphic& over = drawn[i];
    if (over.canvas != text.canvas || over.alpha < 0.95f || Empty(over.bounds)) continue;
    if (dynamic_cast<const engine::ui::Text*>(over.graphic) != nullptr) continue;
    const float w = std::min(box.xMax(), over.bounds.xMax()) - std::max(box.xMin(), over.bounds.xMin());
    const float h = std::min(box.yMax(), over.bounds.yMax()) - std::max(box.yMin(), over.bounds.yMin());
    if (w <= kTextOverlapSlack || h <= kTextOverlapSlack) continue;
    // A badge on a corner leaves the words readable.
    if (w * h < 0.2f * box.width * box.height) continue;
    const bool layer = Contains(over.bounds, box) && over.bounds.width * over.bounds.height >= 4 * box.width * box.height;
    if (layer || Behind(drawn, text, over)) continue;
    if (TextureAlphaAt(over, engine::Vector2{std::max(box.xMin(), over.bounds.xMin()) + w / 2,
                                             std::max(box.yMin(), over.bounds.yMin()) + h / 2}) < 0.9f)
      continue;
    return &over;
  }
  return nullptr;
}

struct ShownText {
  const DrawnGraphic* drawn;
  std::string text;
  std::string path;
};

}  // namespace

bool HasTheShapeOfAKey(const std::string& text) {
  static const std::regex shape("[a-z][a-z0-9]*(_[a-z0-9]+)+");
  return std::regex_match(text, shape);
}

std::vector<std::string> AuditVisibleTexts(bool picturesOverTexts) {
  const std::vector<DrawnGraphic> drawn = engine::ui::CanvasPainter::DrawnGraphics();
  const LocalizationManager* texts = LocalizationManager::Instance();
  std::vector<std::string> faults;
  std::vector<ShownText> shown;
  for (size_t i = 0; i < drawn.size(); ++i) {
    auto* text = dynamic_cast<engine::ui::Text*>(drawn[i].graphic);
    if (text == nullptr) continue;
    const std::string value = Shown(*text);
    const std::string path = SilentControls::PathOf(*text->gameObject());
    if (value.empty()) {
      // Only a text in a drawn place counts: a blank of a hidden or clipped row does not.
      const auto* localized = dynamic_cast<const LocalizedText*>(text);
      if (localized != nullptr && !localized->localizationId.empty() && drawn[i].alpha > 0.05f &&
          !Covered(drawn, i))
        faults.push_back(fmt::format("{}: shows nothing where its layout names \"{}\"", path, localized->localizationId));
      continue;
    }
    if (drawn[i].alpha <= 0.05f || Empty(drawn[i].bounds) || Covered(drawn, i)) continue;
    if (const DrawnGraphic* over = picturesOverTexts ? DrawnOver(drawn, i) : nullptr) {
      faults.push_back(fmt::format("{}: \"{}\" is drawn under {}", path, value, SilentControls::PathOf(*over->graphic->gameObject())));
    }
    std::string found;
    if (texts != nullptr && texts->TryGetLocaleString(value, found)) {
      faults.push_back(fmt::format("{}: shows the key \"{}\"", path, value));
    } else if (HasTheShapeOfAKey(value)) {
      faults.push_back(fmt::format("{}: shows \"{}\", which reads as a key", path, value));
    }
    shown.push_back({&drawn[i], value, path});
  }
  for (size_t a = 0; a < shown.size(); ++a) {
    for (size_t b = a + 1; b < shown.size(); ++b) {
      const DrawnGraphic& x = *shown[a].drawn;
      const DrawnGraphic& y = *shown[b].drawn;
      if (x.canvas != y.canvas || Behind(drawn, x, y)) continue;
      const float w = std::min(x.bounds.xMax(), y.bounds.xMax()) - std::max(x.bounds.xMin(), y.bounds.xMin());
      const float h = std::min(x.bounds.yMax(), y.bounds.yMax()) - std::max(x.bounds.yMin(), y.bounds.yMin());
      if (w <= kTextOverlapSlack || h <= kTextOverlapSlack) continue;
      // A stroke or shadow copy of the same words belongs to it.
      if (shown[a].text == shown[b].text) continue;
      faults.push_back(fmt::format("\"{}\" ({}) and \"{}\" ({}) are drawn over each other ({:.0f} x {:.0f} px)",
                                   shown[a].text, shown[a].path, shown[b].text, shown[b].path, w, h));
    }
  }
  return faults;
}

}  // namespace freekick::app

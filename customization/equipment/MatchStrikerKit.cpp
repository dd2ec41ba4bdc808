/*
 * Gives the match strikers the colour of the shirts their players chose. On every thirtieth frame
 * LateUpdate finds each side's striker and the customization body that matches it, and Dress takes
 * the main colour from that body's drawn shirt texture. It then writes the colour into the
 * striker's mesh, at the vertices that had the stadium shirt colour. Each side remembers its
 * striker, vertex list and last colour, so an unchanged kit costs no repaint.
 */
#include "customization/equipment/MatchStrikerKit.h"

#include <array>
#include <map>

#include "customization/character/CharacterCustomizationHandler.h"
#include "customization/equipment/OpponentCustomizationDataManager.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "match/level/LevelManager.h"

ENGINE_REGISTER_TYPE(MatchStrikerKit, engine::Component);

namespace {

// The shirts are drawn again when a kit changes: a look every half second of frames is enough.
constexpr int32_t kFramesBetweenLooks = 30;

// An empty optional equals nothing, so a side without a colour is always painted. Exact comparison
// is enough, since unchanged pixels give the same floats again.
bool Same(const std::optional<engine::Color>& a, const engine::Color& b) {
  return a && a->r == b.r && a->g == b.g && a->b == b.b && a->a == b.a;
}

}  // namespace

std::optional<engine::Color> MatchStrikerKit::ShirtColour(const std::vector<engine::Color32>& pixels) {
  // Colours by their top four bits a channel: the bin most pixels fall in is the shirt's.
  struct Bin {
    int64_t count = 0, r = 0, g = 0, b = 0;
  };
  std::map<int32_t, Bin> bins;
  for (const engine::Color32& p : pixels) {
    // Mostly clear pixels don't count; if no others exist, there is no bin and the result is
    // empty.
    if (p.a < 128) continue;
    // Close shades share a bin: (200,16,16) and (204,20,20) both get the key 12, 1, 1.
    Bin& bin = bins[(p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4)];
    ++bin.count, bin.r += p.r, bin.g += p.g, bin.b += p.b;
  }
  const Bin* most = nullptr;
  // On a tie the lowest key wins, because the map is ordered and the test is strict.
  for (const auto& [key, bin] : bins)
    if (most == nullptr || bin.count > most->count) most = &bin;
  if (most == nullptr) return std::nullopt;
  // The average of the real values in the bin, not the bin's rounded colour: reds of 200 and 204
  // give 202 / 255, about 0.79.
  const auto mean = [&](int64_t sum) { return static_cast<float>(sum) / static_cast<float>(most->count) / 255.0f; };
  return engine::Color{mean(most->r), mean(most->g), mean(most->b), 1.0f};
}

std::optional<engine::Color> MatchStrikerKit::ShirtColour(const CharacterCustomizationHandler& handler) {
  for (const auto& [renderer, slots] : handler.instantiatedRenderTextures) {
    if (renderer == nullptr) continue;
    const auto& materials = renderer->sharedMaterials();
    for (const auto& [slot, properties] : slots) {
      // The slot is an index into the renderer's materials, so one that is out of range or has no
      // material is passed over.
      if (slot < 0 || static_cast<size_t>(slot) >= materials.size() || !materials[static_cast<size_t>(slot)]) continue;
      for (const std::string& property : properties) {
        auto drawn = std::dynamic_pointer_cast<engine::RenderTexture>(materials[static_cast<size_t>(slot)]->GetTexture(property));
        if (!drawn || drawn->drawnPixels().empty()) continue;
        // The first texture that yields a colour decides; a fully clear one lets the search go on.
        if (auto colour = ShirtColour(drawn->drawnPixels())) return colour;
      }
    }
  }
  return std::nullopt;
}

namespace {

engine::MeshFilter* BodyMesh(engine::GameObject& striker) {
  engine::Transform* body = striker.transform()->Find("Body");
  return body != nullptr ? body->gameObject()->GetComponent<engine::MeshFilter>() : nullptr;
}

}  // namespace

// Matches red, green and blue exactly and ignores alpha. It works while the vertices still have
// the stadium colour, so Dress keeps the indices for later repaints.
std::vector<size_t> MatchStrikerKit::ShirtVertices(engine::GameObject& striker, engine::Color shirt) {
  std::vector<size_t> vertices;
  engine::MeshFilter* filter = BodyMesh(striker);
  if (filter == nullptr || !filter->sharedMesh()) return vertices;
  const std::vector<engine::Color>& colours = filter->sharedMesh()->colors();
  for (size_t i = 0; i < colours.size(); ++i)
    if (colours[i].r == shirt.r && colours[i].g == shirt.g && colours[i].b == shirt.b) vertices.push_back(i);
  return vertices;
}

bool MatchStrikerKit::Wear(engine::GameObject& striker, const std::vector<size_t>& shirt, engine::Color colour) {
  engine::MeshFilter* filter = BodyMesh(striker);
  if (filter == nullptr || !filter->sharedMesh() || shirt.empty()) return false;
  // The body's own copy, so that the two sides' strikers differ.
  const std::shared_ptr<engine::Mesh> own = filter->mesh();
  std::vector<engine::Color> colours = own->colors();
  for (size_t i : shirt) {
    // The colours changed so far are in a local copy, so leaving here does not half paint the
    // mesh.
    if (i >= colours.size()) return false;
    colours[i] = engine::Color{colour.r, colour.g, colour.b, colours[i].a};
  }
  return own->SetColors(std::move(colours));
}

void MatchStrikerKit::Dress(Side& side, engine::GameObject* striker, const CharacterCustomizationHandler* handler) {
  if (striker == nullptr || handler == nullptr) return;
  const std::optional<engine::Color> colour = ShirtColour(*handler);
  if (!colour) return;
  // Vertex indices belong to one striker's mesh. A new striker needs its own list, and the old
  // colour is forgotten so that the first paint is not skipped.
  if (side.dressed.get() != striker) {
    side.dressed = engine::Ref<engine::GameObject>(striker);
    side.shirt = ShirtVertices(*striker, stadiumShirtColour);
    side.colour.reset();
  }
  if (Same(side.colour, *colour)) return;
  // The colour is remembered only after a successful paint, so a failed one is tried again at the
  // next look.
  if (Wear(*striker, side.shirt, *colour)) side.colour = colour;
}

void MatchStrikerKit::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("stadiumShirtColour", stadiumShirtColour);
}

void MatchStrikerKit::LateUpdate() {
  if (engine::Time::frameCount() % kFramesBetweenLooks != 0) return;
  LevelManager* level = LevelManager::Instance();
  if (level == nullptr) return;
  // The two sides are handled apart: if one manager is missing, the other side is still dressed.
  if (auto* player = rerora::PlayerCustomizationDataManager::Get())
    Dress(player_, level->PlayerStriker.get(), player->GetBestFitActiveCustomizationHandlerForCharacter(CharacterFilterFlag::Striker));
  if (auto* opponent = rerora::OpponentCustomizationDataManager::Get())
    Dress(opponent_, level->OpponentStriker.get(),
          opponent->GetBestFitActiveCustomizationHandlerForCharacter(CharacterFilterFlag::Striker));
}

/*
 * Answers the match chat's questions about a character's body and watches for the moment the
 * player's bodies are fully dressed. The chat hooks search for the customization handler anew at
 * each call and fall back when there is none. The watch polls every frame, then writes one line to
 * the JourneyLog on its own object and, if a snapshot folder is set, saves the drawn textures as
 * PNG files.
 */
#include "app/CharacterBindings.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "app/JourneyLog.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/TypeRegistry.h"
#include "engine/Transform.h"
#include "match/chat/UIChat.h"

namespace freekick::app {

namespace {

// A handler on the object itself wins over one among its children. Null passes through, so callers
// need to test only the result.
CharacterCustomizationHandler* HandlerOf(engine::GameObject* character) {
  if (character == nullptr) return nullptr;
  if (auto* own = character->GetComponent<CharacterCustomizationHandler>()) return own;
  return character->GetComponentInChildren<CharacterCustomizationHandler>(true);
}

}  // namespace

void BindCharacters(UnwiredList& /*waiting*/) {
  // A body without a handler keeps its own position and no gender offset.
  UIChat::Hooks::headPosition = [](engine::GameObject* character) -> std::optional<engine::Vector3> {
    if (character == nullptr) return std::nullopt;
    const CharacterCustomizationHandler* handler = HandlerOf(character);
    // The head position is asked for only when the handler has its endHeadPoint; otherwise the
    // root position below is the answer.
    if (handler != nullptr && handler->endHeadPoint) return handler->GetHead3DPosition();
    return character->transform()->position();
  };
  UIChat::Hooks::isWomanCharacter = [](engine::GameObject* character) {
    const CharacterCustomizationHandler* handler = HandlerOf(character);
    // The character value is a set of flags, so this tests for a shared bit; comparing for
    // equality would miss values that combine Female with other flags.
    return handler != nullptr &&
           (static_cast<int32_t>(handler->ThisCharacter) & static_cast<int32_t>(CharacterFilterFlag::Female)) != 0;
  };
}

void CharactersDressedWatch::LateUpdate() {
  // Every early return below leaves logged_ false, so the next frame starts again with a fresh
  // line.
  if (logged_) return;
  rerora::PlayerCustomizationDataManager* applier = rerora::PlayerCustomizationDataManager::Get();
  if (applier == nullptr || !applier->MyCharacters) return;
  const auto& handlers = applier->MyCharacters->GetAllCustomizationHandlers();
  if (handlers.empty()) return;
  std::string line = "characters dressed:";
  for (CharacterCustomizationHandler* handler : handlers) {
    const std::vector<int32_t>* worn = handler->GetEquippedItems();
    // One unfinished body abandons the whole line, so a partial one is never recorded. A body with
    // no items counts as unfinished.
    if (worn == nullptr || worn->empty() || !handler->AreEquippedItemsLoaded(true)) return;
    line += " " + handler->gameObject()->name() + " (";
    for (size_t i = 0; i < worn->size(); ++i) line += (i > 0 ? ", " : "") + std::to_string((*worn)[i]);
    if (const std::vector<std::string>* texts = handler->GetWritingInstances(); texts != nullptr && !texts->empty()) {
      // A body named Striker wearing 102 and 200 with the shirt text Sample adds: Striker (102,
      // 200; "Sample").
      line += ";";
      for (const std::string& text : *texts) line += " \"" + handler->ShirtText(text) + "\"";
    }
    line += ")";
  }
  // Set before recording and saving, so both are attempted once even if there is no JourneyLog or
  // a file cannot be written.
  logged_ = true;
  if (auto* journey = GetComponent<JourneyLog>()) journey->Record(line);
  if (snapshotFolder.empty()) return;
  for (CharacterCustomizationHandler* handler : handlers) {
    for (const auto& [renderer, slots] : handler->instantiatedRenderTextures) {
      for (const auto& [slot, properties] : slots) {
        // The cast turns a negative slot into a huge number, so this one comparison rejects slots
        // off either end.
        if (renderer == nullptr || static_cast<size_t>(slot) >= renderer->sharedMaterials().size()) continue;
        const auto& material = renderer->sharedMaterials()[static_cast<size_t>(slot)];
        for (const std::string& property : properties) {
          // An ordinary texture casts to null and is skipped, as is a render texture with no drawn
          // pixels.
          auto drawn = material ? std::dynamic_pointer_cast<engine::RenderTexture>(material->GetTexture(property)) : nullptr;
          if (!drawn || drawn->drawnPixels().empty()) continue;
          engine::Texture2D picture(drawn->width(), drawn->height(), engine::TextureFormat::RGBA32, false);
          picture.SetPixels32(drawn->drawnPixels());
          picture.Apply(false);
          const std::vector<uint8_t> png = picture.EncodeToPNG();
          const std::string name = handler->gameObject()->name() + "-" + renderer->gameObject()->name() + ".png";
          // Binary mode keeps the PNG bytes from newline translation. The temporary stream closes
          // at the end of the statement, and a failed open or write passes silently.
          std::ofstream(std::filesystem::path(snapshotFolder) / name, std::ios::binary)
              .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
      }
    }
  }
}

}  // namespace freekick::app

ENGINE_REGISTER_TYPE(freekick::app::CharactersDressedWatch, engine::Behaviour);

/*
 * Recolours source textures with three tints and puts the results into destination materials.
 * BlitAll picks the tints for each entry from a list of groups, while BlitWithColors uses the same
 * three for all of them; both pass through Recolour, which sets up the blit material, finds or
 * creates the render texture and blits into it. The holder is subscribed to StadiumPersonalization
 * while it is enabled.
 */
#include "presentation/stage/BlittableTexturesHolder.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "presentation/stage/RenderTextureGenerator.h"
#include "presentation/stage/TextureBlitter.h"

ENGINE_REGISTER_TYPE(BlittableTexturesHolder, engine::Component);

void BlittableTexturesHolder::BlittableTextureData::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("blitGroupTag", blitGroupTag);
  visitor.Field("source", source);
  visitor.Field("mask", mask);
  visitor.Field("destinationMaterial", destinationMaterial);
  visitor.Field("destinationTextureName", destinationTextureName);
  visitor.Field("blitMaterial", blitMaterial);
  visitor.Field("materialInstances", materialInstances);
}

void BlittableTexturesHolder::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("allBlittableTextures", allBlittableTextures);
}

void BlittableTexturesHolder::OnEnable() {
  // Get can return null, so both subscribing and unsubscribing check it first.
  if (StadiumPersonalization* p = StadiumPersonalization::Get()) p->Subscribe(this);
}

void BlittableTexturesHolder::OnDisable() {
  if (StadiumPersonalization* p = StadiumPersonalization::Get()) p->Unsubscribe(this);
}

// An entry with an empty tag takes the first group, which is why an empty list returns at once.
// Other entries take the first group whose tag matches exactly; if none does, a warning is logged,
// the entry is skipped and the next ones still run.
void BlittableTexturesHolder::BlitAll(const std::vector<TintGroup>& tintGroups) {
  if (tintGroups.empty()) return;
  for (BlittableTextureData& entry : allBlittableTextures) {
    const TintGroup* group = nullptr;
    if (entry.blitGroupTag.empty()) {
      group = &tintGroups.front();
    } else {
      for (const TintGroup& g : tintGroups) {
        if (g.groupTag == entry.blitGroupTag) {
          group = &g;
          break;
        }
      }
    }
    if (!entry.blitMaterial) return;
    if (group == nullptr) {
      engine::Debug::LogWarning("BlittableTexturesHolder on '" + gameObject()->name() + "': no tint group '" +
                                entry.blitGroupTag + "'");
      continue;
    }
    Recolour(entry, group->tint1, group->tint2, group->tint3, true);
  }
}

void BlittableTexturesHolder::BlitWithColors(engine::Color tint1, engine::Color tint2, engine::Color tint3) {
  for (BlittableTextureData& entry : allBlittableTextures) {
    if (!entry.blitMaterial) return;
    Recolour(entry, tint1, tint2, tint3, false);
  }
}

// The fromGroup flag chooses how a new target is made and whether the listed renderers receive it.
// An entry without a source or a destination material is skipped.
void BlittableTexturesHolder::Recolour(BlittableTextureData& entry, const engine::Color& tint1,
                                       const engine::Color& tint2, const engine::Color& tint3, bool fromGroup) {
  if (!entry.source || !entry.destinationMaterial) return;
  // All inputs are written before each blit, so a blit material used by several entries carries
  // nothing over from the previous one.
  entry.blitMaterial->SetTexture("_Texture", entry.source);
  entry.blitMaterial->SetTexture("_ChannelMask", entry.mask);
  entry.blitMaterial->SetColor("_Tint1", tint1);
  entry.blitMaterial->SetColor("_Tint2", tint2);
  entry.blitMaterial->SetColor("_Tint3", tint3);

  // A render texture already in the destination slot is reused, so recolouring again creates no
  // new one. The cast gives null for an empty slot or an ordinary texture, and then a target is
  // created and takes that slot.
  auto target = std::dynamic_pointer_cast<engine::RenderTexture>(
      entry.destinationMaterial->GetTexture(entry.destinationTextureName));
  if (!target) {
    if (fromGroup) {
      RenderTextureGenerator* generator = RenderTextureGenerator::GetOrCreate();
      // Only the source width is used here, so without a generator a 512 x 256 source gets a 512 x
      // 512 target. The branch for direct colours keeps 512 x 256 and turns on mipmaps.
      target = generator != nullptr
                   ? generator->GenerateRenderTexture(entry.source->width(), kRenderTextureGroup, -1, -1)
                   : engine::RenderTexture::Create(entry.source->width(), entry.source->width(), 0,
                                                   engine::RenderTextureFormat::ARGB32);
    } else {
      target = engine::RenderTexture::Create(entry.source->width(), entry.source->height(), 0,
                                             engine::RenderTextureFormat::ARGB32);
      target->SetUseMipMap(true);
      target->SetAutoGenerateMips(true);
    }
    // Copies the source's wrap mode, so the recoloured texture repeats or clamps at its edges as
    // the source does.
    target->SetWrapMode(entry.source->wrapMode());
    entry.destinationMaterial->SetTexture(entry.destinationTextureName, target);
  }
  TextureBlitter::Blit(target, entry.source, entry.blitMaterial, true);
  if (!fromGroup) return;
  // These renderers are handed the target through their own material, since setting it on
  // destinationMaterial need not reach them. It happens on each group blit, even when the target
  // was reused, so a renderer whose material changed in between gets it again. Null entries are
  // passed over.
  for (const auto& renderer : entry.materialInstances) {
    if (!renderer) continue;
    if (auto own = renderer->material()) own->SetTexture(entry.destinationTextureName, target);
  }
}

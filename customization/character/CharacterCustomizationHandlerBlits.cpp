// What worn items paint on the body: material replacements (with the weather's
// records), and the layers drawn into render textures owned by the handler,
// rebuilt only where a session changed them.

#include <algorithm>

#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "platform/Utf8.h"
#include "presentation/effects/TextToTexture.h"
#include "presentation/stage/MaterialSharer.h"
#include "presentation/stage/RenderTextureGenerator.h"
#include "presentation/stage/TextureBlitter.h"

using Handler = CharacterCustomizationHandler;
using ObjectRef = engine::Ref<engine::GameObject>;

namespace {

// Linear search by equality. For the rule and anchor lists this compares pointers, so two rules
// with identical contents still count as different.
template <class T>
bool Has(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Keeps the first position of a value and ignores later duplicates. A rule that several checks ask
// for therefore ends up in a list once and is drawn once per pass.
template <class T>
void AddOnce(std::vector<T>& list, const T& value) {
  if (!Has(list, value)) list.push_back(value);
}

void AddSlotOnce(std::vector<int32_t>& slots, int32_t slot) { AddOnce(slots, slot); }

}  // namespace

// ---------------------------------------------------------------- appearances

void Handler::ReleaseRenderTextures() {
  // The list holds weak references, filled by BlitInstance when it makes a texture. Entries whose
  // texture has already been destroyed fail to lock and are passed over.
  for (const auto& weak : ownedRenderTextures)
    if (auto texture = weak.lock()) texture->Release();
  ownedRenderTextures.clear();
}

// Works in two passes: the first swaps in copies of the appearance materials, the second edits
// textures, tints and weather records on whatever the slots then hold. An appearance without a
// material can therefore still retexture or tint the existing one. The returned slots are those
// whose material or textures changed; a slot that merely got a tint is not reported. A null
// renderer or list gives an empty result.
std::vector<int32_t> Handler::ApplyAppearances(engine::Renderer* renderer, const std::vector<Appearance>* appearances,
                                               const Model* requestor) {
  std::vector<int32_t> changed;
  if (renderer == nullptr || appearances == nullptr) return changed;
  std::vector<std::shared_ptr<engine::Material>> materials = renderer->materials();
  if (!materials.empty()) {
    for (const Appearance& appearance : *appearances) {
      // A zero mask means the appearance suits every character; otherwise it must share a
      // character with this one.
      if (appearance.applyOnCharacters != 0 && !SharesCharacter(appearance.applyOnCharacters, ThisCharacter)) continue;
      // Indices come from item data, so an index outside the renderer's slots is skipped rather
      // than used. With three slots, 0 to 2 are accepted.
      if (!appearance.material || appearance.materialIdx < 0 ||
          static_cast<size_t>(appearance.materialIdx) >= materials.size())
        continue;
      const size_t slot = static_cast<size_t>(appearance.materialIdx);
      // Layers drawn earlier into this slot live in render textures that hang on the material
      // about to be replaced. They have to be released while the old material can still be asked
      // for them by property name. The cast leaves ordinary textures alone, and erasing the entry
      // stops the recorded names from being applied to the new material.
      if (materials[slot]) {
        auto perRenderer = instantiatedRenderTextures.find(renderer);
        if (perRenderer != instantiatedRenderTextures.end()) {
          auto slotEntry = perRenderer->second.find(appearance.materialIdx);
          if (slotEntry != perRenderer->second.end()) {
            for (const std::string& property : slotEntry->second) {
              if (!materials[slot]->HasProperty(property)) continue;
              if (auto rt = std::dynamic_pointer_cast<engine::RenderTexture>(materials[slot]->GetTexture(property)))
                rt->Release();
            }
            perRenderer->second.erase(slotEntry);
          }
        }
      }
      // Saves what the slot held before its first replacement. The check matters: when a second
      // item replaces the same slot, the slot already holds the first item's material, and saving
      // again would lose the real original. An empty slot is recorded as null, which
      // UnapplyAppearances treats as nothing to put back.
      if (!originalMaterials_.contains({renderer, appearance.materialIdx}))
        originalMaterials_[{renderer, appearance.materialIdx}] =
            materials[slot] ? engine::Material::CopyOf(*materials[slot]) : nullptr;
      // The renderer's own copy: tints and textures never reach the model's asset.
      materials[slot] = engine::Material::CopyOf(*appearance.material);
      changed.push_back(appearance.materialIdx);
    }
    renderer->SetMaterials(materials);
    for (const Appearance& appearance : *appearances) {
      if (appearance.materialIdx < 0 || static_cast<size_t>(appearance.materialIdx) >= materials.size()) continue;
      engine::Material* material = materials[static_cast<size_t>(appearance.materialIdx)].get();
      if (material == nullptr) continue;
      if (appearance.mainTexture) {
        material->SetTexture("_Texture", appearance.mainTexture);
        AddSlotOnce(changed, appearance.materialIdx);
      }
      if (!appearance.otherTextures.empty()) {
        for (const auto& texture : appearance.otherTextures) material->SetTexture(texture.textureName, texture.texture);
        AddSlotOnce(changed, appearance.materialIdx);
      }
      if (appearance.setTint) {
        material->SetColor("_Color", appearance.tint);
        material->SetColor("_SpecularColor", appearance.specular);
      }
      // One record is kept per renderer and slot, so a second model asking for the same slot joins
      // as another requestor instead of adding a duplicate. The variations or the category are
      // overwritten by whichever appearance comes last.
      if (appearance.weatherAffected) {
        WeatherAffectedMaterialData* record = nullptr;
        for (auto& existing : currentlyEquippedWeatherAffectdMaterials)
          if (existing.renderer.get() == renderer && existing.materialIdx == appearance.materialIdx) {
            record = &existing;
            break;
          }
        if (record != nullptr) {
          record->AddRequestor(requestor);
        } else {
          currentlyEquippedWeatherAffectdMaterials.emplace_back(requestor, renderer, appearance.materialIdx);
          // This pointer goes into the vector's own storage and may dangle after the next
          // emplace_back, so it must not be kept beyond this pass of the loop.
          record = &currentlyEquippedWeatherAffectdMaterials.back();
        }
        if (appearance.customWeatherData)
          record->customWeatherVariations = appearance.customWeatherVariations;
        else
          record->defaultWeatherVariationsCategory = appearance.defaultWeatherVariationsCategory;
      }
    }
  }
  if (auto* sharer = renderer->GetComponent<MaterialSharer>()) sharer->OnMaterialChanged();
  return changed;
}

// Uses the same character, material and index checks as the first pass of ApplyAppearances, so the
// slots it resets are ones that pass could have replaced. Appearances that carried no material are
// skipped: their textures and tints are not undone here.
void Handler::UnapplyAppearances(engine::Renderer* renderer, const std::vector<Appearance>* appearances) {
  if (renderer == nullptr || appearances == nullptr) return;
  std::vector<std::shared_ptr<engine::Material>> materials = renderer->materials();
  if (materials.empty()) return;
  bool changedAny = false;
  for (const Appearance& appearance : *appearances) {
    if (appearance.applyOnCharacters != 0 && !SharesCharacter(appearance.applyOnCharacters, ThisCharacter)) continue;
    if (!appearance.material || appearance.materialIdx < 0 ||
        static_cast<size_t>(appearance.materialIdx) >= materials.size())
      continue;
    const size_t slot = static_cast<size_t>(appearance.materialIdx);
    if (!materials[slot]) continue;
    // As when applying, the layer textures are released before the slot changes, because the
    // outgoing material is what leads to them.
    auto perRenderer = instantiatedRenderTextures.find(renderer);
    if (perRenderer != instantiatedRenderTextures.end()) {
      auto slotEntry = perRenderer->second.find(appearance.materialIdx);
      if (slotEntry != perRenderer->second.end()) {
        for (const std::string& property : slotEntry->second)
          if (auto rt = std::dynamic_pointer_cast<engine::RenderTexture>(materials[slot]->GetTexture(property)))
            rt->Release();
        perRenderer->second.erase(slotEntry);
      }
    }
    // A related object stays shown after its item comes off, so the slot gets
    // back what it held before the first replacement instead of nothing.
    const auto original = originalMaterials_.find({renderer, appearance.materialIdx});
    // Hands out a copy and leaves the saved entry in the map. ApplyAppearances does not save a
    // second time, so giving away the saved material itself would let later tints and layers alter
    // the state that the next removal restores.
    materials[slot] = original != originalMaterials_.end() && original->second
                          ? engine::Material::CopyOf(*original->second)
                          : nullptr;
    changedAny = true;
  }
  if (changedAny) renderer->SetMaterials(materials);
}

// Copies the materials of an equipped model's main renderer, slot by slot, onto its sharing
// objects that are active. UpdateBlits calls it when a queue is finished, so the copies are taken
// after the layers are in place. Items without a model, an in-game object or a renderer are
// skipped.
void Handler::CheckRuntimeMaterialSharingObjects() {
  if (myManager == nullptr) return;
  for (int32_t id : equippedItems) {
    const CustomizationItemData* item = Item(id);
    if (item == nullptr || !item->model || item->model->runtimeMaterialSharingGOs.empty()) continue;
    CharacterCustomizationModelInGame* inGame = GetInGameModel(item->model.get());
    if (inGame == nullptr || !inGame->GO || !inGame->runtimeMaterialSharingGOs) continue;
    engine::Renderer* source = inGame->GetGORenderer();
    if (source == nullptr) continue;
    const auto& sourceMaterials = source->sharedMaterials();
    for (size_t i = 0; i < inGame->runtimeMaterialSharingGOs->size(); ++i) {
      const ObjectRef& sharing = (*inGame->runtimeMaterialSharingGOs)[i];
      if (!sharing || !sharing->activeInHierarchy()) continue;
      engine::Renderer* target = inGame->GetRuntimeMaterialSharingGORenderer(i);
      if (target == nullptr) continue;
      std::vector<std::shared_ptr<engine::Material>> targetMaterials = target->materials();
      // Stops at the shorter of the two lists. With three source slots and two target slots, slots
      // 0 and 1 are copied; a null source slot leaves the target's own material there.
      for (size_t slot = 0; slot < sourceMaterials.size() && slot < targetMaterials.size(); ++slot)
        if (sourceMaterials[slot]) targetMaterials[slot] = engine::Material::CopyOf(*sourceMaterials[slot]);
      target->SetMaterials(targetMaterials);
    }
  }
}

// ---------------------------------------------------------------- the layer queue

void Handler::InitializeBlitSession() {
  SaveNotCompletedBlits();
  SaveEnabledBlitRules();
  SaveEnabledPositionAnchorRules();
}

// Collects the rules from the current index onward, which are those still waiting to be drawn.
// UpdateBlitsPreparation replaces the queue and sets the index to zero, so without this copy a
// change made halfway through a delayed run would drop them. With five queued and the index at 2,
// the last three are kept.
void Handler::SaveNotCompletedBlits() {
  notCompletedBlits.clear();
  for (size_t i = blitsToBeAddedIdx; i < blitsToBeAdded.size(); ++i) notCompletedBlits.push_back(blitsToBeAdded[i]);
}

// The returned blit instance is never null, but the object is set to null when none is registered
// for the anchor. Callers have to check the object before drawing.
const CharacterCustomizationModelSO::BlitRule::BlitInstance* Handler::AnchorTarget(const PositionAnchorRule* anchor,
                                                                                    engine::GameObject** object) const {
  auto found = positionAnchorRuleToBlitInstanceGOs.find(anchor);
  *object = found != positionAnchorRuleToBlitInstanceGOs.end() ? found->second.get() : nullptr;
  return &anchor->blitInstance;
}

// Tells whether a rule draws on one exact target: object, material slot and texture property must
// all match. An attached rule has no target of its own here; it takes those of the currently
// enabled anchors carrying its tag, so the answer changes as anchors are switched on and off.
bool Handler::RuleTouches(const BlitRule* rule, engine::GameObject* go, int32_t slot, const std::string& property) const {
  if (rule->attachToPosition) {
    const auto* anchors = positionAnchorRuleByRuleTag.Find(rule->positionAnchorRuleTag);
    if (anchors == nullptr) return false;
    for (const PositionAnchorRule* anchor : *anchors) {
      if (!Has(currentlyEnabledPositionAnchorRules, anchor)) continue;
      engine::GameObject* target = nullptr;
      const auto* instance = AnchorTarget(anchor, &target);
      if (target == go && instance->destMaterialIdx == slot && instance->destMaterialTextureName == property) return true;
    }
    return false;
  }
  auto objects = blitRuleToBlitInstancesGOs.find(rule);
  for (size_t j = 0; j < rule->blitInstances.size(); ++j) {
    const auto& instance = rule->blitInstances[j];
    engine::GameObject* target = nullptr;
    // The object list runs parallel to blitInstances but may be absent or shorter, in which case
    // the target stays null and cannot match a real object.
    if (objects != blitRuleToBlitInstancesGOs.end() && objects->second && j < objects->second->size())
      target = (*objects->second)[j].get();
    if (target == go && instance.destMaterialIdx == slot && instance.destMaterialTextureName == property) return true;
  }
  return false;
}

// Notes rules whose layers may have been lost because the material below them was changed. It
// matches by object name, and a null slot list means every slot of that object counts. The notes
// pile up until UpdateBlitsPreparation turns them into redraws and clears them.
void Handler::CheckBlitClashesWithModifiedMaterials(const std::string& goName, const std::vector<int32_t>* modified) {
  for (const BlitRule* rule : lastEnabledBlitRules) {
    if (rule->attachToPosition) {
      const auto* anchors = positionAnchorRuleByRuleTag.Find(rule->positionAnchorRuleTag);
      if (anchors == nullptr) continue;
      for (const PositionAnchorRule* anchor : *anchors) {
        if (!Has(currentlyEnabledPositionAnchorRules, anchor)) continue;
        if (anchor->blitInstance.goName != goName) continue;
        if (modified != nullptr && !Has(*modified, anchor->blitInstance.destMaterialIdx)) continue;
        AddOnce(possiblyClashingBlitRules, rule);
      }
    } else {
      for (const auto& instance : rule->blitInstances) {
        if (instance.goName != goName) continue;
        if (modified != nullptr && !Has(*modified, instance.destMaterialIdx)) continue;
        AddOnce(possiblyClashingBlitRules, rule);
      }
    }
  }
}

// Works out the smallest set of rules to draw by comparing the last enabled lists with the current
// ones. New rules and changed texts go into the queue; rules that share a target with them, or
// with a removed rule, go into redraw. Both are merged, joined by unfinished rules and sorted.
// Layers are painted over one another in one texture, so taking one out or slipping one underneath
// means wiping the target and drawing its other layers again.
void Handler::UpdateBlitsPreparation(const std::vector<int32_t>* changedWriteInstances, bool updateImmediately) {
  const auto& enabled = currentlyEnabledBlitRules;
  std::vector<const BlitRule*> queue;
  std::vector<const BlitRule*> redraw;
  std::vector<const BlitRule*> removed;
  for (const BlitRule* rule : lastEnabledBlitRules)
    if (!Has(enabled, rule)) removed.push_back(rule);
  for (const BlitRule* rule : enabled)
    if (!Has(lastEnabledBlitRules, rule)) queue.push_back(rule);
  for (const BlitRule* rule : possiblyClashingBlitRules)
    if (Has(enabled, rule)) AddOnce(redraw, rule);
  possiblyClashingBlitRules.clear();

  // An attached rule gets its place from its anchors, so an anchor that appears or disappears
  // forces a redraw of the enabled rules with that tag, even though those rules did not change
  // themselves.
  auto anchorsChanged = [&](const PositionAnchorRule* anchor) {
    for (const BlitRule* rule : enabled)
      if (rule->attachToPosition && rule->positionAnchorRuleTag == anchor->ruleTag) AddOnce(redraw, rule);
  };
  for (const PositionAnchorRule* anchor : lastEnabledPositionAnchorRules)
    if (!Has(currentlyEnabledPositionAnchorRules, anchor)) anchorsChanged(anchor);
  for (const PositionAnchorRule* anchor : currentlyEnabledPositionAnchorRules)
    if (!Has(lastEnabledPositionAnchorRules, anchor)) anchorsChanged(anchor);

  if (changedWriteInstances != nullptr) {
    // These are indices into writeInstances. A text rule is queued again when its own index is
    // listed; rules that write other entries are left alone.
    for (int32_t index : *changedWriteInstances)
      for (const BlitRule* rule : enabled)
        if (rule->writeText && rule->writeInstanceRef == index) AddOnce(queue, rule);
  }

  // Every target of a rule: (object, slot, property).
  auto forEachTarget = [&](const BlitRule* rule, auto&& visit) {
    if (rule->attachToPosition) {
      const auto* anchors = positionAnchorRuleByRuleTag.Find(rule->positionAnchorRuleTag);
      if (anchors == nullptr) return;
      for (const PositionAnchorRule* anchor : *anchors) {
        if (!Has(currentlyEnabledPositionAnchorRules, anchor)) continue;
        engine::GameObject* target = nullptr;
        const auto* instance = AnchorTarget(anchor, &target);
        if (target != nullptr) visit(target, instance->destMaterialIdx, instance->destMaterialTextureName);
      }
      return;
    }
    auto objects = blitRuleToBlitInstancesGOs.find(rule);
    if (objects == blitRuleToBlitInstancesGOs.end() || !objects->second) return;
    for (size_t j = 0; j < objects->second->size() && j < rule->blitInstances.size(); ++j) {
      engine::GameObject* target = (*objects->second)[j].get();
      if (target != nullptr)
        visit(target, rule->blitInstances[j].destMaterialIdx, rule->blitInstances[j].destMaterialTextureName);
    }
  };

  for (const BlitRule* rule : removed) {
    // Wipes the target first, then asks for the remaining enabled rules there. If A and B share a
    // shirt texture and A is removed, the texture is cleared and B is drawn again.
    forEachTarget(rule, [&](engine::GameObject* go, int32_t slot, const std::string& property) {
      UnblitInstance(go, slot, property);
      for (const BlitRule* other : enabled)
        if (RuleTouches(other, go, slot, property)) AddOnce(redraw, other);
    });
  }
  for (const BlitRule* rule : std::vector(queue)) {
    forEachTarget(rule, [&](engine::GameObject* go, int32_t slot, const std::string& property) {
      for (const BlitRule* other : enabled) {
        // An attached rule counts itself: its own anchor target is rebuilt from the base.
        if (other == rule && !rule->attachToPosition) continue;
        // Rules already due for a redraw are skipped, so the target is wiped when this loop finds
        // a rule that is not yet listed. The wiping is done here, before anything is drawn,
        // because UpdateBlits works on the queue later.
        if (Has(redraw, other) || !RuleTouches(other, go, slot, property)) continue;
        redraw.push_back(other);
        UnblitInstance(go, slot, property);
      }
    });
  }
  for (const BlitRule* rule : redraw) AddOnce(queue, rule);
  // Unfinished rules return only if they are still enabled; one disabled in the meantime must not
  // be painted.
  for (const BlitRule* rule : notCompletedBlits)
    if (Has(enabled, rule)) AddOnce(queue, rule);
  // Lower priorities are drawn first and so end up underneath. Priorities 5, 0, 5 become 0, 5, 5,
  // and the stable sort keeps the two fives in the order they were queued. A priority below 1 also
  // discards what was there, so such a rule has to come before the layers meant to lie on it.
  std::stable_sort(queue.begin(), queue.end(),
                   [](const BlitRule* a, const BlitRule* b) { return a->blitPriority < b->blitPriority; });
  blitsToBeAdded = std::move(queue);
  timeToWait = 0;
  blitsToBeAddedIdx = 0;
  if (updateImmediately) UpdateBlits(false);
}

// Draws the queue from the current index. Without delay it finishes everything in one call. With
// delay it pauses after expensive rules and returns true while work remains, so it has to be
// called again, once per frame for the wait to count down properly. It returns false once the
// queue is done or was already empty.
bool Handler::UpdateBlits(bool delayed) {
  auto close = [&] {
    CheckRuntimeMaterialSharingObjects();
    blitsToBeAddedIdx = 0;
    blitsToBeAdded.clear();
    timeToWait = 0;
  };
  if (blitsToBeAddedIdx < blitsToBeAdded.size()) {
    timeToWait -= engine::Time::deltaTime();
    do {
      if (delayed) {
        if (timeToWait > 0) return true;
        sw.Start();
      }
      DrawRule(blitsToBeAdded[blitsToBeAddedIdx]);
      if (delayed) {
        sw.Stop();
        const int64_t elapsed = sw.ElapsedMilliseconds();
        // Seven milliseconds or more triggers a pause of that time plus 0.166 seconds: a reading
        // of 10 ms gives 0.176. The index still advances, so the next turn of the loop sees the
        // wait and returns before drawing the following rule. If this was the last rule, close
        // clears the wait.
        if (elapsed > 6) {
          timeToWait = static_cast<float>(elapsed) / 1000.0f + 0.166f;
          sw.Reset();
        }
      }
      ++blitsToBeAddedIdx;
    } while (blitsToBeAddedIdx < blitsToBeAdded.size());
    close();
    return false;
  }
  // An idle delayed call does nothing, which keeps material sharing from running every frame. An
  // immediate call closes even with an empty queue, so sharing objects are still brought up to
  // date when no layer needed drawing.
  if (delayed) return false;
  close();
  return false;
}

// Replaces all texts and redraws at once. The three saves come before the preparation because it
// rebuilds the queue from them. Every index is passed as changed, without comparing old and new
// strings.
void Handler::SetWriteInstances(const std::vector<std::string>& values) {
  if (!Ready()) return;
  if (!writeInstances) writeInstances.emplace();
  *writeInstances = values;
  SaveNotCompletedBlits();
  SaveEnabledBlitRules();
  SaveEnabledPositionAnchorRules();
  std::vector<int32_t> all;
  for (size_t i = 0; i < writeInstances->size(); ++i) all.push_back(static_cast<int32_t>(i));
  UpdateBlitsPreparation(&all, true);
}

// Null until the handler is ready and texts have been set. The pointer leads to the handler's own
// list, so its contents change with the next SetWriteInstances.
const std::vector<std::string>* Handler::GetWritingInstances() const {
  return Ready() && writeInstances ? &*writeInstances : nullptr;
}

// ---------------------------------------------------------------- drawing

void Handler::BlitInstanceData::RestoreBlitTexture() {
  if (blitRule != nullptr && blitRule->blitTexture) blitTexture = blitRule->blitTexture;
}

// Turns a rule into one draw request per target object and passes each to BlitInstance. An
// attached rule takes its targets from the enabled anchors with its tag, any other from its own
// list. Targets without an object are skipped.
void Handler::DrawRule(const BlitRule* rule) {
  auto make = [&](engine::GameObject* go, const CharacterCustomizationModelSO::BlitRule::BlitInstance& target) {
    BlitInstanceData data;
    data.go = go;
    data.destMaterialIdx = target.destMaterialIdx;
    data.destMaterialTextureName = target.destMaterialTextureName;
    data.renderTextureMinSquare = rule->renderTextureMinSquare;
    data.renderTextureGeneratorGroupId = rule->renderTextureGeneratorGroupId;
    data.blitMaterial = rule->blitMaterial;
    data.blitTexture = rule->blitTexture;
    data.tint = rule->tint;
    data.specular = rule->specular;
    data.customParameters = rule->customParameters;
    // Priorities below 1 act as the base layer and replace the earlier contents; from 1 upward the
    // layer is painted on top of them.
    data.discardPrevious = rule->blitPriority < 1;
    if (rule->writeText) data.refWriteInstance = rule->writeInstanceRef;
    data.textPosition = rule->textPosition;
    data.textDefinition = rule->textDefinition;
    data.blitRule = rule;
    return data;
  };
  if (rule->attachToPosition) {
    const auto* anchors = positionAnchorRuleByRuleTag.Find(rule->positionAnchorRuleTag);
    if (anchors == nullptr) return;
    for (const PositionAnchorRule* anchor : *anchors) {
      if (!Has(currentlyEnabledPositionAnchorRules, anchor)) continue;
      engine::GameObject* target = nullptr;
      const auto* instance = AnchorTarget(anchor, &target);
      if (target == nullptr) continue;
      BlitInstanceData data = make(target, *instance);
      const engine::Rect source = rule->customRects ? rule->sourceRect : engine::Rect{0, 0, 1, 1};
      engine::Rect rect = rule->customRects ? (instance->useSpecificDestRect ? instance->instanceSpecificBlitRect : rule->destRect)
                                            : engine::Rect{0, 0, 1, 1};
      // The size is scaled first because the pivot offset depends on the final size. A width of
      // 0.4 with scale 0.5 becomes 0.2; with the anchor centre at 0.5 and a pivot of 0.5, x is 0.5
      // - 0.2 * 0.5 = 0.4. The rule's own x and y are overwritten, so for attached rules the
      // anchor alone decides the position.
      rect.width *= anchor->blitRectScaleFactor;
      rect.height *= anchor->blitRectScaleFactor;
      rect.x = anchor->blitRectCenter.x - rect.width * rule->positionAnchorPivot.x;
      rect.y = anchor->blitRectCenter.y - rect.height * rule->positionAnchorPivot.y;
      data.srcRect = source;
      data.destRect = rect;
      BlitInstance(data);
    }
    return;
  }
  auto objects = blitRuleToBlitInstancesGOs.find(rule);
  if (objects == blitRuleToBlitInstancesGOs.end() || !objects->second) return;
  for (size_t j = 0; j < objects->second->size() && j < rule->blitInstances.size(); ++j) {
    engine::GameObject* target = (*objects->second)[j].get();
    if (target == nullptr) continue;
    const auto& instance = rule->blitInstances[j];
    BlitInstanceData data = make(target, instance);
    if (rule->customRects) {
      data.srcRect = rule->sourceRect;
      data.destRect = instance.useSpecificDestRect ? instance.instanceSpecificBlitRect : rule->destRect;
    }
    BlitInstance(data);
  }
}

// Draws one layer, first the texture and then the text, into the render texture found on the
// target material. If the property holds none, one is created and attached, and later layers for
// that slot and property then find it and paint into the same one. A missing renderer, slot or
// material ends the call quietly.
void Handler::BlitInstance(BlitInstanceData& data) {
  if (data.go == nullptr) return;
  auto* renderer = data.go->GetComponent<engine::Renderer>();
  if (renderer == nullptr) return;
  std::vector<std::shared_ptr<engine::Material>> materials = renderer->materials();
  if (materials.empty() || data.destMaterialIdx < 0 || static_cast<size_t>(data.destMaterialIdx) >= materials.size()) return;
  engine::Material* material = materials[static_cast<size_t>(data.destMaterialIdx)].get();
  if (material == nullptr) return;
  std::shared_ptr<engine::RenderTexture> target;
  bool made = false;
  if (material->HasProperty(data.destMaterialTextureName))
    target = std::dynamic_pointer_cast<engine::RenderTexture>(material->GetTexture(data.destMaterialTextureName));
  if (!target) {
    // The side follows the layer's width and is raised to the minimum only when both width and
    // height are below it. A 64 by 64 texture with a minimum of 256 gets 256, while 256 by 512
    // with a minimum of 512 keeps 256. Without a texture the side is 128 or the minimum, whichever
    // is larger.
    int32_t size = data.blitTexture ? data.blitTexture->width() : 128;
    if (data.blitTexture ? (data.blitTexture->width() < data.renderTextureMinSquare &&
                            data.blitTexture->height() < data.renderTextureMinSquare)
                         : 128 < data.renderTextureMinSquare)
      size = data.renderTextureMinSquare;
    // Sizes come from bundle data: a layer never asks for a texture past the cap.
    if (size > kMaxLayerTextureSide || size < 1) {
      engine::Debug::LogWarning("[CharacterCustomizationHandler] a layer on " + data.go->name() + " asks for a " +
                                std::to_string(size) + "-pixel texture; using " + std::to_string(kMaxLayerTextureSide));
      size = size < 1 ? 128 : kMaxLayerTextureSide;
    }
    // An empty group list asks for no group rather than reading past it.
    std::string group;
    if (!renderTextureGeneratorGroups.empty()) {
      // An id outside the list is pulled to the nearest end: with three groups, 7 becomes 2 and -1
      // becomes 0.
      const int32_t last = static_cast<int32_t>(renderTextureGeneratorGroups.size()) - 1;
      group = renderTextureGeneratorGroups[static_cast<size_t>(std::clamp(data.renderTextureGeneratorGroupId, 0, last))];
    }
    RenderTextureGenerator* generator = RenderTextureGenerator::Get();
    target = generator != nullptr ? generator->GenerateRenderTexture(size, group, -1, -1)
                                  : engine::RenderTexture::Create(size, size, 0, engine::RenderTextureFormat::ARGB32);
    if (!target) return;
    if (data.blitTexture) target->SetWrapMode(data.blitTexture->wrapMode());
    target->SetUseMipMap(true);
    target->SetAutoGenerateMips(true);
    target->SetAnisoLevel(2);
    material->SetTexture(data.destMaterialTextureName, target);
    // Records the property name so that ApplyAppearances and UnapplyAppearances can find and
    // release this texture when the slot's material changes. ownedRenderTextures serves the
    // wholesale release instead.
    AddOnce(instantiatedRenderTextures[renderer][data.destMaterialIdx], data.destMaterialTextureName);
    ownedRenderTextures.push_back(target);
    target->DiscardContents();
    // A new texture has no earlier layers worth keeping, so even a rule with a higher priority
    // must start from a clean target here.
    data.discardPrevious = true;
    made = true;
  }
  if (data.blitTexture) {
    // The blit material belongs to the rule's data and is changed in place. Its colours and
    // parameters are therefore set right before the blit, in case another draw left different
    // values. Custom parameters come last and can override the two colours.
    if (data.blitMaterial) {
      data.blitMaterial->SetColor("_Color", data.tint);
      data.blitMaterial->SetColor("_SpecularColor", data.specular);
      using Type = BlitRule::ParameterType;
      for (const auto& parameter : data.customParameters) {
        switch (parameter.type) {
          case Type::Color: data.blitMaterial->SetColor(parameter.name, parameter.myColor); break;
          case Type::Float: data.blitMaterial->SetFloat(parameter.name, parameter.myFloat); break;
          case Type::Int: data.blitMaterial->SetInt(parameter.name, parameter.myInt); break;
          case Type::Texture: data.blitMaterial->SetTexture(parameter.name, parameter.myTexture); break;
        }
      }
    }
    TextureBlitter::Blit(target, data.blitTexture, data.destRect, data.srcRect, data.blitMaterial, data.discardPrevious);
  }
  // The text goes on after the texture so that it is not covered by it. An index outside the
  // current list simply draws no text, which can happen when fewer texts are set than the rules
  // refer to.
  if (textToTextureUtility && data.refWriteInstance && *data.refWriteInstance >= 0 && writeInstances &&
      static_cast<size_t>(*data.refWriteInstance) < writeInstances->size()) {
    const std::string text = ShirtText((*writeInstances)[static_cast<size_t>(*data.refWriteInstance)]);
    const FontConversion* conversion = nullptr;
    // A font with a known conversion is rendered with the converted font data, any other through
    // the ordinary request. Rich text is switched off in both branches, whatever the rule's
    // definition says.
    if (FontConversionExists(data.textDefinition.font, &conversion)) {
      TextToTexture::TmpRequest request;
      request.renderTexture = target;
      request.text = text;
      request.textPosition = data.textPosition;
      request.textDefinition = data.textDefinition;
      request.textDefinition.enableRichText = false;
      request.richTextData = conversion->extraData;
      textToTextureUtility->RenderText(request);
    } else {
      TextToTexture::Request request;
      request.renderTexture = target;
      request.text = text;
      request.textPosition = data.textPosition;
      request.textDefinition = data.textDefinition;
      request.textDefinition.enableRichText = false;
      textToTextureUtility->RenderText(request);
    }
  }
  // Needed only when a new texture was put on the material. Painting into an existing one leaves
  // the material's references as they were.
  if (made)
    if (auto* sharer = data.go->GetComponent<MaterialSharer>()) sharer->OnMaterialChanged();
}

// Wipes the target by blitting no source with the discard flag on. The render texture stays
// attached to the material, so a redraw finds it again and need not create one. A property that
// holds an ordinary texture is not touched.
void Handler::UnblitInstance(engine::GameObject* go, int32_t destMaterialIdx, const std::string& destMaterialTextureName) {
  if (go == nullptr) return;
  auto* renderer = go->GetComponent<engine::Renderer>();
  if (renderer == nullptr) return;
  const auto& materials = renderer->sharedMaterials();
  if (materials.empty() || destMaterialIdx < 0 || static_cast<size_t>(destMaterialIdx) >= materials.size()) return;
  const auto& material = materials[static_cast<size_t>(destMaterialIdx)];
  if (!material) return;
  if (auto rt = std::dynamic_pointer_cast<engine::RenderTexture>(material->GetTexture(destMaterialTextureName)))
    TextureBlitter::Blit(rt, nullptr, std::nullopt, std::nullopt, nullptr, true);
}

std::string Handler::ShirtText(const std::string& text) const {
  // Other players write these: no markup reaches the renderer, and the length is capped.
  std::string plain;
  for (char c : text)
    if (c != '<' && c != '>') plain.push_back(c);
  // The limit counts bytes, not characters, and a negative setting becomes zero, which gives an
  // empty text.
  const size_t cap = static_cast<size_t>(std::max(0, maxWriteInstanceLength));
  if (plain.size() > cap) {
    // Steps back over UTF-8 continuation bytes so that no character is cut in half. With a limit
    // of 4, "abcé" takes five bytes and the cut falls inside the last letter, so it moves to 3 and
    // leaves "abc". The limit is applied before the upper-casing.
    size_t cut = cap;
    while (cut > 0 && (static_cast<unsigned char>(plain[cut]) & 0xC0) == 0x80) --cut;
    plain.resize(cut);
  }
  return platform::Utf8::ToUpper(plain);
}

// Stores pointers to the item's own font entries, so they are valid only as long as that data
// stays loaded and unmoved. The first item with usable entries settles a package. A package
// without any is not recorded, so a later item from it is examined again.
void Handler::CheckAndSaveFontData(const CustomizationItemData* cid) {
  if (cid == nullptr || !cid->extra1 || bundleNameToFontConversion.Contains(cid->package)) return;
  std::vector<const FontConversion*> found;
  for (const FontConversion& conversion : cid->extra1->fontData)
    if (conversion.font && conversion.extraData.fontAsset) found.push_back(&conversion);
  if (!found.empty()) bundleNameToFontConversion.Add(cid->package, std::move(found));
}

// Searches the conversions of all recorded packages and returns the first whose source font is the
// same object. The output is null whenever the result is false.
bool Handler::FontConversionExists(const std::shared_ptr<engine::ui::Font>& fontToBeConverted,
                                   const FontConversion** dataConversion) const {
  *dataConversion = nullptr;
  if (!fontToBeConverted) return false;
  for (const auto& [package, conversions] : bundleNameToFontConversion)
    for (const FontConversion* conversion : conversions)
      if (conversion->font == fontToBeConverted) {
        *dataConversion = conversion;
        return true;
      }
  return false;
}

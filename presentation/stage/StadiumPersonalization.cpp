/*
 * Turns parsed stadium rows into dressings on the loaded stage. OnConfigDataParsed stores the rows
 * and walks them for textures, and the end of that walk applies currentStadiumNumber.
 * UpdateStadiumPerosnalization picks the row for a number, and Apply passes it to the subscribed
 * holders and items. A subscriber that joins later gets the current row inside Subscribe, so the
 * number, the rows and the subscribers may arrive in any order. Hooks have to be set before the
 * rows are handed over, because an unset hook is simply skipped.
 */
#include "presentation/stage/StadiumPersonalization.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "presentation/quality/DevicePerformanceEvaluator.h"
#include "engine/TypeRegistry.h"
#include "presentation/stage/BlittableTexturesHolder.h"
#include "presentation/stage/StadiumPersonalizationItem.h"

ENGINE_REGISTER_TYPE(StadiumPersonalization, engine::Component);

StadiumPersonalization::Hooks& StadiumPersonalization::hooks() {
  static std::unique_ptr<Hooks> storage;
  // The static initialiser registers the reset callback once, while storage is emptied at a reset
  // and rebuilt, with no hooks set, on the next call. A reference kept across a reset would
  // dangle, so fetch it anew through hooks().
  static const bool hooked = (engine::OnEngineReset([] { storage.reset(); }), true);
  (void)hooked;
  if (!storage) storage = std::make_unique<Hooks>();
  return *storage;
}

void StadiumPersonalization::Start() {
  // A list that is present but empty also counts as handed over, so the rows are not asked for a
  // second time.
  if (allStadiumConfigurationsList || !hooks().parseStadiumConfigs) return;
  if (auto configurations = hooks().parseStadiumConfigs()) OnConfigDataParsed(std::move(configurations));
}

void StadiumPersonalization::OnConfigDataParsed(std::optional<std::vector<ConfigurationPtr>> stadiumConfigurations) {
  // The list must be in place before LoadTextureData, which walks it. Passing nullopt drops the
  // former rows and stops here, leaving thisConfiguratuion and the dressed objects as they were.
  allStadiumConfigurationsList = std::move(stadiumConfigurations);
  if (!allStadiumConfigurationsList) return;
  LoadTextureData();
  std::vector<std::string> packages;
  for (const ConfigurationPtr& c : *allStadiumConfigurationsList) {
    // Rows may share a bundle, so names are declared once, in order of first appearance: red, red,
    // blue becomes red, blue.
    if (c && !c->packageName.empty() && std::find(packages.begin(), packages.end(), c->packageName) == packages.end()) {
      packages.push_back(c->packageName);
    }
  }
  if (!packages.empty() && hooks().declareBundles) hooks().declareBundles(packages);
}

void StadiumPersonalization::LoadTextureData() {
  loadTextureConfigurationCount = 0;
  // RequestNextTexture increments before it reads, so -1 makes the first step land on slot 0;
  // starting at 0 would skip the first row's flag.
  loadTextureCount = -1;
  RequestNextTexture();
}

void StadiumPersonalization::RequestNextTexture() {
  // Each answer drives the next request; the cacher answers at once, so the
  // walk ends within the call that started it.
  while (allStadiumConfigurationsList) {
    const auto& list = *allStadiumConfigurationsList;
    // Slots 0, 1 and 2 are flag, banner and field. With two rows the (row, slot) pairs run (0,0),
    // (0,1), (0,2), (1,0), (1,1), (1,2); the next step makes the row 2, which equals the list size
    // and ends the walk.
    ++loadTextureCount;
    if (loadTextureCount > 2) {
      loadTextureCount = 0;
      ++loadTextureConfigurationCount;
    }
    if (static_cast<size_t>(loadTextureConfigurationCount) >= list.size()) {
      // Applying waits until here so that the chosen row already has its textures. An empty list
      // gets here on the first step.
      UpdateStadiumPerosnalization(currentStadiumNumber);
      return;
    }
    const ConfigurationPtr& c = list[static_cast<size_t>(loadTextureConfigurationCount)];
    // A null row still uses up its three steps, without a request.
    if (!c) continue;
    const std::string& id = loadTextureCount == 0 ? c->flagTextureId
                            : loadTextureCount == 1 ? c->bannerTextureId
                                                    : c->fieldTextureId;
    if (hooks().loadTextureWithId) {
      // OnTextureAnswer finds its target from the two counters, not from the id. The callback
      // therefore has to run before the next increment, or the texture would land in another slot.
      hooks().loadTextureWithId(id, [this](bool found, const TexturePtr& texture) { OnTextureAnswer(found, texture); });
    }
  }
}

void StadiumPersonalization::OnTextureAnswer(bool found, const TexturePtr& texture) {
  // A texture that is not found leaves the slot as it was and does not stop the walk.
  if (!found || !texture || !allStadiumConfigurationsList) return;
  const auto& list = *allStadiumConfigurationsList;
  if (static_cast<size_t>(loadTextureConfigurationCount) >= list.size()) return;
  const ConfigurationPtr& c = list[static_cast<size_t>(loadTextureConfigurationCount)];
  if (!c) return;
  switch (loadTextureCount) {
    case 0:
      c->smallFlagTexture = texture;
      c->bigFlagTexture = texture;
      break;
    case 1: c->bannerTexture = texture; break;
    case 2: c->FieldTexture = texture; break;
    default: break;
  }
}

StadiumPersonalization::ConfigurationPtr StadiumPersonalization::GetStadiumConfiguration(int32_t stadiumnumber) const {
  if (!allStadiumConfigurationsList) return nullptr;
  ConfigurationPtr last;
  for (const ConfigurationPtr& c : *allStadiumConfigurationsList) {
    // The scan does not stop at a match, so the last of several rows with the same id wins.
    if (c && c->id == stadiumnumber) last = c;
  }
  return last;
}

void StadiumPersonalization::UpdateStadiumPerosnalization(int32_t stadiumnumber) {
  currentStadiumNumber = stadiumnumber;
  if (!allStadiumConfigurationsList) return;
  // An unknown number sets thisConfiguratuion to null, so later subscribers get nothing, while
  // objects already dressed keep their last look because Apply is not reached.
  thisConfiguratuion = GetStadiumConfiguration(stadiumnumber);
  if (!thisConfiguratuion) return;
  Apply();
}

void StadiumPersonalization::Apply() {
  // The local pointer keeps the row alive for the whole pass, and the copied lists below keep the
  // loops valid if a call subscribes or unsubscribes someone.
  const ConfigurationPtr applied = thisConfiguratuion;
  const std::vector<engine::Ref<BlittableTexturesHolder>> holders = subscribedBlittableTextureHolders;
  for (const auto& holder : holders) {
    // A row without tint groups leaves the holders with the colours of the previous one.
    if (holder && applied->tintGroups) holder->BlitAll(*applied->tintGroups);
  }
  const std::vector<engine::Ref<StadiumPersonalizationItem>> items = subscribedStadiumPersonalizationItems;
  for (const auto& item : items) {
    if (item) ConfigureStadiumPersonalizationItem(*item, *applied, true);
  }
}

std::optional<std::vector<StadiumPersonalization::ConfigurationPtr>>
StadiumPersonalization::GetAllAvailableStadiumConfigurations() const {
  // nullopt says that no rows have come yet, whereas an empty vector says that none of them
  // qualifies. Since the texture walk fills bannerTexture, a row whose banner was not found is
  // left out.
  if (!allStadiumConfigurationsList) return std::nullopt;
  std::vector<ConfigurationPtr> out;
  for (const ConfigurationPtr& c : *allStadiumConfigurationsList) {
    if (c && c->bannerTexture && !c->exclusive) out.push_back(c);
  }
  return out;
}

StadiumPersonalization::ConfigurationPtr StadiumPersonalization::GetAnyConfiguration() const {
  if (!allStadiumConfigurationsList || allStadiumConfigurationsList->empty()) return nullptr;
  return allStadiumConfigurationsList->front();
}

int32_t StadiumPersonalization::GetConfigurationsNumber() const {
  return allStadiumConfigurationsList ? static_cast<int32_t>(allStadiumConfigurationsList->size()) : 0;
}

void StadiumPersonalization::Subscribe(BlittableTexturesHolder* holder) {
  if (holder == nullptr) return;
  for (const auto& h : subscribedBlittableTextureHolders) {
    // Joining twice neither adds a second entry nor blits again.
    if (h.get() == holder) return;
  }
  subscribedBlittableTextureHolders.emplace_back(holder);
  if (thisConfiguratuion && thisConfiguratuion->tintGroups) holder->BlitAll(*thisConfiguratuion->tintGroups);
}

void StadiumPersonalization::Unsubscribe(BlittableTexturesHolder* holder) {
  // The sweep also drops refs whose object is gone, so dead entries do not pile up.
  std::erase_if(subscribedBlittableTextureHolders, [holder](const auto& h) { return !h || h.get() == holder; });
}

void StadiumPersonalization::Subscribe(StadiumPersonalizationItem* item) {
  if (item == nullptr) return;
  for (const auto& i : subscribedStadiumPersonalizationItems) {
    if (i.get() == item) return;
  }
  subscribedStadiumPersonalizationItems.emplace_back(item);
  if (thisConfiguratuion) ConfigureStadiumPersonalizationItem(*item, *thisConfiguratuion, true);
}

void StadiumPersonalization::Unsubscribe(StadiumPersonalizationItem* item) {
  std::erase_if(subscribedStadiumPersonalizationItems, [item](const auto& i) { return !i || i.get() == item; });
}

namespace {
// The shared material, or the renderer's own copy.
std::shared_ptr<engine::Material> MaterialOf(engine::Renderer* renderer, bool shared) {
  if (renderer == nullptr) return nullptr;
  return shared ? renderer->sharedMaterial() : renderer->material();
}

void WriteVertexColours(StadiumPersonalizationItem& item) {
  if (!item.useCustomVertexColor) return;
  // The mesh is chosen on the first call and kept in currentMesh, so later dressings write to the
  // same one.
  if (!item.currentMesh) {
    if (auto* filter = item.GetComponent<engine::MeshFilter>()) {
      item.currentMesh = filter->mesh();
    } else if (auto* skinned = item.GetComponent<engine::SkinnedMeshRenderer>(); skinned && skinned->sharedMesh()) {
      // The colours go to a copy, which then replaces the mesh on this renderer, so others using
      // the shared mesh keep their colours.
      const engine::Mesh& shared = *skinned->sharedMesh();
      auto copy = engine::Mesh::Create();
      copy->SetName(shared.name());
      copy->SetVertices(shared.vertices());
      copy->SetTriangles(shared.triangles());
      copy->SetUVs(shared.uv());
      copy->SetColors(shared.colors());
      copy->SetNormals(shared.normals());
      skinned->SetSharedMesh(copy);
      item.currentMesh = copy;
    }
  }
  engine::Mesh* mesh = item.currentMesh.get();
  if (mesh == nullptr) return;
  std::vector<engine::Color> colours = mesh->colors();
  // SetColors needs one colour per vertex, so missing ones are added as transparent black. Three
  // vertices without colours and channels {-1, 0.5, -1, 1} end as three times (0, 0.5, 0, 1).
  colours.resize(static_cast<size_t>(mesh->vertexCount()), engine::Color(0, 0, 0, 0));
  const size_t channels = std::min<size_t>(4, item.vertexColorChannel.size());
  for (engine::Color& c : colours) {
    float* parts[] = {&c.r, &c.g, &c.b, &c.a};
    for (size_t i = 0; i < channels; ++i) {
      // Only exactly -1 skips a channel; a list shorter than four leaves the remaining channels
      // alone.
      if (item.vertexColorChannel[i] != -1.0f) *parts[i] = item.vertexColorChannel[i];
    }
  }
  mesh->SetColors(std::move(colours));
}
}  // namespace

void StadiumPersonalization::ConfigureStadiumPersonalizationItem(StadiumPersonalizationItem& item,
                                                                 const StadiumConfiguration& configuration,
                                                                 bool useSharedMaterialWhenPossible) {
  engine::Renderer* renderer = item.GetComponent<engine::Renderer>();
  if (item.isOptional) {
    // An optional item without a renderer of its own switches one found among its children,
    // inactive ones included. The material changes below use only the item's own renderer.
    engine::Renderer* optional = renderer != nullptr ? renderer : item.GetComponentInChildren<engine::Renderer>(true);
    if (optional != nullptr) optional->SetEnabled(configuration.enableOptionalElements);
  }
  const std::string& property = item.changingTextureName;
  switch (item.stadiumPersonalizationItemType) {
    case StadiumPersonalizationItemType::Smoke:
      if (auto m = MaterialOf(renderer, useSharedMaterialWhenPossible)) m->SetColor(property, configuration.particleTint);
      break;
    case StadiumPersonalizationItemType::SmallFlag:
    case StadiumPersonalizationItemType::BigFlag:
    case StadiumPersonalizationItemType::BackFlag:
      // Flags write to the shared material whatever the parameter says, so other renderers using
      // that material change too. A null texture is written as well and clears the former one.
      if (auto m = MaterialOf(renderer, true)) m->SetTexture(property, configuration.bigFlagTexture);
      WriteVertexColours(item);
      break;
    case StadiumPersonalizationItemType::Banner:
      if (auto m = MaterialOf(renderer, useSharedMaterialWhenPossible)) m->SetTexture(property, configuration.bannerTexture);
      break;
    case StadiumPersonalizationItemType::Field:
      if (auto m = MaterialOf(renderer, useSharedMaterialWhenPossible)) m->SetTexture(property, configuration.FieldTexture);
      break;
    case StadiumPersonalizationItemType::None:
      break;
  }
  item.renderers.clear();
  for (engine::Renderer* r : item.GetComponentsInChildren<engine::Renderer>(true)) item.renderers.emplace_back(r);
  const float mark = DevicePerformanceEvaluator::Instance() != nullptr
                         ? DevicePerformanceEvaluator::Instance()->GetPerformanceMark()
                         : 1.0f;
  // This step comes last so that it wins over enableOptionalElements, and it only switches
  // renderers off. Without an evaluator the mark is 1.0, so the default toggleMark of -1 never
  // triggers it.
  if (mark <= item.toggleMark) {
    for (const auto& r : item.renderers) {
      if (r) r->SetEnabled(false);
    }
  }
}

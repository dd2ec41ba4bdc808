/*
 * Steps a texture through the tiles of a sheet by moving its offset. Start works out the tile size
 * and finds the material, and Update compares a clock-based index with the last one. The index
 * decides only when to move; iX and iY decide which tile comes next.
 */
#include "presentation/stage/AnimateTiledTexture.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_TYPE(AnimateTiledTexture, engine::Component);

void AnimateTiledTexture::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("uvTieX", uvTieX);
  v.Field("uvTieY", uvTieY);
  v.Field("fps", fps);
  v.Field("textureName", textureName);
  v.Field("mat", mat);
}

void AnimateTiledTexture::Awake() { loadedAt_ = engine::Time::time(); }

void AnimateTiledTexture::Start() {
  if (uvTieX < 1 || uvTieY < 1) {
    engine::Debug::LogError("[AnimateTiledTexture] '" + gameObject()->name() + "' has a sheet of " +
                            std::to_string(uvTieX) + " x " + std::to_string(uvTieY) + " tiles; one tile is shown");
    // Raised to at least one because the tile size below divides by both counts.
    uvTieX = std::max(uvTieX, 1);
    uvTieY = std::max(uvTieY, 1);
  }
  size = engine::Vector2{1.0f / static_cast<float>(uvTieX), 1.0f / static_cast<float>(uvTieY)};
  if (!mat) {
    if (auto* renderer = GetComponent<engine::Renderer>()) mat = renderer->sharedMaterial();
  }
  if (mat) mat->SetTextureScale(textureName, size);
}

void AnimateTiledTexture::Update() {
  const int32_t tiles = uvTieX * uvTieY;
  if (tiles < 1) return;
  // At 10 fps and 4 tiles, 0.55 s after loading gives 5 % 4 = 1.
  const int32_t index = engine::Mathf::FloorToInt((engine::Time::time() - loadedAt_) * static_cast<float>(fps)) % tiles;
  if (index == lastIndex) return;
  // A 2 x 2 sheet goes through the offsets (0, 1), (0.5, 1), (0, 0.5), (0.5, 0.5) and then starts
  // over.
  if (mat) mat->SetTextureOffset(textureName, engine::Vector2{iX * size.x, 1.0f - size.y * iY});
  iX += 1;
  if (iX >= static_cast<float>(uvTieX)) {
    iX = 0;
    if (uvTieY > 1) iY += 1;
    if (iY >= static_cast<float>(uvTieY)) iY = 0;
  }
  lastIndex = index;
}

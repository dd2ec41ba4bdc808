/*
 * Checks command lists through a camera's render: which lists run, when, into which texture, and
 * what counts and pixels they leave behind. The tests read contentsVersion and drawnPixels of very
 * small render textures, so the expected values can be worked out by hand. Two more tests cover
 * what renderers draw with: property blocks set per renderer, and materials loaded from JSON data.
 */
#include "engine/render/CommandBuffer.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ObjectLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "testing/EngineFixture.h"

using namespace engine;

namespace {

class CommandBufferTest : public EngineFixture {};

TEST_F(CommandBufferTest, AnAttachedListRunsInItsCamerasRenderBetweenTheCallbacksAndDrawsIntoItsTarget) {
  Camera* cam = CreateWith<Camera>("Cam");
  auto target = RenderTexture::Create(4, 4, 0);
  auto* caster = CreateWith<MeshRenderer>("Caster");
  auto* gone = CreateWith<MeshRenderer>("Gone");
  auto draw = Material::Create("Shadow/Draw");

  auto list = std::make_shared<CommandBuffer>();
  list->SetRenderTarget(RenderTargetIdentifier(target));
  list->ClearRenderTarget(false, true, Color{1, 1, 1, 1});
  list->DrawRenderer(caster, draw, 0);
  list->DrawRenderer(gone, draw, 1);
  cam->AddCommandBuffer(CameraEvent::AfterEverything, list);
  // Destroyed only after it was recorded, so the list still holds its draw command and has to skip
  // it when it runs.
  DestroyImmediate(gone->gameObject());

  std::vector<std::string> order;
  // Each callback notes the list's run count at that moment. A 0 before the render and a 1 after
  // it place the run between the two.
  auto pre = Camera::OnPreRender().Subscribe([&](Camera*) { order.push_back("pre " + std::to_string(list->executionCount())); });
  auto post = Camera::OnPostRender().Subscribe([&](Camera*) { order.push_back("post " + std::to_string(list->executionCount())); });
  cam->Render();
  // The callbacks hold references to locals of this test and would also log the second render
  // below, so they are removed first.
  Camera::OnPreRender().Unsubscribe(pre);
  Camera::OnPostRender().Unsubscribe(post);

  EXPECT_EQ(order, (std::vector<std::string>{"pre 0", "post 1"}));
  // A destroyed renderer is not drawn; the clear and the draw mark the texture.
  EXPECT_EQ(list->lastDrawCount(), 1);
  EXPECT_EQ(list->DrawnRenderers(), (std::vector<Renderer*>{caster}));
  // One step for the clear and one for the living caster's draw; the destroyed renderer adds none.
  EXPECT_EQ(target->contentsVersion(), 2);
  EXPECT_EQ(target->drawnPixels().front(), Color32(255, 255, 255, 255));

  // Detached, it no longer runs.
  cam->RemoveCommandBuffer(CameraEvent::AfterEverything, list);
  cam->Render();
  EXPECT_EQ(list->executionCount(), 1);
  EXPECT_EQ(cam->commandBufferCount(), 0);
}

TEST_F(CommandBufferTest, ListsRunByEventThenInTheOrderAdded) {
  Camera* cam = CreateWith<Camera>("Cam");
  auto target = RenderTexture::Create(2, 2, 0);
  // Neither list names a target, so both clear this texture and the last one to run decides its
  // colour.
  cam->SetTargetTexture(target);
  auto late = std::make_shared<CommandBuffer>();
  auto early = std::make_shared<CommandBuffer>();
  // The later list clears to red, the earlier to blue: the texture ends red.
  late->ClearRenderTarget(true, true, Color{1, 0, 0, 1});
  early->ClearRenderTarget(true, true, Color{0, 0, 1, 1});
  // Added first yet run last: AfterEverything follows BeforeForwardOpaque in CameraEvent, and the
  // event counts before the order of adding.
  cam->AddCommandBuffer(CameraEvent::AfterEverything, late);
  cam->AddCommandBuffer(CameraEvent::BeforeForwardOpaque, early);
  cam->Render();
  EXPECT_EQ(target->drawnPixels().front(), Color32(255, 0, 0, 255));
  EXPECT_EQ(cam->GetCommandBuffers(CameraEvent::AfterEverything).size(), 1u);
  cam->RemoveCommandBuffers(CameraEvent::BeforeForwardOpaque);
  EXPECT_EQ(cam->commandBufferCount(), 1);
}

TEST_F(CommandBufferTest, EveryClearLeavesTheTargetInItsColourWhateverWasWrittenBetween) {
  Camera* cam = CreateWith<Camera>("Cam");
  // Six pixels in rows of three, so index 4, written directly further down, is column 1 of row 1.
  auto target = RenderTexture::Create(3, 2, 0);
  auto list = std::make_shared<CommandBuffer>();
  list->SetRenderTarget(RenderTargetIdentifier(target));
  list->ClearRenderTarget(false, true, Color{1, 1, 1, 1});
  cam->AddCommandBuffer(CameraEvent::AfterEverything, list);
  const Color32 white(255, 255, 255, 255);
  const Color32 red(255, 0, 0, 255);
  const auto all = [&](Color32 c) {
    for (const Color32& p : target->drawnPixels())
      if (!(p == c)) return false;
    // A loop over no pixels finds no mismatch, so an empty buffer has to fail here.
    return !target->drawnPixels().empty();
  };
  cam->Render();
  cam->Render();
  EXPECT_TRUE(all(white));
  // A blit or a painter writes through the buffer: the next clear fills again.
  target->ColorBuffer()[4] = red;
  cam->Render();
  EXPECT_TRUE(all(white));
  target->Fill(red);
  EXPECT_TRUE(all(red));
  cam->Render();
  EXPECT_TRUE(all(white));
  // Released and made again, it starts clear and is cleared once more.
  target->Release();
  cam->Render();
  EXPECT_TRUE(all(white));
  // Five renders with one clear each; the direct write, the Fill and the Release add nothing to
  // the version.
  EXPECT_EQ(target->contentsVersion(), 5);
}

TEST_F(CommandBufferTest, APropertyBlockOverridesPerRendererAndLeavesTheSharedMaterialAlone) {
  auto shared = Material::Create();
  auto* a = CreateWith<MeshRenderer>("A");
  auto* b = CreateWith<MeshRenderer>("B");
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  auto tex = std::make_shared<Texture2D>(2, 2);

  MaterialPropertyBlock block;
  EXPECT_TRUE(block.isEmpty());
  block.SetTexture("_MainTex", tex);
  block.SetFloat("_Alpha", 0.5f);
  a->SetPropertyBlock(block);
  block.SetFloat("_Alpha", 0.25f);  // the renderer kept a copy

  MaterialPropertyBlock read;
  a->GetPropertyBlock(read);
  EXPECT_EQ(read.GetTexture("_MainTex"), tex);
  EXPECT_FLOAT_EQ(read.GetFloat("_Alpha"), 0.5f);
  EXPECT_FALSE(read.HasProperty("_Color"));
  EXPECT_TRUE(a->HasPropertyBlock());
  EXPECT_FALSE(b->HasPropertyBlock());
  // The texture went into A's block only, so the material that both renderers share still has
  // none.
  EXPECT_EQ(shared->GetTexture("_MainTex"), nullptr);
  // Overriding through a block must not give the renderer a material of its own.
  EXPECT_FALSE(a->HasOwnMaterial(0));

  // Setting an empty block takes the override off again.
  a->SetPropertyBlock(MaterialPropertyBlock{});
  EXPECT_FALSE(a->HasPropertyBlock());
}

TEST_F(CommandBufferTest, RenderersTakeTheirMaterialsFromData) {
  // The braces after "materials" hold a string and a null, not key-value pairs, so nlohmann::json
  // makes them a two-element array.
  const nlohmann::json doc = {{"name", "R"},
                              {"components", {{{"type", "MeshRenderer"},
                                               {"fields", {{"materials", {"materials/stage/stands", nullptr}}}}}}}};
  auto tree = ObjectLoader::PrepareObject(doc, "test");
  // An ASSERT, since the tree is dereferenced on the next line.
  ASSERT_TRUE(tree);
  GameObject* go = ObjectLoader::Create(*tree).front();
  auto* r = go->GetComponent<MeshRenderer>();
  ASSERT_EQ(r->sharedMaterials().size(), 2u);
  ASSERT_NE(r->sharedMaterial(), nullptr);
  // The null entry keeps its slot, so the list has the same length and indices as the data.
  EXPECT_EQ(r->sharedMaterials()[1], nullptr);
  EXPECT_FALSE(r->HasOwnMaterial(0));
}

}  // namespace

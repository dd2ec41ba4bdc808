/*
 * Checks the two material helpers on real mesh renderers: StateMaterialChanger through a full
 * round of changes, refusals and a reset, and MaterialSharer by copying from one renderer to a
 * whole target and to a single slot of another. Materials are compared by pointer, so equality
 * means the very same object.
 */
#include "presentation/stage/StateMaterialChanger.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/stage/MaterialSharer.h"
#include "testing/EngineFixture.h"

namespace {

class MaterialHelpersTest : public EngineFixture {};

TEST_F(MaterialHelpersTest, StatesSwitchByNameOrIdAndResetRestoresTheFirstMaterial) {
  engine::GameObject* go = CreateObject("Stage");
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  auto base = engine::Material::Create();
  renderer->SetSharedMaterial(base);
  auto locked = engine::Material::Create();
  auto open = engine::Material::Create();
  auto* changer = go->AddComponent<StateMaterialChanger>();
  // With the shared material in use, the renderer can be expected to hand back exactly the
  // pointers listed below.
  changer->useShared = true;
  // The repeated "locked" carries a different material, which shows that the name finds entry 0
  // while index 2 still reaches the last entry.
  changer->allStateMaterials = {{"locked", locked}, {"open", open}, {"locked", open}};
  EXPECT_EQ(changer->GetStateId(), 0);
  EXPECT_TRUE(changer->ChangeState("locked"));
  EXPECT_EQ(changer->GetStateId(), 0);
  EXPECT_EQ(renderer->sharedMaterial(), locked);
  EXPECT_TRUE(changer->ChangeState(2));
  EXPECT_EQ(renderer->sharedMaterial(), open);
  EXPECT_EQ(changer->GetIdOfStateMaterial("locked"), 0);
  EXPECT_EQ(changer->GetNameOfStateMaterial(1), "open");
  EXPECT_FALSE(changer->GetNameOfStateMaterial(3).has_value());
  EXPECT_FALSE(changer->ChangeState(3));
  EXPECT_FALSE(changer->ChangeState("gone"));
  // The refused changes to 3 and "gone" have left state 2 in place.
  EXPECT_EQ(changer->GetStateId(), 2);
  changer->Reset();
  EXPECT_EQ(changer->GetStateId(), -1);
  EXPECT_EQ(renderer->sharedMaterial(), base);
}

TEST_F(MaterialHelpersTest, TheSharerCopiesMaterialsOntoItsTargets) {
  auto* source = CreateObject("Body")->AddComponent<engine::MeshRenderer>();
  source->SetSharedMaterials({engine::Material::Create(), engine::Material::Create()});
  auto* copy = CreateObject("Shadow")->AddComponent<engine::MeshRenderer>();
  auto* partial = CreateObject("Sleeve")->AddComponent<engine::MeshRenderer>();
  auto kept = engine::Material::Create();
  partial->SetSharedMaterials({kept, engine::Material::Create()});
  engine::GameObject* holder = source->gameObject();
  // Kept inactive while the sharer is added and filled in, so that its targets are set before the
  // object becomes active.
  holder->SetActive(false);
  auto* sharer = holder->AddComponent<MaterialSharer>();
  sharer->rendererToShareWith = {engine::Ref<engine::Renderer>(copy)};
  sharer->rendererAssociationToShareWith = {{1, engine::Ref<engine::Renderer>(partial), 1}};
  holder->SetActive(true);
  Step();
  // The source's own copies are what the others get.
  ASSERT_EQ(copy->sharedMaterials().size(), 2u);
  EXPECT_EQ(copy->sharedMaterials()[0], source->sharedMaterials()[0]);
  EXPECT_TRUE(source->HasOwnMaterial(0));
  // Only slot 1 was associated, so slot 0 keeps its own material.
  EXPECT_EQ(partial->sharedMaterials()[0], kept);
  EXPECT_EQ(partial->sharedMaterials()[1], source->sharedMaterials()[1]);
}

}  // namespace

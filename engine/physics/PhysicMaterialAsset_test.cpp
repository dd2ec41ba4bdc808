// Physic materials named by scene data: loaded once from their file and
// shared by every collider that names them.
#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "testing/engine/LoaderTestTypes.h"

namespace engine {
namespace {

// Starts each test with one usable material file, Frame.json, whose staticFriction and
// frictionCombine are left out so that the defaults can be checked.
class PhysicMaterialAssetTest : public LoaderFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first, before any file is written through it.
    LoaderFixture::SetUp();
    Write("resources/physics/Frame.json", R"({"type": "PhysicMaterial", "fields": {
      "dynamicFriction": 0.2, "bounciness": 0.8, "bounceCombine": "Maximum"}})");
  }
};

// Three colliders of two kinds: two name the same file and one names none. Sharing is shown by
// comparing pointers, since equal values alone would also fit two separate loads.
TEST_F(PhysicMaterialAssetTest, CollidersNamingOneFileShareItsMaterial) {
  Write("scenes/goal.json", R"({"roots": [
    {"name": "LeftPost", "components": [{"type": "CapsuleCollider", "fields": {"material": "physics/Frame"}}]},
    {"name": "Crossbar", "components": [{"type": "BoxCollider", "fields": {"material": "physics/Frame"}}]},
    {"name": "Ground", "components": [{"type": "BoxCollider"}]}]})");
  ASSERT_TRUE(SceneManager::LoadScene("goal"));
  EXPECT_EQ(log().ErrorCount(), 0u);

  const auto& post = GameObject::Find("LeftPost")->GetComponent<Collider>()->sharedMaterial();
  const auto& bar = GameObject::Find("Crossbar")->GetComponent<Collider>()->sharedMaterial();
  // Fatal on failure, because the lines below dereference post.
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post, bar);
  EXPECT_FLOAT_EQ(post->dynamicFriction, 0.2f);
  EXPECT_FLOAT_EQ(post->staticFriction, 0.6f);  // left out: the default
  EXPECT_FLOAT_EQ(post->bounciness, 0.8f);
  EXPECT_EQ(post->bounceCombine, PhysicMaterialCombine::Maximum);
  EXPECT_EQ(post->frictionCombine, PhysicMaterialCombine::Average);
  // A collider that names no material holds null instead of a default object.
  EXPECT_EQ(GameObject::Find("Ground")->GetComponent<Collider>()->sharedMaterial(), nullptr);

  // A copy names the same file, so it shares the same material.
  GameObject* copy = Instantiate(*GameObject::Find("LeftPost"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Collider>()->sharedMaterial(), post);
}

// A material built in code has an empty assetPath, so the copy has no file to name: it ends up
// without a material, and no error is logged.
TEST_F(PhysicMaterialAssetTest, AMaterialMadeInCodeIsNotWrittenIntoCopies) {
  GameObject* post = CreateObject("Post");
  auto* collider = post->AddComponent<BoxCollider>();
  collider->SetSharedMaterial(std::make_shared<PhysicMaterial>());
  GameObject* copy = Instantiate(*post);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(log().ErrorCount(), 0u);
  EXPECT_EQ(copy->GetComponent<Collider>()->sharedMaterial(), nullptr);
}

// Four ways to fail: no such file, a path that leaves the resources folder, a field of the wrong
// type, and a file of another type.
TEST_F(PhysicMaterialAssetTest, UnusableMaterialNamesFailTheLoadNamingTheField) {
  Write("resources/physics/Broken.json", R"({"type": "PhysicMaterial", "fields": {"bounciness": "high"}})");
  Write("resources/physics/NotAMaterial.json", R"({"type": "Clicker"})");
  const char* names[] = {"physics/Missing", "../scenes/goal", "physics/Broken", "physics/NotAMaterial"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // Cleared for each name, so an error from an earlier round cannot satisfy the check.
    log().Clear();
    Write("scenes/bad.json", std::string(R"({"roots": [{"name": "Post", "components": [
      {"type": "BoxCollider", "fields": {"material": ")") + name + R"("}}]}]})");
    EXPECT_FALSE(SceneManager::LoadScene("bad"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "data/scenes/bad.json: /roots/0/components/0/fields/material: physic "
                                                "material '" + std::string(name) + "' cannot be loaded"));
    // A failed load must leave no half-built objects behind.
    EXPECT_EQ(GameObject::Find("Post"), nullptr);
  }
}

}  // namespace
}  // namespace engine

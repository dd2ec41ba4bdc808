/*
 * Checks how BundleDataHolder handles duplicates, unknown names, the order of the dependency walk
 * and cycles, and pins the text form of a fresh AssetBundleState.
 */
#include "downloads/RYAssetBundles/BundleDataHolder.h"

#include <gtest/gtest.h>

namespace {

using namespace Quillon::RYAssetBundles::Internal;

// Makes a new object on each call, so comparing pointers shows which of two states with the same
// name was kept.
AssetBundleStatePtr State(const std::string& name) { return std::make_shared<AssetBundleState>(name, true, false); }

TEST(BundleDataHolder, AddsBundlesOnceAndWalksDependenciesDepthFirst) {
  BundleDataHolder holder;
  const auto first = State("A");
  EXPECT_TRUE(holder.AddBundle(first));
  EXPECT_FALSE(holder.AddBundle(State("A")));
  EXPECT_EQ(holder.GetBundle("A"), first);
  for (const char* name : {"B", "C", "D"}) holder.AddBundle(State(name));

  // B counts twice and the unknown name not at all, so the result is 3 while two dependencies are
  // stored.
  EXPECT_EQ(holder.AddDependencies("A", {"B", "B", "C", "unknown"}), 3);
  EXPECT_EQ(holder.GetDirectDependenciesString("A"), (std::vector<std::string>{"B", "C"}));
  EXPECT_TRUE(holder.AddDependency("B", "D"));
  EXPECT_FALSE(holder.AddDependency("B", "D"));
  EXPECT_FALSE(holder.AddDependency("B", "unknown"));
  EXPECT_EQ(holder.AddDependencies("unknown", {"B"}), -1);

  // D comes before C because B's own dependencies are followed before A's next one.
  EXPECT_EQ(holder.GetAllDependenciesString("A"), (std::vector<std::string>{"B", "D", "C"}));
  // C is known but has no list, which gives nullopt, not an empty vector.
  EXPECT_EQ(holder.GetAllDependenciesString("C"), std::nullopt);
  EXPECT_EQ(holder.GetDirectDependencies("D"), nullptr);
  // Four bundles take the indexes 0 to 3, so 4 is just past the end.
  EXPECT_EQ(holder.GetBundle(4), nullptr);
  EXPECT_EQ(holder.GetBundle(""), nullptr);
  EXPECT_FALSE(holder.BundleExists(""));
  EXPECT_EQ(holder.GetBundlesCount(), 4);
}

TEST(BundleDataHolder, ACycleEnds) {
  BundleDataHolder holder;
  holder.AddBundle(State("A"));
  holder.AddBundle(State("B"));
  holder.AddDependency("A", "B");
  holder.AddDependency("B", "A");
  EXPECT_EQ(holder.GetAllDependenciesString("A"), (std::vector<std::string>{"B", "A"}));
}

TEST(AssetBundleState, TextForm) {
  AssetBundleState state("ball", true, false);
  EXPECT_EQ(state.ToString(),
            "BundleName: ball, StateComputed: False, StoringState: Undefined, StoringErrors: ErrorPoints: 0, "
            "LoadingState: Undefined, LoadingErrors: ErrorPoints: 0, Priority: BundlePriority(Standard, -1), "
            "Managed: True, LoadedData: ");
}

}  // namespace

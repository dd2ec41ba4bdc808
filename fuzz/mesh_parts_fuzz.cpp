// A mesh described by its parts, as a scene or a bundle names one: bad
// descriptions are refused with a reason, good ones give whole triangles.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"
#include "fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  std::string error;
  const auto mesh = engine::PrimitiveMesh::FromParts(doc, error);
  if (!mesh) {
    if (error.empty()) fuzz::Fail("a refused mesh gives no reason");
    return 0;
  }
  const auto count = static_cast<int32_t>(mesh->vertices().size());
  if (mesh->triangles().size() % 3 != 0) fuzz::Fail("a mesh with a partial triangle");
  for (int32_t i : mesh->triangles()) {
    if (i < 0 || i >= count) fuzz::Fail("a triangle index outside the vertices");
  }
  if (!mesh->colors().empty() && mesh->colors().size() != mesh->vertices().size())
    fuzz::Fail("colours and vertices differ in number");
  return 0;
}

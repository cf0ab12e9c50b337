/*
 * Translates between primitive meshes and their lower-case names; the match is exact, and an
 * unknown name gives an empty result.
 */
#include "engine/media/mesh_filter.h"

#include <array>

namespace engine {

namespace {
// A name's index is its PrimitiveMesh value, so both must keep the same order.
constexpr std::array<const char*, 6> kNames = {"cube",     "sphere", "capsule",
                                               "cylinder", "plane",  "quad"};
}  // namespace

void MeshFilter::describe(Describe<MeshFilter>& d) {
    d.field("mesh", &MeshFilter::mesh);
}
FIREBELL_COMPONENT(MeshFilter)

std::optional<PrimitiveMesh> primitiveNamed(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<PrimitiveMesh>(i);
    return std::nullopt;
}

const char* toString(PrimitiveMesh mesh) {
    return kNames[static_cast<size_t>(mesh)];
}

}  // namespace engine

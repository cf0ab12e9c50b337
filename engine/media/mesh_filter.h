#pragma once
// The mesh an object's renderer draws. Scene entry: {"type": "MeshFilter", "mesh": "cube"}; the
// built-in primitives are "cube", "sphere", "capsule", "cylinder", "plane" and "quad", sized as
// unit shapes (a 1-unit cube, a sphere of radius 0.5, a capsule and a cylinder 2 units tall, a
// 10 x 10 plane facing up, a 1 x 1 quad facing -z); the object's scale sizes them.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace engine {

enum class PrimitiveMesh { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

/// The primitive of that name ("cube"...), or none.
std::optional<PrimitiveMesh> primitiveNamed(std::string_view name);
const char* toString(PrimitiveMesh mesh);

class MeshFilter : public Behaviour {
    FIREBELL_TYPE(MeshFilter)
  public:
    /// A built-in primitive's name; anything else names a model file under content/, which the
    /// window front end loads (default "cube").
    std::string mesh = "cube";

    /// The primitive `mesh` names, or none when it names a file.
    std::optional<PrimitiveMesh> primitive() const { return primitiveNamed(mesh); }
};

}  // namespace engine

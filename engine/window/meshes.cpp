/*
 * Builds the primitives from flat rectangles, round caps and profiles turned around the y axis.
 * makePrimitive picks the parts and sizes for each shape. Each part appends to the same MeshData
 * and offsets its indices by the vertices already there, so parts can be combined freely.
 */
#include "engine/window/meshes.h"

#include <algorithm>
#include <cmath>

namespace engine::window {

namespace {

constexpr float kPi = 3.14159265358979f;
// Steps around the axis, 15 degrees each. lathe and disc share the number so that a cylinder's
// caps meet its side.
constexpr int kSegments = 24;

using Vertex = MeshData::Vertex;

/// Two triangles over the quad a, b, c, d (counter-clockwise).
void quad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

/// A flat rectangle centred at `centre` spanning `u` and `v` (full extents), facing `normal`.
void face(MeshData& m, glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 normal) {
    // Four new vertices per face: a cube's faces meet at corners but differ in normals, so it has
    // 24 vertices, not 8.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    const glm::vec3 hu = u * 0.5f, hv = v * 0.5f;
    // The image upright along v, across along u.
    m.vertices.push_back({centre - hu - hv, normal, {0, 1}});
    m.vertices.push_back({centre + hu - hv, normal, {1, 1}});
    m.vertices.push_back({centre + hu + hv, normal, {1, 0}});
    m.vertices.push_back({centre - hu + hv, normal, {0, 0}});
    quad(m, base, base + 1, base + 2, base + 3);
}

struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (outward, up)
};

/// Turns a profile (bottom to top) around the y axis.
void lathe(MeshData& m, const std::vector<ProfilePoint>& profile) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    // The number of gaps between rows, kept at 1 or more so a single-point profile does not divide
    // by zero.
    const float rows = static_cast<float>(std::max<size_t>(profile.size() - 1, 1));
    for (size_t r = 0; r < profile.size(); ++r) {
        const ProfilePoint& p = profile[r];
        // Runs to 24 inclusive: the last vertex repeats the first position with u = 1. Without it
        // the closing strip would squeeze the whole texture backwards from 23/24 to 0.
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / kSegments;
            const glm::vec3 dir(std::cos(a), 0, std::sin(a));
            m.vertices.push_back(
                {dir * p.radius + glm::vec3(0, p.y, 0),
                 glm::normalize(dir * p.normal.x + glm::vec3(0, p.normal.y, 0)),
                 {static_cast<float>(s) / kSegments, 1 - static_cast<float>(r) / rows}});
        }
    }
    const uint32_t row = kSegments + 1;
    for (uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (uint32_t s = 0; s < kSegments; ++s) {
            // Rows are 25 vertices long, so with base 0, r = 1 and s = 2 the quad joins 27, 28, 53
            // and 52.
            const uint32_t a = base + r * row + s;
            quad(m, a, a + 1, a + row + 1, a + row);
        }
}

/// Half a sphere's profile of `radius` around height `y`, upper (from the equator up) or lower.
void hemisphere(std::vector<ProfilePoint>& out, float radius, float y, bool upper) {
    constexpr int kRings = 8;
    // Nine points, climbing in both cases: the lower half from -90 to 0 degrees, the upper from 0
    // to 90, so that lathe gets them bottom to top. With radius 0.5, i = 4 of the upper half is 45
    // degrees: 0.354 out and 0.354 above `y`.
    for (int i = 0; i <= kRings; ++i) {
        const float t = static_cast<float>(i) / kRings;
        const float a = upper ? t * kPi / 2 : -kPi / 2 + t * kPi / 2;
        out.push_back({radius * std::cos(a), y + radius * std::sin(a), {std::cos(a), std::sin(a)}});
    }
}

// A fan around a centre vertex, with `up` as the normal's y (1 or -1). The rim repeats its first
// point, so the last triangle needs no wrap-around.
void disc(MeshData& m, float y, float radius, float up) {
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, up, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / kSegments;
        m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                              {0, up, 0},
                              {0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)}});
    }
    for (uint32_t s = 0; s < kSegments; ++s)
        m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

}  // namespace

MeshData makePrimitive(PrimitiveMesh mesh) {
    MeshData m;
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    switch (mesh) {
        case PrimitiveMesh::Cube:
            face(m, x * 0.5f, z, y, x);
            face(m, -x * 0.5f, z, y, -x);
            face(m, y * 0.5f, x, z, y);
            face(m, -y * 0.5f, x, z, -y);
            face(m, z * 0.5f, x, y, z);
            face(m, -z * 0.5f, x, y, -z);
            break;
        case PrimitiveMesh::Sphere: {
            std::vector<ProfilePoint> p;
            hemisphere(p, 0.5f, 0, false);
            // Both halves contain the equator; dropping one copy avoids a band of quads with no
            // height.
            p.pop_back();
            hemisphere(p, 0.5f, 0, true);
            lathe(m, p);
            break;
        }
        case PrimitiveMesh::Capsule: {
            std::vector<ProfilePoint> p;
            // Both equators stay here, at y -0.5 and 0.5: lathe joins them into the straight side,
            // for a total height of 2.
            hemisphere(p, 0.5f, -0.5f, false);
            hemisphere(p, 0.5f, 0.5f, true);
            lathe(m, p);
            break;
        }
        case PrimitiveMesh::Cylinder:
            // The side and the caps have separate vertices along the rim, which keeps the edge
            // sharp in the lighting normals.
            lathe(m, {{0.5f, -1, {1, 0}}, {0.5f, 1, {1, 0}}});
            disc(m, 1, 0.5f, 1);
            disc(m, -1, 0.5f, -1);
            break;
        case PrimitiveMesh::Plane:
            face(m, {0, 0, 0}, x * 10.0f, z * 10.0f, y);
            break;
        case PrimitiveMesh::Quad:
            face(m, {0, 0, 0}, x, y, -z);
            break;
    }
    return m;
}

}  // namespace engine::window

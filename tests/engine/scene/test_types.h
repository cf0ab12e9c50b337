#pragma once
// Small components and asset kinds that exercise every kind of field a scene file can set.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/object.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/registry.h"

namespace scene_test {

class Texture : public engine::Asset {
  public:
    using Asset::Asset;
    std::string_view kind() const override { return "texture"; }
    int width = 0;
};

class Sound : public engine::Asset {
  public:
    using Asset::Asset;
    std::string_view kind() const override { return "sound"; }
};

enum class Mode { Slow = 0, Fast = 1, Turbo = 5 };

class Mover : public engine::Behaviour {
    FIREBELL_TYPE(Mover)
  public:
    float speed = 1;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Mover> partner;
    int awakes = 0;
    int starts = 0;
    void awake() override { ++awakes; }
    void start() override { ++starts; }
};

class Everything : public engine::Behaviour {
    FIREBELL_TYPE(Everything)
  public:
    bool flag = false;
    int count = 0;
    float ratio = 0;
    std::string label;
    engine::Vector3 offset{0};
    engine::Color tint = engine::Color::black();
    Mode mode = Mode::Slow;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Transform> pivot;
    engine::Ref<Mover> mover;
    std::shared_ptr<Texture> texture;

    std::vector<bool> flags;
    std::vector<int> counts;
    std::vector<float> ratios;
    std::vector<std::string> labels;
    std::vector<engine::Vector3> points;
    std::vector<engine::Color> tints;
    std::vector<Mode> modes;
    std::vector<engine::Ref<engine::GameObject>> targets;
    std::vector<engine::Ref<Mover>> movers;
    std::vector<std::shared_ptr<Texture>> textures;
};

/// Registers Mover, Everything and the asset kinds "texture" (needs "width") and "sound".
void registerTestTypes(engine::Registry& registry);

/// The fixture content folder (build.json, scenes, templates, assets.json).
std::string contentFolder();

}  // namespace scene_test

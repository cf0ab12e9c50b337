/*
 * Registers the component types and asset kinds that the scene tests load from JSON, and gives the
 * path of the fixture content. The describe functions bind a key in the scene text to a member,
 * and registerTestTypes adds the components and a loader for each asset kind. It has to run before
 * a scene that uses them is built.
 */
#include "tests/engine/scene/test_types.h"

#include <nlohmann/json.hpp>

namespace scene_test {

// awakes and starts are left out: they are counters for the tests, not settings for a scene file.
void Mover::describe(engine::Describe<Mover>& d) {
    d.field("speed", &Mover::speed);
    d.field("target", &Mover::target);
    d.field("partner", &Mover::partner);
}
FIREBELL_COMPONENT(Mover)

void Everything::describe(engine::Describe<Everything>& d) {
    // The numbers are the values of the enum, not positions, so "Turbo" stores 5; they must be
    // kept in step with Mode by hand.
    const std::vector<std::pair<std::string, int>> modes{{"Slow", 0}, {"Fast", 1}, {"Turbo", 5}};
    d.field("flag", &Everything::flag);
    d.field("count", &Everything::count);
    d.field("ratio", &Everything::ratio);
    d.field("label", &Everything::label);
    d.field("offset", &Everything::offset);
    d.field("tint", &Everything::tint);
    d.field("mode", &Everything::mode, modes);
    d.field("target", &Everything::target);
    d.field("pivot", &Everything::pivot);
    d.field("mover", &Everything::mover);
    d.assetType(d.field("texture", &Everything::texture), "texture");
    d.field("flags", &Everything::flags);
    d.field("counts", &Everything::counts);
    d.field("ratios", &Everything::ratios);
    d.field("labels", &Everything::labels);
    d.field("points", &Everything::points);
    d.field("tints", &Everything::tints);
    d.field("modes", &Everything::modes, modes);
    d.field("targets", &Everything::targets);
    d.field("movers", &Everything::movers);
    d.assetType(d.field("textures", &Everything::textures), "texture");
}
FIREBELL_COMPONENT(Everything)

void registerTestTypes(engine::Registry& registry) {
    registry.add<Mover>();
    registry.add<Everything>();
    registry.addAssetKind("texture",
                          [](const std::string& name, const nlohmann::json& entry,
                             std::string& error) -> std::shared_ptr<engine::Asset> {
                              // The key is looked up before it is read, as reading a missing key
                              // of a const JSON object is not allowed. 4 passes; 4.5 and "4" are
                              // refused.
                              if (!entry.contains("width") || !entry["width"].is_number_integer()) {
                                  error = "a texture needs a whole-number \"width\"";
                                  return nullptr;
                              }
                              auto t = std::make_shared<Texture>(name);
                              t->width = entry["width"].get<int>();
                              return t;
                          });
    registry.addAssetKind("sound",
                          [](const std::string& name, const nlohmann::json&,
                             std::string&) -> std::shared_ptr<engine::Asset> {
                              return std::make_shared<Sound>(name);
                          });
}

std::string contentFolder() {
    // The macro must be a string literal, as the two parts are joined at compile time. There is no
    // slash at the end; callers add their own.
    return FIREBELL_SCENE_FIXTURES "/content";
}

}  // namespace scene_test

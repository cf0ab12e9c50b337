// Art files under content/: a texture's image and a glTF model load; a missing, broken or
// outside file is one message naming it, and the texture falls back to the checker.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/media/texture.h"
#include "engine/window/content_files.h"

namespace {

namespace fs = std::filesystem;
using engine::window::loadModel;

class ContentFiles : public ::testing::Test {
  protected:
    // One folder per test: the cases run in parallel.
    fs::path content =
        fs::temp_directory_path() /
        ("firebell-content-files-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::vector<std::string> lines;
    engine::window::Report report = [this](const std::string& l) { lines.push_back(l); };

    void SetUp() override {
        fs::remove_all(content);
        fs::create_directories(content / "textures");
        fs::create_directories(content / "models");
        fs::copy(fs::path(FIREBELL_CONTENT) / "textures/stripes.png", content / "textures");
        fs::copy(fs::path(FIREBELL_CONTENT) / "models/fire_truck.gltf", content / "models");
        std::ofstream(content / "textures/broken.png") << "not a picture";
        std::ofstream(content / "models/broken.gltf") << R"({"asset": {"version": "2.0"}, )";
        std::ofstream(content.parent_path() / "outside.png") << "x";  // never read: refused
    }
    void TearDown() override { fs::remove_all(content); }

    engine::DecodedImage image(const std::string& file) {
        const auto t = engine::Texture::fromEntry(
            "t", nlohmann::json{{"width", 32}, {"height", 32}, {"file", file}}, error);
        return engine::window::textureImage(static_cast<const engine::Texture&>(*t), content,
                                            report);
    }
    std::string error;
};

TEST_F(ContentFiles, ATextureFileLoadsItsPixels) {
    const auto stripes = image("textures/stripes.png");
    ASSERT_EQ(stripes.width, 32);
    EXPECT_EQ(stripes.rgba[0], 210);           // red on the left
    EXPECT_EQ(stripes.rgba[31 * 4 + 1], 210);  // yellow on the right
    EXPECT_TRUE(lines.empty());
}

TEST_F(ContentFiles, AMissingBrokenOrOutsideTextureIsOneLineAndTheChecker) {
    const auto checker = engine::window::checkerImage();
    for (const std::string file :
         {"textures/gone.png", "textures/broken.png", "../outside.png", "/etc/passwd"}) {
        lines.clear();
        const auto got = image(file);
        EXPECT_EQ(got.rgba, checker.rgba) << file;
        ASSERT_EQ(lines.size(), 1u) << file;
        EXPECT_THAT(lines[0], ::testing::HasSubstr(file));
    }
}

TEST_F(ContentFiles, AGltfModelLoadsItsFirstMesh) {
    const auto truck = loadModel(content, "models/fire_truck.gltf");
    ASSERT_TRUE(truck) << truck.error();
    // Seven boxes of six faces, four corners and two triangles each.
    EXPECT_EQ(truck->vertices.size(), 7u * 24);
    EXPECT_EQ(truck->indices.size(), 7u * 36);
    for (const auto& v : truck->vertices)
        EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
    EXPECT_FLOAT_EQ(truck->vertices[0].uv.y, 1);
}

TEST_F(ContentFiles, AMissingBrokenOrOutsideModelFailsNamingTheFile) {
    for (const std::string file : {"models/gone.gltf", "models/broken.gltf", "../outside.png"}) {
        const auto model = loadModel(content, file);
        ASSERT_FALSE(model) << file;
        EXPECT_THAT(model.error(), ::testing::HasSubstr(file));
    }
}

}  // namespace

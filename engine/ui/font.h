#pragma once
// A font by name; the glyphs are content that the window front end loads from `file`.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/asset.h"

namespace engine {

class Font : public Asset {
  public:
    explicit Font(std::string name = {}, std::string file = {}, int size = 16)
        : Asset(std::move(name)), file(std::move(file)), size(size) {}
    std::string_view kind() const override { return "font"; }

    /// The font file under content/; may be empty.
    std::string file;
    /// The size text takes when it sets none, in points.
    int size = 16;

    /// Scene entry: {"type": "font", "file": "fonts/board.ttf", "size": 22}.
    static std::shared_ptr<Asset> fromEntry(const std::string& name, const nlohmann::json& entry,
                                            std::string& error);
};

}  // namespace engine

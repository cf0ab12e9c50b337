#pragma once
// A sound as the game refers to it: its name and how long it plays. The samples are content that
// the window front end loads from `file`; the headless runtime needs only the length.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/asset.h"

namespace engine {

class AudioClip : public Asset {
  public:
    explicit AudioClip(std::string name = {}, float lengthSeconds = 0, std::string file = {})
        : Asset(std::move(name)), length(lengthSeconds), file(std::move(file)) {}
    std::string_view kind() const override { return "audioClip"; }

    /// Seconds the clip plays for, 0 or more.
    float length = 0;
    /// The sound file under content/, for the window front end; may be empty.
    std::string file;

    /// Scene entry: {"type": "audioClip", "length": 2.5, "file": "audio/bell.ogg"}.
    static std::shared_ptr<Asset> fromEntry(const std::string& name, const nlohmann::json& entry,
                                            std::string& error);
};

}  // namespace engine

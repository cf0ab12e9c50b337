/*
 * Builds a clip from a scene entry: unknown keys, a missing or negative length, or a malformed
 * field yield null with the reason left to the entry helpers, while a length of 0 is accepted.
 */
#include "engine/media/audio_clip.h"

#include "engine/media/asset_entry.h"

namespace engine {

std::shared_ptr<Asset> AudioClip::fromEntry(const std::string& name, const nlohmann::json& entry,
                                            std::string& error) {
    auto clip = std::make_shared<AudioClip>(name);
    if (!entry::checkKeys(entry, {"length", "file"}, error) ||
        !entry::require(entry, "length", error) ||
        !entry::number(entry, "length", clip->length, error) ||
        !entry::atLeast(clip->length, 0, "length", error) ||
        !entry::text(entry, "file", clip->file, error))
        return nullptr;
    return clip;
}

}  // namespace engine

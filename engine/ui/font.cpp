/*
 * Builds a font from its scene entry, giving null at the first check that fails.
 */
#include "engine/ui/font.h"

#include "engine/media/asset_entry.h"

namespace engine {

std::shared_ptr<Asset> Font::fromEntry(const std::string& name, const nlohmann::json& entry,
                                       std::string& error) {
    auto font = std::make_shared<Font>(name);
    // The size is tested after it is read, so an entry whose size is below 1 yields no font.
    if (!entry::checkKeys(entry, {"file", "size"}, error) ||
        !entry::text(entry, "file", font->file, error) ||
        !entry::integer(entry, "size", font->size, error) ||
        !entry::atLeast(static_cast<float>(font->size), 1, "size", error))
        return nullptr;
    return font;
}

}  // namespace engine

/*
 * Slots hold shared materials until a caller asks for its own. instanceAt() then copies the slot's
 * material and records the copy in own_. Ownership is a pointer lookup in that list, so replacing
 * a slot needs no update there.
 */
#include "engine/media/renderer.h"

#include <algorithm>

namespace engine {

void Renderer::describe(Describe<Renderer>& d) {
    d.field("materials", &Renderer::materials);
}
FIREBELL_COMPONENT(Renderer)

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials.empty() ? nullptr : materials[0];
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty())
        materials.push_back(std::move(material));
    else
        materials[0] = std::move(material);
}

void Renderer::setMaterial(std::shared_ptr<Material> material) {
    // Recorded first, because the move below empties `material`; a null only clears the slot.
    if (material) own_.push_back(material);
    setSharedMaterial(std::move(material));
}

bool Renderer::ownsMaterial(size_t index) const {
    if (index >= materials.size() || !materials[index]) return false;
    return std::find(own_.begin(), own_.end(), materials[index]) != own_.end();
}

// Missing slots up to `index` are added as null: index 2 on an empty list leaves 0 and 1 null.
Material& Renderer::instanceAt(size_t index) {
    if (materials.size() <= index) materials.resize(index + 1);
    if (!ownsMaterial(index)) {
        auto copy = materials[index] ? materials[index]->instantiate()
                                     : std::make_shared<Material>("Default-Material (Instance)");
        // Only copies still in a slot are worth keeping.
        std::erase_if(own_, [&](const auto& m) {
            return std::find(materials.begin(), materials.end(), m) == materials.end();
        });
        // Added after the pruning, which would erase a copy that is in no slot yet.
        own_.push_back(copy);
        materials[index] = std::move(copy);
    }
    return *materials[index];
}

std::vector<std::shared_ptr<Material>> Renderer::ownMaterials() {
    for (size_t i = 0; i < materials.size(); ++i)
        instanceAt(i);
    return materials;
}

}  // namespace engine

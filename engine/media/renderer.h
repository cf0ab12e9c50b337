#pragma once
// What draws an object: its switch (enabled) and its materials.
//
// Materials are shared: every renderer whose scene entry names the material "brick" holds the
// same asset, and sharedMaterial() changes all of them at once, on purpose. material() is what
// game code uses to change one object: on first use it gives this renderer its own copy of the
// shared material, so scrolling one sign's texture leaves every other sign alone.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/media/material.h"
#include "engine/reflect/describe.h"

namespace engine {

class Renderer : public Behaviour {
    FIREBELL_TYPE(Renderer)
  public:
    /// The materials by slot, as the scene names them (shared assets, or this renderer's copies).
    std::vector<std::shared_ptr<Material>> materials;

    /// The material of slot 0 as it is shared with other renderers; null when there is none.
    std::shared_ptr<Material> sharedMaterial() const;
    /// Puts a material in slot 0 without copying it; later material() calls copy it again.
    void setSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material of slot 0, copied from the shared one on first use (a plain
    /// default material when there is none).
    Material& material() { return instanceAt(0); }
    /// Gives this renderer `material` as its own (no copy is made; later changes show here).
    void setMaterial(std::shared_ptr<Material> material);
    /// Every slot as this renderer's own copy.
    std::vector<std::shared_ptr<Material>> ownMaterials();
    /// Whether slot `index` holds this renderer's own copy rather than a shared asset.
    bool ownsMaterial(size_t index) const;
    /// Enabled on an active object: the front end draws it.
    bool isVisible() const { return isActiveAndEnabled(); }

  private:
    Material& instanceAt(size_t index);

    // Copies this renderer made or was given; a slot is its own when it holds one of them.
    std::vector<std::shared_ptr<Material>> own_;
};

}  // namespace engine

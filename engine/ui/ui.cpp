/*
 * Connects the UI to the engine in two separate steps: services go to the runtime, types and asset
 * loaders to the registry.
 */
#include "engine/ui/ui.h"

#include "engine/media/media.h"
#include "engine/reflect/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_animator.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"

namespace engine {

void installUi(Runtime& runtime) {
    installMedia(runtime);
}

void registerUiTypes(Registry& registry) {
    registry.add<Canvas>();
    registry.add<Image>();
    registry.add<SpriteRenderer>();
    registry.add<ClippedSprite>();
    registry.add<SpriteAnimator>();
    registry.add<TextMesh>();
    registry.add<Text>();
    registry.add<Button>();
    registry.add<ScrollList>();
    // The string is the "type" a scene entry carries, and the function builds the asset from that
    // entry or returns null with an error, so renaming a kind breaks existing scenes.
    registry.addAssetKind("sprite", &Sprite::fromEntry);
    registry.addAssetKind("spriteCollection", &SpriteCollection::fromEntry);
    registry.addAssetKind("spriteAnimation", &SpriteAnimation::fromEntry);
    registry.addAssetKind("font", &Font::fromEntry);
}

}  // namespace engine

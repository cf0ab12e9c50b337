/*
 * Binds the image's scene fields.
 */
#include "engine/ui/image.h"

namespace engine {

void Image::describe(Describe<Image>& d) {
    d.field("sprite", &Image::sprite);
    d.field("color", &Image::color);
    // Bound to the raw member rather than the clamping setter; fillAmount() clamps on reading, so
    // a stored 1.5 counts as 1.
    d.field("fillAmount", &Image::fillAmount_);
}
FIREBELL_COMPONENT(Image)

}  // namespace engine

/*
 * Exposes the fields of both text components to the describe tables; neither type acts on them
 * here, so drawing belongs to whatever reads them.
 */
#include "engine/ui/text.h"

namespace engine {

void TextMesh::describe(Describe<TextMesh>& d) {
    d.field("text", &TextMesh::text);
    d.field("color", &TextMesh::color);
    d.field("font", &TextMesh::font);
    d.field("fontSize", &TextMesh::fontSize);
    d.field("characterSize", &TextMesh::characterSize);
}
FIREBELL_COMPONENT(TextMesh)

void Text::describe(Describe<Text>& d) {
    d.field("text", &Text::text);
    d.field("color", &Text::color);
    d.field("font", &Text::font);
    d.field("fontSize", &Text::fontSize);
}
FIREBELL_COMPONENT(Text)

}  // namespace engine

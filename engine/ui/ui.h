#pragma once
// Setting up the UI area: the program and the test stage call both functions at start-up.
namespace engine {

class Runtime;
class Registry;

/// The UI keeps its state on its components and plays sprite animations on the media clock, so
/// this installs the media services (once).
void installUi(Runtime& runtime);
/// Adds the UI component types and the asset kinds sprite, spriteCollection, spriteAnimation and
/// font.
void registerUiTypes(Registry& registry);

}  // namespace engine

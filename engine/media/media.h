#pragma once
// Setting up the media area: the program and the test stage call both functions at start-up.
namespace engine {

class Runtime;
class Registry;

/// Adds the audio, render-settings and media-clock services and the hook that plays media each
/// frame before update. Calling it again does nothing.
void installMedia(Runtime& runtime);
/// Adds the media component types and the asset kinds audioClip, texture, material, shader and
/// animatorController.
void registerMediaTypes(Registry& registry);

}  // namespace engine

// The glTF reader's implementation. Models carry no images the window would use, so its image
// decoding is left out; a third-party file: its own warnings are not ours to fix.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

// Debian's stb_vorbis, compiled once for the window's sound.
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

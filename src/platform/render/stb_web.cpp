// Desktop builds link Debian's libstb, which holds these; the browser build compiles them itself.
#ifdef __EMSCRIPTEN__
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
#include <stb_vorbis.h>  // without STB_VORBIS_HEADER_ONLY: the decoder itself
#endif

#pragma once
// The browser build's stand-in for libepoxy: WebGL 2 is GLES 3.0, whose functions emscripten
// links directly, so no loader is needed.
#include <GLES3/gl3.h>

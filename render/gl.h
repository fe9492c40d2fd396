// OpenGL ES 3.0 for every target: the system's GLES 3 headers natively, Emscripten's
// WebGL 2 binding of the same API in the browser.
#pragma once

#include <GLES3/gl3.h>

// GLFW's mouse, keyboard and window events turned into the engine's input: the left button
// and any touch the window system sends as a pointer, Escape (and a phone's back key, which
// arrives as Escape) as the back key, letters, digits and arrows as keys.
#pragma once

struct GLFWwindow;

namespace bench {

// Installs the callbacks on the window; the framebuffer size becomes the screen size.
void ConnectInput(GLFWwindow* window);

}  // namespace bench

// The baseline the web app's start-up is measured against: a bare GLFW window on WebGL 2
// that clears the screen every animation frame and marks its first frame as the bench does.
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <emscripten.h>

namespace {

GLFWwindow* gWindow = nullptr;
bool gDrawn = false;

EM_JS(void, MarkFirstFrame, (), {
    if (!Module.benchFirstFrame) Module.benchFirstFrame = performance.now();
});

void Frame() {
    glClearColor(0.2f, 0.25f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(gWindow);
    if (!gDrawn) {
        gDrawn = true;
        MarkFirstFrame();
    }
}

}  // namespace

int main() {
    if (!glfwInit()) return 1;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    gWindow = glfwCreateWindow(390, 844, "bare", nullptr, nullptr);
    if (!gWindow) return 1;
    glfwMakeContextCurrent(gWindow);
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

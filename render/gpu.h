// Thin owners of GL objects: compiled programs with their uniform locations, meshes in
// vertex and index buffers, and textures. Everything here needs a current GL context.
#pragma once

#include <string>
#include <string_view>

#include "render/gl.h"
#include "render/mesh_data.h"

namespace bench::render {

// Compiles and links a vertex and a fragment shader; 0 with the compiler's message in error.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);
// The same in two halves: StartProgram hands the driver the work, FinishProgram waits for
// it and checks. Starting every program before finishing any lets the driver compile them
// side by side (browsers do, with KHR_parallel_shader_compile).
GLuint StartProgram(const char* vertexSource, const char* fragmentSource);
bool FinishProgram(GLuint program, std::string& error);

// A mesh on the GPU: a vertex array with position (0), normal (1) and uv (2) attributes.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    Vec3 min, max;  // local bounds, for sorting and culling
};
GpuMesh UploadMesh(const MeshData& mesh);
void DestroyMesh(GpuMesh& mesh);

// A single-channel texture (font atlas) or an RGBA one (pictures), with mipmaps when asked.
GLuint UploadTexture(int width, int height, const unsigned char* pixels, bool singleChannel, bool mipmaps);

}  // namespace bench::render

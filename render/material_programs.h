// A linked mesh program with its uniform locations, and the binding of a material's
// properties to them by name.
#pragma once

#include <array>
#include <string>

#include "common/material.h"
#include "render/gpu.h"
#include "render/program_specs.h"

namespace bench::render {

// One linked program with the locations of its uniforms.
struct MeshProgram {
    const ProgramSpec* spec = nullptr;
    GLuint id = 0;
    bool failed = false;  // tried, did not compile, said so
    GLint model = -1, normalMatrix = -1, viewProj = -1, cameraPos = -1, time = -1;
    std::array<GLint, kMaxProperties> properties{};

    void Start(const ProgramSpec& s);
    bool Finish(std::string& error);
    // Sets every property uniform from the material, or its default.
    void BindMaterial(const Material* material) const;
};

}  // namespace bench::render

// Building mesh programs and binding material properties to their uniforms.
#include "render/material_programs.h"

namespace bench::render {

void MeshProgram::Start(const ProgramSpec& s) {
    spec = &s;
    std::string vs = VertexSource(s.kind), fs = FragmentSource(s.kind);
    id = StartProgram(vs.c_str(), fs.c_str());
}

bool MeshProgram::Finish(std::string& error) {
    if (!FinishProgram(id, error)) {
        id = 0;
        error = std::string(spec->shaderName) + " " + error;
        return false;
    }
    const ProgramSpec& s = *spec;
    model = glGetUniformLocation(id, "u_model");
    normalMatrix = glGetUniformLocation(id, "u_normalMatrix");
    viewProj = glGetUniformLocation(id, "u_viewProj");
    cameraPos = glGetUniformLocation(id, "u_cameraPos");
    time = glGetUniformLocation(id, "u_time");
    for (int i = 0; i < s.propertyCount; ++i) properties[static_cast<size_t>(i)] = glGetUniformLocation(id, s.properties[i].name);
    return true;
}

void MeshProgram::BindMaterial(const Material* material) const {
    for (int i = 0; i < spec->propertyCount; ++i) {
        const PropertySpec& p = spec->properties[i];
        const GLint location = properties[static_cast<size_t>(i)];
        if (location < 0) continue;
        const bool set = material && material->HasProperty(p.name);
        if (p.type == PropertyType::Color) {
            Color c = set ? material->GetColor(p.name) : Color{p.value[0], p.value[1], p.value[2], p.value[3]};
            glUniform4f(location, c.r, c.g, c.b, c.a);
        } else {
            glUniform1f(location, set ? material->GetFloat(p.name) : p.value[0]);
        }
    }
}

}  // namespace bench::render

// Canvas drawing: premultiplied blending, no depth, pictures bound per run.
#include "render/canvas_pass.h"

#include <cstddef>

#include "common/log.h"
#include "render/gpu.h"
#include "render/image_io.h"
#include "render/mat4.h"
#include "render/shader_sources.h"

namespace bench::render {

CanvasPass::~CanvasPass() {
    for (const Picture& p : pictures_)
        if (p.texture) glDeleteTextures(1, &p.texture);
    if (font_) glDeleteTextures(1, &font_);
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

void CanvasPass::Start() { program_ = StartProgram(CanvasVertexSource(), CanvasFragmentSource()); }

bool CanvasPass::Init(const FontAtlas& font, std::string contentDir, std::string& error) {
    contentDir_ = std::move(contentDir);
    if (!program_) Start();
    if (!FinishProgram(program_, error)) {
        program_ = 0;
        error = "canvas " + error;
        return false;
    }
    projLoc_ = glGetUniformLocation(program_, "u_proj");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_font"), 0);
    glUniform1i(glGetUniformLocation(program_, "u_picture"), 1);
    font_ = UploadTexture(font.width, font.height, font.pixels, true, false);
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = UploadTexture(1, 1, white, false, false);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, mode)));
    glBindVertexArray(0);
    return true;
}

GLuint CanvasPass::TextureFor(const Sprite* sprite) {
    for (const Picture& p : pictures_)
        if (p.sprite == sprite) return p.texture;
    GLuint texture = 0;
    if (sprite->file.empty()) {
        Log::Tagged("render", "picture '" + sprite->name + "' has no file; drawn as plain colour");
    } else if (contentDir_.empty()) {
        Log::Tagged("render", "picture '" + sprite->name + "': no content folder to read it from");
    } else {
        Image8 image;
        std::string error;
        if (ReadPng(contentDir_ + "/" + sprite->file, image, error)) {
            texture = UploadTexture(image.width, image.height, image.pixels.data(), false, true);
        } else {
            Log::Tagged("render", "picture '" + sprite->name + "': " + error);
        }
    }
    pictures_.push_back({sprite, texture});
    return texture;
}

bool CanvasPass::PictureMissing(const Sprite* sprite) { return TextureFor(sprite) == 0; }

void CanvasPass::Draw(const CanvasBatch& batch, int width, int height) {
    const std::vector<UiVertex>& vertices = batch.vertices();
    if (vertices.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    const Mat4 proj = Mat4::Orthographic(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
    glUniformMatrix4fv(projLoc_, 1, GL_FALSE, proj.m);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (vertices.size() > bufferVertices_) {
        bufferVertices_ = vertices.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferVertices_ * sizeof(UiVertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_);
    for (const UiDraw& d : batch.draws()) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, d.picture ? TextureFor(d.picture) : white_);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

}  // namespace bench::render

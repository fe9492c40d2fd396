// Draws the canvas batch over the 3D scene: one dynamic vertex buffer, the font atlas and
// the pictures the batch names, loaded once from the content folder.
#pragma once

#include <string>
#include <vector>

#include "render/canvas_batch.h"
#include "render/gl.h"

namespace bench::render {

class CanvasPass {
public:
    CanvasPass() = default;
    CanvasPass(const CanvasPass&) = delete;
    CanvasPass& operator=(const CanvasPass&) = delete;
    ~CanvasPass();

    // Start hands the driver the program to compile; Init waits for it.
    void Start();
    // contentDir: where picture files live; empty when pictures cannot be read (the web).
    bool Init(const FontAtlas& font, std::string contentDir, std::string& error);
    void Draw(const CanvasBatch& batch, int width, int height);
    // True for a picture that has no texture, so the batch draws it as plain colour.
    bool PictureMissing(const Sprite* sprite);

private:
    struct Picture {
        const Sprite* sprite;
        GLuint texture;  // 0: failed, and said so once
    };
    GLuint TextureFor(const Sprite* sprite);

    std::string contentDir_;
    std::vector<Picture> pictures_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, font_ = 0, white_ = 0;
    GLint projLoc_ = -1;
    size_t bufferVertices_ = 0;
};

}  // namespace bench::render

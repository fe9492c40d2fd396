// A GL ES 3 context with no window: EGL on Mesa's surfaceless platform (llvmpipe when there
// is no GPU), drawing into a multisampled framebuffer that can be read back as an image.
// For screenshots and image tests on machines without a display.
#pragma once

#include <memory>
#include <string>

#include "render/image_io.h"

namespace bench::render {

class OffscreenContext {
public:
    // Null with the reason in error when EGL or GL ES 3 is not available.
    static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string& error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Binds the multisampled framebuffer to draw into.
    void Bind();
    // Resolves the samples and reads the frame back, rows top to bottom.
    Image8 Read();
    std::string rendererName() const;

private:
    OffscreenContext() = default;
    struct Egl;
    std::unique_ptr<Egl> egl_;
    int width_ = 0, height_ = 0;
    unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0, resolveFbo_ = 0, resolveColor_ = 0;
};

}  // namespace bench::render

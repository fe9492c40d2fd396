// EGL set-up on the surfaceless platform and the framebuffers behind the offscreen frame.
#include "render/offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "render/gl.h"

namespace bench::render {

struct OffscreenContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {

EGLDisplay SurfacelessDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY) return d;
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string& error) {
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        error = "image size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 1..8192";
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> ctx(new OffscreenContext);
    ctx->egl_ = std::make_unique<Egl>();
    Egl& egl = *ctx->egl_;
    egl.display = SurfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (egl.display == EGL_NO_DISPLAY || !eglInitialize(egl.display, &major, &minor)) {
        error = "EGL is not available (Debian: apt-get install libegl1 libgl1-mesa-dri)";
        return nullptr;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    egl.context = eglCreateContext(egl.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (egl.context == EGL_NO_CONTEXT || !eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl.context)) {
        error = "EGL could not make an OpenGL ES 3 context without a surface";
        return nullptr;
    }
    ctx->width_ = width;
    ctx->height_ = height;
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    samples = samples >= 4 ? 4 : samples;
    glGenRenderbuffers(1, &ctx->msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, ctx->msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &ctx->msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, ctx->msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &ctx->msaaFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, ctx->msaaFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, ctx->msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, ctx->msaaDepth_);
    glGenRenderbuffers(1, &ctx->resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, ctx->resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &ctx->resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, ctx->resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, ctx->resolveColor_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is incomplete";
        return nullptr;
    }
    ctx->Bind();
    return ctx;
}

OffscreenContext::~OffscreenContext() {
    if (!egl_ || egl_->context == EGL_NO_CONTEXT) {
        if (egl_ && egl_->display != EGL_NO_DISPLAY) eglTerminate(egl_->display);
        return;
    }
    glDeleteFramebuffers(1, &msaaFbo_);
    glDeleteFramebuffers(1, &resolveFbo_);
    glDeleteRenderbuffers(1, &msaaColor_);
    glDeleteRenderbuffers(1, &msaaDepth_);
    glDeleteRenderbuffers(1, &resolveColor_);
    eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(egl_->display, egl_->context);
    eglTerminate(egl_->display);
}

void OffscreenContext::Bind() { glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_); }

Image8 OffscreenContext::Read() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    Image8 image;
    image.width = width_;
    image.height = height_;
    image.pixels.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    FlipRows(image);
    Bind();
    return image;
}

std::string OffscreenContext::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "unknown";
}

}  // namespace bench::render

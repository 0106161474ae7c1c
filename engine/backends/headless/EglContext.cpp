/*
 * Sets up a surfaceless EGL display and a GL ES context, and gives that context its own
 * framebuffer object to draw into. Create does the setup in order and returns a finished object or
 * null; CreateMultisampled may then add a second framebuffer in front of the first. Drawing goes
 * to the multisampled one when it exists, and Resolve copies its colour into the plain one for
 * reading. GL calls act on the current context, so MakeCurrent must come first if another has been
 * bound.
 */
#include "engine/backends/headless/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace engine {

std::unique_ptr<EglContext> EglContext::Create(int width, int height, std::string& error, int samples) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    // The entry point belongs to an extension and may be absent; display then stays EGL_NO_DISPLAY
    // and takes the same error path as a refused request.
    if (getPlatformDisplay)
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = "no surfaceless EGL display";
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = "eglInitialize failed";
        return nullptr;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    // Surface type 0: no window, no pbuffer, the framebuffer is our own.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed with no match at all, so the count is checked too.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        error = "no GL ES 2 configuration";
        eglTerminate(display);
        return nullptr;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = "cannot create or bind a GL ES 2 context without a surface";
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        eglTerminate(display);
        return nullptr;
    }
    auto c = std::unique_ptr<EglContext>(new EglContext());
    c->display_ = display;
    c->context_ = context;
    c->width_ = width;
    c->height_ = height;

    glGenFramebuffers(1, &c->fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, c->fbo_);
    glGenTextures(1, &c->color_);
    glBindTexture(GL_TEXTURE_2D, c->color_);
    // Null data leaves the texels undefined until the clear further down.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and this texture has only level 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, c->color_, 0);
    glGenRenderbuffers(1, &c->depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, c->depth_);
    // 24-bit depth where the driver has it: 16 bits band a far plane of 1000 too coarsely.
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    bool depth24 = ext && std::strstr(ext, "GL_OES_depth24");
    glRenderbufferStorage(GL_RENDERBUFFER, depth24 ? GL_DEPTH_COMPONENT24_OES : GL_DEPTH_COMPONENT16, width,
                          height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, c->depth_);
    // c already owns the context and the GL objects, so the early return frees them through its
    // destructor.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "offscreen framebuffer incomplete";
        return nullptr;
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Success leaves the multisampled framebuffer bound for drawing. Failure is not an error: the
    // plain one is bound again.
    if (samples > 1 && !c->CreateMultisampled(samples)) glBindFramebuffer(GL_FRAMEBUFFER, c->fbo_);
    return c;
}

// Needs the context current and width_ and height_ set. On false msFbo_ is 0, which the other
// methods take as having no multisampling.
bool EglContext::CreateMultisampled(int samples) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // "OpenGL ES 3.x": multisampled renderbuffers and blits are core there.
    if (!version || std::strncmp(version, "OpenGL ES ", 10) != 0 || version[10] < '3') return false;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A request for 8 with a driver limit of 4 becomes 4; a result below 2 would smooth nothing
    // and is refused.
    samples = std::min<int>(samples, most);
    if (samples < 2) return false;
    glGenFramebuffers(1, &msFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    glGenRenderbuffers(1, &msColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    glGenRenderbuffers(1, &msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteRenderbuffers(1, &msDepth_);
        glDeleteRenderbuffers(1, &msColor_);
        glDeleteFramebuffers(1, &msFbo_);
        // Resolve and the destructor test these names for zero, so deleted ones must not stay.
        msFbo_ = msColor_ = msDepth_ = 0;
        return false;
    }
    samples_ = samples;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void EglContext::Resolve() {
    if (!msFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    // A scissor rectangle left by earlier drawing would cut the blit. The test stays off
    // afterwards.
    glDisable(GL_SCISSOR_TEST);
    // The rectangles are identical because a multisampled source cannot be scaled. Depth is not
    // copied.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
}

void EglContext::MakeCurrent() {
    eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                   static_cast<EGLContext>(context_));
}

EglContext::~EglContext() {
    if (!display_) return;
    // The names belong to this context, so it must be current for the deletes to reach them.
    MakeCurrent();
    if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
    if (msColor_) glDeleteRenderbuffers(1, &msColor_);
    if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (color_) glDeleteTextures(1, &color_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    EGLDisplay d = static_cast<EGLDisplay>(display_);
    // Destroying a context that is still current is put off until it is released, so it is
    // released first.
    eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(d, static_cast<EGLContext>(context_));
    // The display stays initialised: other contexts of the process may still use it.
}

}  // namespace engine

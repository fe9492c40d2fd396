// The web app: the bench on a WebGL 2 canvas filling the page, driven by the browser's
// animation frames, with touch and mouse input, preferences in local storage and sound
// through Emscripten's OpenAL once the page has been touched, as browsers require. It
// starts on the demo chemistry and, once the first frame is drawn, fetches the content
// bundle and rebuilds the bench on it.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "apps/frontend/bench_app.h"
#include "apps/frontend/openal_sound.h"
#include "apps/web/local_storage_prefs.h"
#include "apps/frontend/frame_times.h"
#include "apps/web/page_state.h"
#include "apps/web/pointer_probe.h"
#include "apps/web/web_input.h"
#include "common/canvas.h"
#include "common/prefs.h"
#include "render/renderer.h"

namespace {

constexpr const char* kCanvas = "#canvas";

struct WebApp {
    bench::AppOptions options;
    std::unique_ptr<bench::BenchApp> app;
    std::vector<bench::ContentFile> contentFiles;  // as they arrive, until the last
    const char* content = "demo";                  // "demo", "loading", "loaded" or "failed"
    bench::render::Renderer renderer;
    std::unique_ptr<bench::OpenAlSound> sound;
    bench::PointerProbe* probe = nullptr;
    double last = 0.0;
    bool drawn = false;
    bench::FrameTimes frameTimes;
};

WebApp* gApp = nullptr;

// Browsers start audio suspended until the user touches the page; OpenAL's contexts are
// resumed on the first gesture (and on later ones, should the browser suspend them again).
EM_JS(void, ResumeAudioOnGesture, (), {
    var resume = function() {
        if (typeof AL === 'undefined' || !AL.contexts) return;
        for (var id in AL.contexts) {
            var ctx = AL.contexts[id];
            if (ctx && ctx.audioCtx && ctx.audioCtx.state !== 'running') ctx.audioCtx.resume();
        }
    };
    ['pointerup', 'touchend', 'keydown', 'click'].forEach(function(name) {
        window.addEventListener(name, resume, {capture: true, passive: true});
    });
});

// 0 without sound, 1 while the browser holds audio suspended, 2 once it plays.
EM_JS(int, AudioState, (), {
    if (typeof AL === 'undefined' || !AL.contexts) return 0;
    for (var id in AL.contexts) {
        var ctx = AL.contexts[id];
        if (ctx && ctx.audioCtx) return ctx.audioCtx.state === 'running' ? 2 : 1;
    }
    return 0;
});

// "?auto" in the address runs experiments by themselves, for demonstrations and measurements.
EM_JS(int, PageAsksForAutoRun, (), { return new URLSearchParams(window.location.search).has('auto') ? 1 : 0; });

EM_JS(void, MarkFirstFrame, (), {
    if (!Module.benchFirstFrame) Module.benchFirstFrame = performance.now();
    if (Module.onBenchFirstFrame) Module.onBenchFirstFrame();
});

EM_JS(void, ShowPageError, (const char* message), {
    if (Module.onBenchError) Module.onBenchError(UTF8ToString(message));
});

// Fetches the content bundle (a JSON object from relative path to file text) and hands its
// files to the module one by one, then asks it to load them. Any failure is one line on the
// console, and the bench goes on with the demo chemistry.
EM_JS(void, FetchContent, (), {
    var url = Module.benchContentUrl || 'content.json';
    var give = function(text) {
        var size = lengthBytesUTF8(text) + 1;
        var pointer = _malloc(size);
        stringToUTF8(text, pointer, size);
        return pointer;
    };
    fetch(url).then(function(response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.json();
    }).then(function(bundle) {
        if (bundle === null || typeof bundle !== 'object' || Array.isArray(bundle))
            throw new Error('not an object from path to text');
        Object.keys(bundle).forEach(function(path) {
            if (typeof bundle[path] !== 'string') throw new Error(path + ' is not text');
        });
        Object.keys(bundle).forEach(function(path) {
            var p = give(path), t = give(bundle[path]);
            _bench_content_file(p, t);
            _free(p);
            _free(t);
        });
        _bench_content_loaded();
    }).catch(function(e) {
        console.warn('chemistry-bench: the content bundle ' + url + ' does not load (' + e.message +
                     '); the bench keeps its demo chemistry');
        _bench_content_failed();
    });
});

EM_JS(void, WarnOnConsole, (const char* message), { console.warn(UTF8ToString(message)); });

void ResizeCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = static_cast<int>(cssW * ratio + 0.5), h = static_cast<int>(cssH * ratio + 0.5);
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size(kCanvas, &cw, &ch);
    if (w > 0 && h > 0 && (w != cw || h != ch)) emscripten_set_canvas_element_size(kCanvas, w, h);
    bench::SetWebPixelRatio(ratio);
    bench::Screen::SetSize(w, h);
}

void Frame() {
    WebApp& web = *gApp;
    ResizeCanvas();
    const double start = emscripten_get_now();
    const double now = start / 1000.0;
    web.app->Step(static_cast<float>(web.last > 0.0 ? now - web.last : 0.0));
    web.last = now;
    web.renderer.Render(web.app->world, bench::Screen::width(), bench::Screen::height());
    web.sound->Update(web.app->world);
    web.frameTimes.Add(emscripten_get_now() - start);
    if (!web.drawn) {
        web.drawn = true;
        MarkFirstFrame();
        web.content = "loading";
        FetchContent();
    }
}

bool CreateContext(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_FALSE;
    // WebGL 2 has all the renderer needs; asking for every extension costs start-up time.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        error = "this browser gives no WebGL 2 context";
        return false;
    }
    emscripten_webgl_make_context_current(context);
    return true;
}

}  // namespace

extern "C" {

// The page's state as JSON, for the end-to-end tests and the budget measurements.
EMSCRIPTEN_KEEPALIVE const char* bench_state_json() {
    if (!gApp || !gApp->app) return "{}";
    return bench::PageStateJson(*gApp->app, gApp->renderer, gApp->probe, AudioState(), gApp->frameTimes.Median(),
                                gApp->content);
}

// Preferences as the settings keep them, for the page's tests of browser storage.
EMSCRIPTEN_KEEPALIVE int bench_pref_int(const char* key, int fallback) { return bench::Prefs::GetInt(key, fallback); }
EMSCRIPTEN_KEEPALIVE int bench_pref_set_int(const char* key, int value) {
    bench::Prefs::SetInt(key, value);
    return bench::Prefs::Save() ? 1 : 0;
}

// One file of the content bundle, kept until bench_content_loaded.
EMSCRIPTEN_KEEPALIVE void bench_content_file(const char* path, const char* text) {
    if (gApp) gApp->contentFiles.push_back({path, text});
}

// The bundle could not be fetched or read; the page has said why on the console.
EMSCRIPTEN_KEEPALIVE void bench_content_failed() {
    if (!gApp) return;
    gApp->contentFiles.clear();
    gApp->content = "failed";
}

// Rebuilds the bench on the files given, as the desktop app builds it on a content folder;
// keeps the bench as it is, with one line on the console, when they do not load.
EMSCRIPTEN_KEEPALIVE void bench_content_loaded() {
    if (!gApp) return;
    WebApp& web = *gApp;
    bench::AppOptions options = web.options;
    options.contentFiles = std::move(web.contentFiles);
    web.contentFiles.clear();
    std::string error;
    std::unique_ptr<bench::BenchApp> app =
        options.contentFiles.empty() ? nullptr : bench::BenchApp::Create(options, error);
    if (!app) {
        web.app->world.MakeCurrent();
        web.content = "failed";
        if (error.empty()) error = "the content bundle holds no files";
        for (std::size_t at = 0; (at = error.find("\n  ", at)) != std::string::npos;) error.replace(at, 3, "; ");
        error = "chemistry-bench: " + error + " (the bench keeps its demo chemistry)";
        WarnOnConsole(error.c_str());
        return;
    }
    web.probe = app->world.CreateObject("PointerProbe")->AddComponent<bench::PointerProbe>();
    web.app = std::move(app);
    web.app->world.MakeCurrent();
    web.content = "loaded";
}

}  // extern "C"

int main() {
    std::string error;
    ResizeCanvas();
    bench::Prefs::Use(bench::MakeLocalStoragePrefsStore());
    if (!CreateContext(error)) {
        ShowPageError(error.c_str());
        return 1;
    }
    gApp = new WebApp;
    gApp->options.autoRun = PageAsksForAutoRun() != 0;
    gApp->app = bench::BenchApp::Create(gApp->options, error);
    if (!gApp->app || !gApp->renderer.Init(bench::render::RenderSettings{}, error)) {
        ShowPageError(error.c_str());
        return 1;
    }
    gApp->probe = gApp->app->world.CreateObject("PointerProbe")->AddComponent<bench::PointerProbe>();
    gApp->sound = std::make_unique<bench::OpenAlSound>();
    ResumeAudioOnGesture();
    bench::ConnectWebInput(kCanvas);
    // The first frame is drawn now rather than at the next animation frame.
    Frame();
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

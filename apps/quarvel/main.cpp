// The game in a window.
#include <cstdio>
#include <exception>

#include "common/AppOptions.h"
#include "common/AppScene.h"
#include "qp/runtime/Runtime.h"

int main(int argc, char** argv) {
    qapp::CommandLineRules rules{"quarvel", true, {}, {}};
    qapp::AppOptions options;
    if (auto rc = qapp::prepareApp(argc, argv, rules, options)) return *rc;

    qp::Runtime runtime;
    qp::RuntimeOptions ro;
    ro.width = options.width;
    ro.height = options.height;
    ro.fullscreen = options.fullscreen;
    std::string error;
    if (!runtime.init(ro, &error)) {
        std::fprintf(stderr, "quarvel: %s\n", error.c_str());
        return 1;
    }
    // Starts as failure; only a run loop that returns normally replaces it with its own exit code.
    int rc = 1;
    try {
        // Declared inside the try so that it is destroyed before runtime.shutdown(), both when the
        // loop returns and when an exception caught below unwinds it.
        qapp::AppScene scene;
        if (!scene.build(runtime, options, &error)) {
            std::fprintf(stderr, "quarvel: %s\n", error.c_str());
            return 1;
        }
        rc = runtime.runLoop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quarvel: error: %s\n", e.what());
        rc = 1;
    }
    runtime.shutdown();
    return rc;
}

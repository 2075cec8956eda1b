#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "qp/core/Log.h"
#include "qp/render/SdlRenderBackend.h"

int main(int argc, char** argv) {
    // Tests never open a real window or sound device, and read dates in UTC.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("TZ", "UTC", 1);
    ::testing::InitGoogleTest(&argc, argv);
    std::string err;
    if (!qp::initVideoSubsystem(&err)) {
        std::fprintf(stderr, "cannot start SDL video: %s\n", err.c_str());
        return 1;
    }
    return RUN_ALL_TESTS();
}

#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "qp/render/RenderBackend.h"

namespace qp {

// Creates a backend that draws with an SDL renderer. `sdlRenderer` is an
// SDL_Renderer*, passed opaquely so this header stays free of SDL.
std::unique_ptr<RenderBackend> createSdlRenderBackend(void* sdlRenderer);

// A renderer of its own into an offscreen surface of the given size, using
// SDL's software rasteriser; needs no window (tests, benchmarks).
std::unique_ptr<RenderBackend> createSoftwareSurfaceBackend(int width, int height);

// Starts SDL's video subsystem (on whatever video driver the environment
// names) for code that draws without a Runtime: tests and benchmarks.
bool initVideoSubsystem(std::string* error = nullptr);

// For the runtime: re-uploads every live texture after the device was lost.
void sdlBackendDeviceReset(RenderBackend& backend);
// Pictures drawn upright with nearest sampling at a size other than their
// own are scaled once per size and then copied 1:1 (on by default; off for
// comparing with SDL's own scaling). Switching off frees the copies.
void sdlBackendSetScaledCopies(RenderBackend& backend, bool on);
// Memory the scaled copies hold, in bytes.
size_t sdlBackendScaledCopyBytes(RenderBackend& backend);
// The SDL_Renderer* under a backend made by the functions above.
void* sdlBackendRenderer(RenderBackend& backend);

}  // namespace qp

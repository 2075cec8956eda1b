/*
 * Holds SDL's screen saver off while a runtime exists, and reports the state read back from SDL
 * rather than assuming the request worked.
 */
#include "qp/services/KeepAwake.h"

#include <SDL.h>

#include "qp/runtime/Runtime.h"
#include "qp/services/ServiceLog.h"

namespace qp::services {

bool KeepAwake::isOn() { return Runtime::current() != nullptr && SDL_IsScreenSaverEnabled() == SDL_FALSE; }

bool KeepAwake::request() {
    if (Runtime::current()) SDL_DisableScreenSaver();
    bool on = isOn();
    static ServiceLog log("keepAwake");
    log.asked("keepAwake", {{"on", on}});
    return on;
}

}  // namespace qp::services

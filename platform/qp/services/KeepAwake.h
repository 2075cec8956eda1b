#pragma once

namespace qp::services {

// The device staying awake while the game runs. The runtime switches the
// screen saver off when it starts, so the game's request only confirms it.
class KeepAwake {
public:
    KeepAwake() = delete;

    // Whether a runtime is running with the screen saver held off.
    static bool isOn();
    // Holds the screen saver off (again); logged. Whether it is now on.
    static bool request();
};

}  // namespace qp::services

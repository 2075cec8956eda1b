#pragma once

// Background music rotation and sound effects (filled in with the sound work).
class ZL_Sound {
public:
    static void update(int elapsedTime) {}
};

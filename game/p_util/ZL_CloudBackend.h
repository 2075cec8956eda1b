#pragma once

// The cloud backend whose event log the analytics hub writes to. Creating
// the wrapper starts the backend with the game's id, key and version.
class ZL_CloudBackend {
public:
    static ZL_CloudBackend& getInstance();
    // Forgets the wrapper, so the next use starts the backend again (tests).
    static void reset();

    ZL_CloudBackend(const ZL_CloudBackend&) = delete;
    ZL_CloudBackend& operator=(const ZL_CloudBackend&) = delete;

private:
    ZL_CloudBackend();
};

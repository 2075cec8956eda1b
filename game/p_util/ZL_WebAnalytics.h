#pragma once
#include <string>

// The web analytics service: screen views and events sent to the default
// tracker made with the game's tracking id.
class ZL_WebAnalytics {
public:
    // Creating the wrapper asks the service whether it is supported and, if
    // so, makes the tracker.
    static ZL_WebAnalytics& getInstance();
    // Forgets the wrapper, so the next use starts the service again (tests).
    static void reset();

    ZL_WebAnalytics(const ZL_WebAnalytics&) = delete;
    ZL_WebAnalytics& operator=(const ZL_WebAnalytics&) = delete;

    void trackScreen(const std::string& screenName);
    void trackEvent(const std::string& eventCategory, const std::string& eventName);

    // The tracking id, a credential from the build's settings.
    std::string analyticsID;
    bool supported = false;

private:
    ZL_WebAnalytics();
};

#pragma once
#include <string>

// The platform's local notifications. Where the device offers none, every
// operation does nothing, silently.
class ZL_DeviceServices {
public:
    static constexpr int TWO_DAYS_ID = 102;

    static ZL_DeviceServices& getInstance();
    void init();
    void scheduleLocalNotification(int id, double seconds, const std::string& title, const std::string& message,
                                   const std::string& alertLabel);
    void cancelAllNotification();

    bool created = false;
};

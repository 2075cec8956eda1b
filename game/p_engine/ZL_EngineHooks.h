#pragma once
#include <functional>
#include <string>

// The engine's calls into parts of the game that are wired at start-up
// (sound, device services, the saved game, analytics). Each is a plain
// function slot so the engine stays free of those classes; an empty slot
// does nothing.
struct ZL_EngineHooks {
    inline static std::function<void()> onSoundOff, onSoundOn, onCancelAllNotification, onReportLaunch,
        onSaveTheLongestActiveBuildingSchedule, onSaveGame, onEndSession;
    inline static std::function<void(int, double, const std::string&, const std::string&, const std::string&)>
        onScheduleLocalNotification;

    static void soundOff() { call(onSoundOff); }
    static void soundOn() { call(onSoundOn); }
    static void cancelAllNotification() { call(onCancelAllNotification); }
    static void reportLaunch() { call(onReportLaunch); }
    static void saveTheLongestActiveBuildingSchedule() { call(onSaveTheLongestActiveBuildingSchedule); }
    static void saveGame() { call(onSaveGame); }
    static void endSession() { call(onEndSession); }
    static void scheduleLocalNotification(int id, double seconds, const std::string& title, const std::string& message,
                                          const std::string& label) {
        if (onScheduleLocalNotification) onScheduleLocalNotification(id, seconds, title, message, label);
    }

private:
    static void call(const std::function<void()>& f) {
        if (f) f();
    }
};

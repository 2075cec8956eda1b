#include "p_singleton/ZL_AchievementHandler.h"

ZL_AchievementHandler& ZL_AchievementHandler::getInstance() {
    static ZL_AchievementHandler instance;
    return instance;
}

void ZL_AchievementHandler::update(int) {}

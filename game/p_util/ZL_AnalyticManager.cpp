#include "p_util/ZL_AnalyticManager.h"

// Placeholder bodies until the analytics wrappers land.
ZL_AnalyticManager& ZL_AnalyticManager::getInstance() {
    static ZL_AnalyticManager instance;
    return instance;
}
void ZL_AnalyticManager::trackEvent(const std::string&, const std::string&) {}
void ZL_AnalyticManager::trackScreen(const std::string&) {}

#pragma once
// The play screen's full-screen views and information screens, each a class
// of its own: the zoom-out view, the boost list, the journal and the screens
// its tiles open. The play screen makes them at their places among its
// panels and holds them here; others reach them through ZL_InGameState::panels().
#include <memory>

class ZL_AchievementMenuBar;
class ZL_BoostMenuBar;
class ZL_CollectibleMenuBar;
class ZL_CreditMenuBar;
class ZL_HelpMenuBar;
class ZL_OptionMenuBar;
class ZL_OtherMenuBar;
class ZL_StatisticMenuBar;
class ZL_ZoomOutBar;

struct ZL_PlayPanels {
    std::shared_ptr<ZL_ZoomOutBar> zoomOut;
    std::shared_ptr<ZL_BoostMenuBar> boost;
    // The journal, and the screens opened from its tiles.
    std::shared_ptr<ZL_OtherMenuBar> other;
    std::shared_ptr<ZL_AchievementMenuBar> achievement;
    std::shared_ptr<ZL_StatisticMenuBar> statistic;
    std::shared_ptr<ZL_OptionMenuBar> option;
    std::shared_ptr<ZL_CreditMenuBar> credit;
    std::shared_ptr<ZL_HelpMenuBar> help;
    // The artifact screen with its four tabs.
    std::shared_ptr<ZL_CollectibleMenuBar> collectible;
};

#pragma once
#include "qp/services/PlayerAnalyticsService.h"

// The player-analytics service. Creating the wrapper initialises the client
// with the project token.
class ZL_PlayerAnalytics {
public:
    static ZL_PlayerAnalytics& getInstance();
    // Forgets the wrapper, so the next use initialises the client again (tests).
    static void reset();

    ZL_PlayerAnalytics(const ZL_PlayerAnalytics&) = delete;
    ZL_PlayerAnalytics& operator=(const ZL_PlayerAnalytics&) = delete;

    // The client, looked up at each use rather than held: the platform may
    // replace its service (tests do), and a held reference would dangle.
    qp::services::PlayerAnalyticsService& client() const;

private:
    ZL_PlayerAnalytics();
};

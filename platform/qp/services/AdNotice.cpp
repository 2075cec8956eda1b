/*
 * Maps the advertisement enums to fixed words; the pointers refer to string literals, so they stay
 * valid throughout the run.
 */
#include "qp/services/AdNotice.h"

namespace qp::services {

const char* adKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Success: return "success";
        case AdKind::Helper: return "helper";
        case AdKind::Neutral: return "neutral";
    }
    // Reached only by a value outside the enumerators.
    return "success";
}

const char* adOutcomeName(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Ready: return "ready";
        case AdOutcome::Unavailable: return "unavailable";
        case AdOutcome::Failed: return "failed";
        case AdOutcome::Dismissed: return "dismissed";
        case AdOutcome::Granted: return "granted";
    }
    return "failed";
}

}  // namespace qp::services

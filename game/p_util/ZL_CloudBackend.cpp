/*
 * Starts the cloud backend service the first time the wrapper is asked for, and keeps that one
 * wrapper in a function-local slot.
 */
#include "p_util/ZL_CloudBackend.h"

#include <memory>

#include "p_static/ZL_Static.h"
#include "qp/services/CloudBackendService.h"
#include "qp/services/ServiceSettings.h"

namespace {
std::unique_ptr<ZL_CloudBackend>& slot() {
    static std::unique_ptr<ZL_CloudBackend> instance;
    return instance;
}
}  // namespace

ZL_CloudBackend& ZL_CloudBackend::getInstance() {
    // The slot is filled only once the constructor has returned, so a start that throws leaves it
    // empty.
    if (!slot()) slot().reset(new ZL_CloudBackend());
    return *slot();
}

void ZL_CloudBackend::reset() { slot().reset(); }

ZL_CloudBackend::ZL_CloudBackend() {
    using qp::services::ServiceSettings;
    qp::services::CloudBackendService::instance().start(ServiceSettings::cloudGameId(), ServiceSettings::cloudGameKey(),
                                                        ZL_Static::version);
}

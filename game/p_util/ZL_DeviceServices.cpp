/*
 * Passes local notifications to the platform service behind a support flag. The flag starts false,
 * so init() has to run first; scheduling or cancelling before it does nothing.
 */
#include "p_util/ZL_DeviceServices.h"

#include "qp/services/NotificationService.h"

ZL_DeviceServices& ZL_DeviceServices::getInstance() {
    static ZL_DeviceServices instance;
    return instance;
}

// Support is asked here only; later calls trust the stored answer.
void ZL_DeviceServices::init() { created = qp::services::NotificationService::instance().isSupported(); }

void ZL_DeviceServices::scheduleLocalNotification(int id, double seconds, const std::string& title,
                                                  const std::string& message, const std::string& alertLabel) {
    if (!created) return;
    qp::services::NotificationService::instance().schedule(id, seconds, title, message, alertLabel);
}

void ZL_DeviceServices::cancelAllNotification() {
    if (!created) return;
    qp::services::NotificationService::instance().cancelAll();
}

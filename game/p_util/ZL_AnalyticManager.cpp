/*
 * Passes each event and screen report on to web analytics, the cloud backend, player analytics and
 * mobile analytics, in that order. The first getInstance call builds the hub, whose constructor
 * starts the services and logs the screen size. Reports reuse one text buffer and two prepared
 * records, so each report overwrites the texts of the one before.
 */
#include "p_util/ZL_AnalyticManager.h"

#include <memory>

#include "p_util/ZL_CloudBackend.h"
#include "p_util/ZL_MobileAnalytics.h"
#include "p_util/ZL_PlayerAnalytics.h"
#include "p_util/ZL_WebAnalytics.h"
#include "qp/runtime/Runtime.h"
#include "qp/services/CloudBackendService.h"
#include "qp/services/ServiceSettings.h"

namespace {
std::unique_ptr<ZL_AnalyticManager>& slot() {
    static std::unique_ptr<ZL_AnalyticManager> instance;
    return instance;
}
}  // namespace

ZL_AnalyticManager& ZL_AnalyticManager::getInstance() {
    if (!slot()) slot().reset(new ZL_AnalyticManager());
    return *slot();
}

// The next getInstance runs the constructor again, which starts the services and the mobile
// session anew.
void ZL_AnalyticManager::reset() {
    slot().reset();
    ZL_WebAnalytics::reset();
    ZL_CloudBackend::reset();
    ZL_PlayerAnalytics::reset();
    ZL_MobileAnalytics::reset();
}

// The references point at the strings inside the two records, so the records must be declared
// before them and keep these keys as strings.
ZL_AnalyticManager::ZL_AnalyticManager()
    : m_eventCategory(m_eventProperties["eventCategory"].get_ref<std::string&>()),
      m_eventName(m_eventProperties["eventName"].get_ref<std::string&>()),
      m_screenName(m_screenProperties["screenName"].get_ref<std::string&>()) {
    // The services start in this order, once per run.
    ZL_CloudBackend::getInstance();
    ZL_WebAnalytics::getInstance();
    ZL_PlayerAnalytics::getInstance();
    ZL_MobileAnalytics& mobile = ZL_MobileAnalytics::getInstance();
    // The session is opened before the first event is logged to it.
    mobile.startSession(qp::services::ServiceSettings::mobileSessionKey());

    // Without a runtime (a test, a tool) there is no screen to describe.
    int width = 0, height = 0;
    double dpi = 0;
    if (const qp::Runtime* runtime = qp::Runtime::current()) {
        qp::DeviceInfo device = runtime->deviceInfo();
        width = device.screenWidth;
        height = device.screenHeight;
        dpi = device.dpi;
    }
    mobile.logEvent("Screen Resolution", {{"width", width}, {"height", height}, {"dpi", dpi}});
}

void ZL_AnalyticManager::trackEvent(const std::string& eventCategory, const std::string& eventName) {
    ZL_WebAnalytics& web = ZL_WebAnalytics::getInstance();
    if (web.supported) web.trackEvent(eventCategory, eventName);
    // Category "Shop" and name "Open" give "Shop::Open".
    m_joined.assign(eventCategory).append("::").append(eventName);
    qp::services::CloudBackendService::instance().logInfo(m_joined);
    // The one record, its two texts copied in place: no tree and, once their
    // buffers have grown, no text is made per event.
    m_eventCategory.assign(eventCategory);
    m_eventName.assign(eventName);
    ZL_PlayerAnalytics::getInstance().client().track("Event", m_eventProperties);
    ZL_MobileAnalytics::getInstance().logEvent(m_joined);
}

void ZL_AnalyticManager::trackScreen(const std::string& screenName) {
    ZL_WebAnalytics& web = ZL_WebAnalytics::getInstance();
    if (web.supported) web.trackScreen(screenName);
    qp::services::CloudBackendService::instance().logEvent(screenName);
    // Writes straight into m_screenProperties through the reference, so the track call below sends
    // the new name.
    m_screenName.assign(screenName);
    ZL_PlayerAnalytics::getInstance().client().track("Screen", m_screenProperties);
    m_joined.assign("Screen::").append(screenName);
    ZL_MobileAnalytics::getInstance().logEvent(m_joined);
}

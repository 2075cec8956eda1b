/*
 * Each getter looks its setting up when called and keeps nothing, so a changed setting shows in
 * the next call. The two legal pages go a step further: without an address of their own they are
 * built from the publisher's mobile site and a fixed path.
 */
#include "qp/services/ServiceSettings.h"

#include "qp/runtime/Settings.h"

namespace qp::services {

namespace {
std::string read(const char* key) { return settings().getString(key); }

// The page's own setting is returned whole, never joined to the site. With both settings empty the
// result is empty, not a bare path.
std::string pageOnMobileSite(const char* key, const char* path) {
    std::string page = read(key);
    if (!page.empty()) return page;
    return ServiceSettings::joinAddress(read(ServiceSettings::PUBLISHER_MOBILE_SITE), path);
}
}  // namespace

std::string ServiceSettings::webTrackingId() { return read(WEB_TRACKING_ID); }
std::string ServiceSettings::cloudGameId() { return read(CLOUD_GAME_ID); }
std::string ServiceSettings::cloudGameKey() { return read(CLOUD_GAME_KEY); }
std::string ServiceSettings::playerProjectToken() { return read(PLAYER_PROJECT_TOKEN); }
std::string ServiceSettings::mobileSessionKey() { return read(MOBILE_SESSION_KEY); }
std::string ServiceSettings::storePublicKey() { return read(STORE_PUBLIC_KEY); }

std::string ServiceSettings::studioFacebookPage() { return read(STUDIO_FACEBOOK); }
std::string ServiceSettings::studioTwitterPage() { return read(STUDIO_TWITTER); }
std::string ServiceSettings::publisherFacebookPage() { return read(PUBLISHER_FACEBOOK); }
std::string ServiceSettings::publisherTwitterPage() { return read(PUBLISHER_TWITTER); }
std::string ServiceSettings::publisherMobileSite() { return read(PUBLISHER_MOBILE_SITE); }
std::string ServiceSettings::termsPage() { return pageOnMobileSite(TERMS_PAGE, TERMS_PATH); }
std::string ServiceSettings::privacyPage() { return pageOnMobileSite(PRIVACY_PAGE, PRIVACY_PATH); }

const char* ServiceSettings::describeCredential(const std::string& value) { return value.empty() ? "unset" : "set"; }

std::string ServiceSettings::joinAddress(const std::string& site, const std::string& path) {
    if (site.empty()) return {};
    // With "site//" and "/a/b", base becomes "site" and start becomes 1, giving "site/a/b". An
    // empty path gives "site/".
    std::string base = site;
    while (!base.empty() && base.back() == '/') base.pop_back();
    size_t start = 0;
    while (start < path.size() && path[start] == '/') ++start;
    return base + "/" + path.substr(start);
}

}  // namespace qp::services

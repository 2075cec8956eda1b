#pragma once
#include <string>

namespace qp::services {

// The setting keys of the platform's services, in one place, with the
// getters the game reads them through. Credentials are supplied with the
// build (a settings file or --set) and default to empty: nothing secret is
// ever a constant in the code. Addresses the player opens default to empty
// too, since no real page is known for them; an empty address is refused by
// the link opener, so a button with no address configured opens nothing.
// The stand-ins' own switches are theirs (StandInConfig prefixes); docs/services.md
// lists every key.
class ServiceSettings {
public:
    ServiceSettings() = delete;

    // Analytics credentials, handed to the services as they start.
    static constexpr const char* WEB_TRACKING_ID = "analytics.web.trackingId";
    static constexpr const char* CLOUD_GAME_ID = "analytics.cloud.gameId";
    static constexpr const char* CLOUD_GAME_KEY = "analytics.cloud.gameKey";
    static constexpr const char* PLAYER_PROJECT_TOKEN = "analytics.player.token";
    static constexpr const char* MOBILE_SESSION_KEY = "analytics.mobile.sessionKey";
    // The billing service's licence key (a base64 RSA public key).
    static constexpr const char* STORE_PUBLIC_KEY = "store.publicKey";

    // Pages the player opens.
    static constexpr const char* STUDIO_FACEBOOK = "links.studio.facebook";
    static constexpr const char* STUDIO_TWITTER = "links.studio.twitter";
    static constexpr const char* PUBLISHER_FACEBOOK = "links.publisher.facebook";
    static constexpr const char* PUBLISHER_TWITTER = "links.publisher.twitter";
    static constexpr const char* PUBLISHER_MOBILE_SITE = "links.publisher.mobileSite";
    static constexpr const char* TERMS_PAGE = "links.publisher.terms";
    static constexpr const char* PRIVACY_PAGE = "links.publisher.privacy";

    // Where the two legal pages lie on the publisher's mobile site.
    static constexpr const char* TERMS_PATH = "derudozor/terms.jsp";
    static constexpr const char* PRIVACY_PATH = "derudozor/privacypolicy.jsp";

    static std::string webTrackingId();
    static std::string cloudGameId();
    static std::string cloudGameKey();
    static std::string playerProjectToken();
    static std::string mobileSessionKey();
    static std::string storePublicKey();

    static std::string studioFacebookPage();
    static std::string studioTwitterPage();
    static std::string publisherFacebookPage();
    static std::string publisherTwitterPage();
    static std::string publisherMobileSite();
    // The setting when given; otherwise the page's path on the publisher's
    // mobile site; empty when neither is set.
    static std::string termsPage();
    static std::string privacyPage();

    // How a credential may appear in a log: "set" or "unset", nothing of its value.
    static const char* describeCredential(const std::string& value);

    // A site address and a path joined with exactly one '/' between them;
    // empty when the site is empty.
    static std::string joinAddress(const std::string& site, const std::string& path);
};

}  // namespace qp::services

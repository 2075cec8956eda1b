#pragma once
#include <string>
#include <string_view>

#include "qp/services/ServiceLog.h"
#include "qp/services/StandInConfig.h"

namespace qp {
class Runtime;
}

namespace qp::services {

// Opens web pages in the system browser, and nothing else: only http and
// https addresses with a host are accepted, so a link can never start a
// program or open a local file. Every request, accepted or refused, is
// recorded in the service log.
//
// The setting standin.links.mode, read at each request: "browser" opens the
// page through the runtime (SDL's opener, no shell); "noop" opens nothing;
// "auto" (the default) is noop when nothing could be shown to a player:
// no runtime, a headless one, an offscreen or dummy video driver (tests),
// or the CI environment variable set.
//
// Made while a runtime exists, it becomes that runtime's open-url handler,
// so Runtime::openUrl goes through it; it hands the handler back when it
// goes. A later runtime can be given it with installOn().
class LinkOpener {
public:
    enum class Mode { Noop, Browser };

    LinkOpener();
    ~LinkOpener();
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    // Made on first use.
    static LinkOpener& instance();

    // Whether the address was accepted (and, in browser mode, handed on).
    bool open(const std::string& url);
    Mode mode() const;
    void installOn(Runtime& runtime);

    static bool isWebAddress(std::string_view url);

private:
    void launch(const std::string& url);

    StandInConfig m_config;
    ServiceLog m_log;
    Runtime* m_installedOn = nullptr;
};

}  // namespace qp::services

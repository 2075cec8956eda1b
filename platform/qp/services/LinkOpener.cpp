/*
 * Checks an address, logs the request and, in browser mode, passes it to the runtime's own opener.
 * Requests come in through open(), which refuses whatever isWebAddress() rejects before the mode
 * is read, and goes on to launch() only for Mode::Browser. The opener is also the runtime's
 * open-url handler, so launch() has to take itself out for the length of the call and put itself
 * back afterwards.
 */
#include "qp/services/LinkOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "qp/runtime/Runtime.h"

namespace qp::services {

namespace {

// Longer addresses are not pages anyone links to; they are cut in the log.
constexpr std::size_t MAX_ADDRESS = 2048;
constexpr std::size_t MAX_LOGGED = 300;

// The casts matter: std::tolower is undefined for negative values, which bytes above 0x7F become
// where plain char is signed.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

bool nothingToShow() {
    const Runtime* runtime = Runtime::current();
    if (!runtime || runtime->options().headless) return true;
    if (const char* ci = std::getenv("CI"); ci && *ci) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string forLog(const std::string& url) {
    return url.size() <= MAX_LOGGED ? url : url.substr(0, MAX_LOGGED) + "...";
}

}  // namespace

LinkOpener::LinkOpener() : m_config("standin.links."), m_log("links") {
    if (Runtime* runtime = Runtime::current()) installOn(*runtime);
}

// The handler captures this, so it must not outlive the opener. It is cleared only while the
// runtime it was put on is still the current one.
LinkOpener::~LinkOpener() {
    if (m_installedOn && Runtime::current() == m_installedOn) m_installedOn->setOpenUrlHandler(nullptr);
}

LinkOpener& LinkOpener::instance() {
    static LinkOpener opener;
    return opener;
}

void LinkOpener::installOn(Runtime& runtime) {
    runtime.setOpenUrlHandler([this](const std::string& url) { open(url); });
    m_installedOn = &runtime;
}

LinkOpener::Mode LinkOpener::mode() const {
    std::string m = m_config.mode({"mode"}, {"auto", "noop", "browser"}, "auto");
    if (m == "browser") return Mode::Browser;
    if (m == "noop") return Mode::Noop;
    return nothingToShow() ? Mode::Noop : Mode::Browser;
}

bool LinkOpener::isWebAddress(std::string_view url) {
    if (url.empty() || url.size() > MAX_ADDRESS) return false;
    // No blanks or control characters: the address goes to another program
    // as one argument and must mean the same there.
    if (std::any_of(url.begin(), url.end(), [](char c) { return (unsigned char)c <= 0x20 || c == 0x7F; }))
        return false;
    std::string_view rest;
    if (startsWithNoCase(url, "http://")) rest = url.substr(7);
    else if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else
        return false;
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // With an authority of user@shop:8080, the text after the last @ is shop:8080 and cutting at
    // the colon leaves shop. An authority of just :8080 leaves nothing and is refused.
    std::size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    host = host.substr(0, host.find(':'));
    return !host.empty();
}

bool LinkOpener::open(const std::string& url) {
    if (!isWebAddress(url)) {
        m_log.asked("open", {{"url", forLog(url)}, {"refused", "not an http or https address"}});
        return false;
    }
    Mode m = mode();
    m_log.asked("open", {{"url", forLog(url)}, {"mode", m == Mode::Browser ? "browser" : "noop"}});
    if (m == Mode::Browser) launch(url);
    return true;
}

void LinkOpener::launch(const std::string& url) {
    Runtime* runtime = Runtime::current();
    if (!runtime) {
        m_log.write("failed", "open", {{"url", forLog(url)}, {"error", "no runtime"}});
        return;
    }
    // The runtime hands every link to its handler, which is this opener:
    // step aside for the one call so that the runtime's own opener runs.
    bool ours = runtime == m_installedOn;
    if (ours) runtime->setOpenUrlHandler(nullptr);
    runtime->openUrl(url);
    // Without this, later links from the runtime would bypass the address check and the log.
    if (ours) installOn(*runtime);
}

}  // namespace qp::services

// libFuzzer over what a person can hand the game from outside: a settings
// file and --set values. The input is the file's bytes, then optionally the
// line of SET_SEPARATOR and one --set value per line. Both go through the
// command line as the game reads it (--settings FILE --set V ...), and then
// must hold:
// - a refused command line or file comes with a message;
// - an accepted one holds each --set value as given (the last one for a key
//   given twice), over whatever the file said;
// - every setting reads back through every typed reader and through the
//   stand-in services' readers without a crash: a value that does not read
//   as the type asked gives the default, with a message.
// Any failure aborts, which libFuzzer reports with the input.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/AppOptions.h"
#include "qp/runtime/Settings.h"
#include "qp/services/StandInConfig.h"

namespace {

const std::string SET_SEPARATOR = "\n#quarvelset#\n";

std::string g_dir;
std::string g_file;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "settings fuzz: %s\n", what.c_str());
    std::abort();
}

std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // A command-line argument ends at its first NUL.
        const std::string_view line = text.substr(0, end);
        out.emplace_back(line.substr(0, line.find('\0')));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}

// The readers the game and its stand-in services use, on every key there is
// and on the prefixes the stand-ins read.
void readEverything(const qp::Settings& settings) {
    for (const auto& [key, value] : settings.values()) {
        if (settings.getString(key) != value) fail("getString(" + key + ") is not the value kept");
        (void)settings.getInt(key, 7);
        (void)settings.getInt64(key, 7);
        (void)settings.getDouble(key, 7);
        (void)settings.getBool(key, true);
    }
    for (const char* prefix : {"standin.billing.", "standin.ads.", "standin.links.", "standin.notifications.",
                               "standin.ratePrompt.", "standin.webAnalytics.", "standin.billing.product.x."}) {
        const qp::services::StandInConfig config(prefix);
        (void)config.delay("purchase");
        (void)config.mode({"purchase", "mode", "panel.auto"}, {"ok", "fail", "never", "off"}, "ok");
        (void)config.flag("available", true);
        (void)config.seconds("autoDelay", 1);
        (void)config.text("title", "");
        (void)config.has("price");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string base = std::filesystem::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0
                                 ? "/dev/shm"
                                 : std::filesystem::temp_directory_path().string();
    std::string tmpl = base + "/quarvel-settings-fuzz-XXXXXX";
    if (!::mkdtemp(tmpl.data())) fail("cannot make a folder in " + base);
    g_dir = tmpl;
    g_file = g_dir + "/settings.json";
    std::atexit([] { std::filesystem::remove_all(g_dir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find(SET_SEPARATOR);
    std::ofstream(g_file, std::ios::binary | std::ios::trunc).write(input.data(), static_cast<std::streamsize>(std::min(cut, size)));
    const std::vector<std::string> values =
        cut == std::string_view::npos ? std::vector<std::string>{} : lines(input.substr(cut + SET_SEPARATOR.size()));

    std::vector<const char*> argv = {"quarvel", "--settings", g_file.c_str()};
    for (const std::string& v : values) {
        argv.push_back("--set");
        argv.push_back(v.c_str());
    }
    qp::Settings& settings = qp::settings();
    settings.clear();
    qapp::CommandLineRules rules;
    rules.program = "quarvel";
    qapp::AppOptions options;
    std::string error;
    if (!qapp::parseAppOptions(static_cast<int>(argv.size()), argv.data(), rules, options, &error)) {
        if (error.empty()) fail("a command line was refused without a message");
        return 0;
    }
    if (!qapp::applyAppOptions(options, &error)) {
        if (error.empty()) fail("the settings were refused without a message");
        readEverything(settings);
        return 0;
    }
    std::map<std::string, std::string> expected;
    for (const std::string& v : values) {
        const size_t eq = v.find('=');
        expected[v.substr(0, eq)] = v.substr(eq + 1);
    }
    for (const auto& [key, value] : expected)
        if (settings.getString(key, "\x01missing") != value) fail("--set " + key + "=" + value + " was not kept as given");
    readEverything(settings);
    return 0;
}

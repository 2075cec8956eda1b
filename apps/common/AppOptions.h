#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qapp {

// The command line shared by the game and the headless driver.
struct AppOptions {
    int width = 360;
    int height = 640;
    bool fullscreen = false;
    std::optional<std::string> dataDir;
    std::optional<uint64_t> seed;
    std::vector<std::string> assignments;    // --set KEY=VALUE, in order
    std::vector<std::string> settingsFiles;  // --settings FILE, in order
    std::string assetDir;
    std::string scene = "game";
    bool help = false;
    std::vector<std::string> positional;
};

// What one program accepts beyond the shared options.
struct CommandLineRules {
    std::string program;
    bool allowFullscreen = false;
    // Names of the positional arguments, all required ("SCRIPT").
    std::vector<std::string> positionalNames;
    // Appended to the usage text.
    std::string moreHelp;
};

// Parses argv[1..]; options take their value as the next argument or after
// '=' (--size=360x640). False with a message naming the offending option.
bool parseAppOptions(int argc, const char* const* argv, const CommandLineRules& rules, AppOptions& out,
                     std::string* error);

std::string appUsage(const CommandLineRules& rules);

// Applies the process-wide parts of the options, in this order: settings
// files, --set assignments (so they override the files), the data folder,
// the random seed. False with a message when a file or folder fails.
bool applyAppOptions(const AppOptions& options, std::string* error);

// Both steps above for a program's main(): prints the usage for --help and
// "PROGRAM: message" for a bad command line. Returns the exit code when the
// program should end now (0 after --help, 2 for a bad command line).
std::optional<int> prepareApp(int argc, const char* const* argv, const CommandLineRules& rules, AppOptions& out);

}  // namespace qapp

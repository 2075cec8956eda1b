#include "qp/storage/DataDir.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "qp/core/Log.h"

namespace qp {

namespace {

std::string stripTrailingSeparators(std::string p) {
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    return p;
}

std::string& explicitDataDir() {
    static std::string dir;
    return dir;
}

bool ensureDir(const std::string& dir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        if (error) *error = "cannot create the data folder " + dir + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

}  // namespace

std::string dataDirNamed() {
    std::string dir = explicitDataDir();
    if (dir.empty()) {
        if (const char* env = std::getenv("QUARVEL_DATA_DIR"); env && *env) dir = stripTrailingSeparators(env);
    }
    if (dir.empty()) {
        // SDL creates the preferences folder itself; it needs no SDL_Init.
        // Its place does not change while the program runs.
        static const std::string preferences = [] {
            if (char* raw = SDL_GetPrefPath("hobnet", "quarvel")) {
                std::string p = stripTrailingSeparators(raw);
                SDL_free(raw);
                return p;
            }
            logError(std::string("no per-user data folder: ") + SDL_GetError() + "; using ./quarvel-data");
            return std::string("quarvel-data");
        }();
        dir = preferences;
    }
    return dir;
}

std::string dataDir() {
    std::string dir = dataDirNamed();
    std::string error;
    if (!ensureDir(dir, &error)) logError(error);
    return dir;
}

bool setDataDir(const std::string& dir, std::string* error) {
    if (dir.empty()) {
        explicitDataDir().clear();
        return true;
    }
    std::string d = stripTrailingSeparators(dir);
    if (!ensureDir(d, error)) return false;
    explicitDataDir() = d;
    return true;
}

std::string storesDir() { return dataDir() + "/stores"; }

}  // namespace qp

/*
 * Chooses the program's data folder: the one given to setDataDir(), else the QUARVEL_DATA_DIR
 * variable, else the per-user folder from SDL. namedInPlace() holds that order and is asked again
 * on each call, so a change shows at once; only the per-user folder is remembered. Naming the
 * folder does not create an explicit or environment folder, while dataDir() does.
 */
#include "qp/storage/DataDir.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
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
    // The folder test also catches a path that exists but is something else.
    if (ec || !std::filesystem::is_directory(dir)) {
        if (error) *error = "cannot create the data folder " + dir + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

}  // namespace

namespace {

// SDL creates the preferences folder itself; it needs no SDL_Init. Its
// place does not change while the program runs.
const std::string& preferencesDir() {
    static const std::string preferences = [] {
        if (char* raw = SDL_GetPrefPath("hobnet", "quarvel")) {
            std::string p = stripTrailingSeparators(raw);
            SDL_free(raw);
            return p;
        }
        logError(std::string("no per-user data folder: ") + SDL_GetError() + "; using ./quarvel-data");
        return std::string("quarvel-data");
    }();
    return preferences;
}

// The folder's name where the chain holds it, without a copy.
std::string_view namedInPlace() {
    // The view points into the static string or the environment, so it holds only until either
    // changes; dataDirNamed() copies it for callers that keep it.
    if (!explicitDataDir().empty()) return explicitDataDir();
    if (const char* env = std::getenv("QUARVEL_DATA_DIR"); env && *env) {
        std::string_view dir(env);
        while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.remove_suffix(1);
        return dir;
    }
    return preferencesDir();
}

}  // namespace

std::string dataDirNamed() { return std::string(namedInPlace()); }

bool isDataDirNamed(std::string_view dir) { return namedInPlace() == dir; }

std::string dataDir() {
    std::string dir = dataDirNamed();
    std::string error;
    // A failure is only logged: the caller still gets the name, and its own file access will fail.
    if (!ensureDir(dir, &error)) logError(error);
    return dir;
}

bool setDataDir(const std::string& dir, std::string* error) {
    if (dir.empty()) {
        explicitDataDir().clear();
        return true;
    }
    std::string d = stripTrailingSeparators(dir);
    // Checked before it is stored, so a folder that cannot be made leaves the earlier choice in
    // force.
    if (!ensureDir(d, error)) return false;
    explicitDataDir() = d;
    return true;
}

std::string storesDir() { return dataDir() + "/stores"; }

}  // namespace qp

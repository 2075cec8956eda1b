// Every #include of the platform, the game and the apps points down the
// layers, or within one: the rules never reach up into a screen, the
// platform knows nothing of the game, and only the platform includes SDL.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The layers, lowest first; a file may include its own layer and those
// below. Paths are relative to the source root and matched by prefix, so
// "game/p_engine/p_gameState/" (the game states' base class) is the base
// layer while "game/p_gameState/" (the game states) is not.
struct Layer {
    const char* name;
    std::vector<std::string> prefixes;
};
const std::vector<Layer> LAYERS = {
    {"the platform", {"platform/qp/"}},
    {"the game's base",
     {"game/p_engine/", "game/p_static/", "game/p_singleton/", "game/p_upgrades/", "game/p_initclass/",
      "game/p_util/", "game/p_asset/", "game/p_particle/", "game/p_effect/"}},
    {"the ground and entities", {"game/p_ground/", "game/p_entity/"}},
    {"the menu bars", {"game/p_menuBar/"}},
    // The game's start-up makes the first game state.
    {"the game states", {"game/p_gameState/", "game/ClickerGame.", "game/GameCore."}},
    {"the apps", {"apps/"}},
};

// Where a quoted include is looked for, after the including file's folder:
// the include roots of the platform, the game and the apps.
const std::vector<std::string> INCLUDE_ROOTS = {"platform/", "game/", "apps/"};

std::optional<size_t> layerOf(const std::string& path) {
    for (size_t i = 0; i < LAYERS.size(); ++i)
        for (const std::string& prefix : LAYERS[i].prefixes)
            if (path.rfind(prefix, 0) == 0) return i;
    return std::nullopt;
}

// The platform's package of a path ("runtime" for platform/qp/runtime/...).
std::optional<std::string> platformPackage(const std::string& path) {
    const std::string root = "platform/qp/";
    if (path.rfind(root, 0) != 0) return std::nullopt;
    const size_t slash = path.find('/', root.size());
    if (slash == std::string::npos) return std::nullopt;
    return path.substr(root.size(), slash - root.size());
}

struct Include {
    std::string file;  // the including file, relative to the source root
    int line;
    std::string target;  // as written between the quotes or brackets
    bool angled;
    std::optional<std::string> resolved;  // relative to the source root
};

std::string where(const Include& inc) { return inc.file + ":" + std::to_string(inc.line); }

// The include lines of one file. `exists` tells whether a path relative to
// the source root names a file, so a quoted include can be resolved the way
// the compiler does.
std::vector<Include> includesOf(const std::string& file, const std::string& text,
                                const std::function<bool(const std::string&)>& exists) {
    static const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    std::istringstream in(text);
    std::string s;
    for (int n = 1; std::getline(in, s); ++n) {
        std::smatch m;
        if (!std::regex_search(s, m, line)) continue;
        Include inc{file, n, m[2].str(), m[1].str() == "<", std::nullopt};
        if (!inc.angled) {
            std::vector<std::string> candidates = {(fs::path(file).parent_path() / inc.target).lexically_normal()};
            for (const std::string& root : INCLUDE_ROOTS) candidates.push_back(root + inc.target);
            for (const std::string& c : candidates)
                if (exists(c)) {
                    inc.resolved = c;
                    break;
                }
        }
        out.push_back(std::move(inc));
    }
    return out;
}

bool isSdlHeader(const std::string& target) {
    const std::string name = fs::path(target).filename().string();
    return name.rfind("SDL", 0) == 0 || target.rfind("SDL2/", 0) == 0;
}

// What is wrong with one include, or nothing.
std::optional<std::string> fault(const Include& inc) {
    const bool fromGame = inc.file.rfind("game/", 0) == 0;
    if (fromGame && isSdlHeader(inc.target)) return where(inc) + ": the game includes the SDL header " + inc.target;
    if (!inc.resolved) return std::nullopt;
    const std::string& to = *inc.resolved;
    if (inc.file.rfind("platform/", 0) == 0 && to.rfind("platform/", 0) != 0)
        return where(inc) + ": the platform includes " + to + ", which is not part of it";
    const std::optional<size_t> from = layerOf(inc.file), target = layerOf(to);
    if (from && target && *target > *from)
        return where(inc) + ": " + to + " (" + LAYERS[*target].name + ") is above " + LAYERS[*from].name;
    return std::nullopt;
}

// The platform's packages must not include each other in a circle: each
// edge of a circle is reported with the first include line that makes it.
std::vector<std::string> platformCycles(const std::vector<Include>& includes) {
    std::map<std::string, std::map<std::string, const Include*>> edges;
    for (const Include& inc : includes) {
        if (!inc.resolved) continue;
        const auto from = platformPackage(inc.file), to = platformPackage(*inc.resolved);
        if (from && to && *from != *to && !edges[*from].count(*to)) edges[*from][*to] = &inc;
    }
    auto reaches = [&](const std::string& start, const std::string& goal) {
        std::set<std::string> seen;
        std::vector<std::string> todo = {start};
        while (!todo.empty()) {
            const std::string p = todo.back();
            todo.pop_back();
            if (p == goal) return true;
            if (!seen.insert(p).second) continue;
            for (const auto& [next, inc] : edges[p]) todo.push_back(next);
        }
        return false;
    };
    std::vector<std::string> out;
    for (const auto& [from, targets] : edges)
        for (const auto& [to, inc] : targets)
            if (reaches(to, from))
                out.push_back(where(*inc) + ": platform package " + from + " includes " + to +
                              ", which includes " + from + " again");
    return out;
}

std::vector<std::string> faultsOf(const std::vector<Include>& includes) {
    std::vector<std::string> out;
    for (const Include& inc : includes)
        if (auto f = fault(inc)) out.push_back(*f);
    for (std::string& c : platformCycles(includes)) out.push_back(std::move(c));
    return out;
}

// A small tree of files, given as path -> text.
std::vector<Include> includesOfTree(const std::map<std::string, std::string>& files) {
    auto exists = [&](const std::string& p) { return files.count(p) != 0; };
    std::vector<Include> all;
    for (const auto& [path, text] : files)
        for (Include& inc : includesOf(path, text, exists)) all.push_back(std::move(inc));
    return all;
}

TEST(IncludeLayers, EveryIncludeOfTheSourceTreePointsDown) {
    const fs::path root = QUARVEL_SOURCE_DIR;
    auto exists = [&](const std::string& p) { return fs::is_regular_file(root / p); };
    std::vector<Include> all;
    size_t files = 0;
    for (const char* top : {"platform", "game", "apps"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            const std::string rel = entry.path().lexically_relative(root).generic_string();
            for (Include& inc : includesOf(rel, text.str(), exists)) all.push_back(std::move(inc));
            ++files;
        }
    }
    ASSERT_GT(files, 100u) << "the source tree was not found under " << root;
    for (const std::string& f : faultsOf(all)) ADD_FAILURE() << f;
}

TEST(IncludeLayers, NamesFileAndLineOfEachWrongArrow) {
    const std::map<std::string, std::string> tree = {
        {"platform/qp/core/Clock.h", "#pragma once\n"},
        {"platform/qp/runtime/Runtime.h", "#pragma once\n#include \"qp/core/Clock.h\"\n"},
        {"game/p_engine/p_gameState/ZL_GameState.h", "#pragma once\n#include \"qp/runtime/Runtime.h\"\n"},
        {"game/p_gameState/ZL_InGameState.h", "#include \"p_engine/p_gameState/ZL_GameState.h\"\n"},
        {"game/p_menuBar/ZL_ToolTip.h", "#include \"p_engine/p_gameState/ZL_GameState.h\"\n"},
        {"game/p_ground/ZL_Ground.h", "#include \"p_engine/p_gameState/ZL_GameState.h\"\n"},
        // Down, within a layer, and a system header: all fine.
        {"game/p_menuBar/ZL_InGameMenuBar.cpp",
         "#include <vector>\n#include \"p_menuBar/ZL_ToolTip.h\"\n#include \"p_ground/ZL_Ground.h\"\n"},
        {"game/p_static/ZL_Static.cpp", "#include <cmath>\n\n#include \"p_menuBar/ZL_ToolTip.h\"\n"},
        {"game/p_ground/ZL_Filler.cpp", "#include \"p_gameState/ZL_InGameState.h\"\n"},
        {"game/p_singleton/ZL_Status.cpp", "#include <SDL.h>\n"},
        {"platform/qp/core/Clock.cpp", "#include \"qp/core/Clock.h\"\n#include \"qp/runtime/Runtime.h\"\n"},
        {"platform/qp/display/Stage.cpp", "#include \"p_menuBar/ZL_ToolTip.h\"\n"},
        {"apps/quarvel/main.cpp", "#include \"p_gameState/ZL_InGameState.h\"\n"},
    };
    std::vector<std::string> faults = faultsOf(includesOfTree(tree));
    std::sort(faults.begin(), faults.end());
    const std::vector<std::string> expected = {
        "game/p_ground/ZL_Filler.cpp:1: game/p_gameState/ZL_InGameState.h (the game states) is above the ground "
        "and entities",
        "game/p_singleton/ZL_Status.cpp:1: the game includes the SDL header SDL.h",
        "game/p_static/ZL_Static.cpp:3: game/p_menuBar/ZL_ToolTip.h (the menu bars) is above the game's base",
        "platform/qp/core/Clock.cpp:2: platform package core includes runtime, which includes core again",
        "platform/qp/display/Stage.cpp:1: the platform includes game/p_menuBar/ZL_ToolTip.h, which is not part of it",
        "platform/qp/runtime/Runtime.h:2: platform package runtime includes core, which includes runtime again",
    };
    EXPECT_EQ(faults, expected);
}

}  // namespace

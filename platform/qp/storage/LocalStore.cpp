#include "qp/storage/LocalStore.h"

#include <unistd.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "qp/core/Clock.h"
#include "qp/core/Log.h"
#include "qp/storage/DataDir.h"
#include "qp/storage/FileSystem.h"

namespace qp {

namespace {

constexpr std::size_t kMaxNameLength = 100;

// "20260101T093015.250Z": sorts by time, and is a valid file name everywhere.
std::string utcStamp(int64_t wallMillis) {
    CalendarFields f = Clock::calendarOf(wallMillis, 0);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02d.%03dZ", f.fullYear, f.month + 1, f.date, f.hours,
                  f.minutes, f.seconds, f.milliseconds);
    return buf;
}

bool hasNonFinite(const LocalStore::Tree& node) {
    switch (node.type()) {
    case LocalStore::Tree::value_t::number_float: return !std::isfinite(node.get<double>());
    case LocalStore::Tree::value_t::object:
        for (const auto& member : node.get_ref<const LocalStore::Tree::object_t&>())
            if (hasNonFinite(member.second)) return true;
        return false;
    case LocalStore::Tree::value_t::array:
        for (const auto& element : node.get_ref<const LocalStore::Tree::array_t&>())
            if (hasNonFinite(element)) return true;
        return false;
    default: return false;
    }
}

// Depth-first; `path` comes back as the dotted key path of the first NaN or
// infinity, with array positions as [i]. Building the path costs a string per
// node, so it is only built for a tree known to hold one (hasNonFinite).
bool findNonFinite(const LocalStore::Tree& node, std::string& path) {
    if (node.is_number_float()) return !std::isfinite(node.get<double>());
    const std::size_t mark = path.size();
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (!path.empty()) path += '.';
            path += it.key();
            if (findNonFinite(it.value(), path)) return true;
            path.resize(mark);
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            path += '[' + std::to_string(i) + ']';
            if (findNonFinite(node[i], path)) return true;
            path.resize(mark);
        }
    }
    return false;
}

// Makes `dst` equal to `src`, keeping each node of `dst` whose shape already
// matches: a saved tree mostly holds what the previous one held, and each of
// its thousands of nodes costs an allocation to build and another to free.
void assignKeepingNodes(LocalStore::Tree& dst, const LocalStore::Tree& src) {
    using Tree = LocalStore::Tree;
    if (dst.type() != src.type()) {
        dst = src;
        return;
    }
    switch (src.type()) {
    case Tree::value_t::object: {
        auto& to = dst.get_ref<Tree::object_t&>();
        const auto& from = src.get_ref<const Tree::object_t&>();
        // The keys of an ordered object are const: other keys, or the same in
        // another order, take a new object.
        bool sameKeys = to.size() == from.size();
        auto t = to.begin();
        for (auto f = from.begin(); sameKeys && f != from.end(); ++t, ++f) sameKeys = t->first == f->first;
        if (!sameKeys) {
            dst = src;
            return;
        }
        t = to.begin();
        for (auto f = from.begin(); f != from.end(); ++t, ++f) assignKeepingNodes(t->second, f->second);
        return;
    }
    case Tree::value_t::array: {
        auto& to = dst.get_ref<Tree::array_t&>();
        const auto& from = src.get_ref<const Tree::array_t&>();
        if (to.size() > from.size()) to.erase(to.begin() + static_cast<std::ptrdiff_t>(from.size()), to.end());
        for (std::size_t i = 0; i < to.size(); ++i) assignKeepingNodes(to[i], from[i]);
        to.reserve(from.size());
        for (std::size_t i = to.size(); i < from.size(); ++i) to.push_back(from[i]);
        return;
    }
    case Tree::value_t::string: {
        auto& to = dst.get_ref<Tree::string_t&>();
        const auto& from = src.get_ref<const Tree::string_t&>();
        if (to != from) to = from;
        return;
    }
    default: dst = src; return;
    }
}

// Far deeper than any tree a game stores. The JSON library copies an
// object's members whenever the object grows, parsing included, and a copy
// recurses once per level of nesting: a file nested deep enough would
// exhaust the stack before it could be judged.
constexpr int kMaxDepth = 512;

bool nestedTooDeep(const std::string& bytes) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : bytes) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

enum class FileState { Missing, Whole, Damaged };

// What the file at `path` holds. With `tree` null only whether it is whole
// is decided, which builds no tree, and bytes equal to `known` (what the
// store last saw there) are taken as whole without parsing.
FileState inspect(const std::string& path, std::string& bytes, LocalStore::Tree* tree, const std::string* known,
                  std::string& why) {
    switch (readWholeFile(path, bytes, &why)) {
    case ReadFileStatus::Missing: return FileState::Missing;
    case ReadFileStatus::Failed: return FileState::Damaged;
    case ReadFileStatus::Ok: break;
    }
    if (!tree && known && *known == bytes) return FileState::Whole;
    if (nestedTooDeep(bytes)) {
        why = "the file is nested more than " + std::to_string(kMaxDepth) + " levels deep";
        if (tree) *tree = LocalStore::Tree::object();
        return FileState::Damaged;
    }
    auto first = bytes.find_first_not_of(" \t\r\n");
    bool object = first != std::string::npos && bytes[first] == '{';
    bool parsed = false;
    try {
        if (tree) {
            *tree = LocalStore::Tree::parse(bytes, nullptr, false);
            parsed = !tree->is_discarded();
        } else {
            parsed = LocalStore::Tree::accept(bytes);
        }
    } catch (const std::exception&) {
        parsed = false;
    }
    if (parsed && object) return FileState::Whole;
    why = bytes.empty() ? "the file is empty" : parsed ? "the file holds no object tree" : "the file is not valid JSON";
    if (tree) *tree = LocalStore::Tree::object();
    return FileState::Damaged;
}

}  // namespace

bool LocalStore::isValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<LocalStore> LocalStore::open(std::string folder, std::string name, std::string* err) {
    if (!isValidName(name)) {
        std::string shown;
        for (char c : name) shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
        std::string msg = "invalid store name \"" + shown + "\": use 1 to " + std::to_string(kMaxNameLength) +
                          " letters, digits, '_' or '-'";
        logError(msg);
        if (err) *err = msg;
        return std::nullopt;
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty()) {
        std::string msg = "store " + name + ": no folder given";
        logError(msg);
        if (err) *err = msg;
        return std::nullopt;
    }
    std::optional<LocalStore> store(LocalStore(std::move(folder), std::move(name)));
    store->load();
    return store;
}

std::optional<LocalStore> LocalStore::openInDataDir(std::string name, std::string* err) {
    return open(storesDir(), std::move(name), err);
}

LocalStore::LocalStore(std::string folder, std::string name)
    : m_folder(std::move(folder)), m_name(std::move(name)), m_path(m_folder + "/" + m_name + ".json") {}

bool LocalStore::fail(const std::string& message, std::string* err) {
    std::string msg = "store " + m_name + ": " + message;
    logError(msg);
    if (err) *err = msg;
    return false;
}

StoreReadResult LocalStore::load() {
    StoreReadResult r;
    std::string bytes;
    m_fileBytes.reset();
    FileState state = inspect(m_path, bytes, &r.tree, nullptr, r.error);
    if (state == FileState::Whole) {
        r.hasData = true;
        m_fileBytes = std::move(bytes);
    } else if (state == FileState::Damaged) {
        r.error = "unusable file " + m_path + ": " + r.error;
        logError("store " + m_name + ": " + r.error);
        protectDamagedFile(&r, nullptr, nullptr);
    }
    // Moved: a saved game's tree can be large.
    m_data = std::move(r.tree);
    r.tree = Tree::object();
    m_lastRead = r;
    return r;
}

bool LocalStore::protectDamagedFile(StoreReadResult* outcome, const std::string* known, std::string* err) {
    std::string bytes, why;
    if (outcome == nullptr) {
        // Before a write or a delete: the file may have been damaged since.
        if (inspect(m_path, bytes, nullptr, known, why) != FileState::Damaged) return true;
        logError("store " + m_name + ": unusable file " + m_path + ": " + why);
    }
    std::string aside, moveErr;
    if (!moveAsideUnique(m_path, ".damaged-" + utcStamp(clock().wallMillis()), &aside, &moveErr) ||
        !syncFolder(m_folder, &moveErr)) {
        if (outcome) outcome->error += "; " + moveErr;
        return fail(moveErr + "; refusing to write over the damaged file", err);
    }
    logError("store " + m_name + ": damaged file kept as " + aside);
    if (outcome) {
        outcome->movedAside = true;
        outcome->asidePath = aside;
    }
    return true;
}

bool LocalStore::writeBytes(const std::string& bytes, std::optional<std::string> known, std::string* err) {
    std::string why;
    if (!makeFolders(m_folder, &why)) return fail(why, err);
    if (!protectDamagedFile(nullptr, known ? &*known : nullptr, err)) return false;
    removeFilesWithPrefix(m_folder, temporaryFilePrefix(fileName()));
    if (!writeFileAtomically(m_folder, fileName(), bytes, m_fault, &why)) return fail("write failed: " + why, err);
    m_fileBytes = bytes;
    return true;
}

bool LocalStore::flush(std::string* err) {
    std::optional<std::string> known = std::exchange(m_fileBytes, std::nullopt);
    if (!m_data.is_object()) return fail("refusing to write: the tree is not an object", err);
    std::string where;
    if (hasNonFinite(m_data) && findNonFinite(m_data, where)) return fail("refusing to write: non-finite number at " + where, err);
    std::string bytes;
    try {
        bytes = m_data.dump(1, '\t');
    } catch (const std::exception& e) {
        return fail(std::string("refusing to write: ") + e.what(), err);
    }
    bytes += '\n';
    return writeBytes(bytes, std::move(known), err);
}

bool LocalStore::writeCopyOf(const LocalStore& source, std::string* err) {
    if (!source.m_fileBytes) {
        m_fileBytes.reset();
        return fail("nothing to copy: store " + source.m_name + " has no saved content (none on file, or its last write failed)", err);
    }
    const std::string bytes = *source.m_fileBytes;  // `source` may be this store
    std::optional<std::string> known = std::exchange(m_fileBytes, std::nullopt);
    Tree tree = Tree::parse(bytes, nullptr, false);
    if (!writeBytes(bytes, std::move(known), err)) return false;
    m_data = std::move(tree);
    return true;
}

bool LocalStore::writeCopyOfCurrent(const LocalStore& source, std::string* err) {
    if (&source == this) return writeCopyOf(source, err);
    if (!source.m_fileBytes) {
        m_fileBytes.reset();
        return fail("nothing to copy: store " + source.m_name + " has no saved content (none on file, or its last write failed)", err);
    }
    std::optional<std::string> known = std::exchange(m_fileBytes, std::nullopt);
    if (!writeBytes(*source.m_fileBytes, std::move(known), err)) return false;
    assignKeepingNodes(m_data, source.m_data);
    return true;
}

bool LocalStore::clear(std::string* err) {
    m_data = Tree::object();
    std::optional<std::string> known = std::exchange(m_fileBytes, std::nullopt);
    if (!protectDamagedFile(nullptr, known ? &*known : nullptr, err)) return false;
    removeFilesWithPrefix(m_folder, temporaryFilePrefix(fileName()));
    if (::unlink(m_path.c_str()) != 0) {
        if (errno == ENOENT) return true;
        return fail("cannot delete " + m_path + ": " + std::strerror(errno), err);
    }
    std::string why;
    if (!syncFolder(m_folder, &why)) return fail(why, err);
    return true;
}

bool LocalStore::exists() const {
    struct stat st;
    return ::lstat(m_path.c_str(), &st) == 0;
}

}  // namespace qp

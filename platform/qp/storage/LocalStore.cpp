#include "qp/storage/LocalStore.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "qp/core/Clock.h"
#include "qp/core/Log.h"
#include "qp/core/TextDepth.h"
#include "qp/storage/DataDir.h"
#include "qp/storage/FileSystem.h"
#include "qp/storage/StoreFiles.h"
#include "qp/storage/TreeReader.h"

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

// Far deeper than any tree a game stores. The reader, and the JSON
// library's copies and destruction of a tree, recurse once per level of
// nesting: a file nested deep enough would exhaust the stack before it
// could be judged.
constexpr int kMaxDepth = 512;

bool nestedTooDeep(const std::string& bytes) { return qp::jsonNestedDeeperThan(bytes, kMaxDepth); }

// The tree of `bytes` into `tree`; false, with `tree` left alone, when they
// are not JSON or nest deeper than kMaxDepth (`tooDeep` then set).
bool parseTree(const std::string& bytes, LocalStore::Tree& tree, bool& tooDeep) {
    TreeReadOutcome outcome = TreeReadOutcome::NotJson;
    try {
        outcome = readTree(bytes, tree, kMaxDepth);
    } catch (const std::exception&) {
        outcome = TreeReadOutcome::NotJson;
    }
    tooDeep = outcome == TreeReadOutcome::TooDeep;
    return outcome == TreeReadOutcome::Read;
}

enum class FileState { Missing, Whole, Damaged };

// What the file at `path` holds. With `tree` null only whether it is whole
// is decided, which builds no tree, and bytes equal to `known` (what the
// store last saw there) are taken as whole without parsing. Bytes equal to
// `twin` (what another store last read or wrote) are whole too: the tree is
// then left unmade and `*fromTwin` set.
FileState inspect(const std::string& path, std::string& bytes, LocalStore::Tree* tree, const std::string* known,
                  std::string& why, const std::string* twin = nullptr, bool* fromTwin = nullptr) {
    switch (storeFiles().read(path, bytes, &why)) {
    case ReadFileStatus::Missing: return FileState::Missing;
    case ReadFileStatus::Failed: return FileState::Damaged;
    case ReadFileStatus::Ok: break;
    }
    if (!tree && known && *known == bytes) return FileState::Whole;
    const auto tooDeep = [&] {
        why = "the file is nested more than " + std::to_string(kMaxDepth) + " levels deep";
        if (tree) *tree = LocalStore::Tree::object();
        return FileState::Damaged;
    };
    auto first = bytes.find_first_not_of(" \t\r\n");
    bool object = first != std::string::npos && bytes[first] == '{';
    bool parsed = false;
    if (tree) {
        // Known whole, when another store read or wrote these very bytes.
        if (twin && fromTwin && *twin == bytes) {
            *fromTwin = true;
            return FileState::Whole;
        } else {
            bool deep = false;
            parsed = parseTree(bytes, *tree, deep);
            if (deep) return tooDeep();
        }
    } else {
        if (nestedTooDeep(bytes)) return tooDeep();
        try {
            parsed = LocalStore::Tree::accept(bytes);
        } catch (const std::exception&) {
            parsed = false;
        }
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
    return open(std::move(folder), std::move(name), err, nullptr);
}

std::optional<LocalStore> LocalStore::open(std::string folder, std::string name, std::string* err,
                                           const LocalStore* twin) {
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
    store->load(twin);
    return store;
}

std::optional<LocalStore> LocalStore::openBeside(std::string folder, std::string name, const LocalStore& twin,
                                                 std::string* err) {
    return open(std::move(folder), std::move(name), err, &twin);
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

StoreReadResult LocalStore::load() { return load(nullptr); }

void LocalStore::makeTreeFromBytes() const {
    m_treeFromBytes = false;
    m_data = Tree::object();
    bool tooDeep = false;
    // Whole: read by a load, written by a flush, or copied from either.
    if (m_fileBytes) parseTree(*m_fileBytes, m_data, tooDeep);
}

void LocalStore::takeBytesAsTree(std::string bytes) {
    m_fileBytes = std::move(bytes);
    m_data = Tree::object();
    m_treeFromBytes = true;
}

StoreReadResult LocalStore::load(const LocalStore* twin) {
    StoreReadResult r;
    std::string bytes;
    m_fileBytes.reset();
    m_treeFromBytes = false;
    const std::string* twinBytes = twin && twin != this && twin->m_fileBytes ? &*twin->m_fileBytes : nullptr;
    bool fromTwin = false;
    FileState state = inspect(m_path, bytes, &r.tree, nullptr, r.error, twinBytes, &fromTwin);
    if (state == FileState::Whole && fromTwin) {
        r.hasData = true;
        takeBytesAsTree(std::move(bytes));
        m_lastRead = r;
        return r;
    }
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
    StoreFiles& files = storeFiles();
    if (!files.moveAsideUnique(m_path, ".damaged-" + utcStamp(clock().wallMillis()), &aside, &moveErr) ||
        !files.syncFolder(m_folder, &moveErr)) {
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

bool LocalStore::writeBytes(std::string& bytes, const std::optional<std::string>& known, std::string* err) {
    std::string why;
    StoreFiles& files = storeFiles();
    if (!files.makeFolders(m_folder, &why)) return fail(why, err);
    if (!protectDamagedFile(nullptr, known ? &*known : nullptr, err)) return false;
    files.removeWithPrefix(m_folder, temporaryFilePrefix(fileName()));
    if (!files.writeAtomically(m_folder, fileName(), bytes, m_fault, &why)) return fail("write failed: " + why, err);
    m_fileBytes = std::move(bytes);
    return true;
}

bool LocalStore::flush(std::string* err) {
    tree();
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
    return writeBytes(bytes, known, err);
}

bool LocalStore::flushText(std::string text, const std::string& refusal, std::string* err) {
    if (!refusal.empty()) {
        tree();
        m_fileBytes.reset();
        return fail("refusing to write: " + refusal, err);
    }
    // The tree this text replaces is not made, even when it was still to be.
    m_treeFromBytes = false;
    m_data = Tree::object();
    std::optional<std::string> known = std::exchange(m_fileBytes, std::nullopt);
    if (!writeBytes(text, known, err)) {
        // As after a failed flush, data() is the tree that was to be written.
        bool tooDeep = false;
        parseTree(text, m_data, tooDeep);
        return false;
    }
    m_treeFromBytes = true;
    return true;
}

bool LocalStore::writeCopyOf(const LocalStore& source, std::string* err) {
    if (!source.m_fileBytes) {
        tree();
        m_fileBytes.reset();
        return fail("nothing to copy: store " + source.m_name + " has no saved content (none on file, or its last write failed)", err);
    }
    std::string bytes = *source.m_fileBytes;  // `source` may be this store
    // The tree the copy replaces is not made, unless the copy fails.
    std::optional<std::string> known = std::exchange(m_fileBytes, std::nullopt);
    if (!writeBytes(bytes, known, err)) {
        if (m_treeFromBytes) {
            m_treeFromBytes = false;
            m_data = Tree::object();
            bool tooDeep = false;
            if (known) parseTree(*known, m_data, tooDeep);
        }
        return false;
    }
    m_data = Tree::object();
    m_treeFromBytes = true;
    return true;
}

bool LocalStore::clear(std::string* err) {
    m_data = Tree::object();
    m_treeFromBytes = false;
    std::optional<std::string> known = std::exchange(m_fileBytes, std::nullopt);
    if (!protectDamagedFile(nullptr, known ? &*known : nullptr, err)) return false;
    StoreFiles& files = storeFiles();
    files.removeWithPrefix(m_folder, temporaryFilePrefix(fileName()));
    bool existed = false;
    std::string why;
    if (!files.remove(m_path, existed, &why)) return fail(why, err);
    if (!existed) return true;
    if (!files.syncFolder(m_folder, &why)) return fail(why, err);
    return true;
}

bool LocalStore::exists() const { return storeFiles().exists(m_path); }

}  // namespace qp

/*
 * Carries out a store's file steps either through system calls or on in-memory containers, behind
 * one interface. storeFiles() hands out whichever implementation setStoreFiles() installed and
 * falls back to the device. The in-memory one keeps file bytes in a map keyed by full path and
 * folders in a set; the public methods lock its mutex, while hasFolder expects it to be held
 * already. Its failures carry errno codes, so their texts end in the system's own wording.
 */
#include "qp/storage/StoreFiles.h"

#include <unistd.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace qp {

namespace {

// Holds no state, so one instance can serve every store. The qp:: on some calls reaches the free
// function; without it the name would find the member itself.
class DeviceStoreFiles final : public StoreFiles {
public:
    ReadFileStatus read(const std::string& path, std::string& out, std::string* err) override {
        return readWholeFile(path, out, err);
    }
    bool makeFolders(const std::string& folder, std::string* err) override { return qp::makeFolders(folder, err); }
    bool syncFolder(const std::string& folder, std::string* err) override { return qp::syncFolder(folder, err); }
    bool writeAtomically(const std::string& folder, const std::string& fileName, std::string_view bytes,
                         const StoreWriteFault& fault, std::string* err) override {
        return writeFileAtomically(folder, fileName, bytes, fault, err);
    }
    bool moveAsideUnique(const std::string& path, const std::string& suffix, std::string* movedTo,
                         std::string* err) override {
        return qp::moveAsideUnique(path, suffix, movedTo, err);
    }
    int removeWithPrefix(const std::string& folder, const std::string& prefix) override {
        return removeFilesWithPrefix(folder, prefix);
    }
    bool remove(const std::string& path, bool& existed, std::string* err) override {
        // errno is read only after unlink fails. A file that was already missing counts as
        // success, with existed false.
        existed = ::unlink(path.c_str()) == 0;
        if (existed || errno == ENOENT) return true;
        if (err) *err = "cannot delete " + path + ": " + std::strerror(errno);
        return false;
    }
    bool exists(const std::string& path) override {
        struct stat st;
        // lstat does not follow a symbolic link, so a link whose target is gone still exists here.
        return ::lstat(path.c_str(), &st) == 0;
    }
};

// Null stands for the device. No lock guards the pointer, so it must not change while another
// thread calls storeFiles().
std::shared_ptr<StoreFiles> g_files;

// Works on the text alone: "saves/a" gives "saves", "/a" gives "/" and a bare "a" gives ".".
std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Takes the code as an argument because the in-memory steps make no system call that would set
// errno.
void setError(std::string* err, const std::string& what, const std::string& path, int code) {
    if (err) *err = what + " " + path + ": " + std::strerror(code);
}

}  // namespace

StoreFiles& deviceStoreFiles() {
    // Never destroyed: a writer thread may still be writing a store while
    // the process exits and its statics go.
    static DeviceStoreFiles& device = *new DeviceStoreFiles;
    return device;
}

// The reference shares no ownership: it is good only until the next setStoreFiles(), which may
// destroy the object.
StoreFiles& storeFiles() { return g_files ? *g_files : deviceStoreFiles(); }

void setStoreFiles(std::shared_ptr<StoreFiles> files) { g_files = std::move(files); }

// ------------------------------------------------------------ in memory

bool MemoryStoreFiles::hasFolder(const std::string& folder) const { return m_folders.count(folder) != 0; }

ReadFileStatus MemoryStoreFiles::read(const std::string& path, std::string& out, std::string* err) {
    std::lock_guard<std::mutex> lock(m_mutex);
    out.clear();
    const auto it = m_files.find(path);
    if (it != m_files.end()) {
        out = it->second;
        return ReadFileStatus::Ok;
    }
    if (!hasFolder(path)) return ReadFileStatus::Missing;
    setError(err, "not a regular file:", path, EISDIR);
    return ReadFileStatus::Failed;
}

bool MemoryStoreFiles::makeFolders(const std::string& folder, std::string* err) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Climbs until it meets a folder already known. With nothing recorded, "saves/a" adds
    // "saves/a", "saves" and ".".
    for (std::string f = folder; !hasFolder(f); f = parentOf(f)) {
        if (m_files.count(f)) {
            setError(err, "not a folder:", f, ENOTDIR);
            return false;
        }
        m_folders.insert(f);
        if (f == "/" || f == ".") break;
    }
    return true;
}

bool MemoryStoreFiles::syncFolder(const std::string& folder, std::string* err) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (hasFolder(folder)) return true;
    setError(err, "cannot open folder", folder, ENOENT);
    return false;
}

bool MemoryStoreFiles::writeAtomically(const std::string& folder, const std::string& fileName, std::string_view bytes,
                                       const StoreWriteFault& fault, std::string* err) {
    using Kind = StoreWriteFault::Kind;
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string target = folder + "/" + fileName;
    // Comes ahead of the faults, so a missing folder gives ENOENT whichever fault is set. Each
    // failure returns before the target is assigned, which keeps its old bytes.
    if (!hasFolder(folder)) {
        setError(err, "cannot create a temporary file in", folder, ENOENT);
        return false;
    }
    if (fault.kind == Kind::ReadOnlyFolder) {
        setError(err, "cannot create a temporary file in", folder, EROFS);
        return false;
    }
    const std::string tmp = folder + "/" + temporaryFilePrefix(fileName) + "memory";
    // A limit of 10 lets a 10-byte write through and fails one of 11, keeping no partial file.
    if (fault.kind == Kind::DiskFullAfter && fault.bytes < bytes.size()) {
        setError(err, "cannot write", tmp, ENOSPC);
        return false;
    }
    if (fault.kind == Kind::StopBeforeRename) {
        // The temporary name is fixed for each target, so a second stopped write replaces the
        // leftover of the first.
        m_files[tmp] = std::string(bytes);
        setError(err, "write stopped before replacing", target, EINTR);
        return false;
    }
    if (fault.kind == Kind::FailAtRename) {
        setError(err, "cannot rename over", target, EIO);
        return false;
    }
    m_files[target] = std::string(bytes);
    return true;
}

bool MemoryStoreFiles::moveAsideUnique(const std::string& path, const std::string& suffix, std::string* movedTo,
                                       std::string* err) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto from = m_files.find(path);
    if (from == m_files.end()) {
        setError(err, "cannot move aside", path, ENOENT);
        return false;
    }
    // For "a" and the suffix ".bad" this tries "a.bad", then "a.bad-2" up to "a.bad-999", and
    // gives up with EEXIST.
    for (int n = 1; n < 1000; ++n) {
        std::string to = path + suffix + (n == 1 ? std::string() : "-" + std::to_string(n));
        if (m_files.count(to) || hasFolder(to)) continue;
        // Adding to a std::map leaves `from` valid, so the bytes can move to the new entry before
        // the old one is erased.
        m_files.emplace(to, std::move(from->second));
        m_files.erase(from);
        if (movedTo) *movedTo = std::move(to);
        return true;
    }
    setError(err, "cannot move aside", path, EEXIST);
    return false;
}

int MemoryStoreFiles::removeWithPrefix(const std::string& folder, const std::string& prefix) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string start = folder + "/" + prefix;
    int removed = 0;
    // Keys are sorted, so those sharing a prefix lie together and the first mismatch ends the
    // scan. With start "s/a", "s/a1" is erased and "s/a1/b" is stepped over.
    for (auto it = m_files.lower_bound(start); it != m_files.end() && it->first.compare(0, start.size(), start) == 0;) {
        // Only the folder's own files, not those of a folder inside it.
        if (it->first.find('/', start.size()) == std::string::npos) {
            it = m_files.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

bool MemoryStoreFiles::remove(const std::string& path, bool& existed, std::string* err) {
    std::lock_guard<std::mutex> lock(m_mutex);
    existed = false;
    if (hasFolder(path)) {
        setError(err, "cannot delete", path, EISDIR);
        return false;
    }
    existed = m_files.erase(path) != 0;
    return true;
}

bool MemoryStoreFiles::exists(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_files.count(path) != 0 || hasFolder(path);
}

void MemoryStoreFiles::put(const std::string& path, std::string_view bytes) {
    const std::string folder = parentOf(path);
    // makeFolders locks the mutex itself and std::mutex is not recursive, so the lock below must
    // come after this call.
    makeFolders(folder, nullptr);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files[path] = std::string(bytes);
}

void MemoryStoreFiles::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Folders go too, so writeAtomically fails until makeFolders has run again.
    m_files.clear();
    m_folders.clear();
}

}  // namespace qp

/*
 * Reads whole files and replaces them so that a crash leaves old or new content, using POSIX calls
 * directly. A write goes to a temporary file in the target's own folder, then through sync, close,
 * rename and folder sync, in that order. Failures travel in errno from the low-level helpers up to
 * the public functions, which turn them into a message at once, before another call can change
 * errno. Moving a file aside rests on a rename that refuses a taken name, and leftover temporary
 * files are found by their shared name prefix.
 */
#include "qp/storage/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace qp {

namespace {

void setError(std::string* err, const std::string& what, const std::string& path, int code) {
    if (err) *err = what + " " + path + ": " + std::strerror(code);
}

// Closes on every path out, keeping errno of the failure being reported.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            int saved = errno;
            ::close(m_fd);
            errno = saved;
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // close() reports write-back errors on some file systems, so its result counts.
    int release() {
        int fd = m_fd;
        // Forgotten before the close, so the destructor cannot close the same number again, even
        // when close fails; by then it may belong to another file.
        m_fd = -1;
        return ::close(fd);
    }

private:
    int m_fd;
};

// "a/b" gives "a", "/a" gives "/", and a bare "a" gives ".". "/" and "." are their own parents,
// which is what ends the recursion in makeFolders.
std::string parentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Writes all of `bytes`, or fails as a full disk would when `limit` runs out.
bool writeAll(int fd, std::string_view bytes, std::size_t limit) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // With 25 bytes and a limit of 10, the first chunk is at most 10 bytes, and once 10 are
        // written this test fails the call with ENOSPC. A limit equal to the size is never hit,
        // because the loop ends first.
        if (done >= limit) {
            errno = ENOSPC;
            return false;
        }
        std::size_t chunk = std::min(bytes.size() - done, limit - done);
        ssize_t n = ::write(fd, bytes.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than asked; the loop goes on from where it stopped.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool exists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a dangling symbolic link still counts as a taken name.
    return ::lstat(path.c_str(), &st) == 0;
}

// rename() that refuses to replace `to`. The kernel's no-replace rename is
// atomic; file systems without it get link + unlink, which is as safe, and
// the last resort is a check before the rename.
bool renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two codes mean the no-replace rename is unsupported here. Any other, EEXIST included,
    // is the final answer and stays in errno for the caller.
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    if (exists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

ReadFileStatus readWholeFile(const std::string& path, std::string& out, std::string* err) {
    out.clear();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // An absent file is an ordinary outcome, so it gets its own status and no message.
        if (errno == ENOENT) return ReadFileStatus::Missing;
        setError(err, "cannot open", path, errno);
        return ReadFileStatus::Failed;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) {
        setError(err, "cannot stat", path, errno);
        return ReadFileStatus::Failed;
    }
    // A folder can be opened read-only without error, so the type is checked on the open
    // descriptor.
    if (!S_ISREG(st.st_mode)) {
        setError(err, "not a regular file:", path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        return ReadFileStatus::Failed;
    }
    // The size is only a hint for the allocation; the loop below reads until end of file, whatever
    // the length turns out to be.
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            setError(err, "cannot read", path, errno);
            out.clear();
            return ReadFileStatus::Failed;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return ReadFileStatus::Ok;
}

bool syncFolder(const std::string& folder, std::string* err) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        setError(err, "cannot open folder", folder, errno);
        return false;
    }
    if (::fsync(fd.get()) != 0) {
        setError(err, "cannot sync folder", folder, errno);
        return false;
    }
    return true;
}

bool makeFolders(const std::string& folder, std::string* err) {
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        setError(err, "not a folder:", folder, ENOTDIR);
        return false;
    }
    std::string parent = parentOf(folder);
    if (parent != folder && !makeFolders(parent, err)) return false;
    // EEXIST is accepted because another process may create the folder between the stat above and
    // this call.
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        setError(err, "cannot create folder", folder, errno);
        return false;
    }
    return syncFolder(parent, err);
}

std::string temporaryFilePrefix(const std::string& fileName) { return fileName + ".tmp-"; }

bool writeFileAtomically(const std::string& folder, const std::string& fileName, std::string_view bytes,
                         const StoreWriteFault& fault, std::string* err) {
    using Kind = StoreWriteFault::Kind;
    const std::string target = folder + "/" + fileName;
    std::string tmpl = folder + "/" + temporaryFilePrefix(fileName) + "XXXXXX";
    // mkostemp overwrites the six X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');

    if (fault.kind == Kind::ReadOnlyFolder) {
        setError(err, "cannot create a temporary file in", folder, EROFS);
        return false;
    }
    FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        setError(err, "cannot create a temporary file in", folder, errno);
        return false;
    }
    const std::string tmp(name.data());
    // The code is passed by value: errno is read before unlink runs and can change it.
    auto fail = [&](const char* what, const std::string& path, int code) {
        ::unlink(tmp.c_str());
        setError(err, what, path, code);
        return false;
    };

    std::size_t limit = fault.kind == Kind::DiskFullAfter ? fault.bytes : bytes.size();
    if (!writeAll(fd.get(), bytes, limit)) return fail("cannot write", tmp, errno);
    // Synced before the rename; otherwise a power cut could leave the target's name on content
    // that never reached the disk.
    if (::fsync(fd.get()) != 0) return fail("cannot sync", tmp, errno);
    if (fd.release() != 0) return fail("cannot close", tmp, errno);

    if (fault.kind == Kind::StopBeforeRename) {
        setError(err, "write stopped before replacing", target, EINTR);
        return false;
    }
    if (fault.kind == Kind::FailAtRename) return fail("cannot rename over", target, EIO);
    if (::rename(tmp.c_str(), target.c_str()) != 0) return fail("cannot rename over", target, errno);

    // The new content is in place but may not outlive a power cut until the
    // folder entry is on disk; the caller must not count that as saved.
    return syncFolder(folder, err);
}

bool moveAsideUnique(const std::string& path, const std::string& suffix, std::string* movedTo, std::string* err) {
    for (int n = 1; n < 1000; ++n) {
        // For suffix ".old" the names tried are ".old", ".old-2", up to ".old-999"; only a taken
        // name leads to the next try.
        std::string to = path + suffix + (n == 1 ? std::string() : "-" + std::to_string(n));
        if (renameNoReplace(path, to)) {
            if (movedTo) *movedTo = to;
            return true;
        }
        if (errno != EEXIST) {
            setError(err, "cannot move aside", path, errno);
            return false;
        }
    }
    setError(err, "cannot move aside", path, EEXIST);
    return false;
}

int removeFilesWithPrefix(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    // Names are gathered first and removed after the folder is closed, since removing entries
    // during a readdir scan can affect what it returns.
    std::vector<std::string> doomed;
    while (dirent* e = ::readdir(dir)) {
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) doomed.emplace_back(e->d_name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const auto& n : doomed) {
        std::string p = folder + "/" + n;
        struct stat st;
        // Symbolic links and folders with a matching name are left alone, and a file that cannot
        // be removed is just not counted.
        if (::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(p.c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace qp

#pragma once
#include <cstddef>

namespace qp {

// A failure that tests make a store's writes run into, so the paths that
// real disks take rarely (full disk, read-only folder, a crash mid-write)
// are exercised on every run.
struct StoreWriteFault {
    enum class Kind {
        None,
        // The disk takes `bytes` bytes of the temporary file, then reports ENOSPC.
        DiskFullAfter,
        // The temporary file cannot be created, as in a folder mounted read-only.
        ReadOnlyFolder,
        // Everything is written and synced, then the rename fails.
        FailAtRename,
        // The write stops just before the rename and leaves its temporary file
        // behind, as a process killed at that moment would.
        StopBeforeRename,
    };
    Kind kind = Kind::None;
    std::size_t bytes = 0;
};

}  // namespace qp

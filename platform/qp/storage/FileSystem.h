#pragma once
#include <string>
#include <string_view>

#include "qp/storage/StoreWriteFault.h"

namespace qp {

// POSIX file steps for data that must survive a crash or a power cut. None
// of them throws; a failure returns false (or Failed) with a message naming
// the path and the system's reason.

enum class ReadFileStatus { Ok, Missing, Failed };

ReadFileStatus readWholeFile(const std::string& path, std::string& out, std::string* err);

// Creates the folder and any missing parents, syncing each parent that got
// a new entry so the folders outlive a power cut along with the files.
bool makeFolders(const std::string& folder, std::string* err);

// Makes the folder's entries (creations, renames, removals) durable.
bool syncFolder(const std::string& folder, std::string* err);

// Replaces folder/fileName with `bytes` so that, at any moment, the name
// holds either the whole previous content or the whole new content: the
// bytes go to a fresh temporary file beside it (fileName + ".tmp-XXXXXX"),
// which is synced, renamed over the name, and the folder synced. On failure
// the temporary file is removed (except for the StopBeforeRename fault,
// which stands for a crash) and the previous file is untouched.
bool writeFileAtomically(const std::string& folder, const std::string& fileName, std::string_view bytes,
                         const StoreWriteFault& fault, std::string* err);

// The name prefix of the temporary files that writeFileAtomically leaves
// behind when its process dies mid-write.
std::string temporaryFilePrefix(const std::string& fileName);

// Renames `path` to path + suffix, or path + suffix + "-2", "-3"... when that
// name is taken: an existing file is never replaced.
bool moveAsideUnique(const std::string& path, const std::string& suffix, std::string* movedTo, std::string* err);

// Removes the regular files of `folder` whose names start with `prefix`;
// returns how many went.
int removeFilesWithPrefix(const std::string& folder, const std::string& prefix);

}  // namespace qp

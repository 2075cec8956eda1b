#pragma once
#include <string>
#include <string_view>

namespace qp {

// The user's data folder, where the saved stores live (<dataDir>/stores).
// In order of precedence: the folder given to setDataDir (the --data-dir
// option), the environment variable QUARVEL_DATA_DIR, the platform's
// per-user preferences folder. Returned without a trailing separator; the
// folder is created if it does not exist.
std::string dataDir();
// The same folder's name, without making it.
std::string dataDirNamed();
// Whether `dir` is that name, told without copying it: cheap enough for
// every line of a log.
bool isDataDirNamed(std::string_view dir);
// Fixes the data folder and creates it. An empty path goes back to the
// default chain. False with a message when the folder cannot be created.
bool setDataDir(const std::string& dir, std::string* error = nullptr);
// <dataDir>/stores, where each saved store is <name>.json.
std::string storesDir();

}  // namespace qp

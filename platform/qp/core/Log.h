#pragma once
#include <string_view>

namespace qp {

// Diagnostics go to standard error; the game's own debug trace writes nothing.
void logInfo(std::string_view msg);
void logError(std::string_view msg);
void setLogQuiet(bool quiet);

}  // namespace qp

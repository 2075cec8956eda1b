/*
 * Writes messages to standard error, one line each; quiet mode silences information but not
 * errors.
 */
#include "qp/core/Log.h"

#include <cstdio>

namespace qp {
namespace {
bool g_quiet = false;
}
void setLogQuiet(bool quiet) { g_quiet = quiet; }
void logInfo(std::string_view msg) {
    // The precision bounds the read, since a string_view need not end in a null character.
    if (!g_quiet) std::fprintf(stderr, "%.*s\n", static_cast<int>(msg.size()), msg.data());
}
void logError(std::string_view msg) { std::fprintf(stderr, "error: %.*s\n", static_cast<int>(msg.size()), msg.data()); }
}  // namespace qp

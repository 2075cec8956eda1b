#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace qp {

// What reading a store's file gave. A store never throws on reading: a
// missing file is "no data" with no error; an unreadable or unparsable one is
// "no data" too, and is moved aside first so the damaged bytes survive.
struct StoreReadResult {
    // True when the file held a whole object tree, now in `tree`.
    bool hasData = false;
    nlohmann::ordered_json tree = nlohmann::ordered_json::object();
    // The file was damaged and now lives at `asidePath`.
    bool movedAside = false;
    std::string asidePath;
    // Why there is no data, when the file was there but could not be used.
    std::string error;
};

}  // namespace qp

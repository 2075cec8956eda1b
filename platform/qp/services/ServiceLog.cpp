#include "qp/services/ServiceLog.h"

#include <fstream>

#include "qp/core/Clock.h"
#include "qp/core/Log.h"
#include "qp/storage/DataDir.h"

namespace qp::services {

ServiceLog::ServiceLog(std::string service) : m_service(std::move(service)) {}

std::string ServiceLog::path() { return dataDir() + "/services.log"; }

void ServiceLog::asked(std::string_view request, const Fields& fields) { write("asked", request, fields); }

void ServiceLog::answered(std::string_view answer, const Fields& fields) { write("answered", answer, fields); }

void ServiceLog::write(std::string_view kind, std::string_view name, const Fields& fields) {
    Fields line = Fields::object();
    line["ms"] = clock().millis();
    line["service"] = m_service;
    line[std::string(kind)] = std::string(name);
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    // Invalid UTF-8 from a caller's text must not make the line unwritable.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    const std::string file = path();
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out) out << text << '\n' << std::flush;
    if (!out && !m_reportedFailure) {
        m_reportedFailure = true;
        logError("services: cannot write " + file + "; the " + m_service + " stand-in goes on without its log");
    }
}

}  // namespace qp::services

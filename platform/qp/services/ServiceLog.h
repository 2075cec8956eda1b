#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qp::services {

// What a local stand-in for a platform service was asked and what it
// answered, one JSON object per line in <dataDir>/services.log, so a run can
// be checked afterwards without a debugger:
//
//   {"ms":1200,"service":"billing","asked":"purchase","productId":"com.hobnet.quarvel.diamond01"}
//   {"ms":1300,"service":"billing","answered":"purchaseSucceeded","productId":"...","orderId":"SIM...."}
//
// "ms" is the program clock (qp::clock()), so a scripted run with a manual
// clock writes the same times every time. The fields follow in the order
// given. Never hand it secrets (licence keys, tokens): the file is plain
// text in the user's folder.
//
// Each line is appended with one write of its own to a file the logger
// keeps open (opened again when the data folder changes), so a crash loses
// nothing that was written, and several loggers (one per service) share the
// file. A file that cannot be written is reported once per logger and
// otherwise ignored: logging never changes what a service does. A log file
// removed while its logger lives is made again by the next logger made or
// the next change of the data folder.
class ServiceLog {
public:
    using Fields = nlohmann::ordered_json;

    // `service` names the writer in every line ("billing", "ads").
    explicit ServiceLog(std::string service);
    ~ServiceLog();
    ServiceLog(const ServiceLog&) = delete;
    ServiceLog& operator=(const ServiceLog&) = delete;

    const std::string& service() const { return m_service; }

    // A request the service received.
    void asked(std::string_view request, const Fields& fields = Fields::object());
    // A report the service sent back.
    void answered(std::string_view answer, const Fields& fields = Fields::object());
    // Anything else worth a line: {"ms":..,"service":..,<kind>:<name>, fields...}.
    void write(std::string_view kind, std::string_view name, const Fields& fields = Fields::object());

    // <dataDir>/services.log, read at each write so the file follows the data folder.
    static std::string path();

private:
    // The open log of the data folder `m_dir`; -1 when none is open.
    bool append(const std::string& line);
    void closeFile();

    std::string m_service;
    bool m_reportedFailure = false;
    int m_fd = -1;
    std::string m_dir;
};

}  // namespace qp::services

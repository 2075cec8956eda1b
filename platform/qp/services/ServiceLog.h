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
// file. A run of lines that no crash point interrupts may be gathered by a
// Batch and appended with one write when it ends: the run is then written
// whole or, when the process dies inside it, not at all. A file that cannot be written is reported once per logger and
// otherwise ignored: logging never changes what a service does. A log file
// removed while its logger lives is made again by the next logger made or
// the next change of the data folder.
class ServiceLog {
public:
    using Fields = nlohmann::ordered_json;

    // A line put together where it goes, for the lines a service writes
    // often: begun with its time stamp and its request, given its fields in
    // order, and written (or kept by the batch) when it ends, at the end of
    // the statement that made it. The same text as the tree with the same
    // fields, without building and dumping one, and with no allocation once
    // the buffer it goes to has grown to its size. Its keys are the
    // service's own and never name one of the line's keys ("ms", "service",
    // the kind). While it lives no other line is begun on its thread: its
    // fields' values are worked out before the line is begun.
    class Line {
    public:
        // A field's name, checked as the program is compiled to be one that
        // JSON writes as it stands (printable ASCII, no quote or
        // backslash), so no line checks it again.
        class Key {
        public:
            consteval Key(const char* name) : m_name(name) {
                for (const char* c = name; *c; ++c) {
                    const auto b = static_cast<unsigned char>(*c);
                    if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\') throw "a field name JSON would escape";
                }
            }
            std::string_view name() const { return m_name; }

        private:
            std::string_view m_name;
        };

        Line& text(Key key, std::string_view value);
        Line& flag(Key key, bool value);
        // A tree given by the caller, dumped once into the line.
        Line& tree(Key key, const Fields& value);
        ~Line();
        Line(const Line&) = delete;
        Line& operator=(const Line&) = delete;

    private:
        friend class ServiceLog;
        Line(ServiceLog& log, std::string& text, bool kept) : m_log(log), m_text(text), m_kept(kept) {}
        Line& key(Key key);

        ServiceLog& m_log;
        // The batch's lines when `m_kept`, else the logger's own buffer.
        std::string& m_text;
        bool m_kept;
    };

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

    // The same lines, put together in place: log.askedLine("event").text("name", name);
    Line askedLine(std::string_view request);
    Line answeredLine(std::string_view answer);
    Line line(std::string_view kind, std::string_view name);

    // <dataDir>/services.log, read at each write so the file follows the data folder.
    static std::string path();

    // While one lives, the lines every logger writes on this thread are
    // kept, in their order, and appended with one write when the outermost
    // one ends. For a stretch of calls with no crash point inside (no kill
    // point, no wait, nothing made durable), such as one listing's credits
    // with their analytics events: a write per line would cost the frame
    // more than the rest of the stretch. A logger ending meanwhile writes
    // what is kept first.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
    // What a thread's batches keep (in ServiceLog.cpp).
    struct BatchLines;

private:
    // {"ms":..,"service":..,<kind>:<name> without the closing brace, with
    // room for `more` characters after it.
    std::string lineStart(std::string_view kind, std::string_view name, size_t more) const;
    // The same at the end of `text`, `kindText` being ,"service":..,<kind>:
    void appendLineStart(std::string& text, std::string_view kindText, std::string_view name) const;
    std::string kindText(std::string_view kind) const;
    Line beginLine(std::string_view kindText, std::string_view name);
    void endLine(Line& line);
    void writeLine(std::string& text);
    // Notes this logger as the last to give the batch a line.
    void keptBy(BatchLines& kept);
    void reportFailure();
    // Appends what the thread's batch keeps, through the last logger that
    // gave it a line; each logger with a line in it reports a failure.
    static void flushBatch();
    // The open log of the data folder `m_dir`; -1 when none is open.
    bool append(const std::string& line);
    void closeFile();

    std::string m_service;
    // The service's name as JSON text, escaped once.
    std::string m_serviceText;
    // ,"service":<name>,"asked": and the same with "answered".
    std::string m_askedText;
    std::string m_answeredText;
    // A line put together outside a batch, kept for the next.
    std::string m_line;
    bool m_reportedFailure = false;
    int m_fd = -1;
    std::string m_dir;
};

}  // namespace qp::services

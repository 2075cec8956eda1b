#include "qp/services/ServiceLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

#include "qp/core/Clock.h"
#include "qp/core/Log.h"
#include "qp/storage/DataDir.h"
#include "qp/storage/JsonText.h"

namespace qp::services {

namespace {

constexpr auto REPLACE = nlohmann::ordered_json::error_handler_t::replace;

// Invalid UTF-8 from a caller's text must not make the line unwritable.
std::string jsonText(std::string_view text) {
    return ServiceLog::Fields(std::string(text)).dump(-1, ' ', false, REPLACE);
}

// A text the library would write as it stands is copied; any other takes
// the library's escaping, so the text is the same.
void appendJsonText(std::string& out, std::string_view text) {
    if (!qp::writesAsItStands(text)) {
        out += jsonText(text);
        return;
    }
    // One growth of the line for the text and its quotes.
    const size_t at = out.size();
    out.resize(at + text.size() + 2);
    char* to = out.data() + at;
    to[0] = '"';
    std::memcpy(to + 1, text.data(), text.size());
    to[text.size() + 1] = '"';
}

}  // namespace

// The lines kept by the open batches of one thread.
struct ServiceLog::BatchLines {
    int depth = 0;
    std::string text;
    // Who gave the lines, and the last of them, whose file is the one of
    // the data folder when the batch ends.
    std::vector<ServiceLog*> writers;
    ServiceLog* last = nullptr;
};

namespace {

ServiceLog::BatchLines& batchLines() {
    thread_local ServiceLog::BatchLines lines;
    return lines;
}

}  // namespace

ServiceLog::Batch::Batch() { ++batchLines().depth; }

ServiceLog::Batch::~Batch() {
    if (--batchLines().depth == 0) flushBatch();
}

void ServiceLog::flushBatch() {
    BatchLines& kept = batchLines();
    if (kept.text.empty()) return;
    // Taken out first: a failure's report may write lines of its own.
    std::string text;
    text.swap(kept.text);
    const std::vector<ServiceLog*> writers = std::move(kept.writers);
    ServiceLog* const last = kept.last;
    kept.writers.clear();
    kept.last = nullptr;
    const bool ok = last->append(text);
    // The buffer is kept for the next batch.
    text.clear();
    if (kept.text.empty()) kept.text.swap(text);
    if (!ok)
        for (ServiceLog* log : writers) log->reportFailure();
}

ServiceLog::Line& ServiceLog::Line::key(Key key) {
    const std::string_view name = key.name();
    const size_t at = m_text.size();
    m_text.resize(at + name.size() + 4);
    char* to = m_text.data() + at;
    to[0] = ',';
    to[1] = '"';
    std::memcpy(to + 2, name.data(), name.size());
    to[name.size() + 2] = '"';
    to[name.size() + 3] = ':';
    return *this;
}

ServiceLog::Line& ServiceLog::Line::text(Key key, std::string_view value) {
    this->key(key);
    appendJsonText(m_text, value);
    return *this;
}

ServiceLog::Line& ServiceLog::Line::flag(Key key, bool value) {
    this->key(key);
    m_text += value ? "true" : "false";
    return *this;
}

ServiceLog::Line& ServiceLog::Line::tree(Key key, const Fields& value) {
    this->key(key);
    // A flat record of texts (an analytics event's properties) is written
    // as the library would write it; anything else is dumped, over what
    // was written of it.
    if (value.is_object() && !value.empty()) {
        const size_t start = m_text.size();
        char separator = '{';
        for (const auto& [name, field] : value.get_ref<const Fields::object_t&>()) {
            const std::string* text = field.get_ptr<const std::string*>();
            if (!text) {
                m_text.resize(start);
                break;
            }
            m_text += separator;
            separator = ',';
            appendJsonText(m_text, name);
            m_text += ':';
            appendJsonText(m_text, *text);
        }
        if (m_text.size() != start) {
            m_text += '}';
            return *this;
        }
    }
    m_text += value.dump(-1, ' ', false, REPLACE);
    return *this;
}

ServiceLog::Line::~Line() { m_log.endLine(*this); }

ServiceLog::ServiceLog(std::string service)
    : m_service(std::move(service)),
      m_serviceText(jsonText(m_service)),
      m_askedText(kindText("asked")),
      m_answeredText(kindText("answered")) {}

ServiceLog::~ServiceLog() {
    const std::vector<ServiceLog*>& writers = batchLines().writers;
    if (std::find(writers.begin(), writers.end(), this) != writers.end()) flushBatch();
    closeFile();
}

std::string ServiceLog::path() { return dataDir() + "/services.log"; }

void ServiceLog::asked(std::string_view request, const Fields& fields) { write("asked", request, fields); }

void ServiceLog::answered(std::string_view answer, const Fields& fields) { write("answered", answer, fields); }

ServiceLog::Line ServiceLog::askedLine(std::string_view request) { return beginLine(m_askedText, request); }

ServiceLog::Line ServiceLog::answeredLine(std::string_view answer) { return beginLine(m_answeredText, answer); }

ServiceLog::Line ServiceLog::line(std::string_view kind, std::string_view name) {
    return beginLine(kindText(kind), name);
}

ServiceLog::Line ServiceLog::beginLine(std::string_view kindText, std::string_view name) {
    // Put together where it is kept, or in the logger's own buffer.
    BatchLines& kept = batchLines();
    const bool batched = kept.depth > 0;
    std::string& text = batched ? kept.text : m_line;
    appendLineStart(text, kindText, name);
    return Line(*this, text, batched);
}

void ServiceLog::endLine(Line& line) {
    line.m_text += "}\n";
    if (line.m_kept) {
        keptBy(batchLines());
        return;
    }
    if (!append(m_line)) reportFailure();
    m_line.clear();
}

std::string ServiceLog::lineStart(std::string_view kind, std::string_view name, size_t more) const {
    std::string other;
    const std::string& kindText = kind == "asked"      ? m_askedText
                                  : kind == "answered" ? m_answeredText
                                                       : (other = this->kindText(kind));
    std::string text;
    text.reserve(32 + kindText.size() + name.size() + more);
    appendLineStart(text, kindText, name);
    return text;
}

std::string ServiceLog::kindText(std::string_view kind) const {
    std::string text = ",\"service\":" + m_serviceText + ',';
    appendJsonText(text, kind);
    text += ':';
    return text;
}

void ServiceLog::appendLineStart(std::string& text, std::string_view kindText, std::string_view name) const {
    text += "{\"ms\":";
    char ms[24];
    const auto end = std::to_chars(ms, ms + sizeof ms, clock().millis()).ptr;
    text.append(ms, end);
    text += kindText;
    appendJsonText(text, name);
}

void ServiceLog::write(std::string_view kind, std::string_view name, const Fields& fields) {
    const bool hasFields = fields.is_object() && !fields.empty();
    std::string text;
    if (hasFields && (fields.contains("ms") || fields.contains("service") || fields.contains(std::string(kind)))) {
        // A field named as one of the line's own keys takes its place.
        Fields line = Fields::object();
        line["ms"] = clock().millis();
        line["service"] = m_service;
        line[std::string(kind)] = std::string(name);
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
        text = line.dump(-1, ' ', false, REPLACE);
    } else {
        // The same text, put together without a second tree.
        text = lineStart(kind, name, 128);
        if (hasFields) {
            const std::string rest = fields.dump(-1, ' ', false, REPLACE);
            text += ',';
            text.append(rest, 1, std::string::npos);
        } else {
            text += '}';
        }
    }
    writeLine(text);
}

void ServiceLog::writeLine(std::string& text) {
    text += '\n';
    if (BatchLines& kept = batchLines(); kept.depth > 0) {
        kept.text += text;
        keptBy(kept);
        return;
    }
    if (!append(text)) reportFailure();
}

void ServiceLog::keptBy(BatchLines& kept) {
    if (kept.last == this) return;
    kept.last = this;
    if (std::find(kept.writers.begin(), kept.writers.end(), this) == kept.writers.end()) kept.writers.push_back(this);
}

void ServiceLog::reportFailure() {
    if (m_reportedFailure) return;
    m_reportedFailure = true;
    logError("services: cannot write " + path() + "; the " + m_service + " stand-in goes on without its log");
}

bool ServiceLog::append(const std::string& line) {
    // The file follows the data folder: its name is compared on every
    // write, in place, and the folder is made only when the log is opened.
    if (m_fd >= 0 && !isDataDirNamed(m_dir)) closeFile();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_fd < 0) {
            m_dir = dataDirNamed();
            const std::string file = path();
            m_fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
            if (m_fd < 0) return false;
        }
        // One write per line (or batch): with O_APPEND it lands whole after
        // whatever another logger wrote.
        ssize_t n;
        do {
            n = ::write(m_fd, line.data(), line.size());
        } while (n < 0 && errno == EINTR);
        if (n == static_cast<ssize_t>(line.size())) return true;
        closeFile();
    }
    return false;
}

void ServiceLog::closeFile() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

}  // namespace qp::services

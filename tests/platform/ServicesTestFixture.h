#pragma once
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "qp/core/Clock.h"
#include "qp/runtime/Settings.h"
#include "qp/services/ServiceLog.h"
#include "qp/storage/DataDir.h"

namespace qtest {

// A fresh data folder and a manual clock per test, the process-wide settings
// put back as they were afterwards, and the service log read back line by
// line.
class ServicesTest : public ::testing::Test {
protected:
    using Line = nlohmann::ordered_json;

    void SetUp() override {
        m_savedSettings = qp::settings().values();
        std::string tmpl = ::testing::TempDir() + "qp-services-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr) << std::strerror(errno);
        m_dir = tmpl;
        std::string err;
        ASSERT_TRUE(qp::setDataDir(m_dir, &err)) << err;
        m_clock = std::make_shared<qp::ManualClock>();
        qp::setClock(m_clock);
    }
    void TearDown() override {
        qp::setClock(std::make_shared<qp::SystemClock>());
        qp::setDataDir("");
        qp::settings().clear();
        for (const auto& [k, v] : m_savedSettings) qp::settings().set(k, v);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    static std::string fileText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The log's lines written by `service` (all of them when empty), each
    // without its time stamp.
    std::vector<Line> logLines(const std::string& service = {}) const {
        std::vector<Line> lines;
        std::istringstream in(fileText(qp::services::ServiceLog::path()));
        for (std::string text; std::getline(in, text);) {
            Line line = Line::parse(text, nullptr, false);
            EXPECT_FALSE(line.is_discarded()) << "not JSON: " << text;
            if (line.is_discarded() || (!service.empty() && line.value("service", "") != service)) continue;
            line.erase("ms");
            lines.push_back(std::move(line));
        }
        return lines;
    }
    // Compact JSON texts of logLines(service), for readable comparisons.
    std::vector<std::string> logTexts(const std::string& service) const {
        std::vector<std::string> texts;
        for (const Line& line : logLines(service)) texts.push_back(line.dump());
        return texts;
    }

    std::string m_dir;
    std::shared_ptr<qp::ManualClock> m_clock;

private:
    std::map<std::string, std::string> m_savedSettings;
};

}  // namespace qtest

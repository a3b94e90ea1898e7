#include "engine/core/Log.h"

#include "engine/core/ConsoleSink.h"

#include <algorithm>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {

struct LogState {
    LogState() : console(MakeConsoleSink()), logger(std::make_shared<spdlog::logger>("quarn", console)) {
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        console->set_level(spdlog::level::info);
        logger->set_level(spdlog::level::debug);
        logger->flush_on(spdlog::level::warn);
    }
    std::shared_ptr<spdlog::sinks::sink> console;
    std::shared_ptr<spdlog::logger> logger;
    std::vector<LogCapture*> captures;
    std::mutex mutex;
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    case LogLevel::Debug:
        return spdlog::level::debug;
    default:
        return spdlog::level::info;
    }
}

} // namespace

void Log::Write(LogLevel level, const std::string& text) {
    LogState& s = State();
    s.logger->log(ToSpd(level), text);
    // Held for the whole walk, so a capture on another thread can't unregister halfway through it.
    // Captures get the line whatever its level, even debug.
    std::lock_guard lock(s.mutex);
    for (LogCapture* c : s.captures) {
        c->Add(level, text);
    }
}

void Log::Info(const std::string& text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(const std::string& text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(const std::string& text) {
    Write(LogLevel::Error, text);
}
void Log::Debug(const std::string& text) {
    Write(LogLevel::Debug, text);
}

bool Log::AddFile(const std::string& path) {
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        State().logger->sinks().push_back(sink);
        return true;
    } catch (const spdlog::spdlog_ex&) {
        return false;
    }
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState& s = State();
    auto& sinks = s.logger->sinks();
    // Finds the console by pointer identity, so repeated calls with the same value neither add it
    // twice nor remove another sink.
    auto it = std::find(sinks.begin(), sinks.end(), s.console);
    if (enabled && it == sinks.end()) {
        sinks.insert(sinks.begin(), s.console);
    } else if (!enabled && it != sinks.end()) {
        sinks.erase(it);
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    State().console->set_level(ToSpd(level));
}

spdlog::logger& Log::Logger() {
    return *State().logger;
}

LogCapture::LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Removes by address rather than popping the last entry, so captures may end in any order.
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

void LogCapture::Add(LogLevel level, const std::string& text) {
    std::lock_guard lock(m_Mutex);
    m_Lines.push_back({level, text});
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(m_Mutex);
    return m_Lines;
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    // Lines() does the locking; taking m_Mutex here as well would deadlock, as std::mutex isn't
    // recursive.
    for (const LogLine& l : Lines()) {
        out.push_back(l.text);
    }
    return out;
}

bool LogCapture::Contains(const std::string& text) const {
    const auto lines = Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; });
}

bool LogCapture::ContainsPart(const std::string& part) const {
    const auto lines = Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Lines.clear();
}

} // namespace Engine

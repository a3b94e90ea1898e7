#pragma once

#include <fmt/format.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace spdlog {
class logger;
}

namespace Engine {

// Debug lines reach only log files (--log), never the console.
enum class LogLevel { Info, Warning, Error, Debug };

// One line as it was logged.
struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's log: information, warning and error lines through spdlog. Lines go to
// standard error (and a file when asked); tests attach a LogCapture to read them back.
class Log {
public:
    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Debug(const std::string& text);
    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) {
        Warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Debug(fmt::format_string<A...> f, A&&... a) {
        Debug(fmt::format(f, std::forward<A>(a)...));
    }
    static void Write(LogLevel level, const std::string& text);

    // Also writes every line to `path` (appending). Returns false when the file can't be opened.
    static bool AddFile(const std::string& path);
    // Console output on or off (tests turn it off to keep their output short).
    static void SetConsoleEnabled(bool enabled);
    // The lowest level the console shows (Info unless told; Debug shows everything). Files and
    // captures get every line whatever it is.
    static void SetConsoleLevel(LogLevel level);

    static spdlog::logger& Logger();
};

// Collects every line logged while it lives. Captures nest; each sees every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // Texts only, in order.
    std::vector<std::string> Texts() const;
    // True when some line's text equals `text` exactly.
    bool Contains(const std::string& text) const;
    // True when some line's text contains `part`.
    bool ContainsPart(const std::string& part) const;
    void Clear();

private:
    friend class Log;
    void Add(LogLevel level, const std::string& text);
    mutable std::mutex m_Mutex;
    std::vector<LogLine> m_Lines;
};

} // namespace Engine

#include "engine/core/ConsoleSink.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#include <spdlog/sinks/base_sink.h>

#include <mutex>
#include <string>
#endif

namespace Engine {

#ifdef __EMSCRIPTEN__
namespace {

// The browser's console keeps its own times and levels: each line goes as it was formatted,
// to the console call of its level.
class BrowserConsoleSink : public spdlog::sinks::base_sink<std::mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        spdlog::memory_buf_t formatted;
        formatter_->format(message, formatted);
        m_Line.assign(formatted.data(), formatted.size());
        while (!m_Line.empty() && (m_Line.back() == '\n' || m_Line.back() == '\r')) {
            m_Line.pop_back();
        }
        if (message.level >= spdlog::level::err) {
            emscripten_console_error(m_Line.c_str());
        } else if (message.level == spdlog::level::warn) {
            emscripten_console_warn(m_Line.c_str());
        } else {
            emscripten_console_log(m_Line.c_str());
        }
    }
    void flush_() override {}

private:
    std::string m_Line; // kept: its storage serves every line
};

} // namespace

std::shared_ptr<spdlog::sinks::sink> MakeConsoleSink() {
    return std::make_shared<BrowserConsoleSink>();
}
#else
std::shared_ptr<spdlog::sinks::sink> MakeConsoleSink() {
    return std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
}
#endif

} // namespace Engine

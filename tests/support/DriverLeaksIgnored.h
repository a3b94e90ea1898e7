#pragma once

#include <cstdlib>
#include <string>

namespace QuarnTest {

// Off screen the program runs on the system's software GL driver, whose own allocations the
// leak checker of sanitizer builds would report at exit: they are not the game's to free. While
// one of these lives, programs started from the test run with the leak checker off.
class DriverLeaksIgnored {
public:
    DriverLeaksIgnored() {
        const char* now = std::getenv("ASAN_OPTIONS");
        m_Had = now != nullptr;
        m_Saved = now ? now : "";
        const std::string options = m_Saved.empty() ? "detect_leaks=0" : m_Saved + ":detect_leaks=0";
        ::setenv("ASAN_OPTIONS", options.c_str(), 1);
    }
    ~DriverLeaksIgnored() {
        if (m_Had) {
            ::setenv("ASAN_OPTIONS", m_Saved.c_str(), 1);
        } else {
            ::unsetenv("ASAN_OPTIONS");
        }
    }
    DriverLeaksIgnored(const DriverLeaksIgnored&) = delete;
    DriverLeaksIgnored& operator=(const DriverLeaksIgnored&) = delete;

private:
    bool m_Had = false;
    std::string m_Saved;
};

} // namespace QuarnTest

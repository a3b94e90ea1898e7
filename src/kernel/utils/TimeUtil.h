#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace Kernel {

// Conversions between UTC dates and milliseconds since 1970-01-01 00:00:00 UTC.
struct TimeUtil {
    // Microsecond resolution reaches back to the zero date without overflowing.
    using Date = std::chrono::sys_time<std::chrono::microseconds>;

    // 1970-01-01 00:00:00 UTC.
    static constexpr Date CTIME_BEGIN{};
    // The zero date, 0001-01-01 00:00:00, which converts to 0.
    static Date ZeroDate();

    // Whole milliseconds from CTIME_BEGIN to `date`, truncated toward zero; 0 for the zero
    // date and for dates before CTIME_BEGIN.
    static int64_t UtcDateToMilliseconds(Date date);
    // UtcDateToMilliseconds of now.
    static int64_t NowMilliseconds();
    // CTIME_BEGIN plus `ms`; CTIME_BEGIN itself for 0 or less.
    static Date MillisecondsToUtcDate(int64_t ms);
    // The same instant as a local calendar time (std::tm fields, local time zone).
    static std::tm MillisecondsToLocalDate(int64_t ms);
};

} // namespace Kernel

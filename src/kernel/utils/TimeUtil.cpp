/*
 * Converts between UTC dates and millisecond counts. Reading the clock reuses the date-to-count
 * conversion, and local time is built on the count-to-date one, so both share its clamping of
 * times before 1970.
 */
#include "kernel/utils/TimeUtil.h"

#include <ctime>

namespace Kernel {

TimeUtil::Date TimeUtil::ZeroDate() {
    using namespace std::chrono;
    return time_point_cast<microseconds>(sys_days{year{1} / January / 1});
}

int64_t TimeUtil::UtcDateToMilliseconds(Date date) {
    if (date == ZeroDate()) {
        return 0;
    }
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(date - CTIME_BEGIN).count();
    return ms < 0 ? 0 : ms;
}

int64_t TimeUtil::NowMilliseconds() {
    return UtcDateToMilliseconds(
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()));
}

TimeUtil::Date TimeUtil::MillisecondsToUtcDate(int64_t ms) {
    if (ms <= 0) {
        return CTIME_BEGIN;
    }
    return CTIME_BEGIN + std::chrono::milliseconds(ms);
}

std::tm TimeUtil::MillisecondsToLocalDate(int64_t ms) {
    // localtime_r takes whole seconds, so the fraction is dropped here: 1999 ms becomes second 1.
    const std::time_t seconds = static_cast<std::time_t>(
        std::chrono::floor<std::chrono::seconds>(MillisecondsToUtcDate(ms)).time_since_epoch().count());
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

} // namespace Kernel

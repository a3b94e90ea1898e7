#pragma once

#include <memory>

namespace spdlog::sinks {
class sink;
}

namespace Engine {

// Where the log's console lines go: standard error on a desktop; in the browser, the page's
// console at each line's own level (information to its log, warnings to its warnings, errors to
// its errors), so a boot's information lines do not bury a real warning.
std::shared_ptr<spdlog::sinks::sink> MakeConsoleSink();

} // namespace Engine

/*
 * Turns the command-line words into a GameOptions in one pass from left to right, then checks the
 * combinations that only the whole line can show. The first problem ends the parsing with a
 * message and no options. A repeated option overwrites its earlier value.
 */
#include "app/GameOptions.h"

#include <charconv>
#include <cmath>

namespace Game {

const char* GameOptions::Usage() {
    return "usage: quarn [--assets DIR | --package FILE] [--data-dir DIR] [--size WxH] [--seed N]\n"
           "             [--headless] [--dt SECONDS] [--frames N | --seconds S]\n"
           "             [--script FILE] [--dump-state FILE] [--screenshot FILE] [--log FILE]\n"
           "             [--autoplay] [--economy FILE.csv]\n";
}

namespace {

// Bounds of a --dt step in seconds; the error message of --dt repeats them and has to change with
// them.
constexpr double MIN_DT = 0.0001;
constexpr double MAX_DT = 0.25;

template <class T> bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Both checks are needed: "12x" yields 12 without an error but leaves ptr before the x. A
    // leading plus or space fails too, as does a minus when T is unsigned.
    return ec == std::errc() && ptr == end;
}

bool ParseSeconds(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        // stod also accepts "inf" and "nan", which isfinite refuses; for "1s" used is 1 but the
        // size is 2.
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        // stod throws on text without a number and on values out of range; both become a plain
        // false.
        return false;
    }
}

bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    // "540x1140" splits into 540 and 1140; "540x11x40" fails because the rest after the first x is
    // not wholly a number. w may be overwritten even when the result is false, which does no harm
    // as the caller then drops the options.
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 16384 && h <= 16384;
}

} // namespace

std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string* error) {
    GameOptions o;
    auto fail = [&](const std::string& message) -> std::optional<GameOptions> {
        if (error) {
            *error = message;
        }
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next word as the value and moves i past it. A word starting with two dashes
        // counts as another option, so "--log --headless" fails, while "-5" passes and is left to
        // the option's own check.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // This only sets a flag: later words are still read, and a bad one still fails.
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--assets" || arg == "--data-dir" || arg == "--script" || arg == "--dump-state" ||
                   arg == "--screenshot" || arg == "--log" || arg == "--economy" || arg == "--package") {
            if (!value(v) || v.empty()) {
                return fail(arg + " needs a path");
            }
            // arg still refers to the option itself although i has moved on. logFile takes
            // whatever the other cases leave, so a new path option needs a case here as well as in
            // the condition above.
            std::string& slot = arg == "--assets"       ? o.assetsDir
                                : arg == "--data-dir"   ? o.dataDir
                                : arg == "--script"     ? o.scriptFile
                                : arg == "--dump-state" ? o.dumpStateFile
                                : arg == "--screenshot" ? o.screenshotFile
                                : arg == "--economy"    ? o.economyFile
                                : arg == "--package"    ? o.packageFile
                                                        : o.logFile;
            slot = v;
        } else if (arg == "--size") {
            if (!value(v) || !ParseSize(v, o.width, o.height)) {
                return fail("--size needs WIDTHxHEIGHT in pixels, for example 540x1140");
            }
            o.sizeGiven = true;
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            if (!value(v) || !ParseNumber(v, seed)) {
                return fail("--seed needs a whole number of 0 or more");
            }
            o.seed = seed;
        } else if (arg == "--dt") {
            // Below a tenth of a millisecond a run never ends; above a quarter second walking skips holes.
            if (!value(v) || !ParseSeconds(v, o.dt) || o.dt < MIN_DT || o.dt > MAX_DT) {
                return fail("--dt needs a number of seconds from 0.0001 to 0.25");
            }
        } else if (arg == "--frames") {
            int64_t frames = 0;
            if (!value(v) || !ParseNumber(v, frames) || frames < 0) {
                return fail("--frames needs a whole number of 0 or more");
            }
            o.frames = frames;
        } else if (arg == "--seconds") {
            double seconds = 0;
            if (!value(v) || !ParseSeconds(v, seconds) || seconds < 0) {
                return fail("--seconds needs a number of 0 or more");
            }
            o.seconds = seconds;
        } else {
            return fail("unknown argument '" + arg + "'");
        }
    }
    // These checks wait for the end of the loop so that the order of options does not matter:
    // --economy may come before --autoplay.
    if (!o.assetsDir.empty() && !o.packageFile.empty()) {
        return fail("--assets and --package can't be used together");
    }
    if (!o.economyFile.empty() && !o.autoplay) {
        return fail("--economy needs --autoplay: the economy log is written by the bot");
    }
    // This tests whether the options were given, not their values: --frames 0 with --seconds 0 is
    // refused too.
    if (o.frames && o.seconds) {
        return fail("--frames and --seconds can't be used together");
    }
    return o;
}

} // namespace Game

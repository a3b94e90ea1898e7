#include "app/GameOptions.h"

#include "app/CommandLine.h"
#include "framework/localization/Language.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Game {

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

// The option texts as typed; read into GameOptions once CLI11 has checked the shape.
struct RawOptions {
    std::string size, seed, dt, frames, seconds, logLevel;
};

void Declare(CLI::App& app, GameOptions& o, RawOptions& raw) {
    app.footer("Without --assets or --package the game plays its pack, found beside its program "
               "(or in ../share/quarn), or the assets of the checkout it was built in.\n"
               "QUARN_LOG_LEVEL sets the log level when --log-level is not given.");
    auto* assets =
        app.add_option("--assets", o.assetsDir, "Play the loose assets of DIR (the folder holding Game/)")
            ->type_name("DIR")
            ->check(PathValue());
    app.add_option("--package", o.packageFile, "Play the asset pack FILE (Game.pack)")
        ->type_name("FILE")
        ->check(PathValue())
        ->excludes(assets);
    app.add_option("--data-dir", o.dataDir, "Keep saves and settings in DIR (default: ~/.local/share/quarn)")
        ->type_name("DIR")
        ->check(PathValue());
    app.add_option("--size", raw.size, "Window or screenshot size in pixels (default: fits the display)")
        ->type_name("WxH");
    app.add_flag("--fullscreen", o.fullscreen, "Open full screen (F11 switches while playing)");
    app.add_option("--seed", raw.seed, "Seed the game's random numbers, for a run that repeats")
        ->type_name("N");
    app.add_flag("--headless", o.headless, "Run without a window or sound, in fixed steps");
    app.add_option("--dt", raw.dt, "Length of a fixed step, 0.0001 to 0.25 (default: 1/60)")
        ->type_name("SECONDS");
    auto* frames = app.add_option("--frames", raw.frames, "Stop after N frames")->type_name("N");
    app.add_option("--seconds", raw.seconds, "Stop after S seconds of game time")
        ->type_name("S")
        ->excludes(frames);
    app.add_option("--script", o.scriptFile, "Feed the touches of a JSON input script")
        ->type_name("FILE")
        ->check(PathValue());
    app.add_option("--dump-state", o.dumpStateFile, "Write the game's state as JSON when the run ends")
        ->type_name("FILE")
        ->check(PathValue());
    app.add_option("--screenshot", o.screenshotFile, "Render off screen and write the last frame as a PNG")
        ->type_name("FILE")
        ->check(PathValue());
    app.add_option("--text-boxes", o.textBoxesFile,
                   "With --screenshot: write where every text of the last frame lies, as JSON")
        ->type_name("FILE.json")
        ->check(PathValue());
    app.add_option("--log", o.logFile, "Also write every log line, debug lines too, to FILE")
        ->type_name("FILE")
        ->check(PathValue());
    app.add_option("--log-level", raw.logLevel,
                   "Lowest level shown on the console: debug, info, warning or error (default: warning)")
        ->type_name("LEVEL");
    app.add_option("--language", o.language,
                   "Interface language, kept in the settings: English, ChineseSimplified, "
                   "ChineseTraditional or Korean")
        ->type_name("NAME");
    app.add_flag("--autoplay", o.autoplay, "Let a bot play through the joystick and the forms");
    app.add_option("--economy", o.economyFile,
                   "With --autoplay: write the economy every 10 s of game time as CSV")
        ->type_name("FILE.csv")
        ->check(PathValue());
}

// Turns the typed texts into values; the message of the first that doesn't fit.
std::optional<std::string> Convert(const RawOptions& raw, GameOptions& o, const char* logLevelVariable) {
    if (!raw.size.empty()) {
        if (!ParseSize(raw.size, o.width, o.height)) {
            return "--size needs WIDTHxHEIGHT in pixels, for example 540x1140";
        }
        o.sizeGiven = true;
    }
    if (!raw.seed.empty()) {
        uint64_t seed = 0;
        if (!ParseNumber(raw.seed, seed)) {
            return "--seed needs a whole number of 0 or more";
        }
        o.seed = seed;
    }
    // Below a tenth of a millisecond a run never ends; above a quarter second walking skips holes.
    if (!raw.dt.empty() && (!ParseSeconds(raw.dt, o.dt) || o.dt < MIN_DT || o.dt > MAX_DT)) {
        return "--dt needs a number of seconds from 0.0001 to 0.25";
    }
    if (!raw.frames.empty()) {
        int64_t frames = 0;
        if (!ParseNumber(raw.frames, frames) || frames < 0) {
            return "--frames needs a whole number of 0 or more";
        }
        o.frames = frames;
    }
    if (!raw.seconds.empty()) {
        double seconds = 0;
        if (!ParseSeconds(raw.seconds, seconds) || seconds < 0) {
            return "--seconds needs a number of 0 or more";
        }
        o.seconds = seconds;
    }
    if (!raw.logLevel.empty()) {
        const auto level = ParseLogLevel(raw.logLevel);
        if (!level) {
            return "--log-level needs debug, info, warning or error";
        }
        o.logLevel = *level;
    } else if (logLevelVariable && *logLevelVariable) {
        const auto level = ParseLogLevel(logLevelVariable);
        if (!level) {
            return std::string(LOG_LEVEL_VARIABLE) + " needs debug, info, warning or error";
        }
        o.logLevel = *level;
    }
    if (!o.economyFile.empty() && !o.autoplay) {
        return "--economy needs --autoplay: the economy log is written by the bot";
    }
    if (!o.textBoxesFile.empty() && o.screenshotFile.empty()) {
        return "--text-boxes needs --screenshot: it tells where the screenshot's texts lie";
    }
    if (!o.language.empty()) {
        const auto language = Framework::ParseLanguage(o.language);
        using Framework::Language;
        if (!language || (*language != Language::English && *language != Language::ChineseSimplified &&
                          *language != Language::ChineseTraditional && *language != Language::Korean)) {
            return "--language needs English, ChineseSimplified, ChineseTraditional or Korean";
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Engine::LogLevel> ParseLogLevel(const std::string& text) {
    std::string word = text;
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    if (word == "debug") {
        return Engine::LogLevel::Debug;
    }
    if (word == "info") {
        return Engine::LogLevel::Info;
    }
    if (word == "warning" || word == "warn") {
        return Engine::LogLevel::Warning;
    }
    if (word == "error") {
        return Engine::LogLevel::Error;
    }
    return std::nullopt;
}

std::string GameOptions::Help() {
    CommandLine line("quarn", "Quarn: dig sand, trade it for gold, open up the island.");
    GameOptions o;
    RawOptions raw;
    Declare(line.App(), o, raw);
    return line.App().help();
}

std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string* error,
                                            const char* logLevelVariable) {
    CommandLine line("quarn", "Quarn");
    GameOptions o;
    RawOptions raw;
    Declare(line.App(), o, raw);
    auto fail = [&](const std::string& message) -> std::optional<GameOptions> {
        if (error) {
            *error = message;
        }
        return std::nullopt;
    };
    const CommandLine::Outcome outcome = line.ParseQuietly(args);
    if (outcome.help || outcome.version) {
        GameOptions asked;
        asked.help = outcome.help;
        asked.version = outcome.version;
        return asked;
    }
    if (!outcome.ok) {
        return fail(outcome.error);
    }
    if (auto problem = Convert(raw, o, logLevelVariable)) {
        return fail(*problem);
    }
    return o;
}

} // namespace Game

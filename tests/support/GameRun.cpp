#include "support/GameRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace QuarnTest {

namespace {

// A missing file gives an empty string, the same as an empty one; RunGame relies on this when no
// state was dumped.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Single quotes for the shell; the paths and arguments are our own, but keep it safe anyway.
std::string Quote(const std::string& text) {
    std::string out(1, '\'');
    for (char c : text) {
        // A quote can't be escaped inside single quotes, so the string is closed, an escaped quote
        // added and the string reopened: it's becomes 'it'\''s'.
        if (c == '\'') {
            out.append("'\\''");
        } else {
            out.push_back(c);
        }
    }
    out.push_back('\'');
    return out;
}

} // namespace

std::vector<std::string> GameRun::LogLines() const {
    std::vector<std::string> lines;
    std::stringstream ss(log);
    for (std::string line; std::getline(ss, line);) {
        lines.push_back(line);
    }
    return lines;
}

int GameRun::FindLine(const std::string& part, int from) const {
    const auto lines = LogLines();
    // A negative start counts as 0, and a start past the end finds nothing. Pass the last hit plus
    // 1 to look for the next match.
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(lines.size()); ++i) {
        if (lines[static_cast<size_t>(i)].find(part) != std::string::npos) {
            return i;
        }
    }
    return -1;
}

CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        return result;
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        result.out.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string RunTool(const std::string& tool, const std::vector<std::string>& args) {
    std::ostringstream command;
    command << Quote(std::string(QUARN_BINARY_DIR) + "/" + tool);
    for (const std::string& arg : args) {
        command << ' ' << Quote(arg);
    }
    std::string out;
    if (FILE* pipe = popen(command.str().c_str(), "r")) {
        char buffer[4096];
        // A line longer than the buffer arrives in pieces, which the appending joins again.
        while (fgets(buffer, sizeof(buffer), pipe)) {
            out += buffer;
        }
        pclose(pipe);
    }
    return out;
}

bool WriteSaveJson(const TempFolder& dataDir, const std::string& file, const nlohmann::json& save) {
    const std::string input = file + ".json";
    dataDir.Write(input, save.dump());
    const std::string command = Quote(std::string(QUARN_BINARY_DIR) + "/quarn-save") + " write " +
                                Quote((dataDir.Path() / file).string()) + " < " +
                                Quote((dataDir.Path() / input).string()) + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

GameRun RunGame(const TempFolder& dataDir, const std::vector<std::string>& args) {
    const auto logPath = dataDir.Path() / "run.log";
    const auto statePath = dataDir.Path() / "state.json";
    const auto errPath = dataDir.Path() / "stderr.txt";
    // Clears the results of an earlier run in the same folder, so a game that dies early can't be
    // judged by old files. Saves stay in place for the next run.
    std::filesystem::remove(logPath);
    std::filesystem::remove(statePath);
    std::ostringstream command;
    command << Quote(std::string(QUARN_BINARY_DIR) + "/quarn") << " --headless --data-dir "
            << Quote(dataDir.Path().string()) << " --log " << Quote(logPath.string()) << " --dump-state "
            << Quote(statePath.string());
    for (const std::string& arg : args) {
        command << ' ' << Quote(arg);
    }
    // Unseeded runs differ every time; a test's run repeats unless it picks its own seed.
    if (std::find(args.begin(), args.end(), "--seed") == args.end()) {
        command << " --seed 20261223";
    }
    command << " 2>" << Quote(errPath.string()) << " >/dev/null";
    GameRun run;
    const int status = std::system(command.str().c_str());
    // system returns a wait status, not the exit code: on Linux, code 3 arrives as 768.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.log = ReadAll(logPath);
    run.errors = ReadAll(errPath);
    const std::string state = ReadAll(statePath);
    // No dump leaves the state null, while a malformed one becomes a discarded value instead of
    // throwing.
    if (!state.empty()) {
        run.state = nlohmann::json::parse(state, nullptr, false);
    }
    return run;
}

int StartGame(const TempFolder& dataDir, const std::vector<std::string>& args) {
    const std::string program = std::string(QUARN_BINARY_DIR) + "/quarn";
    std::vector<std::string> all = {program, "--headless", "--data-dir", dataDir.Path().string()};
    all.insert(all.end(), args.begin(), args.end());
    // Without a shell in between, the returned id is the game's own, so a signal sent to it
    // reaches the game.
    const pid_t child = ::fork();
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        // These pointers lead into the strings of all, which must stay unchanged until execv.
        std::vector<char*> argv;
        for (std::string& a : all) {
            argv.push_back(a.data());
        }
        // execv needs the closing null and returns only on failure. _exit then ends the child
        // without running the exit handlers it copied from the test program.
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    return child;
}

nlohmann::json ReadSave(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) {
        return nullptr;
    }
    const std::string text = RunTool("quarn-save", {"show", file.string()});
    nlohmann::json save = nlohmann::json::parse(text, nullptr, false);
    // An expectation that doesn't abort is needed here, because the ASSERT macros can't be used in
    // a function that returns a value.
    EXPECT_FALSE(save.is_discarded()) << file << " can't be read: " << text;
    return save;
}

bool InsideScreen(const nlohmann::json& viewport) {
    const double x = viewport.at(0).get<double>(), y = viewport.at(1).get<double>();
    return x > 0.0 && x < 1.0 && y > 0.0 && y < 1.0;
}

} // namespace QuarnTest

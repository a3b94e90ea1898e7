#include "framework/setting/SettingComponent.h"

#include "engine/core/Log.h"
#include "engine/platform/PersistentStorage.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace Framework {

SettingComponent::~SettingComponent() = default;

std::unique_ptr<Engine::Component> SettingComponent::Clone() const {
    auto copy = std::make_unique<SettingComponent>();
    copy->m_Folder = m_Folder;
    return copy;
}

bool SettingComponent::Load() {
    m_Values = nlohmann::ordered_json::object();
    m_KeptAside = false;
    const std::filesystem::path path = GetFilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(in, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) {
        m_Values = std::move(parsed);
        return true;
    }
    in.close();
    // Keep the broken file for a look later instead of overwriting it at the next save.
    const std::filesystem::path aside = path.string() + ".broken";
    std::filesystem::rename(path, aside, ec);
    m_KeptAside = true;
    Engine::Log::Warning("Settings file '{}' is broken; starting with default settings (kept as '{}').",
                         path.string(), aside.string());
    return false;
}

bool SettingComponent::Fail(const std::string& message) {
    if (!m_WriteFailing) {
        Engine::Log::Error(message);
    }
    m_WriteFailing = true;
    return false;
}

bool SettingComponent::Save() {
    std::error_code ec;
    std::filesystem::create_directories(m_Folder, ec);
    const std::filesystem::path path = GetFilePath();
    const std::filesystem::path temp = path.string() + ".tmp";
    const std::string text = m_Values.dump(2);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Fail(fmt::format("Can not write settings file '{}': {}", temp.string(), std::strerror(errno)));
    }
    bool written = ::fchmod(fd, 0600) == 0;
    for (size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        written = n > 0;
        done += n > 0 ? static_cast<size_t>(n) : 0;
    }
    written = written && ::fsync(fd) == 0;
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        std::filesystem::remove(temp, ec);
        return Fail(
            fmt::format("Can not write settings file '{}': {}", temp.string(), std::strerror(savedErrno)));
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return Fail(fmt::format("Can not replace settings file '{}': {}", path.string(), ec.message()));
    }
    m_WriteFailing = false;
    Engine::PersistentStorage::Flush();
    return true;
}

std::vector<std::string> SettingComponent::GetAllSettingNames() const {
    std::vector<std::string> names;
    // An ordered_json object keeps insertion order, so the names come out in the order they were
    // first set.
    for (const auto& [key, value] : m_Values.items()) {
        names.push_back(key);
    }
    return names;
}

bool SettingComponent::GetBool(const std::string& key, bool fallback) const {
    auto it = m_Values.find(key);
    return it != m_Values.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

int SettingComponent::GetInt(const std::string& key, int fallback) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end() || !it->is_number_integer()) {
        return fallback;
    }
    const int64_t value = it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                              ? INT64_MAX
                              : it->get<int64_t>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
               ? static_cast<int>(value)
               : fallback;
}

float SettingComponent::GetFloat(const std::string& key, float fallback) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end() || !it->is_number()) {
        return fallback;
    }
    // A double beyond a float's range has no float to become.
    const double value = it->get<double>();
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max()
               ? static_cast<float>(value)
               : fallback;
}

std::string SettingComponent::GetString(const std::string& key, const std::string& fallback) const {
    auto it = m_Values.find(key);
    return it != m_Values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

} // namespace Framework

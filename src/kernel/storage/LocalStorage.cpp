#include "kernel/storage/LocalStorage.h"

#include "engine/core/Log.h"
#include "engine/platform/PersistentStorage.h"
#include "kernel/storage/EncryptionUtils.h"
#include "kernel/storage/StorageSettings.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <openssl/rand.h>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Kernel {

namespace {

constexpr size_t KEY_LENGTH = 32;

// Writes all of `text` to `fd`.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

void LocalStorage::LocalStorageDataProxy::Init(LocalStorage* owner) {
    m_Data = owner->SaveVariables();
}

void LocalStorage::LocalStorageDataProxy::AddChangeListener() {
    for (auto& [name, variable] : m_Data) {
        variable->ChangeDispatcher().AddListener(
            Event::CHANGE, EventCallback::Bind(this, &LocalStorageDataProxy::OnValueChange));
    }
}

ISaveVariable* LocalStorage::LocalStorageDataProxy::Find(const std::string& name) const {
    for (const auto& [n, variable] : m_Data) {
        if (n == name) {
            return variable;
        }
    }
    return nullptr;
}

void LocalStorage::LocalStorageDataProxy::OnValueChange(Event* e) {
    if (e && e->Target()) {
        Dirty = true;
    }
}

LocalStorage::LocalStorage(std::string fileName) : fileName(std::move(fileName)) {}

std::string LocalStorage::FilePath() const {
    return fmt::format("{0}/{1}.data", StorageSettings::DataFolder(), fileName);
}

void LocalStorage::Init() {
    dataProxy.Init(this);
    ReadLocalData();
    if (const std::vector<std::string> repaired = RepairValues(); !repaired.empty()) {
        std::string why;
        for (const std::string& value : repaired) {
            why += (why.empty() ? "" : "; ") + value;
        }
        KeepAside(why);
    }
    dataProxy.AddChangeListener();
    OnInit();
}

// Save keys come from the system's cryptographic source, not the game's seeded generator, so
// no two installs share a key and --seed runs do not make keys predictable.
std::string LocalStorage::GenerateKey() {
    std::string key;
    key.reserve(KEY_LENGTH);
    while (key.size() < KEY_LENGTH) {
        unsigned char bytes[64];
        if (RAND_bytes(bytes, sizeof bytes) != 1) {
            std::random_device device; // the kernel's source, should OpenSSL's ever fail
            std::generate(std::begin(bytes), std::end(bytes),
                          [&] { return static_cast<unsigned char>(device()); });
        }
        for (unsigned char b : bytes) {
            // 248 = 4 * 62: dropping the top values keeps every letter equally likely.
            if (b < 248 && key.size() < KEY_LENGTH) {
                key += KEYS[b % 62];
            }
        }
    }
    return key;
}

void LocalStorage::ReadLocalData() {
    const std::string path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        encryptKey = GenerateKey();
        Engine::Log::Warning(fileName + "读取的文件不存在,使用默认值");
        return;
    }
    try {
        if (std::filesystem::is_directory(path, ec)) {
            throw std::runtime_error(path + " is a folder, not a save file");
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            throw std::runtime_error("cannot open " + path);
        }
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
            text.erase(0, 3);
        }
        if (text.size() < KEY_LENGTH) {
            throw std::runtime_error(
                fmt::format("the file holds {} characters, fewer than the 32 of a key", text.size()));
        }
        encryptKey = text.substr(0, KEY_LENGTH);
        const std::string plain = EncryptionUtils::Decrypt(text.substr(KEY_LENGTH), encryptKey);
        // The size, never the contents: a save can be megabytes, and it is the player's data.
        Engine::Log::Info(fmt::format("{} Read Result: {} characters", fileName, plain.size()));
        const auto json = nlohmann::ordered_json::parse(plain);
        if (!json.is_object()) {
            throw std::runtime_error("the save is not a JSON object");
        }
        for (const auto& [name, value] : json.items()) {
            if (ISaveVariable* variable = dataProxy.Find(name)) {
                variable->Decode(value);
            }
        }
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("Exception:") + e.what());
        KeepBadFile(path);
        m_KeptAside = true;
        encryptKey = GenerateKey();
        dataProxy.Dirty = true;
    }
}

void LocalStorage::KeepAside(const std::string& why) {
    dataProxy.Dirty = true;
    if (m_KeptAside) {
        return;
    }
    m_KeptAside = true;
    Engine::Log::Warning(
        fmt::format("{} holds values the game can't use ({}); a copy is kept aside", FilePath(), why));
    KeepBadFile(FilePath());
}

// The next write replaces an unreadable save; keep the last few copies of it, named by the
// time they were found, so a second bad start does not hide the first.
void LocalStorage::KeepBadFile(const std::string& path) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return;
    }
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    const std::string copy =
        fmt::format("{}.{:04}{:02}{:02}-{:02}{:02}{:02}.{:06}{}", path, utc.tm_year + 1900, utc.tm_mon + 1,
                    utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, micros, BAD_SUFFIX);
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        Engine::Log::Warning("Cannot keep a copy of the unreadable save " + path + ": " + ec.message());
        return;
    }
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, ec);
    const std::vector<std::string> copies = BadCopies();
    for (size_t i = 0; i + KEPT_BAD_COPIES < copies.size(); ++i) {
        fs::remove(copies[i], ec);
    }
}

std::vector<std::string> LocalStorage::BadCopies() const {
    namespace fs = std::filesystem;
    const fs::path path = FilePath();
    const std::string prefix = path.filename().string() + ".";
    std::vector<std::string> copies;
    std::error_code ec;
    for (auto it = fs::directory_iterator(path.parent_path(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size() + std::strlen(BAD_SUFFIX) &&
            name.compare(name.size() - std::strlen(BAD_SUFFIX), std::string::npos, BAD_SUFFIX) == 0) {
            copies.push_back(it->path().string());
        }
    }
    // The time stamp is fixed-width, so name order is time order.
    std::sort(copies.begin(), copies.end());
    return copies;
}

std::string LocalStorage::BuildJson() const {
    std::string json = "{";
    bool first = true;
    for (const auto& [name, variable] : dataProxy.Data()) {
        if (!first) {
            json += ',';
        }
        first = false;
        json += '"' + name + "\":" + variable->Encode();
    }
    return json + "}";
}

void LocalStorage::Update(float) {
    if (!dataProxy.Dirty) {
        return;
    }
    std::string error;
    bool ok = false;
    try {
        const std::string text =
            encryptKey.substr(0, KEY_LENGTH) + EncryptionUtils::Encrypt(BuildJson(), encryptKey);
        ok = WriteFile(text, &error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!ok) {
        // Stay dirty and try again next frame; say so once, not every frame.
        if (!m_WriteFailing) {
            Engine::Log::Warning(fmt::format("Cannot write {}: {}", FilePath(), error));
        }
        m_WriteFailing = true;
        return;
    }
    m_WriteFailing = false;
    ++m_WriteCount;
    dataProxy.Dirty = false;
}

// A new save goes to a temporary file in the same folder which is flushed to the disk and
// then renamed over the old one, so a crash mid-write leaves either the old or the new save.
bool LocalStorage::WriteFile(const std::string& text, std::string* error) const {
    const std::string path = FilePath();
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    // Saves are the player's alone: a temporary file left by an older version may be wider.
    const bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        *error = std::strerror(savedErrno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        *error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    Engine::PersistentStorage::Flush();
    return true;
}

} // namespace Kernel

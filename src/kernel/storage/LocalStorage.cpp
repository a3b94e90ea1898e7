#include "kernel/storage/LocalStorage.h"

#include "engine/core/Log.h"
#include "kernel/save/SaveText.h"
#include "kernel/storage/EncryptionUtils.h"
#include "kernel/storage/SaveFileSystem.h"
#include "kernel/storage/SaveWriter.h"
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
#include <random>
#include <sstream>
#include <unistd.h>

namespace Kernel {

namespace {

constexpr size_t KEY_LENGTH = 32;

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

LocalStorage::~LocalStorage() {
    if (m_Writer) {
        m_Writer->Detach(this);
    }
}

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

// Save keys come from the system's cryptographic source (the kernel's, or the browser's), not
// the game's seeded generator, so no two installs share a key and --seed runs do not make keys
// predictable. Asked for directly: setting up a generator of the crypto library's own on the way
// cost a first start millions of instructions for 32 letters.
std::string LocalStorage::GenerateKey() {
    std::string key;
    key.reserve(KEY_LENGTH);
    while (key.size() < KEY_LENGTH) {
        unsigned char bytes[64];
        if (::getentropy(bytes, sizeof bytes) != 0) {
            std::random_device device; // the standard library's way to the same source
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
        // Every first visit to a world starts without its save: nothing is wrong, so no warning.
        Engine::Log::Info(fileName + "读取的文件不存在,使用默认值");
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
    std::string json;
    BuildJsonTo(json);
    return json;
}

void LocalStorage::BuildJsonTo(std::string& out) const {
    out.clear();
    out += '{';
    bool first = true;
    for (const auto& [name, variable] : dataProxy.Data()) {
        SaveText::AppendMemberName(out, name, first);
        variable->EncodeTo(out);
    }
    out += '}';
}

void LocalStorage::TakeSnapshot(std::string& out) {
    BuildJsonTo(out);
    // A save grows slowly (costs paid gain digits): room for a quarter more keeps the next
    // snapshots from allocating.
    if (out.capacity() < out.size() + out.size() / 4) {
        out.reserve(out.size() + out.size() / 4);
    }
    dataProxy.Dirty = false;
}

void LocalStorage::OnWritten(bool ok, const std::string& error, bool newer) {
    if (ok) {
        m_WriteFailing = false;
        ++m_WriteCount;
        return;
    }
    // Say so once, not at every retry; without a newer snapshot on its way, write again.
    if (!m_WriteFailing) {
        Engine::Log::Warning(fmt::format("Cannot write {}: {}", FilePath(), error));
    }
    m_WriteFailing = true;
    if (!newer) {
        dataProxy.Dirty = true;
    }
}

void LocalStorage::Flush() {
    if (m_Writer) {
        m_Writer->FlushAll();
    } else {
        Update(0.0f);
    }
}

void LocalStorage::Update(float) {
    if (!dataProxy.Dirty || m_Writer) {
        return;
    }
    std::string error;
    if (!SaveWriter::Write(SaveFileSystem::Disk(), FilePath(), encryptKey, BuildJson(), error)) {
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

} // namespace Kernel

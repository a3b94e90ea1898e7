#include "kernel/storage/SaveWriter.h"

#include "kernel/storage/EncryptionUtils.h"
#include "kernel/storage/LocalStorage.h"

#include <algorithm>

namespace Kernel {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool HAS_THREADS = false; // the page's file system is in memory; its copy to IndexedDB is async
#else
constexpr bool HAS_THREADS = true;
#endif

} // namespace

SaveWriter::SaveWriter(SaveFileSystem& files, bool threaded) : m_Files(&files) {
    if (threaded && HAS_THREADS) {
        EncryptionUtils::Prepare(); // here, not first on the writer's thread
        m_Thread = std::thread([this] { Run(); });
    }
}

SaveWriter::~SaveWriter() {
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
    for (auto& slot : m_Slots) {
        if (slot->storage) {
            slot->storage->m_Writer = nullptr;
        }
    }
}

void SaveWriter::Attach(LocalStorage* storage, bool first) {
    if (FindSlot(storage)) {
        return;
    }
    auto slot = std::make_unique<Slot>();
    slot->storage = storage;
    slot->path = storage->FilePath();
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Slots.insert(first ? m_Slots.begin() : m_Slots.end(), std::move(slot));
    storage->m_Writer = this;
}

void SaveWriter::Detach(LocalStorage* storage) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (Slot* slot = FindSlot(storage)) {
        slot->storage = nullptr;
        storage->m_Writer = nullptr;
    }
}

SaveWriter::Slot* SaveWriter::FindSlot(const LocalStorage* storage) {
    for (auto& slot : m_Slots) {
        if (slot->storage == storage) {
            return slot.get();
        }
    }
    return nullptr;
}

void SaveWriter::Update(float delta) {
    Collect();
    m_SinceHandOver += delta;
    if (m_SinceHandOver < INTERVAL) {
        return;
    }
    const bool changed = std::any_of(m_Slots.begin(), m_Slots.end(),
                                     [](const auto& s) { return s->storage && s->storage->IsDirty(); });
    if (changed) {
        HandOver();
        m_SinceHandOver = 0;
    }
}

void SaveWriter::FlushAll() {
    HandOverNow();
    if (m_Thread.joinable()) {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Idle.wait(lock, [this] {
            return !m_Writing &&
                   std::none_of(m_Slots.begin(), m_Slots.end(), [](const auto& s) { return s->pending; });
        });
    }
    Collect();
}

void SaveWriter::HandOverNow() {
    Collect();
    HandOver();
    m_SinceHandOver = 0;
}

void SaveWriter::HandOver() {
    for (auto& slot : m_Slots) {
        if (slot->storage && slot->storage->IsDirty()) {
            Submit(*slot);
        }
    }
}

void SaveWriter::Submit(Slot& slot) {
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        slot.storage->TakeSnapshot(slot.json);
        slot.key = slot.storage->EncryptKey();
        slot.pending = true;
        slot.serial = ++m_Serial;
        if (!m_Thread.joinable()) {
            WriteNext(lock);
            return;
        }
    }
    m_Wake.notify_one();
}

void SaveWriter::Collect() {
    for (auto& slot : m_Slots) {
        bool ok = false, newer = false;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            if (!slot->finished) {
                continue;
            }
            slot->finished = false;
            ok = slot->ok;
            newer = slot->pending;
            m_CollectError = slot->error;
        }
        if (slot->storage) {
            slot->storage->OnWritten(ok, m_CollectError, newer);
        }
    }
}

void SaveWriter::Run() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;) {
        if (WriteNext(lock)) {
            continue;
        }
        if (m_Stop) {
            return;
        }
        m_Wake.wait(lock);
    }
}

bool SaveWriter::WriteNext(std::unique_lock<std::mutex>& lock) {
    Slot* next = nullptr;
    for (auto& slot : m_Slots) {
        if (slot->pending && (!next || slot->serial < next->serial)) {
            next = slot.get();
        }
    }
    if (!next) {
        return false;
    }
    next->pending = false;
    m_Writing = true;
    m_WorkPath = next->path;
    m_WorkKey = next->key;
    // Copied, not swapped: each file's snapshot keeps its own room, so the game's thread takes
    // the next one without allocating (a swap handed it the other file's, smaller, buffer).
    m_WorkJson.assign(next->json);
    lock.unlock();
    const bool ok = Write(*m_Files, m_WorkPath, m_WorkKey, m_WorkJson, m_WorkError);
    lock.lock();
    next->finished = true;
    next->ok = ok;
    next->error = m_WorkError;
    m_Writing = false;
    m_Idle.notify_all();
    return true;
}

bool SaveWriter::Write(SaveFileSystem& files, const std::string& path, const std::string& key,
                       const std::string& json, std::string& error) {
    error.clear();
    try {
        return files.Replace(path, key + EncryptionUtils::Encrypt(json, key), &error);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

} // namespace Kernel

#pragma once

#include "kernel/storage/SaveFileSystem.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Kernel {

class LocalStorage;

// Writes save files off the game's thread. The game hands it a snapshot (the JSON text) of
// every attached storage that changed, at most once every INTERVAL seconds of play and at
// once when flushed; one writer thread encrypts and replaces the files, oldest snapshot first.
// A newer snapshot of a file replaces one still waiting, and goes behind the others, so the
// files on the disk always hold what the game held at one moment, in the order it held it.
// Results come back to the game's thread on the next Update or flush: a failed write marks its
// storage as failing and dirty again, so it is retried.
class SaveWriter {
public:
    // Seconds of play between two snapshots of the same file.
    static constexpr float INTERVAL = 1.0f;

    // Writes through `files`; without a thread (`threaded` false, or where the platform has
    // none) every write happens when it is handed over.
    explicit SaveWriter(SaveFileSystem& files = SaveFileSystem::Disk(), bool threaded = true);
    // Writes what waits, then stops the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Storages changed at one hand-over are written in the order they were attached; `first`
    // puts this one before all attached so far.
    void Attach(LocalStorage* storage, bool first = false);
    // A snapshot already handed over is still written.
    void Detach(LocalStorage* storage);

    // Once a frame, on the game's thread: takes the results of finished writes, and hands
    // over the changed storages when INTERVAL seconds passed since the last hand-over.
    void Update(float delta);
    // Hands over every changed storage now and waits until all is written (going to the
    // background, quitting).
    void FlushAll();
    // Hands over every changed storage now without waiting: what is handed over later is
    // written after it (a record that must not reach the disk before what it records).
    void HandOverNow();

    // Encrypts `json` with `key` and replaces the file at `path` with it through `files`;
    // false with `error` set when that failed. Every save is written this way.
    static bool Write(SaveFileSystem& files, const std::string& path, const std::string& key,
                      const std::string& json, std::string& error);

    // Replaces the file system (tests); call before anything is handed over.
    void SetFileSystem(SaveFileSystem& files) { m_Files = &files; }

private:
    // One file: what waits to be written and what came of the last write.
    struct Slot {
        LocalStorage* storage = nullptr; // null once detached
        std::string path, key, json;     // the snapshot, while pending
        bool pending = false;
        uint64_t serial = 0; // hand-over order; the smallest pending is written first
        bool finished = false, ok = false;
        std::string error;
    };

    void HandOver();
    void Submit(Slot& slot);
    // Takes the results on the game's thread.
    void Collect();
    void Run();
    // Writes the oldest pending slot; `lock` is held on entry and exit. False when none.
    bool WriteNext(std::unique_lock<std::mutex>& lock);
    Slot* FindSlot(const LocalStorage* storage);

    SaveFileSystem* m_Files;
    std::vector<std::unique_ptr<Slot>> m_Slots;
    float m_SinceHandOver = INTERVAL;
    uint64_t m_Serial = 0;
    bool m_Writing = false;
    bool m_Stop = false;
    std::mutex m_Mutex;
    std::condition_variable m_Wake; // something to write, or stop
    std::condition_variable m_Idle; // a write finished
    std::string m_CollectError;     // the game thread's copy of a result's error
    // The writer thread's own buffers.
    std::string m_WorkPath, m_WorkKey, m_WorkJson, m_WorkError;
    std::thread m_Thread;
};

} // namespace Kernel

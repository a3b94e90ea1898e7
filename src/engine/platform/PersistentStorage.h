#pragma once

namespace Engine {

// The device's persistent storage beneath the data folder. On desktop a written and synced file
// is already on the disk; in the browser the data folder is a file system in memory backed by
// IndexedDB, and what was written reaches IndexedDB only when it is flushed.
class PersistentStorage {
public:
    // Call after a file in the data folder was written or replaced: in the browser it starts
    // copying the data folder to IndexedDB (one copy at a time; a call during a copy makes one
    // more copy follow). Does nothing on desktop.
    static void Flush();
};

} // namespace Engine

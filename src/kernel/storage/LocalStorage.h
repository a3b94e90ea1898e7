#pragma once

#include "kernel/events/Event.h"
#include "kernel/save/ISaveVariable.h"

#include <string>
#include <utility>
#include <vector>

namespace Kernel {

// Base of every saved data set. A subclass lists its save variables; Init fills them from one
// encrypted file and listens to their changes. The game's storages are attached to a
// SaveWriter, which writes them off the game's thread and paces the writes; a storage on its own
// (the tools, tests) is rewritten whole by Update on the calling thread, once after any number of
// changes. File: <data folder>/<fileName>.data, the
// 32-character key in the clear followed by the Base64 AES cipher text of a compact JSON object of the
// variables.
class SaveWriter;

class LocalStorage {
public:
    // The (name, variable) pairs of a storage, in declaration order.
    using Registration = std::vector<std::pair<std::string, ISaveVariable*>>;

    // The variables found on a storage, by name in insertion order, and whether memory holds
    // changes the file does not have.
    class LocalStorageDataProxy {
    public:
        // Takes the owner's variables.
        void Init(LocalStorage* owner);
        // Listens to "event_change" on every variable.
        void AddChangeListener();
        // The variables in file order.
        const Registration& Data() const { return m_Data; }
        // The variable called `name`, or null.
        ISaveVariable* Find(const std::string& name) const;

        bool Dirty = false; // memory holds changes that are not in the file yet

    private:
        void OnValueChange(Event* e);
        Registration m_Data;
    };

    // The key alphabet: the 62 ASCII letters and digits.
    static constexpr const char* KEYS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

    // A storage for <fileName>.data; reads nothing yet.
    explicit LocalStorage(std::string fileName);
    virtual ~LocalStorage();
    LocalStorage(const LocalStorage&) = delete;
    LocalStorage& operator=(const LocalStorage&) = delete;

    // Registers the variables, reads the file, starts listening, then runs OnInit.
    void Init();
    // For changes the variables cannot see (a record changed in place).
    void MarkDirty() { dataProxy.Dirty = true; }
    // A storage on its own: writes the file when something changed; a failed write stays dirty
    // and is retried. Does nothing while attached to a writer, which paces the writes itself.
    void Update(float delta);
    // Writes now when dirty (through the writer, waiting for it, when attached); for the game
    // going to the background or quitting.
    void Flush();

    // The file's base name.
    const std::string& FileName() const { return fileName; }
    // Where the file lives: <data folder>/<fileName>.data.
    std::string FilePath() const;
    // True when changes wait for the next Update.
    bool IsDirty() const { return dataProxy.Dirty; }
    // The key of this storage's file.
    const std::string& EncryptKey() const { return encryptKey; }
    // The JSON text that the next write encrypts.
    std::string BuildJson() const;
    // The same into `out` (cleared first), reusing its storage.
    void BuildJsonTo(std::string& out) const;
    // The writer this storage is attached to, or null.
    SaveWriter* Writer() const { return m_Writer; }
    // How many times the file was written (tests and benchmarks).
    int WriteCount() const { return m_WriteCount; }
    // True from a failed write until the next one that succeeds.
    bool IsWriteFailing() const { return m_WriteFailing; }
    // The kept copies of unreadable saves (<file>.data.<time>.bad), oldest first.
    std::vector<std::string> BadCopies() const;
    // For a saved value the game can't use (`why` says which): keeps a copy of the file as
    // read beside it before the next write replaces it. Once per storage and run.
    void KeepAside(const std::string& why);
    // True when this run found the file unreadable or holding values it can't use, and kept
    // a copy of it aside.
    bool WasKeptAside() const { return m_KeptAside; }

    // How many copies of unreadable saves are kept.
    static constexpr size_t KEPT_BAD_COPIES = 3;
    static constexpr const char* BAD_SUFFIX = ".bad";

protected:
    // The (name, variable) pairs of the subclass, in declaration order.
    virtual Registration SaveVariables() = 0;
    // After the file was read and listening started; changes made here are saved.
    virtual void OnInit() {}
    // After the file was read: puts every value the game can't use back in range and says
    // which ones it changed (nothing when all were usable). The file is then kept aside.
    virtual std::vector<std::string> RepairValues() { return {}; }

private:
    friend class SaveWriter;
    // The writer's side: the JSON of the current values into `out`, no longer dirty.
    void TakeSnapshot(std::string& out);
    // The writer's side: a snapshot was written (`ok`) or not; `newer` when a later one waits.
    void OnWritten(bool ok, const std::string& error, bool newer);
    void ReadLocalData();
    void KeepBadFile(const std::string& path) const;
    static std::string GenerateKey();
    void FirstSet() { encryptKey = GenerateKey(); }

    std::string fileName;
    std::string encryptKey;
    LocalStorageDataProxy dataProxy;
    int m_WriteCount = 0;
    bool m_WriteFailing = false;
    bool m_KeptAside = false;
    SaveWriter* m_Writer = nullptr;
};

} // namespace Kernel

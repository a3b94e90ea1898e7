#pragma once

#include "kernel/events/Event.h"
#include "kernel/events/EventDispatcher.h"
#include "kernel/save/ISaveVariable.h"
#include "kernel/save/SaveText.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Kernel {

// A saved map from 32-bit integer to 32-bit integer, kept in insertion order. Writes raise
// "event_change"; Decode does not.
template <class TKey = int32_t, class TValue = int32_t>
class SaveDictionary : public EventDispatcher, public ISaveVariable {
    static_assert(std::is_same_v<TKey, int32_t> && std::is_same_v<TValue, int32_t>,
                  "the game saves int32_t to int32_t dictionaries");

public:
    // Adds or replaces the entry of `key` and raises "event_change".
    void Set(TKey key, TValue value) {
        if (auto* entry = Find(key)) {
            // A replaced entry keeps its position, so the order of the saved text doesn't change.
            entry->second = value;
        } else {
            dictionary.emplace_back(key, value);
        }
        // Raised after the write, so listeners read the new value, and raised even when the value
        // is the same as before. A listener that calls Set again on this dictionary starts a
        // nested dispatch.
        DispatchEvent(Event::CHANGE);
    }
    // The value of `key`; a missing key throws std::out_of_range (test ContainsKey first).
    TValue Get(TKey key) const {
        for (const auto& entry : dictionary) {
            if (entry.first == key) {
                return entry.second;
            }
        }
        throw std::out_of_range("save dictionary has no key " + std::to_string(key));
    }
    // True when `key` has an entry.
    bool ContainsKey(TKey key) const {
        for (const auto& entry : dictionary) {
            if (entry.first == key) {
                return true;
            }
        }
        return false;
    }
    // Number of entries.
    int Count() const { return static_cast<int>(dictionary.size()); }
    // The entries in insertion order.
    const std::vector<std::pair<TKey, TValue>>& Entries() const { return dictionary; }

    std::string Encode() const override {
        std::string text;
        EncodeTo(text);
        return text;
    }
    void EncodeTo(std::string& out) const override {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : dictionary) {
            if (!first) {
                out += ',';
            }
            first = false;
            out += '"';
            SaveText::AppendInt(out, key);
            out += "\":";
            SaveText::AppendInt(out, value);
        }
        out += '}';
    }
    void Decode(const nlohmann::ordered_json& obj) override {
        if (!obj.is_object()) {
            throw std::invalid_argument("a save dictionary needs a JSON object, not " + obj.dump());
        }
        std::vector<std::pair<TKey, TValue>> decoded;
        for (const auto& [name, value] : obj.items()) {
            const TKey key = SaveText::ParseInt32(name);
            const TValue v = SaveText::ToInt32(value);
            bool replaced = false;
            for (auto& entry : decoded) {
                if (entry.first == key) {
                    entry.second = v;
                    replaced = true;
                }
            }
            if (!replaced) {
                decoded.emplace_back(key, v);
            }
        }
        dictionary = std::move(decoded);
    }
    Payload GetValue() const override { throw std::logic_error("SaveDictionary has no single value"); }
    IEventDispatcher& ChangeDispatcher() override { return *this; }

private:
    // The pointer is valid only until the next insertion or Decode, as either may replace the
    // vector's storage.
    std::pair<TKey, TValue>* Find(TKey key) {
        for (auto& entry : dictionary) {
            if (entry.first == key) {
                return &entry;
            }
        }
        return nullptr;
    }

    std::vector<std::pair<TKey, TValue>> dictionary;
};

} // namespace Kernel

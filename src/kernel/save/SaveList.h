#pragma once

#include "kernel/events/Event.h"
#include "kernel/events/EventDispatcher.h"
#include "kernel/save/ISaveVariable.h"
#include "kernel/save/SaveRecord.h"
#include "kernel/save/SaveText.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kernel {

// A saved ordered list of 32-bit integers or of records (SaveRecord). Add and element writes
// raise "event_change"; RemoveAt and Decode do not.
template <class T> class SaveList : public EventDispatcher, public ISaveVariable {
    static_assert(std::is_same_v<T, int32_t> || SaveRecord<T>, "a save list holds int32_t or records");

public:
    // Appends `value` and raises "event_change".
    void Add(const T& value) {
        list.push_back(value);
        DispatchEvent(Event::CHANGE);
    }
    // Replaces element `i` and raises "event_change". Throws std::out_of_range.
    void Set(size_t i, const T& value) {
        list.at(i) = value;
        DispatchEvent(Event::CHANGE);
    }
    // Removes element `index`, without a change event. Throws std::out_of_range.
    void RemoveAt(size_t index) {
        if (index >= list.size()) {
            throw std::out_of_range("save list index out of range");
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Index of the first element equal to `value`, or -1.
    int IndexOf(const T& value) const {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == value) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Replaces every element, without a change event (a save put right as it is read).
    void Replace(std::vector<T> items) { list = std::move(items); }
    // Number of elements.
    int Count() const { return static_cast<int>(list.size()); }
    // Element `i`. Throws std::out_of_range.
    const T& operator[](size_t i) const { return list.at(i); }
    // Element `i` for a change in place; nobody is told, so the owner marks its storage dirty.
    T& At(size_t i) { return list.at(i); }
    // The elements, in order.
    const std::vector<T>& Items() const { return list; }

    std::string Encode() const override {
        std::string text;
        EncodeTo(text);
        return text;
    }
    void EncodeTo(std::string& out) const override {
        out += '[';
        bool first = true;
        for (const T& element : list) {
            if (!first) {
                out += ',';
            }
            first = false;
            EncodeElement(out, element);
        }
        out += ']';
    }
    void Decode(const nlohmann::ordered_json& obj) override {
        if (!obj.is_array()) {
            throw std::invalid_argument("a save list needs a JSON array, not " + obj.dump());
        }
        std::vector<T> decoded;
        decoded.reserve(obj.size());
        for (const auto& element : obj) {
            decoded.push_back(DecodeElement(element));
        }
        list = std::move(decoded);
    }
    Payload GetValue() const override { throw std::logic_error("SaveList has no single value"); }
    IEventDispatcher& ChangeDispatcher() override { return *this; }

private:
    static void EncodeElement(std::string& out, const T& element) {
        if constexpr (SaveRecord<T>) {
            T copy = element;
            out += '{';
            bool first = true;
            copy.VisitFields([&](const char* name, int& field) {
                SaveText::AppendMemberName(out, name, first);
                SaveText::AppendInt(out, field);
            });
            out += '}';
        } else {
            SaveText::AppendInt(out, element);
        }
    }
    static T DecodeElement(const nlohmann::ordered_json& element) {
        if constexpr (SaveRecord<T>) {
            if (!element.is_object()) {
                throw std::invalid_argument("a save record needs a JSON object, not " + element.dump());
            }
            T record{};
            record.VisitFields([&](const char* name, int& field) {
                const auto it = element.find(name);
                if (it != element.end()) {
                    field = SaveText::ToInt32(*it);
                }
            });
            return record;
        } else {
            return SaveText::ToInt32(element);
        }
    }

    std::vector<T> list;
};

} // namespace Kernel

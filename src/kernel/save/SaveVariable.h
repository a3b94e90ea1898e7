#pragma once

#include "kernel/events/Event.h"
#include "kernel/events/EventDispatcher.h"
#include "kernel/save/ISaveVariable.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Kernel {

// One saved value of type T that raises "event_change" on itself when it changes.
template <class T> class SaveVariable : public EventDispatcher, public ISaveVariable {
public:
    // Starts at T's default.
    SaveVariable() = default;
    // Starts at `defaultValue`.
    explicit SaveVariable(T defaultValue) : mValue(std::move(defaultValue)) {}

    // The current value.
    const T& Value() const { return mValue; }
    // Takes `value` and raises "event_change", unless it equals the current value.
    void SetValue(const T& value) {
        if (value == mValue) {
            return;
        }
        mValue = value;
        DispatchEvent(Event::CHANGE);
    }
    // The untyped setter: `value` must hold a T (throws std::bad_any_cast otherwise).
    virtual void SetValue(const Payload& value) { SetValue(std::any_cast<const T&>(value)); }
    // Back to T's default, without a change event.
    virtual void Clear() { mValue = T{}; }
    // Reads the value from its JSON form.
    void Decode(const nlohmann::ordered_json& obj) override { SetValue(obj.get<T>()); }
    // The text form of the value.
    virtual std::string ToString() const {
        std::ostringstream s;
        s << mValue;
        return s.str();
    }
    // The value's JSON text; text values are quoted so the file stays valid JSON.
    std::string Encode() const override {
        if constexpr (std::is_convertible_v<T, std::string>) {
            return nlohmann::ordered_json(mValue).dump();
        } else {
            return ToString();
        }
    }
    Payload GetValue() const override { return mValue; }
    IEventDispatcher& ChangeDispatcher() override { return *this; }

protected:
    T mValue{};
};

} // namespace Kernel

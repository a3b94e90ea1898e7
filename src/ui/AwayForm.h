#pragma once

#include "ui/UIAwayForm.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Game {

// "While you were away": what the storages and generators gathered while the game was closed,
// shown before play resumes; one button closes it.
class AwayForm : public Engine::ComponentT<AwayForm, UIAwayForm> {
public:
    // What one opening shows; the opener keeps it alive until the form has closed.
    struct AwayInfo {
        int64_t Seconds = 0;               // time away that counted
        int32_t Sand = 0;                  // sand gathered
        std::function<void()> CloseAction; // run once when the button closes the form
    };

    AwayForm() = default;
    // A copy starts without an opening.
    AwayForm(const AwayForm& other);

    // The time away as the form words it: "3 h 20 min", "45 min", "1 min".
    static std::string FormatDuration(int64_t seconds);

    // Binds the button, once for the life of the form object.
    void OnInit(const void* userData) override;
    // Shows the texts for the AwayInfo given as user data.
    void OnOpen(const void* userData) override;
    // The button: runs the close action of this opening once, then fades the form out.
    void OkHandle();

    const AwayInfo* GetAwayInfo() const { return awayInfo; }

private:
    const AwayInfo* awayInfo = nullptr; // owned by the opener
    bool answered = false;              // the button of this opening has run
};

} // namespace Game

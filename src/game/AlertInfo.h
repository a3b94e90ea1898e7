#pragma once

#include <functional>
#include <string>

namespace Game {

// A yes/no question for the alert form and what each answer runs; the asker keeps it alive
// until the form has closed.
struct AlertInfo {
    std::string Content;               // the question
    std::string YesLabel = "Yes";      // caption of the yes button
    std::string NoLabel = "No";        // caption of the no button
    std::function<void()> YesAction;   // run on yes, when set
    std::function<void()> NoAction;    // run on no, when set
    std::function<void()> CloseAction; // run on close, when set
};

} // namespace Game

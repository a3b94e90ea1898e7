#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Kernel {
class Event;
class SaveVariableInt;
} // namespace Kernel

namespace Game {

// Drives a money label from a saved amount: the label shows the amount in short form
// (12.35K), and every change bumps it up to TargetScale and back, showing the new amount at
// the top of the bump. Changes in quick succession bump faster; half a second of calm
// brings the normal speed back. Call Destroy() before the variable goes away.
class MoneyLabelDecorate {
public:
    // Bump time per half at the start of a burst, its step per change and its floor (seconds).
    static constexpr float BUMP_TIME = 0.15f;
    static constexpr float BUMP_STEP = 0.002f;
    static constexpr float BUMP_MIN = 0.03f;
    // Calm (seconds) after which a burst ends.
    static constexpr float COMBO_RESET = 0.5f;

    // Shows `variable` on `label` at once and follows its changes; neither is owned.
    MoneyLabelDecorate(Engine::Text* label, Kernel::SaveVariableInt* variable);
    ~MoneyLabelDecorate();
    MoneyLabelDecorate(const MoneyLabelDecorate&) = delete;
    MoneyLabelDecorate& operator=(const MoneyLabelDecorate&) = delete;

    // Shows the current amount, bumping the label when `tween` is set.
    void SetValue(bool tween);
    // The variable's change listener.
    void OnValueChange(Kernel::Event* e);
    // Ends the burst: the next bump runs at the normal speed.
    void ClearCombo() { comboCount = 0; }
    // Stops following the variable and cancels the pending burst reset.
    void Destroy();

    Engine::Vector3 TargetScale{1.3f, 1.3f, 1.3f}; // scale at the top of a bump
    Engine::Vector3 NormalScale{1, 1, 1};          // the label's own scale

    // Changes in the current burst.
    int GetComboCount() const { return comboCount; }
    // Seconds per half of the last bump started.
    float GetLastBumpTime() const { return m_LastBumpTime; }

private:
    std::string Current() const;

    Engine::Ref<Engine::Text> label;
    Kernel::SaveVariableInt* variable = nullptr;
    int comboCount = 0;
    std::optional<std::string> prevString;
    float m_LastBumpTime = 0;
    bool m_Listening = false;
};

} // namespace Game

#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/GuiForm.h"

#include <array>
#include <string>

namespace Engine {
class Button;
class GameObject;
class Slider;
} // namespace Engine

namespace Game {

// The sound settings, opened from the gear on the start form: for the music, the sounds and
// the button sounds, an on/off switch and a volume slider. A change is heard at once and kept
// in the setting store (a volume when the finger lifts, so a drag writes the file once).
class SettingsForm : public Engine::ComponentT<SettingsForm, GuiForm> {
public:
    // The rows' objects below the form, and the sound group each one sets.
    struct RowInfo {
        const char* path;
        const char* group;
    };
    static constexpr std::array<RowInfo, 3> ROWS = {RowInfo{"Panel/MusicRow", "Music"},
                                                    RowInfo{"Panel/SoundRow", "Sound"},
                                                    RowInfo{"Panel/UISoundRow", "UISound"}};
    static constexpr const char* PATH_CLOSE = "Panel/Close";
    // Shown once the run is finished: opens the win form again.
    static constexpr const char* PATH_STORY = "Panel/StoryBtn";
    static constexpr const char* PATH_STORY_LABEL = "Panel/StoryBtn/Label";
    static constexpr const char* PATH_LANGUAGE = "Panel/LanguageRow/Choice";

    void OnInit(const void* userData) override;
    void OnOpen(const void* userData) override;

    // Flips the group's mute (the switch of its row), remembered at once.
    void ToggleMute(size_t row);
    // The volume shown and heard while the slider moves; `keep` stores it.
    void ChangeVolume(size_t row, float volume, bool keep);

    // Moves to the next of the four languages (the language button), applied at once.
    void NextLanguage();

    // The widgets of one row (found when the form initialises).
    struct Row {
        std::string group;
        Engine::Ref<Engine::GameObject> on;  // shown while the group is heard
        Engine::Ref<Engine::GameObject> off; // shown while it is muted
        Engine::Ref<Engine::Slider> slider;
        Engine::Ref<Engine::Text> percent;
    };
    const Row& GetRow(size_t row) const { return m_Rows[row]; }

private:
    void Show(size_t row);
    // The labels in the current language, the language button showing its name.
    void Relabel();

    std::array<Row, ROWS.size()> m_Rows;
    Engine::Ref<Engine::GameObject> m_Story;
};

} // namespace Game

#include "ui/SettingsForm.h"

#include "data/user/UserData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "framework/GameEntry.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/sound/SoundComponent.h"
#include "game/UIFormId.h"
#include "game/language/Languages.h"
#include "game/sound/SoundExtension.h"
#include "ui/LocalizedLabel.h"
#include "ui/UIExtension.h"
#include "ui/WidgetPath.h"

#include <cmath>
#include <fmt/format.h>

namespace Game {

namespace {

// Null without a sound component, so callers have to test the result.
Framework::SoundGroup* Group(const std::string& name) {
    Framework::SoundComponent* sound = Framework::GameEntry::Sound;
    return sound ? sound->GetSoundGroup(name) : nullptr;
}

} // namespace

void SettingsForm::OnInit(const void* userData) {
    GuiForm::OnInit(userData);
    for (size_t i = 0; i < ROWS.size(); ++i) {
        Row& row = m_Rows[i];
        row.group = ROWS[i].group;
        Engine::Transform* root = GetTransform()->Find(ROWS[i].path);
        row.on = FindWidgetObject(root, "Toggle/On");
        row.off = FindWidgetObject(root, "Toggle/Off");
        row.percent = FindWidget<Engine::Text>(root, "Percent");
        row.slider = FindWidget<Engine::Slider>(root, "Slider");
        if (auto toggle = FindWidget<Engine::Button>(root, "Toggle")) {
            toggle->onClick.AddListener([this, i] { ToggleMute(i); });
        }
        if (Engine::Slider* slider = row.slider.Get()) {
            slider->onValueChanged.AddListener([this, i](float v) { ChangeVolume(i, v, false); });
            slider->onRelease.AddListener([this, i](float v) { ChangeVolume(i, v, true); });
        }
    }
    if (auto close = FindWidget<Engine::Button>(GetTransform(), PATH_CLOSE)) {
        close->onClick.AddListener([this] { Close(); });
    }
    m_Story = FindWidgetObject(GetTransform(), PATH_STORY);
    if (auto story = FindWidget<Engine::Button>(GetTransform(), PATH_STORY)) {
        story->onClick.AddListener([] {
            if (Framework::GameEntry::UI) {
                UIExtension::OpenUIForm(*Framework::GameEntry::UI, UIFormId::WinForm, nullptr);
            }
        });
    }
    if (auto language = FindWidget<Engine::Button>(GetTransform(), PATH_LANGUAGE)) {
        language->onClick.AddListener([this] { NextLanguage(); });
    }
}

void SettingsForm::NextLanguage() {
    Framework::LocalizationComponent* localization = Framework::GameEntry::Localization;
    if (!localization) {
        return;
    }
    Languages::Apply(Languages::Next(localization->GetLanguage()));
    Relabel();
}

void SettingsForm::Relabel() {
    Engine::Transform* root = GetTransform();
    LocalizeLabel(root, "Panel/Title", "Settings.Title");
    LocalizeLabel(root, "Panel/MusicRow/Label", "Settings.Music");
    LocalizeLabel(root, "Panel/SoundRow/Label", "Settings.Sounds");
    LocalizeLabel(root, "Panel/UISoundRow/Label", "Settings.Buttons");
    LocalizeLabel(root, "Panel/LanguageRow/Label", "Settings.Language");
    LocalizeLabel(root, PATH_STORY_LABEL, "Settings.Story");
    for (const RowInfo& row : ROWS) {
        Engine::Transform* at = root->Find(row.path);
        LocalizeLabel(at, "Toggle/On/Label", "Settings.On");
        LocalizeLabel(at, "Toggle/Off/Label", "Settings.Off");
    }
    if (auto label = FindWidget<Engine::Text>(root, "Panel/LanguageRow/Choice/Label")) {
        const Framework::LocalizationComponent* localization = Framework::GameEntry::Localization;
        label->SetText(
            Languages::NativeName(localization ? localization->GetLanguage() : Framework::Language::English));
    }
}

void SettingsForm::OnOpen(const void* userData) {
    GuiForm::OnOpen(userData);
    if (Engine::GameObject* story = m_Story.Get()) {
        story->SetActive(Context().User().FinishShown.Value() != 0);
    }
    Relabel();
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        if (Engine::Slider* slider = m_Rows[i].slider.Get()) {
            const Framework::SoundGroup* group = Group(m_Rows[i].group);
            slider->SetValue(group ? group->GetVolume() : 0.0f);
        }
        Show(i);
    }
}

void SettingsForm::ToggleMute(size_t row) {
    Framework::SoundComponent* sound = Framework::GameEntry::Sound;
    const Framework::SoundGroup* group = Group(m_Rows[row].group);
    if (!sound || !group) {
        return;
    }
    // The new state is the inverse of what the group reports, not of what the switch displays.
    SoundExtension::Mute(*sound, m_Rows[row].group, !group->IsMute());
    Show(row);
}

void SettingsForm::ChangeVolume(size_t row, float volume, bool keep) {
    Framework::SoundComponent* sound = Framework::GameEntry::Sound;
    Framework::SoundGroup* group = Group(m_Rows[row].group);
    if (!sound || !group) {
        return;
    }
    if (keep) {
        SoundExtension::SetVolume(*sound, m_Rows[row].group, volume);
    } else {
        // During a drag the volume goes straight to the group, bypassing SoundExtension; the
        // release event comes with keep set and takes the other branch.
        group->SetVolume(volume);
    }
    Show(row);
}

void SettingsForm::Show(size_t row) {
    const Row& r = m_Rows[row];
    const Framework::SoundGroup* group = Group(r.group);
    const bool muted = group && group->IsMute();
    if (Engine::GameObject* on = r.on.Get()) {
        on->SetActive(!muted);
    }
    if (Engine::GameObject* off = r.off.Get()) {
        off->SetActive(muted);
    }
    if (Engine::Text* percent = r.percent.Get()) {
        // Rounded to the nearest percent, halves away from zero: 0.375 gives 37.5 and shows "38%".
        // Muting does not alter this number, which is the group's volume.
        const int value = static_cast<int>(std::lround((group ? group->GetVolume() : 0.0f) * 100.0f));
        percent->SetText(fmt::format("{}%", value));
    }
}

} // namespace Game

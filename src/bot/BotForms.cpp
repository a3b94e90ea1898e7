#include "bot/BotForms.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "framework/GameEntry.h"
#include "framework/ui/UIComponent.h"
#include "game/UIFormId.h"
#include "ui/AlertForm.h"
#include "ui/AwayForm.h"
#include "ui/TreasureGotForm.h"
#include "ui/UIExtension.h"
#include "ui/UpgradeForm.h"
#include "ui/UpgradeListItem.h"
#include "ui/WinForm.h"

#include <cstdlib>

namespace Game::Bot {

namespace {

// The form of `id` when it is open and shown.
template <class T> const T* OpenForm(UIFormId id) {
    if (!Framework::GameEntry::UI) {
        return nullptr;
    }
    // The cast also covers a failed lookup: a null form, or one of another class, comes out as
    // null and counts as not open.
    const auto* form = dynamic_cast<const T*>(UIExtension::GetUIForm(*Framework::GameEntry::UI, id));
    return form && form->GetGameObject() && form->GetGameObject()->IsActiveInHierarchy() ? form : nullptr;
}

const UpgradeForm* OpenUpgradeForm() {
    return OpenForm<UpgradeForm>(UIFormId::Upgrade);
}

std::optional<Engine::Vector2> ButtonCentre(const Engine::Ref<Engine::Button>& button) {
    return button ? BotForms::ScreenCentre(button->GetGameObject()->GetComponent<Engine::RectTransform>())
                  : std::nullopt;
}

// The first number a label shows ("x1.5", "12 /s", "+20%"), as a reader takes it in.
float NumberIn(const Engine::Ref<Engine::Text>& label) {
    // Starts at the first digit, or at a point with something after it, and lets strtof stop at
    // the first character that doesn't fit: "x1.5" gives 1.5, "12 /s" gives 12. A sign before the
    // number is skipped, so "+20%" gives 20. No label or no number gives 0.
    if (!label) {
        return 0;
    }
    const std::string& text = label->GetText();
    for (size_t i = 0; i < text.size(); ++i) {
        if ((text[i] >= '0' && text[i] <= '9') || (text[i] == '.' && i + 1 < text.size())) {
            return std::strtof(text.c_str() + i, nullptr);
        }
    }
    return 0;
}

} // namespace

std::optional<Engine::Vector2> BotForms::ScreenCentre(const Engine::RectTransform* rect) {
    if (!rect || !rect->GetGameObject() || !rect->GetGameObject()->IsActiveInHierarchy()) {
        return std::nullopt;
    }
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Overlay canvases are laid out in screen pixels.
    const Engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    // A middle exactly on the screen's edge still counts; a widget that is partly visible with its
    // middle outside does not.
    if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(Engine::Screen::GetWidth()) ||
        centre.y > static_cast<float>(Engine::Screen::GetHeight())) {
        return std::nullopt;
    }
    return centre;
}

bool BotForms::ReadUpgradeRows(std::vector<UpgradeRow>& rows) {
    // Cleared before the form is looked up, so a false result leaves no old rows behind. True with
    // no rows means the form is open but shows nothing that can be tapped.
    rows.clear();
    const UpgradeForm* form = OpenUpgradeForm();
    if (!form) {
        return false;
    }
    const Engine::GameObject* listObject = form->GetList() ? form->GetList()->GetGameObject() : nullptr;
    const auto* viewport = listObject ? listObject->GetComponent<Engine::RectTransform>() : nullptr;
    std::vector<UpgradeListItem*> items;
    form->GetGameObject()->GetComponentsInChildren(items);
    for (const UpgradeListItem* item : items) {
        if (item->type < 0 || !item->UpgradeButton) {
            continue;
        }
        const auto* buttonRect = item->UpgradeButton->GetGameObject()->GetComponent<Engine::RectTransform>();
        const std::optional<Engine::Vector2> at = ScreenCentre(buttonRect);
        // Rows scrolled out of the list's window can't be tapped.
        if (!at || (viewport && !Engine::RectTransformUtility::RectangleContainsScreenPoint(viewport, *at))) {
            continue;
        }
        UpgradeRow row;
        row.type = item->type;
        row.price = item->price;
        row.gray = item->IsBtnGray();
        row.max = item->hasMaxLevel;
        row.now = NumberIn(item->PrevValueLabel);
        row.next = NumberIn(item->NextValueLabel);
        row.tapAt = *at;
        rows.push_back(row);
    }
    return true;
}

std::optional<std::pair<Engine::Vector2, Engine::Vector2>> BotForms::UpgradeListWindow() {
    const UpgradeForm* form = OpenUpgradeForm();
    const Engine::GameObject* listObject =
        form && form->GetList() ? form->GetList()->GetGameObject() : nullptr;
    const auto* rect = listObject ? listObject->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) {
        return std::nullopt;
    }
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Unlike ScreenCentre, this doesn't check that the list is active or inside the screen, so the
    // corners may lie beyond its edges.
    return std::make_pair(Engine::Vector2{corners[0].x, corners[0].y},
                          Engine::Vector2{corners[2].x, corners[2].y});
}

std::optional<Engine::Vector2> BotForms::UpgradeCloseButton() {
    const UpgradeForm* form = OpenUpgradeForm();
    return form ? ButtonCentre(form->CloseBtn) : std::nullopt;
}

bool BotForms::ReadAlert(Engine::Vector2& yes, Engine::Vector2& no) {
    const AlertForm* form = OpenForm<AlertForm>(UIFormId::AlertForm);
    if (!form) {
        return false;
    }
    const auto yesAt = ButtonCentre(form->YesBtn);
    // When the No button is absent or not drawn, the close button stands in for it, since closing
    // the form also turns the question down.
    const auto noAt = ButtonCentre(form->NoBtn) ? ButtonCentre(form->NoBtn) : ButtonCentre(form->CloseBtn);
    // Both answers must be reachable; otherwise the outputs keep the caller's values.
    if (!yesAt || !noAt) {
        return false;
    }
    yes = *yesAt;
    no = *noAt;
    return true;
}

std::optional<Engine::Vector2> BotForms::AwayOkButton() {
    const AwayForm* form = OpenForm<AwayForm>(UIFormId::Away);
    return form ? ButtonCentre(form->OkBtn) : std::nullopt;
}

std::optional<Engine::Vector2> BotForms::TreasureCloseButton() {
    const TreasureGotForm* form = OpenForm<TreasureGotForm>(UIFormId::TreasureGot);
    return form ? ButtonCentre(form->CloseBtn) : std::nullopt;
}

std::optional<Engine::Vector2> BotForms::WinCloseButton() {
    const WinForm* form = OpenForm<WinForm>(UIFormId::WinForm);
    return form ? ButtonCentre(form->CloseBtn) : std::nullopt;
}

} // namespace Game::Bot

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameContextUser.h"
#include "ui/ImageLoader.h"

#include <cstdint>

namespace Kernel {
class Event;
class SaveVariableInt;
} // namespace Kernel

namespace Game {

// One row of the upgrade form: an upgrade type with its icon, name, level, the value now and
// at the next level, the price in gold and the buy button, grey when the player can't pay or
// the type is at its highest level.
class UpgradeListItem : public Engine::ComponentT<UpgradeListItem>, public Quarn::GameContextUser {
public:
    // Where the price and its gold icon are centred on the button.
    static constexpr float PRICE_SLOT_WIDTH = 220;
    static constexpr float PRICE_ICON_GAP = 10;
    // Where "Max" stands on the button.
    static constexpr float MAX_LABEL_X = -30;

    UpgradeListItem() = default;
    // A copy starts unset and unsubscribed.
    UpgradeListItem(const UpgradeListItem& other);
    ~UpgradeListItem() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::ObjectRemap& remap) override;

    // Shows `upgradeType` at the player's current level; the first call starts following the
    // gold of the context's save (the form hands its context on before).
    void SetData(int32_t upgradeType);
    // Greys the button (and stops it taking taps) or gives it its colour back.
    void SetBtnGray(bool value);
    // Greys the button when the player's gold no longer pays for the next level.
    void RefreshPrice(Kernel::Event* e);
    // Buys the next level: takes the gold, raises the level, tells the game, refreshes the row.
    void UpgradeHandle();

    // Widgets, set on the template.
    Engine::Ref<Engine::Text> NameLabel;
    Engine::Ref<Engine::Text> LevelLabel;
    Engine::Ref<Engine::Text> PrevValueLabel;
    Engine::Ref<Engine::Text> NextValueLabel;
    Engine::Ref<Engine::Text> UpgradePriceLabel;
    Engine::Ref<Engine::RectTransform> GoldIcon;
    Engine::Ref<Engine::Button> UpgradeButton;
    Engine::Ref<Engine::GameObject> Arrow;
    Engine::Ref<ImageLoader> Icon;

    int price = 0;            // gold for the next level
    bool hasMaxLevel = false; // the type is at its highest level
    int type = -1;            // the upgrade type shown, -1 until set
    int nowLevel = 0;         // the type's level when the row was last filled

    // True while the button is grey.
    bool IsBtnGray() const { return m_Gray; }
    // Purchases made through this row.
    int GetPurchaseCount() const { return m_Purchases; }

private:
    void LayoutPrice();
    void Pop();

    bool flag = false; // the one deferred refresh has run
    bool m_Gray = false;
    Kernel::SaveVariableInt* m_Gold = nullptr; // the gold followed since the first SetData
    int m_ClickListener = 0;
    int64_t m_PurchaseFrame = -1; // frame of the last purchase, so a second tap in it is ignored
    int m_Purchases = 0;
};

} // namespace Game

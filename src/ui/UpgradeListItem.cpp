#include "ui/UpgradeListItem.h"

#include "data/lookups/ItemId.h"
#include "data/lookups/SoundId.h"
#include "data/lookups/UpgradeExtension.h"
#include "data/user/UserData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/GameContext.h"
#include "game/NumberUtils.h"
#include "game/controller/QuarnEvent.h"
#include "game/language/Texts.h"
#include "game/sound/SoundExtension.h"
#include "kernel/events/IEventDispatcher.h"
#include "kernel/utils/TextUtils.h"
#include "ui/CustomImage.h"

#include <fmt/format.h>

#include <algorithm>

namespace Game {

namespace {

// The icon of an upgrade type, by asset name.
std::string IconAsset(int32_t type) {
    return "Assets/Game/UI/UpgradeIcon/" + std::to_string(type) + ".png";
}

// A value as the shortest decimal that reads back as the same number ("2", "2.4", "1.75").
std::string ShortValue(float value) {
    return fmt::format("{}", value);
}

void SetText(const Engine::Ref<Engine::Text>& label, std::string text) {
    if (Engine::Text* t = label.Get()) {
        t->SetText(std::move(text));
    }
}

void SetLocalX(Engine::Transform* transform, float x) {
    if (!transform) {
        return;
    }
    Engine::Vector3 p = transform->GetLocalPosition();
    p.x = x;
    transform->SetLocalPosition(p);
}

Kernel::EventCallback GoldListener(UpgradeListItem* item) {
    return Kernel::EventCallback::Bind(item, &UpgradeListItem::RefreshPrice);
}

} // namespace

UpgradeListItem::UpgradeListItem(const UpgradeListItem& other)
    : Engine::ComponentT<UpgradeListItem>(other), NameLabel(other.NameLabel), LevelLabel(other.LevelLabel),
      PrevValueLabel(other.PrevValueLabel), NextValueLabel(other.NextValueLabel),
      UpgradePriceLabel(other.UpgradePriceLabel), GoldIcon(other.GoldIcon),
      UpgradeButton(other.UpgradeButton), Arrow(other.Arrow), Icon(other.Icon) {}

UpgradeListItem::~UpgradeListItem() = default;

void UpgradeListItem::RemapReferences(const Engine::ObjectRemap& remap) {
    remap.Apply(NameLabel);
    remap.Apply(LevelLabel);
    remap.Apply(PrevValueLabel);
    remap.Apply(NextValueLabel);
    remap.Apply(UpgradePriceLabel);
    remap.Apply(GoldIcon);
    remap.Apply(UpgradeButton);
    remap.Apply(Arrow);
    remap.Apply(Icon);
}

void UpgradeListItem::Awake() {
    if (Engine::Button* button = UpgradeButton.Get()) {
        // Each row greys only its own button: a UI material is a value of each image, not shared.
        m_ClickListener = button->onClick.AddListener([this] { UpgradeHandle(); });
    }
}

void UpgradeListItem::OnDestroy() {
    if (m_Gold) {
        m_Gold->RemoveListener(Kernel::Event::CHANGE, GoldListener(this));
        m_Gold = nullptr;
    }
    if (Engine::Button* button = UpgradeButton.Get(); button && m_ClickListener) {
        button->onClick.RemoveListener(m_ClickListener);
    }
    m_ClickListener = 0;
}

void UpgradeListItem::Update() {
    // Filled once more in the first frame it runs: the row is laid out by then, so the price
    // is placed with the label's real font.
    if (type != -1 && !flag) {
        SetData(type);
        flag = true;
    }
}

void UpgradeListItem::SetData(int32_t upgradeType) {
    type = upgradeType;
    UserData& user = Context().User();
    if (!m_Gold) {
        m_Gold = &user.Gold;
        m_Gold->AddListener(Kernel::Event::CHANGE, GoldListener(this));
    }
    nowLevel = user.GetUpgradeLevel(type);
    const int32_t max = UpgradeExtension::GetMaxLevel(type);
    const DRUpgrade* current = UpgradeExtension::GetItem(type, std::min(nowLevel, max));
    const DRUpgrade* first = UpgradeExtension::GetItem(type, 1);
    if (!current || !first) {
        Engine::Log::Error("Upgrade type " + std::to_string(type) + " has no row for level " +
                           std::to_string(std::min(nowLevel, max)));
        hasMaxLevel = true;
        SetBtnGray(true);
        return;
    }
    SetText(NameLabel, Texts::Get(("Upgrade.Type." + std::to_string(type)).c_str(), first->Name().c_str()));
    SetText(LevelLabel, Texts::Format("Upgrade.Level", "Lv{0}", nowLevel));
    SetText(PrevValueLabel, ShortValue(current->Value()));
    if (ImageLoader* icon = Icon.Get(); icon && icon->GetURL() != IconAsset(type)) {
        icon->SetURL(IconAsset(type));
    }
    Engine::GameObject* arrow = Arrow.Get();
    Engine::RectTransform* goldIcon = GoldIcon.Get();
    if (nowLevel >= max) {
        SetBtnGray(true);
        SetText(NextValueLabel, "");
        if (arrow) {
            arrow->SetActive(false);
        }
        SetText(UpgradePriceLabel, Texts::Get("Upgrade.Max", "Max"));
        if (Engine::Text* label = UpgradePriceLabel.Get()) {
            SetLocalX(label->GetTransform(), MAX_LABEL_X);
        }
        if (goldIcon) {
            goldIcon->GetGameObject()->SetActive(false);
        }
        hasMaxLevel = true;
        return;
    }
    if (goldIcon) {
        goldIcon->GetGameObject()->SetActive(true);
    }
    const DRUpgrade* next = UpgradeExtension::GetItem(type, nowLevel + 1);
    SetText(NextValueLabel, next ? ShortValue(next->Value()) : std::string());
    if (arrow) {
        arrow->SetActive(true);
    }
    SetText(UpgradePriceLabel, NumberUtils::FormatKmb(current->Cost()));
    LayoutPrice();
    hasMaxLevel = false;
    price = current->Cost();
    SetBtnGray(false);
    RefreshPrice(nullptr);
}

void UpgradeListItem::LayoutPrice() {
    Engine::Text* label = UpgradePriceLabel.Get();
    Engine::RectTransform* goldIcon = GoldIcon.Get();
    if (!label || !goldIcon) {
        return;
    }
    const float w = Kernel::TextUtils::GetTextWidth(label, label->GetText());
    const float iconW = goldIcon->GetRect().width;
    const float half = PRICE_SLOT_WIDTH * 0.5f;
    const float iconX = iconW * 0.5f + (PRICE_SLOT_WIDTH - (iconW + w + PRICE_ICON_GAP)) * 0.5f - half - 10;
    SetLocalX(goldIcon, iconX);
    SetLocalX(label->GetTransform(), iconX + iconW * 0.5f + PRICE_ICON_GAP);
}

void UpgradeListItem::SetBtnGray(bool value) {
    m_Gray = value;
    Engine::Button* button = UpgradeButton.Get();
    if (!button) {
        return;
    }
    if (auto* image = button->GetComponent<CustomImage>()) {
        image->material.SetFloat("_Gray", value ? 1.0f : 0.0f);
        image->SetGray(value);
    }
    button->interactable = !value;
}

void UpgradeListItem::RefreshPrice(Kernel::Event* e) {
    (void)e;
    if (!hasMaxLevel) {
        SetBtnGray(Context().User().Gold.Value() < price);
    }
}

void UpgradeListItem::UpgradeHandle() {
    if (type == -1 || m_Gray) {
        return;
    }
    // One purchase per tap on what the row shows: a second tap landing in the same frame as a
    // purchase is a double tap, not a second order.
    const int64_t frame = Engine::Time::GetFrameCount();
    if (frame == m_PurchaseFrame) {
        return;
    }
    // The level and the gold are read from the user data at the tap, not from what the row
    // cached, so a tap against a row that is not refreshed yet can't pay twice for one level.
    UserData& user = Context().User();
    const int32_t level = user.GetUpgradeLevel(type);
    if (level >= UpgradeExtension::GetMaxLevel(type)) {
        SetData(type);
        return;
    }
    const DRUpgrade* row = UpgradeExtension::GetItem(type, level);
    if (!row || row->Cost() < 0 || !user.HasEnoughItem(ItemId::GOLD, row->Cost())) {
        SoundExtension::PlayUISound(UISoundId::CLICK);
        RefreshPrice(nullptr);
        return;
    }
    m_PurchaseFrame = frame;
    ++m_Purchases;
    user.Gold.SetValue(user.Gold.Value() - row->Cost());
    user.UpgradeLevel.Set(type, level + 1);
    SoundExtension::PlayUISound(UISoundId::UPGRADE);
    Context().Raise(Quarn::QuarnEvent::UPGRADE, Kernel::Payload(int32_t{type}));
    SetData(type);
    Pop();
}

void UpgradeListItem::Pop() {
    // A short bounce of the level and the value so the player sees what rose.
    for (const Engine::Ref<Engine::Text>& label : {LevelLabel, PrevValueLabel}) {
        if (Engine::Text* text = label.Get()) {
            Engine::Transform* t = text->GetTransform();
            Engine::Tweens::Kill(t, true);
            t->SetLocalScale({1, 1, 1});
            Engine::Tweens::Scale(t, 1.35f, 0.12f)->OnComplete([ref = label] {
                if (Engine::Text* again = ref.Get()) {
                    Engine::Tweens::Scale(again->GetTransform(), 1.0f, 0.16f);
                }
            });
        }
    }
}

} // namespace Game

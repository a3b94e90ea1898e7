#include "ui/UIComponents.h"

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "framework/assets/ComponentRegistry.h"
#include "framework/resource/ResourceComponent.h"
#include "game/characters/InputJoystick.h"
#include "kernel/scroll/VerticalScrollList.h"
#include "ui/AlertForm.h"
#include "ui/AwayForm.h"
#include "ui/CustomImage.h"
#include "ui/GuiForm.h"
#include "ui/HintForm.h"
#include "ui/ImageLoader.h"
#include "ui/SettingsForm.h"
#include "ui/StartForm.h"
#include "ui/TreasureGotForm.h"
#include "ui/UpgradeForm.h"
#include "ui/UpgradeListItem.h"
#include "ui/WinForm.h"

namespace Game {

namespace {

// The nine-slice borders of `name` from the "Sprites.json" beside it, or none.
Engine::Vector4 SpriteBorder(const std::string& name, Framework::ReadContext& ctx) {
    // For "UI/Icons/gold.png" the sheet is "UI/Icons/Sprites.json" and the key is "gold", the file
    // name without folder or extension.
    const size_t slash = name.rfind('/');
    const size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a folder name, as in "v1.2/gold", so it does not mark
    // an extension.
    if (!ctx.GetResource() || slash == std::string::npos || dot == std::string::npos || dot < slash) {
        return {0, 0, 0, 0};
    }
    const std::string sheet = name.substr(0, slash + 1) + "Sprites.json";
    const std::string key = name.substr(slash + 1, dot - slash - 1);
    std::string error;
    Framework::AssetBytes bytes = ctx.GetResource()->ReadAssetBytes(sheet, &error);
    // An unreadable sheet is not treated as an error: the sprite simply gets no borders, and the
    // error text is dropped.
    if (!bytes) {
        return {0, 0, 0, 0};
    }
    // With exceptions turned off, malformed JSON gives a discarded value, which fails the
    // is_object test below.
    const auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    // The order matters: on a const json object, operator[] must not be used with a missing key,
    // so contains is asked first.
    if (!json.is_object() || !json.contains("borders") || !json["borders"].contains(key)) {
        return {0, 0, 0, 0};
    }
    const auto& b = json["borders"][key];
    if (!b.is_array() || b.size() != 4) {
        ctx.Fail("sprite borders of '" + key + "' in " + sheet + " are not four numbers");
    }
    return {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
}

} // namespace

void UIComponents::Register(Framework::ComponentRegistry& registry) {
    // UI sprites: the texture, with the nine-slice borders the art sheet gives it.
    registry.RegisterAssetType<Engine::Sprite>(
        [](const std::string& name, const std::vector<uint8_t>& bytes, Framework::ReadContext& ctx) {
            auto texture =
                Engine::Texture::LoadEncoded(std::make_shared<const std::vector<uint8_t>>(bytes), name);
            auto sprite = Engine::Sprite::FromTexture(texture, SpriteBorder(name, ctx));
            if (sprite) {
                sprite->name = name;
            }
            return sprite;
        },
        Framework::AssetSharing::Shared);
    registry.Register<GuiForm>("GuiForm").Field("maskAlpha", &GuiForm::maskAlpha);
    registry.Register<StartForm>("StartForm")
        .Inherit(*registry.Find("GuiForm"))
        .Field("Joystick", &StartForm::Joystick);
    registry.Register<SettingsForm>("SettingsForm").Inherit(*registry.Find("GuiForm"));
    registry.Register<AlertForm>("AlertForm").Inherit(*registry.Find("GuiForm"));
    registry.Register<AwayForm>("AwayForm").Inherit(*registry.Find("GuiForm"));
    registry.Register<TreasureGotForm>("TreasureGotForm").Inherit(*registry.Find("GuiForm"));
    registry.Register<UpgradeForm>("UpgradeForm").Inherit(*registry.Find("GuiForm"));
    registry.Register<WinForm>("WinForm").Inherit(*registry.Find("GuiForm"));
    registry.Register<HintForm>("HintForm").Inherit(*registry.Find("GuiForm"));
    registry.Register<UpgradeListItem>("UpgradeListItem")
        .Field("NameLabel", &UpgradeListItem::NameLabel)
        .Field("LevelLabel", &UpgradeListItem::LevelLabel)
        .Field("PrevValueLabel", &UpgradeListItem::PrevValueLabel)
        .Field("NextValueLabel", &UpgradeListItem::NextValueLabel)
        .Field("UpgradePriceLabel", &UpgradeListItem::UpgradePriceLabel)
        .Field("GoldIcon", &UpgradeListItem::GoldIcon)
        .Field("UpgradeButton", &UpgradeListItem::UpgradeButton)
        .Field("Arrow", &UpgradeListItem::Arrow)
        .Field("Icon", &UpgradeListItem::Icon);
    registry.Register<ImageLoader>("ImageLoader");
    registry.Register<CustomImage>("CustomImage").Inherit(*registry.Find("Image"));
    using Kernel::VerticalScrollList;
    registry.Register<VerticalScrollList>("VerticalScrollList")
        .Field("itemTemplate", &VerticalScrollList::itemTemplate)
        .Field("recycleCountLimit", &VerticalScrollList::recycleCountLimit)
        .Property<float>("paddingTop", [](VerticalScrollList& l, const float& v) { l.Layout.paddingTop = v; })
        .Property<float>("paddingBottom",
                         [](VerticalScrollList& l, const float& v) { l.Layout.paddingBottom = v; })
        .Property<float>("gap", [](VerticalScrollList& l, const float& v) { l.Layout.gap = v; });
    using Quarn::InputJoystick;
    registry.Register<InputJoystick>("InputJoystick")
        .Field("Trigger", &InputJoystick::Trigger)
        .Field("joystickRoot", &InputJoystick::joystickRoot)
        .Field("joystickNode", &InputJoystick::joystickNode)
        .Field("joystickDirection", &InputJoystick::joystickDirection)
        .Field("joystickRadius", &InputJoystick::joystickRadius)
        .Field("revertPositionSpeed", &InputJoystick::revertPositionSpeed)
        .Field("tapDuration", &InputJoystick::tapDuration);
}

} // namespace Game

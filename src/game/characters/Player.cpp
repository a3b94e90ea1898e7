#include "game/characters/Player.h"

#include "data/lookups/UpgradeExtension.h"
#include "data/lookups/UpgradeType.h"
#include "data/rows/DRUpgrade.h"
#include "data/settings/GlobalSetting.h"
#include "data/user/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/QuarnContext.h"
#include "game/characters/ChangeShovelComponent.h"
#include "game/controller/QuarnEvent.h"
#include "kernel/events/Event.h"
#include "kernel/utils/TransformExtension.h"

#include <cmath>
#include <fmt/format.h>

namespace Quarn {

Player::~Player() {
    StopListening();
}

void Player::Start() {
    BaseCharacter::Start();
    const Game::GlobalSettingValues& setting = Game::GlobalSetting::Current();
    CharacterType = Quarn::CharacterType::PLAYER;
    DigDistanceSqr = setting.DigDistanceSqr;
    moveSpeed = setting.MoveSpeed;
    FindSandViews();
    Game::UserData& user = Context().User();
    user.Sand.AddListener(Kernel::Event::CHANGE, Kernel::EventCallback::Bind(this, &Player::OnSandChange));
    listening = true;
    OnSandChange(nullptr);
    ReadUpgrade(Game::UpgradeType::ATK);
    ReadUpgrade(Game::UpgradeType::SUCK_DISTANCE);
    changeShovelComponent = GetComponent<ChangeShovelComponent>();
    if (Kernel::EventDispatcher* d = Context().Events) {
        d->AddListener(QuarnEvent::UPGRADE, Kernel::EventCallback::Bind(this, &Player::UpdateHandle));
    }
}

void Player::OnDestroy() {
    StopListening();
    BaseCharacter::OnDestroy();
}

void Player::StopListening() {
    if (!listening) {
        return;
    }
    listening = false;
    // The digger can outlive the context handed to it (the scene goes last): the save and the
    // dispatcher are asked for where they live.
    Game::UserData::Instance().Sand.RemoveListener(Kernel::Event::CHANGE,
                                                   Kernel::EventCallback::Bind(this, &Player::OnSandChange));
    if (Game::QuarnContext::HasInstance()) {
        if (Kernel::EventDispatcher* d = Game::QuarnContext::Instance()->Dispatcher()) {
            d->RemoveListener(QuarnEvent::UPGRADE, Kernel::EventCallback::Bind(this, &Player::UpdateHandle));
        }
    }
}

void Player::UpdateLogic(float delta) {
    BaseCharacter::UpdateLogic(delta);
    UpdateDig();
}

void Player::ChangeShovel(int32_t itemId) {
    if (ChangeShovelComponent* shovel = changeShovelComponent.Get()) {
        shovel->Change(itemId);
    }
}

void Player::AddSand(int32_t value) {
    ShowSandGain(value);
}

void Player::OnSandChange(Kernel::Event* /*e*/) {
    ShowSandViews(Context().User().Sand.Value());
}

void Player::UpdateHandle(Kernel::Event* e) {
    if (!e) {
        return;
    }
    // The pointer form of any_cast gives null for a payload that is not exactly an int32_t, so
    // such an event is ignored.
    const int32_t* type = std::any_cast<int32_t>(&e->Data());
    if (type) {
        ReadUpgrade(*type);
    }
}

void Player::ReadUpgrade(int32_t type) {
    if (type != Game::UpgradeType::ATK && type != Game::UpgradeType::SUCK_DISTANCE) {
        return;
    }
    const Game::DRUpgrade* row =
        Game::UpgradeExtension::GetItem(type, Context().User().GetUpgradeLevel(type));
    if (!row) {
        return;
    }
    if (type == Game::UpgradeType::ATK) {
        Atk = row->Value();
    } else {
        SuckDistanceSqr = row->Value() * row->Value();
    }
}

} // namespace Quarn

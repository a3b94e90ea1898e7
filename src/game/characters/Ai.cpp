#include "game/characters/Ai.h"

#include "data/lookups/SoundId.h"
#include "data/lookups/UpgradeType.h"
#include "data/lookups/UpgradeValue.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/QuarnContext.h"
#include "game/buildings/StorageScript.h"
#include "game/controller/GameBaseController.h"
#include "game/controller/QuarnEvent.h"
#include "game/drops/DropMoney.h"
#include "game/holes/HoleScript.h"
#include "game/sound/SoundExtension.h"
#include "kernel/events/Event.h"

namespace Quarn {

Ai::~Ai() {
    StopListening();
}

void Ai::Start() {
    BaseCharacter::Start();
    // Room for a long walk on either list (they swap): a new path is found without allocating.
    moveList.reserve(PATH_ROOM);
    pathScratch.reserve(PATH_ROOM);
    CharacterType = Quarn::CharacterType::AI;
    FindSandViews();
    OnSandChange();
    ReadUpgrade(Game::UpgradeType::NPC_ATK);
    ReadUpgrade(Game::UpgradeType::NPC_MOVE_SPEED);
    ReadUpgrade(Game::UpgradeType::NPC_BAG_CAPACITY);
    state = AiState::SEARCH;
    SuckDistanceSqr = 1;
    // Until its first decision a new worker stands where it was placed rather than heading
    // for the world origin.
    targetPos = CacheTransform()->GetPosition();
    if (Kernel::EventDispatcher* d = Context().Events) {
        d->AddListener(QuarnEvent::UPGRADE, Kernel::EventCallback::Bind(this, &Ai::UpdateHandle));
        listening = true;
    }
    started = true;
}

void Ai::OnDestroy() {
    StopListening();
    BaseCharacter::OnDestroy();
}

void Ai::StopListening() {
    if (!listening) {
        return;
    }
    listening = false;
    // A worker can outlive the context handed to it (the scene goes last): only a live one is told.
    if (Game::QuarnContext::HasInstance()) {
        if (Kernel::EventDispatcher* d = Game::QuarnContext::Instance()->Dispatcher()) {
            d->RemoveListener(QuarnEvent::UPGRADE, Kernel::EventCallback::Bind(this, &Ai::UpdateHandle));
        }
    }
}

void Ai::UpdateHandle(Kernel::Event* e) {
    const int32_t* type = e ? std::any_cast<int32_t>(&e->Data()) : nullptr;
    if (type) {
        ReadUpgrade(*type);
    }
}

void Ai::ReadUpgrade(int32_t type) {
    if (type != Game::UpgradeType::NPC_MOVE_SPEED && type != Game::UpgradeType::NPC_ATK &&
        type != Game::UpgradeType::NPC_BAG_CAPACITY) {
        return;
    }
    const std::optional<float> value = Game::UpgradeValue::Current(type);
    if (!value) {
        return;
    }
    if (type == Game::UpgradeType::NPC_MOVE_SPEED) {
        moveSpeed = *value;
    } else if (type == Game::UpgradeType::NPC_ATK) {
        Atk = *value;
    } else {
        FullSandCount = Game::UpgradeValue::BagCapacity(*value);
    }
}

void Ai::AddSand(int32_t value) {
    sandCount += value;
    OnSandChange();
    ShowSandGain(value);
}

void Ai::OnSandChange() {
    ShowSandViews(sandCount);
}

void Ai::MoveToPoint(const Engine::Vector3& pos) {
    const Engine::Vector3 d = pos - CacheTransform()->GetPosition();
    // Standing on the point already gives no heading: keep the one it has.
    if (glm::dot(d, d) > 0.0f) {
        targetQuaternion = Engine::Math::LookRotation(d, Engine::Math::UP);
    }
    targetPos = pos;
    isMove = true;
    isTurn = true;
}

bool Ai::UpdatePath(float delta) {
    if (Engine::Math::DistanceSqr(CacheTransform()->GetPosition(), targetPos) < WAYPOINT_REACHED_SQR) {
        if (moveIndex >= static_cast<int32_t>(moveList.size()) - 1) {
            Idle();
            return true;
        }
        ++moveIndex;
        if (Engine::Animator* a = animator.Get()) {
            a->SetFloat(verticalID, 1.0f);
        }
        isMove = true;
        MoveToPoint(moveList[static_cast<size_t>(moveIndex)]);
        return false;
    }
    reDirectionTime -= delta;
    if (reDirectionTime <= 0.0f) {
        reDirectionTime = RE_DIRECTION_TIME;
        MoveToPoint(targetPos);
    }
    return false;
}

bool Ai::SeekActionZone() {
    if (!PlanPath(ActionZonePos)) {
        return false;
    }
    ClearTarget();
    state = AiState::RETURN_HOME;
    returnHomeTimer.Reset();
    StartPath();
    return true;
}

void Ai::UpdateLogic(float delta) {
    if (!started) {
        return; // placed this frame; the start step comes with the next engine frame
    }
    UpdateMove(delta);
    UpdateRotate(delta);
    if (state == AiState::RETURN_HOME) {
        if (returnHomeTimer.Increase(delta)) {
            // Re-plans from wherever it is, so a worker pushed off its path still gets home.
            SeekActionZone();
            returnHomeTimer.Reset();
        }
        if (UpdatePath(delta)) {
            state = AiState::AT_HOME;
            Game::SoundExtension::PlaySoundAt(Game::SoundId::UNLOAD, CacheTransform()->GetPosition());
            return;
        }
    }
    if (state == AiState::AT_HOME) {
        UpdateHome(delta);
    }
    if (state != AiState::SEARCH || IsDigging) {
        return;
    }
    UpdateSearch(delta);
}

void Ai::UpdateHome(float delta) {
    // A frame of 1/30 s unloads two: the storage fills as fast at any frame rate.
    for (int tick = unloadClock.Advance(delta); tick > 0 && state == AiState::AT_HOME; --tick) {
        UnloadOne();
    }
}

void Ai::UnloadOne() {
    if (!StorageScript || StorageScript->IsFull()) {
        Idle(); // waits with its sand until the storage has room
        return;
    }
    if (sandCount > 0) {
        --sandCount;
        StorageScript->AddSand(1);
        OnSandChange();
        // A piece for every few sand is enough to read as a stream into the door.
        if (sandCount % UNLOAD_PIECE_EVERY == 0) {
            StorageScript->ShowIncomingSand(CacheTransform()->GetPosition() +
                                            Engine::Vector3(0.0f, 1.0f, 0.0f));
        }
    }
    if (sandCount <= 0) {
        state = AiState::SEARCH;
    }
}

void Ai::UpdateSearch(float delta) {
    if (sandCount >= FullSandCount) {
        // With no way home it tries again a decision's time later rather than searching the
        // map every frame.
        homeRetryTime -= delta;
        if (homeRetryTime <= 0.0f) {
            if (SeekActionZone()) {
                return;
            }
            homeRetryTime = CHECK_DIG_TIME;
        }
        UpdatePath(delta); // ends the walk it was on, then waits
        return;
    }
    checkDig -= delta;
    if (checkDig > 0.0f) {
        UpdatePath(delta);
        return;
    }
    UpdateDig();
    checkDig = CHECK_DIG_TIME;
    if (IsDigging) {
        ClearTarget();
        Idle();
        return;
    }
    if (KeepsTarget()) {
        UpdatePath(delta);
        return;
    }
    ChooseTarget();
}

bool Ai::KeepsTarget() const {
    const bool onTheWay =
        moveIndex < static_cast<int32_t>(moveList.size()) - 1 ||
        Engine::Math::DistanceSqr(CacheTransform()->GetPosition(), targetPos) >= WAYPOINT_REACHED_SQR;
    if (!onTheWay) {
        return false;
    }
    if (targetHole) {
        return targetHole->Available();
    }
    // Another character may have drawn the drop in, or it went back to its pool.
    const DropMoney* drop = targetDrop.Get();
    return drop && drop->IsAvailable() && drop->GetDropData().Id() == targetDropId && drop->CanBeSucked();
}

bool Ai::HasTarget() const {
    return targetHole != nullptr || targetDrop.Get() != nullptr;
}

void Ai::ChooseTarget() {
    ClearTarget();
    const Engine::Vector3 pos = CacheTransform()->GetPosition();
    if (Engine::Random::Value() < 0.5f && TakeDropPath(pos)) {
        return;
    }
    if (!TakeHolePath(pos)) {
        // Nothing reachable: stand and look again at the next decision.
        moveList.clear();
        moveIndex = 0;
        targetPos = pos;
        Idle();
    }
}

bool Ai::TakeDropPath(const Engine::Vector3& pos) {
    GameBaseController* controller = Controller();
    DropMoney* drop = controller ? controller->GetDrops().GetNearestDropSand(pos, SAND_SEARCH_SQR) : nullptr;
    if (!drop) {
        return false;
    }
    Engine::Vector3 dropPos = drop->GetTransform()->GetPosition();
    dropPos.y = 0.0f;
    if (!PlanPath(dropPos)) {
        return false;
    }
    targetDrop = drop;
    targetDropId = drop->GetDropData().Id();
    StartPath();
    return true;
}

bool Ai::TakeHolePath(const Engine::Vector3& pos) {
    GameBaseController* controller = Controller();
    HoleScript* hole = controller ? controller->GetDigging().GetNearestHole(pos, HOLE_SEARCH_SQR) : nullptr;
    if (!hole || !hole->GetGameObject()) {
        return false;
    }
    if (!PlanPath(hole->GetGameObject()->GetTransform()->GetPosition())) {
        return false;
    }
    targetHole = hole;
    StartPath();
    return true;
}

bool Ai::PlanPath(const Engine::Vector3& to) {
    GameBaseController* controller = Controller();
    // The search fills a scratch list so that a failed one leaves the current path as it was.
    if (!controller || !controller->FindPath(CacheTransform()->GetPosition(), to, pathScratch) ||
        pathScratch.empty()) {
        return false;
    }
    moveList.swap(pathScratch);
    return true;
}

void Ai::StartPath() {
    moveIndex = 0;
    MoveToPoint(moveList[0]);
}

void Ai::ClearTarget() {
    targetHole = nullptr;
    targetDrop = nullptr;
    targetDropId = 0;
}

} // namespace Quarn

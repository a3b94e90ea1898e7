#include "game/QuarnContext.h"

#include "game/controller/GameBaseController.h"
#include "game/drops/Hud.h"
#include "kernel/events/EventDispatcher.h"
#include "map/render/QuarnMap.h"

namespace Game {

QuarnContext::QuarnContext() = default;

// The controller unsubscribes from the dispatcher as it goes, so it must go first.
QuarnContext::~QuarnContext() {
    m_GameController.reset();
    m_Services = {};
    m_QuarnMap.reset();
    m_Dispatcher.reset();
}

void QuarnContext::Init() {
    if (m_GameController) {
        return;
    }
    m_GameController = std::make_unique<Quarn::GameBaseController>();
    m_QuarnMap = std::make_unique<Quarn::QuarnMap>();
    m_Dispatcher = std::make_unique<Kernel::EventDispatcher>();
    m_Services.Controller = m_GameController.get();
    m_Services.Map = m_QuarnMap.get();
    m_Services.Events = m_Dispatcher.get();
    m_GameController->SetContext(&m_Services);
    m_GameController->Init();
    Quarn::Hud::Init();
}

void QuarnContext::Update(float delta) {
    if (m_GameController) {
        m_GameController->Update(delta);
    }
}

void QuarnContext::LateUpdate(float delta) {
    if (m_GameController) {
        m_GameController->LateUpdate(delta);
    }
}

} // namespace Game

#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/buildings/EdgeHeldLabel.h"
#include "game/buildings/ScreenCard.h"
#include "game/buildings/ScreenCards.h"

#include <algorithm>
#include <vector>

namespace {

class ScreenCardsTest : public QuarnTest::WorldTest {};

template <class T> bool Listed(const std::vector<const T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Labels and cards enter the main camera's list while enabled and leave it when disabled; a
// clone of a listed object (a pool making another from a live one) enters it on its own.
TEST_F(ScreenCardsTest, ListWhatIsEnabledClonesIncluded) {
    Engine::Screen::SetResolution(540, 1140, false);
    Engine::Camera* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    Engine::GameObject* label = Engine::GameObject::Create("Label");
    label->GetTransform()->SetPosition({0, 0, 10});
    label->AddComponent<Quarn::EdgeHeldLabel>();
    Engine::GameObject* board = Engine::GameObject::Create("Board");
    board->AddComponent<Quarn::ScreenCard>();
    Step();
    const Quarn::ScreenCards* list = Quarn::ScreenCards::Of(*camera);
    EXPECT_TRUE(Listed(list->Labels(), static_cast<const Quarn::EdgeHeldLabel*>(
                                           label->GetComponent<Quarn::EdgeHeldLabel>())));
    EXPECT_TRUE(Listed(list->Cards(),
                       static_cast<const Quarn::ScreenCard*>(board->GetComponent<Quarn::ScreenCard>())));

    Engine::GameObject* labelCopy = Engine::GameObject::Instantiate(label);
    Engine::GameObject* boardCopy = Engine::GameObject::Instantiate(board);
    Step();
    EXPECT_EQ(list->Labels().size(), 2u);
    EXPECT_EQ(list->Cards().size(), 2u);

    labelCopy->SetActive(false);
    boardCopy->SetActive(false);
    Step();
    EXPECT_FALSE(Listed(list->Labels(), static_cast<const Quarn::EdgeHeldLabel*>(
                                            labelCopy->GetComponent<Quarn::EdgeHeldLabel>())));
    EXPECT_EQ(list->Labels().size(), 1u);
    EXPECT_EQ(list->Cards().size(), 1u);
}

// A label whose place lies above the view is held below the top bar however far the bar
// reaches, and beside what hangs below it (the gear) rather than under it.
TEST_F(ScreenCardsTest, ALabelHeldAtTheTopStaysBelowTheBarAndBesideTheGear) {
    Engine::Screen::SetResolution(540, 1140, false);
    Engine::Camera* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    Engine::GameObject* label = Engine::GameObject::Create("Label");
    label->AddComponent<Quarn::EdgeHeldLabel>();
    const auto heldBox = [&](float reach, const Quarn::ScreenBox& gear, const Engine::Vector3& place) {
        label->GetTransform()->SetPosition(place);
        Quarn::ScreenCards::Of(*camera)->SetTopBar(reach, gear);
        Step(2);
        const auto* held = label->GetComponent<Quarn::EdgeHeldLabel>();
        EXPECT_TRUE(held->IsHeld());
        return held->GetBox();
    };
    const Engine::Vector3 above = camera->ViewportToWorldPoint({0.5f, 3.0f, 30.0f});
    EXPECT_GT(heldBox(0.0f, {}, above).hi.y, 0.75f) << "held as high as the fixed margin lets it";
    EXPECT_LE(heldBox(0.3f, {}, above).hi.y, 0.7f) << "below a bar reaching 0.3 down";
    const Quarn::ScreenBox gear{{0.4f, 0.5f}, {0.6f, 0.7f}};
    const Quarn::ScreenBox beside = heldBox(0.3f, gear, above);
    EXPECT_FALSE(beside.Overlaps(gear)) << beside.lo.x << ".." << beside.hi.x;
}

} // namespace

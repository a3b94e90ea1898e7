#pragma once

#include "game/buildings/MapObjectScript.h"

#include <memory>

namespace Quarn {

class DecorationData;

// A tree, bush or rock: shown, and blocking its ground, once its platform is open.
class DecorationScript : public MapObjectScript {
public:
    // Keeps the record and the object.
    void SetData(std::shared_ptr<DecorationData> data, Engine::GameObject* obj);
    // Shown exactly when its platform is open.
    void OnInit();
    // Its platform has been bought.
    void OnPlatformOpen();
    // The record.
    DecorationData* Data() const { return data.get(); }

private:
    std::shared_ptr<DecorationData> data; // shared with the grid model
};

} // namespace Quarn

/*
 * Turns the pause and quit calls into UserData::FlushAll(); returning from a pause writes nothing.
 */
#include "data/user/SaveOnBackground.h"

#include "data/user/UserData.h"

namespace Game {

void SaveOnBackground::OnApplicationPause(bool paused) {
    if (paused) {
        UserData::Instance().FlushAll();
    }
}

void SaveOnBackground::OnApplicationQuit() {
    UserData::Instance().FlushAll();
}

} // namespace Game

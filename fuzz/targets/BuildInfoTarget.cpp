// The build info text asset (version and download addresses).
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "app/BuildInfo.h"

int QuarnFuzz::FuzzBuildInfo(const uint8_t* data, size_t size) {
    QuarnFuzz::Quiet();
    Game::BuildInfo::Parse(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}

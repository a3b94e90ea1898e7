// Cooked meshes (.qmesh entries of a pack).
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/render/MeshFile.h"

int QuarnFuzz::FuzzMesh(const uint8_t* data, size_t size) {
    QuarnFuzz::Quiet();
    std::string error;
    Engine::MeshFile::Read(data, size, "fuzz", &error);
    return 0;
}

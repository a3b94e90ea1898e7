// Mesh files in OBJ text.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/render/ObjLoader.h"

// Parses the whole input in place as OBJ text and drops the result.
int QuarnFuzz::FuzzObj(const uint8_t* data, size_t size) {
    QuarnFuzz::Quiet();
    Engine::ObjLoader::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz");
    return 0;
}

// Textures through the loader the resource manager uses.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/render/Texture.h"

int QuarnFuzz::FuzzPng(const uint8_t* data, size_t size) {
    QuarnFuzz::Quiet();
    Engine::Texture::LoadFromMemory(data, size, "Fuzz");
    return 0;
}

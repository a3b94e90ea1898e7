// Material assets (".mat") through the registered loader.
#include "FuzzTargets.h"
#include "RegistrySupport.h"

#include "engine/render/Material.h"

// Hands the whole input, with no selector byte taken off, to the registry's unmemoized material
// loader, where a format error becomes null.
int QuarnFuzz::FuzzMaterial(const uint8_t* data, size_t size) {
    QuarnFuzz::Registry::Get().Load<Engine::Material>("Assets/Game/Materials/Fuzz.mat",
                                                      std::vector<uint8_t>(data, data + size));
    return 0;
}

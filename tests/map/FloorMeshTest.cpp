/*
 * Reads eight numbered OBJ files from the source tree into memory and parses them from there,
 * using the tile name as the second argument.
 */
#include "engine/render/ObjLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// The shipped floor tiles load, each as the one sub-mesh the floor renderer draws.
TEST(FloorMeshTest, EveryShippedTileLoadsAsOneSubMesh) {
    for (int k = 0; k < 8; ++k) {
        const std::string path =
            std::string(QUARN_SOURCE_DIR) + "/assets/Game/Meshes/Floor" + std::to_string(k) + ".obj";
        std::ifstream in(path);
        ASSERT_TRUE(in) << path;
        std::stringstream text;
        text << in.rdbuf();
        const Engine::ObjLoadResult r = Engine::ObjLoader::Parse(text.str(), "Floor" + std::to_string(k));
        // A failed parse stops the loop here, before r.mesh is dereferenced on the next line.
        ASSERT_TRUE(r.Ok()) << path << ":" << r.line << ": " << r.error;
        EXPECT_EQ(r.mesh->GetSubMeshCount(), 1) << path;
    }
}

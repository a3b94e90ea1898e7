#pragma once

#include "map/layout/ScriptableWorldJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace QuarnTest {

// A path below the checkout.
inline std::string Source(const std::string& relative) {
    return std::string(QUARN_SOURCE_DIR) + "/" + relative;
}

// The shipped layout of world `n`.
inline Quarn::ScriptableWorld ShippedLayout(int n) {
    const std::string path = Source("assets/Game/WorldData/World" + std::to_string(n) + ".asset");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    Quarn::ScriptableWorld world;
    std::string error;
    EXPECT_TRUE(Quarn::ScriptableWorldJson::Parse(text.str(), path, world, error)) << error;
    return world;
}

} // namespace QuarnTest

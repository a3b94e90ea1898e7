/*
 * Checks where mesh data comes from: the built-in primitive shapes and the OBJ text parser. The
 * shapes go through one loop of shared rules on indices, normals and sub-meshes. The parser is
 * tested with a text that mixes the ways a face can be written, then with broken texts whose error
 * message and line number must match exactly.
 */
#include "engine/render/ObjLoader.h"
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(PrimitivesTest, EveryPrimitiveIsAClosedMeshWithUnitNormals) {
    // The order matters, as the size checks after the loop pick the box and the capsule by
    // position.
    const std::pair<const char*, MeshPtr> meshes[] = {
        {"box", Primitives::Box({2, 1, 1})},
        {"quad", Primitives::Quad(2, 3)},
        {"cylinder", Primitives::Cylinder()},
        {"cone", Primitives::Cone()},
        {"sphere", Primitives::Sphere()},
        {"capsule", Primitives::Capsule(0.5f, 2)},
        {"slab", Primitives::RoundedSlab({5, 0.5f, 5}, 0.5f)},
    };
    for (const auto& [name, mesh] : meshes) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(mesh->GetIndices().empty());
        EXPECT_EQ(mesh->GetIndices().size() % 3, 0u);
        EXPECT_EQ(mesh->GetSubMeshCount(), 1);
        for (uint32_t i : mesh->GetIndices()) {
            ASSERT_LT(i, mesh->GetVertices().size());
        }
        for (const MeshVertex& v : mesh->GetVertices()) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
            // Normals point away from the centre (all primitives are convex).
            EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f);
        }
    }
    EXPECT_EQ(meshes[0].second->GetBounds().Size(), Vector3(2, 1, 1));
    // The capsule's height of 2 includes its round caps, so its top is at 2 / 2 = 1 rather than
    // 1.5.
    EXPECT_NEAR(meshes[5].second->GetBounds().max.y, 1.0f, 1e-5f);
}

TEST(ObjLoaderTest, ReadsGroupsAsSubMeshes) {
    // Negative indices count back from the last vertex defined so far: with four vertices, -4 -3
    // -2 means 1 2 3. That face has neither texture nor normal indices, and the smoothing line
    // before it has to be accepted.
    const char* text = "# two quads\n"
                       "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\n"
                       "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                       "vn 0 1 0\n"
                       "g top\n"
                       "f 1/1/1 2/2/1 3/3/1 4/4/1\n"
                       "g side\n"
                       "s off\n"
                       "f -4 -3 -2\n";
    const ObjLoadResult r = ObjLoader::Parse(text, "tiles");
    ASSERT_TRUE(r.Ok()) << r.error;
    const Mesh& mesh = *r.mesh;
    ASSERT_EQ(mesh.GetSubMeshCount(), 2);
    EXPECT_EQ(mesh.GetSubMeshes()[0].name, "top");
    EXPECT_EQ(mesh.GetSubMeshes()[0].indexCount, 6u); // a quad fans into two triangles
    EXPECT_EQ(mesh.GetSubMeshes()[1].name, "side");
    // The top group's two triangles take indices 0 to 5, so the side group starts at 6.
    EXPECT_EQ(mesh.GetSubMeshes()[1].firstIndex, 6u);
    EXPECT_EQ(mesh.GetVertices()[2].uv, Vector2(1, 1));
    // The face without normals got its own flat one, length 1.
    EXPECT_NEAR(glm::length(mesh.GetVertices().back().normal), 1.0f, 1e-5f);
}

TEST(ObjLoaderTest, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* error;
    };
    // Lines count from 1, and 0 marks an error of the whole text, such as having no faces. OBJ
    // indices also start at 1, so 0 is reported as a bad index rather than one out of range.
    const Case cases[] = {
        {"v 0 0 0\nv 1 x 0\n", 2, "bad number 'x'"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 4\n", 4, "vertex index 4 out of range (3 defined)"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", 3, "a face needs at least three corners"},
        {"v 0 0\n", 1, "'v' needs three numbers"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1/5 2 3\n", 4, "texture index 5 out of range (0 defined)"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 0 1 2\n", 4, "bad vertex index '0'"},
        {"v 0 0 0\n", 0, "no faces"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ObjLoadResult r = ObjLoader::Parse(c.text);
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.error, c.error);
    }
}

} // namespace

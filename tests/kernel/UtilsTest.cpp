/*
 * Checks the small kernel helpers: identifiers, weighted choice, tolerant comparison, list and
 * array shortcuts, transform trees, time conversion, type names and file access. Most are called
 * directly on values; the transform and file tests run inside a test world, which gives them
 * objects, frames to step and a log to read. File tests work in a temporary folder of their own,
 * and much of what they check is which paths FileUtils refuses to write to.
 */
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "kernel/timer/Timer.h"
#include "kernel/utils/ArrayExtension.h"
#include "kernel/utils/DoubleExtension.h"
#include "kernel/utils/FileUtils.h"
#include "kernel/utils/FloatExtension.h"
#include "kernel/utils/ListExtension.h"
#include "kernel/utils/QuaternionExtension.h"
#include "kernel/utils/RandomUtils.h"
#include "kernel/utils/RotateSelf.h"
#include "kernel/utils/TimeUtil.h"
#include "kernel/utils/TransformExtension.h"
#include "kernel/utils/TypeUtils.h"
#include "kernel/utils/UID.h"
#include "kernel/utils/Vector3Extension.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

using namespace Kernel;
using Engine::Vector3;

namespace {

TEST(UtilsTest, UidCountsFromOne) {
    // The counter is static and shared by the whole process, so it is reset to make the expected
    // numbers independent of earlier use.
    UID::id = 0;
    EXPECT_EQ(UID::Get(), 1);
    EXPECT_EQ(UID::Get(), 2);
    EXPECT_EQ(UID::Get(), 3);
}

TEST(UtilsTest, WeightRandomFollowsTheWeights) {
    // A fixed seed makes the draws repeatable, so the frequency checks below do not vary between
    // runs.
    Engine::Random::InitState(1234);
    const std::array<int, 3> single{0, 1, 0};
    const std::array<float, 2> even{1, 1};
    // The weights add up to 4, so index 2 should come up in 3 of 4 draws, or 0.75, and index 1,
    // with weight 0, not at all.
    const std::array<int, 3> skewed{1, 0, 3};
    int evenHits[2] = {0, 0};
    int skewedHits[3] = {0, 0, 0};
    for (int i = 0; i < 4000; ++i) {
        EXPECT_EQ(RandomUtils::WeightRandom(std::span<const int>(single)), 1);
        const int e = RandomUtils::WeightRandom(std::span<const float>(even));
        ASSERT_TRUE(e == 0 || e == 1);
        ++evenHits[e];
        const int s = RandomUtils::WeightRandom(std::span<const int>(skewed));
        ASSERT_TRUE(s == 0 || s == 2);
        ++skewedHits[s];
    }
    // For 4000 even draws the standard deviation of the share is about 0.008, so a margin of 0.05
    // is wide.
    EXPECT_NEAR(evenHits[0] / 4000.0, 0.5, 0.05);
    EXPECT_NEAR(skewedHits[2] / 4000.0, 0.75, 0.05);
    EXPECT_EQ(RandomUtils::WeightRandom(std::span<const int>()), -1);
    const std::array<float, 2> zeros{0, 0};
    // With no weights, or a total of 0, there is nothing to choose and the result is -1 rather
    // than an index.
    EXPECT_EQ(RandomUtils::WeightRandom(std::span<const float>(zeros)), -1);
}

TEST(UtilsTest, TolerantComparisons) {
    struct Case {
        float a, b;
        bool equals, greater, greaterOrEquals;
    };
    // The tolerance is about 0.000001. 1 and 1.0000005 differ by half of that and count as equal,
    // which makes "greater or equal" true although the first is smaller. 1 and 1.000002 differ by
    // twice that and are told apart.
    const Case cases[] = {
        {1.0f, 1.0000005f, true, false, true},  {1.0f, 1.000002f, false, false, false},
        {1.000002f, 1.0f, false, true, true},   {3.5f, 3.5f, true, false, true},
        {0.0f, -0.0000009f, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(FloatExtension::EqualsEx(c.a, c.b), c.equals);
        EXPECT_EQ(FloatExtension::GreaterEx(c.a, c.b), c.greater);
        EXPECT_EQ(FloatExtension::GreaterOrEqualsEx(c.a, c.b), c.greaterOrEquals);
        EXPECT_EQ(DoubleExtension::EqualsEx(c.a, c.b), c.equals);
        EXPECT_EQ(DoubleExtension::GreaterEx(c.a, c.b), c.greater);
        EXPECT_EQ(DoubleExtension::GreaterOrEqualsEx(c.a, c.b), c.greaterOrEquals);
    }
    // This is the float nearest to 0.000001 widened to double, not the double nearest to it, so
    // both versions share one threshold.
    EXPECT_EQ(DoubleExtension::EPSILON, 9.999999974752427e-07);
    // The bound is exclusive: a value of exactly EPSILON is not zero.
    EXPECT_FALSE(FloatExtension::IsZero(FloatExtension::EPSILON));
    EXPECT_TRUE(Vector3Extension::EqualsEx(Vector3(1, 2, 3), Vector3(1, 2, 3.0000005f)));
    EXPECT_FALSE(Vector3Extension::EqualsEx(Vector3(1, 2, 3), Vector3(1, 2.00001f, 3)));
    EXPECT_TRUE(Vector3Extension::IsZero(Engine::Vector2(0, 0.0000001f)));
    EXPECT_FALSE(Vector3Extension::IsZero(Vector3(0, 0, 0.001f)));
    const Engine::Quaternion q = Engine::Math::EulerToQuaternion(Vector3(10, 20, 30));
    EXPECT_TRUE(QuaternionExtension::NearEquals(q, Engine::Math::EulerToQuaternion(Vector3(10, 20, 30))));
    // q and -q describe the same rotation, yet they do not count as near. The comparison looks at
    // the components, not at the resulting orientation.
    EXPECT_FALSE(QuaternionExtension::NearEquals(q, -q));
}

TEST(UtilsTest, ListAndArrayShortcuts) {
    std::vector<int> empty;
    // On an empty list Pop and Shift return the default value, 0 or a null pointer, so a caller
    // cannot tell that from a stored 0 without checking the size first.
    EXPECT_EQ(ListExtension::Pop(empty), 0);
    EXPECT_EQ(ListExtension::Shift(empty), 0);
    EXPECT_TRUE(empty.empty());
    std::vector<int*> pointers;
    EXPECT_EQ(ListExtension::Pop(pointers), nullptr);

    std::vector<int> list{1, 2, 3, 2};
    // Shift takes the 1 from the front and Pop the 2 from the back, leaving {2, 3}. BringTop then
    // moves the 2 to the end, which counts as the top.
    EXPECT_EQ(ListExtension::Shift(list), 1);
    EXPECT_EQ(ListExtension::Pop(list), 2);
    ListExtension::BringTop(list, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2}));
    // A value that is not in the list yet is appended.
    ListExtension::BringTop(list, 9);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 9}));
    const std::vector<int> more{7};
    EXPECT_EQ(ListExtension::Concat(list, &more), (std::vector<int>{3, 2, 9, 7}));
    // A null second list is treated as an empty one.
    EXPECT_EQ(ListExtension::Concat<int>(list, nullptr), list);

    const std::array<int, 4> array{5, 6, 5, 7};
    EXPECT_EQ(ArrayExtension::IndexOf(std::span<const int>(array), 5), 0);
    EXPECT_EQ(ArrayExtension::LastIndexOf(std::span<const int>(array), 5), 2);
    EXPECT_EQ(ArrayExtension::IndexOf(std::span<const int>(array), 8), -1);
}

class TransformUtilsTest : public QuarnTest::WorldTest {};

TEST_F(TransformUtilsTest, FindTreeToArrayAndReset) {
    // root
    //   a
    //     x        <- first "x" depth first
    //   b
    //     c
    //   x
    auto* root = Engine::GameObject::Create("root");
    // Creation order sets sibling order here. The x under a is made before the x directly under
    // root, and a is root's first child, so a depth-first search reaches the deeper one first.
    auto* a = Engine::GameObject::Create("a", root->GetTransform());
    auto* firstX = Engine::GameObject::Create("x", a->GetTransform());
    auto* b = Engine::GameObject::Create("b", root->GetTransform());
    auto* c = Engine::GameObject::Create("c", b->GetTransform());
    auto* lateX = Engine::GameObject::Create("x", root->GetTransform());
    Engine::Transform* t = root->GetTransform();
    // The search includes the transform it starts from, whereas ToArray below leaves the root out
    // and lists only its descendants, parents before children.
    EXPECT_EQ(TransformExtension::FindTree(t, "root"), t);
    EXPECT_EQ(TransformExtension::FindTree(t, "x"), firstX->GetTransform());
    EXPECT_EQ(TransformExtension::FindTree(t, "c"), c->GetTransform());
    EXPECT_EQ(TransformExtension::FindTree(t, "none"), nullptr);

    std::vector<Engine::Transform*> all;
    TransformExtension::ToArray(t, all);
    const std::vector<Engine::Transform*> expected{a->GetTransform(), firstX->GetTransform(),
                                                   b->GetTransform(), c->GetTransform(),
                                                   lateX->GetTransform()};
    EXPECT_EQ(all, expected);

    Engine::Transform* ct = c->GetTransform();
    ct->SetLocalPosition(Vector3(1, 2, 3));
    ct->SetLocalEulerAngles(Vector3(0, 90, 0));
    ct->SetLocalScale(Vector3(2, 2, 2));
    TransformExtension::Reset(ct);
    EXPECT_TRUE(Vector3Extension::IsZero(ct->GetLocalPosition()));
    // As NearEquals tells q from -q, this also requires the identity with its usual sign.
    EXPECT_TRUE(QuaternionExtension::NearEquals(ct->GetLocalRotation(), Engine::Math::Identity()));
    EXPECT_TRUE(Vector3Extension::EqualsEx(ct->GetLocalScale(), Vector3(1, 1, 1)));
}

TEST_F(TransformUtilsTest, RotateSelfSpinsByFrameTime) {
    auto* go = Engine::GameObject::Create("spinner");
    go->AddComponent<RotateSelf>()->Speed = Vector3(0, 90, 0);
    Step(2, 0.5f);
    // 90 degrees a second over two frames of 0.5 s gives 90 degrees.
    EXPECT_NEAR(go->GetTransform()->GetLocalEulerAngles().y, 90.0f, 0.01f);
}

TEST(UtilsTest, TimeConversions) {
    using namespace std::chrono;
    EXPECT_EQ(TimeUtil::UtcDateToMilliseconds(TimeUtil::ZeroDate()), 0);
    // Dates before the epoch are clamped to 0 instead of becoming negative.
    EXPECT_EQ(TimeUtil::UtcDateToMilliseconds(TimeUtil::CTIME_BEGIN - seconds(5)), 0);
    // 2999 microseconds are cut down to 2 whole milliseconds, not rounded to 3.
    EXPECT_EQ(TimeUtil::UtcDateToMilliseconds(TimeUtil::CTIME_BEGIN + microseconds(2999)), 2);
    const TimeUtil::Date day = time_point_cast<microseconds>(sys_days{2024y / March / 1});
    // The first of March 2024 is day 19783 after the epoch, and 19783 * 86400000 = 1709251200000.
    EXPECT_EQ(TimeUtil::UtcDateToMilliseconds(day), 1709251200000);
    EXPECT_EQ(TimeUtil::MillisecondsToUtcDate(1709251200000), day);
    // Negative input is clamped in this direction too.
    EXPECT_EQ(TimeUtil::MillisecondsToUtcDate(-3), TimeUtil::CTIME_BEGIN);
    EXPECT_GT(TimeUtil::NowMilliseconds(), 1709251200000);
}

TEST(UtilsTest, TypeNames) {
    // The short name drops the namespace, while GetFullName keeps it.
    EXPECT_EQ(TypeUtils::GetTypeName<Kernel::Timer>(), "Timer");
    EXPECT_EQ(TypeUtils::GetFullName(typeid(Kernel::Timer)), "Kernel::Timer");
    // A type counts as a subclass of its own name.
    EXPECT_TRUE(TypeUtils::IsSubclassOfTypeName(typeid(Kernel::Timer), "Timer"));
    // The base names are passed in, because type_info gives no way to walk from a class to its
    // bases.
    EXPECT_TRUE(TypeUtils::IsSubclassOfTypeName(typeid(Kernel::Timer), "ComponentEventDispatcher",
                                                {"ComponentEventDispatcher", "Component"}));
    EXPECT_FALSE(TypeUtils::IsSubclassOfTypeName(typeid(Kernel::Timer), "Counter"));
}

class FileUtilsTest : public QuarnTest::WorldTest {
protected:
    QuarnTest::TempFolder folder; // its own, whatever else runs beside it
    // Members are initialised in the order they are declared, so folder has to stay above dir.
    const std::filesystem::path dir = folder.Path() / "files";
};

TEST_F(FileUtilsTest, WritesStayInsideTheirDirectory) {
    FileUtils files(dir / "data");
    const std::vector<uint8_t> bytes{1, 2, 3};
    // The test does not create "sub" itself, so the save depends on missing parent folders being
    // made.
    EXPECT_TRUE(files.SaveBytes(bytes, "sub/a.bin"));
    EXPECT_EQ(files.GetBytes((dir / "data/sub/a.bin").string()), bytes);
    // A missing file gives no value as bytes but an empty string as text, so only GetBytes can
    // tell a missing file from an empty one.
    EXPECT_FALSE(files.GetBytes("sub/missing.bin").has_value());
    EXPECT_EQ(files.GetUTF8Text("sub/missing.bin"), "");

    // Four ways out of dir/data: climbing at once, climbing after first entering a subfolder, an
    // absolute path just beside the root, and one elsewhere on the disk. The second resolves to
    // dir/outside.bin, since one ".." only undoes "sub".
    for (const std::string& escape : {std::string("../outside.bin"), std::string("sub/../../outside.bin"),
                                      (dir / "outside.bin").string(), std::string("/tmp/quarn_escape.bin")}) {
        SCOPED_TRACE(escape);
        // Cleared so that the message found below belongs to this path and not to the previous
        // one.
        log.Clear();
        EXPECT_FALSE(files.SaveBytes(bytes, escape));
        EXPECT_TRUE(log.ContainsPart("saveBytesError:path '" + escape + "' is outside"));
        EXPECT_FALSE(files.Copy((dir / "data/sub/a.bin").string(), escape, true));
        EXPECT_FALSE(files.AutoCreateDirectory(escape + "/x"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "outside.bin"));

    // A link inside the directory pointing out of it does not let writes through.
    std::filesystem::create_directories(dir / "elsewhere");
    std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "data/link");
    // The text of this path stays inside the root, so comparing names is not enough. The link has
    // to be resolved before the check.
    EXPECT_FALSE(files.SaveBytes(bytes, "link/b.bin"));
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere/b.bin"));
}

TEST_F(FileUtilsTest, CopyFindAndJson) {
    FileUtils files(dir);
    ASSERT_TRUE(files.SaveBytes({'a'}, "src/one.png"));
    ASSERT_TRUE(files.SaveBytes({'b'}, "src/two.txt"));
    ASSERT_TRUE(files.SaveBytes({'c'}, "src/deep/three.png"));

    EXPECT_TRUE(files.CopyDirectory((dir / "src").string(), (dir / "dst").string()));
    EXPECT_EQ(files.GetUTF8Text("dst/deep/three.png"), "c");
    // Without the overwrite flag an existing target makes the copy fail and keeps its content,
    // "a".
    EXPECT_FALSE(files.Copy((dir / "src/two.txt").string(), (dir / "dst/one.png").string(), false));
    EXPECT_EQ(files.GetUTF8Text("dst/one.png"), "a");
    EXPECT_TRUE(files.Copy((dir / "src/two.txt").string(), (dir / "dst/one.png").string(), true));
    EXPECT_EQ(files.GetUTF8Text("dst/one.png"), "b");
    // Given a folder, CopyFile copies only the files directly in it, unlike CopyDirectory, which
    // also takes the subfolders.
    EXPECT_TRUE(files.CopyFile((dir / "src").string(), (dir / "flat").string()));
    EXPECT_TRUE(std::filesystem::exists(dir / "flat/two.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "flat/deep"));

    const std::string root = (dir / "src").generic_string();
    EXPECT_EQ(files.FindFile(root, {"*.png"}),
              (std::vector<std::string>{root + "/deep/three.png", root + "/one.png"}));
    // The last argument turns off the descent into subfolders. Results are grouped by pattern in
    // the order given, so two.txt comes before one.png.
    EXPECT_EQ(files.FindFile(root, {"*.txt", "*.png"}, false),
              (std::vector<std::string>{root + "/two.txt", root + "/one.png"}));
    // A folder that does not exist yields an empty list rather than an error.
    EXPECT_TRUE(files.FindFile(root + "/nothing", {"*"}).empty());
    EXPECT_EQ(files.FinDirectory(root), (std::vector<std::string>{root + "/deep"}));

    nlohmann::ordered_json obj{{"z", 1}, {"a", "text"}};
    EXPECT_TRUE(files.SaveObject(obj, "obj.json"));
    // ordered_json keeps insertion order, so z stays ahead of a. The plain json type would sort
    // the keys.
    EXPECT_EQ(files.GetUTF8Text("obj.json"), R"({"z":1,"a":"text"})");
    EXPECT_EQ(files.LoadObject("obj.json"), obj);
    // The file holds just the letter b, which is not valid JSON, and the failure comes back as a
    // null value.
    EXPECT_TRUE(files.LoadObject("src/two.txt").is_null());
    // Despite its extension this file is the single byte 'a', so no image can be decoded from it.
    EXPECT_EQ(files.LoadTexture2DFromFile("src/one.png"), nullptr);
}

TEST(FileNameTest, FormattingAndNames) {
    // The space and # together leave one underscore, whereas @ and the two brackets leave one
    // each. The dot is kept.
    EXPECT_EQ(FileUtils::FileNameFormat("my #file@(1).png"), "my_file__1_.png");
    // The name ends at the first dot, not the last, so "file.name.png" gives "file".
    EXPECT_EQ(FileUtils::GetNameInPathname("dir/sub/file.name.png"), "file");
    EXPECT_EQ(FileUtils::GetNameInPathname("plain"), "plain");
    EXPECT_EQ(FileUtils::GetNameInPathname(""), "");
    EXPECT_EQ(FileUtils::GetDirectory("a/b/c.txt", false), "a/b");
}

} // namespace

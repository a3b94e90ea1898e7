#include "SaveTestSupport.h"

#include "engine/core/Random.h"
#include "kernel/save/SaveDictionary.h"
#include "kernel/save/SaveList.h"
#include "kernel/save/SaveVariableInt.h"
#include "kernel/storage/EncryptionUtils.h"
#include "kernel/storage/LocalStorage.h"
#include "support/TestWorld.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

using Kernel::EncryptionUtils;

namespace {

// A small storage like the game's: an int with a default, a list and a dictionary.
class TestStorage final : public Kernel::LocalStorage {
public:
    // The name decides the file: "test" is stored as test.data, and log messages about the storage
    // begin with it.
    explicit TestStorage(std::string name = "test") : LocalStorage(std::move(name)) {}
    Kernel::SaveVariableInt Coins{5};
    Kernel::SaveList<int32_t> Items;
    Kernel::SaveDictionary<int32_t, int32_t> Levels;
    int onInitCoins = -1; // set Coins to this in OnInit when not negative

protected:
    // The names given here become the member names in the JSON, which is written in this order.
    // Renaming one would make existing files look as if the member were missing, and the variable
    // would keep its default.
    Registration SaveVariables() override {
        return {{"Coins", &Coins}, {"Items", &Items}, {"Levels", &Levels}};
    }
    // Runs as part of Init. With the default of -1 it changes nothing, so the other tests see just
    // what was read from the file.
    void OnInit() override {
        if (onInitCoins >= 0) {
            Coins.SetValue(onInitCoins);
        }
    }
};

// Runs a shell command; returns its standard output and sets `status`.
std::string RunCommand(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        *status = -1;
        return out;
    }
    std::array<char, 4096> buffer{};
    size_t n;
    // Output may be longer than the buffer or arrive in pieces, so this reads until fread returns
    // 0. Appending by count keeps zero bytes, which appending as a C string would cut off.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        out.append(buffer.data(), n);
    }
    *status = ::pclose(pipe);
    return out;
}

// Takes a full path, as BadCopies returns, unlike SaveFolder::Read, which takes a name inside the
// folder. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes two lowercase digits per byte, high half first: 'k' is 0x6b, so 0x6b >> 4 gives 6 and
// 0x6b & 15 gives 11, which is "6b". The bytes are taken as unsigned char because a negative char
// would give an index outside DIGITS.
std::string Hex(const std::string& bytes) {
    static const char* DIGITS = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += DIGITS[c >> 4];
        hex += DIGITS[c & 15];
    }
    return hex;
}

class LocalStorageTest : public QuarnTest::WorldTest {
protected:
    // Built before each test body, so a storage made in a test reads and writes in this folder and
    // finds no save from an earlier test.
    QuarnTest::SaveFolder folder;
};

} // namespace

TEST_F(LocalStorageTest, FirstStartKeepsDefaultsAndWritesNothingUntilAChange) {
    TestStorage s;
    s.Init();
    EXPECT_EQ(s.Coins.Value(), 5);
    // A missing save is the normal first start: told, but below warning level.
    const std::vector<Engine::LogLine> lines = log.Lines();
    const auto told = std::find_if(lines.begin(), lines.end(), [](const Engine::LogLine& l) {
        return l.text == "test读取的文件不存在,使用默认值";
    });
    ASSERT_NE(told, lines.end());
    EXPECT_EQ(told->level, Engine::LogLevel::Info);
    s.Update(0);
    EXPECT_FALSE(folder.Exists("test.data"));
    s.Coins.SetValue(6);
    s.Update(0);
    const std::string file = folder.Read("test.data");
    ASSERT_GT(file.size(), 32u);
    EXPECT_EQ(file.substr(0, 32), s.EncryptKey());
    EXPECT_THAT(s.EncryptKey(), testing::MatchesRegex("[A-Za-z0-9]{32}"));
    EXPECT_EQ(EncryptionUtils::Decrypt(file.substr(32), s.EncryptKey()),
              R"({"Coins":6,"Items":[],"Levels":{}})");
}

TEST_F(LocalStorageTest, RoundTripKeepsValuesAndKey) {
    std::string key;
    {
        // The inner scope ends the first storage, so the values seen by the second one can come
        // from nowhere but the file.
        TestStorage s;
        s.Init();
        s.Coins.SetValue(250);
        s.Items.Add(10);
        s.Items.Add(11);
        s.Levels.Set(1, 2);
        s.Update(0);
        key = s.EncryptKey();
    }
    TestStorage s;
    s.Init();
    EXPECT_FALSE(s.IsDirty()) << "values read at start are not changes";
    EXPECT_EQ(s.Coins.Value(), 250);
    EXPECT_EQ(s.Items.Items(), (std::vector<int32_t>{10, 11}));
    EXPECT_EQ(s.Levels.Get(1), 2);
    EXPECT_EQ(s.EncryptKey(), key);
    // The size is that of the decrypted JSON: {"Coins":250,"Items":[10,11],"Levels":{"1":2}} has
    // 46 characters.
    EXPECT_TRUE(log.Contains("test Read Result: 46 characters")) << "the size, never the contents";
    EXPECT_FALSE(log.ContainsPart("250"));
    s.Coins.SetValue(1);
    s.Update(0);
    // A file that was read well keeps its key when it is written again; damaged files get a new
    // one.
    EXPECT_EQ(folder.Read("test.data").substr(0, 32), key);
}

TEST_F(LocalStorageTest, ManyChangesInAFrameCostOneWrite) {
    TestStorage s;
    s.Init();
    for (int i = 0; i < 100; ++i) {
        // Values start at 10, away from the default of 5, so each pass makes two real changes: 200
        // in total before the first Update. The second Update finds the storage unchanged and
        // writes nothing.
        s.Coins.SetValue(i + 10);
        s.Items.Add(i);
    }
    s.Update(0);
    s.Update(0);
    EXPECT_EQ(s.WriteCount(), 1);
    s.Coins.SetValue(s.Coins.Value()); // the same value is no change
    s.Update(0);
    EXPECT_EQ(s.WriteCount(), 1);
}

TEST_F(LocalStorageTest, ChangesMadeInOnInitAreSaved) {
    TestStorage s;
    s.onInitCoins = 9;
    s.Init();
    // Values read from a file leave the storage unchanged, but a value set in OnInit must count as
    // a change, or it would be lost unless something else changed later.
    EXPECT_TRUE(s.IsDirty());
}

TEST_F(LocalStorageTest, ExtraMembersAreIgnoredAndMissingOnesKeepDefaults) {
    const std::string key(32, 'k');
    // "Other" belongs to no registered variable, and "Coins" is absent. Neither counts as damage,
    // so the storage is not marked for rewriting.
    folder.Write("test.data", key + EncryptionUtils::Encrypt(R"({"Other":[1,2],"Items":[7]})", key));
    TestStorage s;
    s.Init();
    EXPECT_EQ(s.Items.Items(), std::vector<int32_t>{7});
    EXPECT_EQ(s.Coins.Value(), 5);
    EXPECT_FALSE(s.IsDirty());
}

// Every kind of damage gives defaults (for what was not read), a warning, a copy of the bad
// file kept aside and a fresh key on the next write.
TEST_F(LocalStorageTest, DamagedFilesFallBackAndAreKeptAside) {
    const std::string key(32, 'k');
    const std::string good = key + EncryptionUtils::Encrypt(R"({"Coins":77,"Items":[1]})", key);
    std::string flipped = good;
    flipped[40] = flipped[40] == 'A' ? 'B' : 'A';
    const std::string cases[] = {
        "",                                                                  // empty
        key.substr(0, 20),                                                   // shorter than a key
        good.substr(0, good.size() - 5),                                     // truncated
        good.substr(0, 32) + "!!!!" + good.substr(36),                       // not Base64
        flipped,                                                             // tampered body
        "x" + good.substr(1),                                                // wrong key
        key + EncryptionUtils::Encrypt(R"({"Coins":)", key),                 // malformed JSON
        key + EncryptionUtils::Encrypt("[1,2]", key),                        // not an object
        key + EncryptionUtils::Encrypt(R"({"Coins":77,"Items":"no"})", key), // a variable that cannot decode
    };
    for (const auto& content : cases) {
        log.Clear();
        folder.Write("test.data", content);
        TestStorage s;
        s.Init();
        EXPECT_TRUE(s.IsDirty());
        EXPECT_TRUE(s.Items.Items().empty());
        EXPECT_NE(s.EncryptKey(), key);
        const auto lines = log.Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Engine::LogLine& l) {
            return l.level == Engine::LogLevel::Warning && l.text.rfind("Exception:", 0) == 0;
        }));
        ASSERT_FALSE(s.BadCopies().empty());
        EXPECT_EQ(ReadFile(s.BadCopies().back()), content);
        s.Update(0);
        TestStorage again;
        again.Init();
        EXPECT_FALSE(again.IsDirty()) << "the rewritten file reads cleanly";
        EXPECT_EQ(again.EncryptKey(), s.EncryptKey());
    }
}

TEST_F(LocalStorageTest, OnlyTheLastThreeBadCopiesAreKept) {
    std::vector<std::string> contents;
    for (int i = 0; i < 5; ++i) {
        contents.push_back("broken save " + std::to_string(i));
        folder.Write("test.data", contents.back());
        TestStorage s;
        s.Init();
    }
    // Not initialised on purpose: an Init here would read the last broken file again and add one
    // more copy. BadCopies works without it.
    TestStorage s;
    const auto copies = s.BadCopies();
    ASSERT_EQ(copies.size(), Kernel::LocalStorage::KEPT_BAD_COPIES);
    for (size_t i = 0; i < copies.size(); ++i) {
        EXPECT_THAT(copies[i], testing::MatchesRegex(".*/test\\.data\\.[0-9]{8}-[0-9]{6}\\.[0-9]{6}\\.bad"));
        // Five broken saves with three kept leaves those numbered 2, 3 and 4, so copy i matches
        // contents[2 + i].
        EXPECT_EQ(ReadFile(copies[i]), contents[2 + i]) << "oldest first, the newest three";
    }
}

// A folder where the save should be: a clear warning, and writes fail (and are retried)
// rather than being reported as done.
TEST_F(LocalStorageTest, AFolderInPlaceOfTheSaveIsReportedAndWritesFail) {
    std::filesystem::create_directory(folder.File("test.data"));
    TestStorage s;
    s.Init();
    EXPECT_TRUE(log.ContainsPart("is a folder, not a save file"));
    // Reading a folder as if it were an empty file would give a misleading message, so that
    // wording must be absent.
    EXPECT_FALSE(log.ContainsPart("holds 0 characters"));
    s.Coins.SetValue(9);
    s.Update(0);
    EXPECT_TRUE(s.IsWriteFailing());
    EXPECT_TRUE(s.IsDirty());
    // The change is still pending after the failed write, so clearing the way is enough: the next
    // Update saves it without a new SetValue. This remove works on an empty folder only, so the
    // failed write must have left nothing inside.
    std::filesystem::remove(folder.File("test.data"));
    s.Update(0);
    EXPECT_FALSE(s.IsWriteFailing());
    EXPECT_FALSE(s.IsDirty());
}

// Keys come from the system's source: the same seed in the game's generator gives new keys.
TEST_F(LocalStorageTest, KeysDoNotFollowTheGameSeed) {
    std::string keys[2];
    for (std::string& key : keys) {
        // With the same seed both times, a key drawn from this generator would come out the same
        // in both rounds.
        Engine::Random::InitState(99);
        std::filesystem::remove(folder.File("test.data"));
        TestStorage s;
        s.Init();
        key = s.EncryptKey();
    }
    EXPECT_NE(keys[0], keys[1]);
}

TEST_F(LocalStorageTest, VariablesDecodedBeforeAFailureKeepTheirValues) {
    const std::string key(32, 'k');
    folder.Write("test.data",
                 key + EncryptionUtils::Encrypt(R"({"Coins":77,"Items":"no","Levels":{"1":2}})", key));
    TestStorage s;
    s.Init();
    EXPECT_EQ(s.Coins.Value(), 77);
    // Items fails to decode, so Levels, which comes after it, is not read and stays empty, while
    // Coins keeps the 77 read before.
    EXPECT_EQ(s.Levels.Count(), 0);
}

TEST_F(LocalStorageTest, FailedWriteStaysDirtyAndIsRetried) {
    TestStorage s;
    s.Init();
    s.Coins.SetValue(8);
    // A folder that is not there yet makes every write fail, whoever runs the test.
    Kernel::StorageSettings::SetDataFolder(folder.File("later"));
    // Two failing updates in a row, to show below that the storage retries while the log gets one
    // message.
    s.Update(0);
    s.Update(0);
    EXPECT_TRUE(s.IsDirty());
    const auto lines = log.Texts();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& t) { return t.rfind("Cannot write", 0) == 0; }),
              1)
        << "reported once, not every frame";
    EXPECT_TRUE(s.IsWriteFailing());
    std::filesystem::create_directory(folder.File("later"));
    s.Update(0);
    EXPECT_FALSE(s.IsDirty());
    EXPECT_FALSE(s.IsWriteFailing());
    EXPECT_TRUE(folder.Exists("later/test.data"));
    // The temporary file next to the save must be gone once a write has succeeded.
    EXPECT_FALSE(folder.Exists("later/test.data.tmp"));
}

// The file is plain AES-256-CBC and Base64: the openssl command line reads and writes it.
TEST_F(LocalStorageTest, OpensslCommandLineReadsAndWritesSaves) {
    TestStorage s;
    s.Init();
    s.Coins.SetValue(3);
    s.Levels.Set(1, 2);
    s.Update(0);
    const std::string file = folder.Read("test.data");
    // The initialisation vector comes from the storage settings and is not part of the file, so
    // openssl has to be given it separately.
    const std::string iv = Kernel::StorageSettings::InitVectorHex();
    folder.Write("body.b64", file.substr(32));
    int status = 0;
    // openssl wants the key as hex digits, so the 32 characters become 64 digits, a 256-bit key.
    // -A makes it treat the Base64 as a single line, which is how the save stores it.
    const std::string plain = RunCommand("openssl enc -d -aes-256-cbc -K " + Hex(s.EncryptKey()) + " -iv " +
                                             iv + " -base64 -A -in " + folder.File("body.b64"),
                                         &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(plain, s.BuildJson());
    EXPECT_EQ(plain, R"({"Coins":3,"Items":[],"Levels":{"1":2}})");

    const std::string key = "Z9y8X7w6V5u4T3s2R1q0PpOoNnMmLlKk";
    folder.Write("plain.json", R"({"Coins":41,"Items":[5,6],"Levels":{"3":4}})");
    // -A matters here too: without it openssl would break the output into lines, and the storage's
    // Base64 decoder rejects line breaks.
    const std::string body = RunCommand("openssl enc -aes-256-cbc -K " + Hex(key) + " -iv " + iv +
                                            " -base64 -A -in " + folder.File("plain.json"),
                                        &status);
    EXPECT_EQ(status, 0);
    folder.Write("test.data", key + body);
    TestStorage back;
    back.Init();
    EXPECT_FALSE(back.IsDirty());
    EXPECT_EQ(back.Coins.Value(), 41);
    EXPECT_EQ(back.Items.Items(), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(back.Levels.Get(3), 4);
}

// A writer killed at random moments never leaves a save that reads as corrupt: each start
// finds either the previous save or the new one.
TEST_F(LocalStorageTest, KilledWritesNeverCorruptTheSave) {
    {
        // Gives every round a valid save to start from. Its value of 1000 is the lower bound
        // checked below, so falling back to the default of 5 would be noticed.
        TestStorage seed;
        seed.Init();
        seed.Coins.SetValue(1000);
        seed.Update(0);
    }
    // A fixed seed repeats the same series of kill delays, between 200 and 20000 microseconds, on
    // each run.
    Engine::Random::InitState(1234);
    for (int round = 0; round < 60; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child loops until it is killed and so does not return into the test. SIGKILL cannot
        // be caught, so no destructor runs in the child and the shared folder is not removed by
        // it.
        if (child == 0) {
            Engine::Log::SetConsoleEnabled(false);
            TestStorage s;
            s.Init();
            for (int i = 0;; ++i) {
                s.Coins.SetValue(s.Coins.Value() + 1);
                for (int k = 0; k < 50; ++k) {
                    s.Items.Add(i * 50 + k); // a larger file makes a write take longer
                }
                s.Update(0);
            }
        }
        ::usleep(static_cast<useconds_t>(Engine::Random::Range(200, 20000)));
        ::kill(child, SIGKILL);
        // Waiting for the child's end comes before the check, so no writer is still at work when
        // the parent reads the file.
        int status = 0;
        ::waitpid(child, &status, 0);
        log.Clear();
        TestStorage check;
        check.Init();
        // A clean storage after Init means that the file was read without damage. ASSERT stops at
        // the first bad round, so the folder is not overwritten by later ones.
        ASSERT_FALSE(check.IsDirty()) << "round " << round << ": " << testing::PrintToString(log.Texts());
        ASSERT_GE(check.Coins.Value(), 1000);
        ASSERT_TRUE(check.BadCopies().empty());
    }
}

// Two bytes fill three characters and need one "=", three bytes need none. The bad texts are, in
// turn, missing padding, padding in the middle, a space, a trailing newline and padding in front.
// A key of the wrong length is refused with the same exception type.
TEST(EncryptionUtilsTest, Base64IsStrict) {
    EXPECT_EQ(EncryptionUtils::ToBase64("ab"), "YWI=");
    EXPECT_EQ(EncryptionUtils::FromBase64("YWI="), "ab");
    EXPECT_EQ(EncryptionUtils::FromBase64("YWJj"), "abc");
    for (const char* bad : {"YWI", "YW=I", "Y WI", "YWI=\n", "=YWI"}) {
        EXPECT_THROW(EncryptionUtils::FromBase64(bad), std::runtime_error) << bad;
    }
    EXPECT_THROW(EncryptionUtils::Encrypt("x", "short"), std::runtime_error);
}

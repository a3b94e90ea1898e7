// quarn-economy windows: purchases counted per stretch of play from the bot's economy log.
#include "support/TempFolder.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Windows(const QuarnTest::TempFolder& folder, const std::string& args) {
    std::string command = QUARN_SOURCE_DIR;
    command += "/tools/quarn-economy/quarn-economy windows ";
    command += (folder.Path() / "log.csv").string();
    command += " " + args + " 2>&1";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 1024> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        out.append(buffer.data(), n);
    }
    ::pclose(pipe);
    return out;
}

} // namespace

// A voyage changes the platform and building counts to the other world's: that is no purchase,
// but an upgrade bought in the same stretch is.
TEST(EconomyWindowsTest, PurchasesAreCountedPerStretchAndAVoyageIsNoPurchase) {
    QuarnTest::TempFolder folder;
    folder.Write("log.csv",
                 "time,world,level,exp,gold,sand,platforms_open,buildings_open,workers,upgrades_bought,"
                 "sand_dug,sand_traded,sand_from_buildings\n"
                 "0,1,1,0,0,0,9,0,0,0,0,0,0\n"
                 "100,1,1,0,0,0,11,1,0,0,0,0,0\n"
                 "250,1,1,0,0,0,11,1,0,2,0,0,0\n"
                 "400,2,1,0,0,0,5,1,0,3,0,0,0\n"
                 "590,2,1,0,0,0,6,1,0,3,0,0,0\n");
    EXPECT_EQ(Windows(folder, ""), "5 2\nfewest 2, longest gap 190 s\n");
    EXPECT_EQ(Windows(folder, "--window 100 --until 300"), "3 0 2\nfewest 0, longest gap 150 s\n");
}

// By world: each stay is counted from the end of its first minutes to where the next stay begins,
// so a purchase on arrival is left out and the stretch before a voyage is not.
TEST(EconomyWindowsTest, ByWorldCountsEachStayAfterItsFirstMinutes) {
    QuarnTest::TempFolder folder;
    folder.Write("log.csv",
                 "time,world,level,exp,gold,sand,platforms_open,buildings_open,workers,upgrades_bought,"
                 "sand_dug,sand_traded,sand_from_buildings\n"
                 "0,1,1,0,0,0,9,0,0,0,0,0,0\n"
                 "100,1,1,0,0,0,11,0,0,0,0,0,0\n"
                 "400,1,1,0,0,0,12,0,0,0,0,0,0\n"
                 "500,1,1,0,0,0,12,0,0,2,0,0,0\n"
                 "650,1,1,0,0,0,13,0,0,2,0,0,0\n"
                 "700,2,1,0,0,0,5,0,0,2,0,0,0\n"
                 "1100,2,1,0,0,0,6,0,0,2,0,0,0\n"
                 "1400,2,1,0,0,0,6,0,0,3,0,0,0\n"
                 "1500,3,1,0,0,0,2,0,0,3,0,0,0\n");
    EXPECT_EQ(Windows(folder, "--by-world"),
              "world 1 at 0.0 min for 11.7 min: 3; fewest 3, longest gap 150 s\n"
              "world 2 at 11.7 min for 13.3 min: 1; fewest 1, longest gap 300 s\n"
              "world 3 at 25.0 min for 0.0 min: shorter than its first 300 s\n");
    EXPECT_EQ(Windows(folder, "--by-world --settle 600 --window 100"),
              "world 1 at 0.0 min for 11.7 min: 1; fewest 1, longest gap 50 s\n"
              "world 2 at 11.7 min for 13.3 min: 1 0; fewest 0, longest gap 100 s\n"
              "world 3 at 25.0 min for 0.0 min: shorter than its first 600 s\n");
}

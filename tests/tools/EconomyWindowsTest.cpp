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

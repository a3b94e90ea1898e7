// Save writes and table loads.

#include "data/rows/DRHole.h"
#include "data/tables/DataTableConverter.h"
#include "data/user/UserData.h"
#include "engine/core/Log.h"
#include "framework/datatable/DataTableComponent.h"
#include "kernel/storage/StorageSettings.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <string>

namespace {

// Each data line starts with an empty cell under the header's first "#", then fills the other nine
// columns in the header's order. Hp runs from 10 to 59: row 20 gets 10 + 20 % 50 = 30 and, as a
// tenth row, a FirstDrop; row 21 gets 31 and an empty last cell.
std::string TenThousandHoleRows() {
    std::string text = "#\tId\t#\tRes\tHp\tExp\tRebornTime\tDropItem\tCompleteDropItem\tFirstDrop\n";
    for (int i = 1; i <= 10000; ++i) {
        text += fmt::format("\t{0}\thole {0}\tHoleBig\t{1}\t8\t40\t2,14|1,3\t1,3|2,8\t{2}\n", i, 10 + i % 50,
                            i % 10 == 0 ? "10,1|1,30" : "");
    }
    return text;
}

// One rewrite of a user save of typical size by the writer, waited for (every call changes a
// value first).
void BM_SaveWrite(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "quarn-bench-XXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data());
    Kernel::StorageSettings::SetDataFolder(folder);
    Game::UserData::ResetInstance();
    Game::UserData& user = Game::UserData::Instance();
    user.Init();
    for (int type = 1; type <= 9; ++type) {
        user.UpgradeLevel.Set(type, 5);
    }
    user.AddItem(10, 1);
    user.AddItem(11, 1);
    int gold = 0;
    for (auto _ : state) {
        user.Gold.SetValue(++gold);
        user.FlushAll();
    }
    Game::UserData::ResetInstance();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMicrosecond);

void BM_LoadTable10kText(benchmark::State& state) {
    const std::string text = TenThousandHoleRows();
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    for (auto _ : state) {
        // A new component in each pass gives the parse an empty table; making and destroying it is
        // timed too.
        Framework::DataTableComponent tables;
        auto* table = tables.CreateDataTable<Game::DRHole>();
        if (!tables.ParseData(table, "Hole.txt", bytes, nullptr) || table->Count() != 10000) {
            state.SkipWithError("table did not load");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadTable10kText)->Unit(benchmark::kMillisecond);

void BM_LoadTable10kBinary(benchmark::State& state) {
    std::vector<uint8_t> bytes;
    std::string error;
    // Converted once, outside the timed loop, so only reading the binary form is measured.
    Game::DataTableConverter::TextToBinary(TenThousandHoleRows(), Game::DRHole::COLUMNS, &bytes, &error);
    for (auto _ : state) {
        Framework::DataTableComponent tables;
        auto* table = tables.CreateDataTable<Game::DRHole>();
        if (!tables.ParseData(table, "Hole.bytes", bytes, nullptr) || table->Count() != 10000) {
            state.SkipWithError("table did not load");
        }
    }
    // Counted on the binary size, so compare the two table benchmarks by time, not by bytes per
    // second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadTable10kBinary)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

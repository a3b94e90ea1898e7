// quarn-table: converts a text data table into its binary form.
//
// The row type comes from the table name: the part of the file name before the first '.' and
// '_' (Hole_Test.txt is a Hole table), or --table.

#include "app/CommandLine.h"
#include "data/tables/DataRowTypes.h"
#include "data/tables/DataTableConverter.h"
#include "data/tables/DataTableExtension.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    Game::CommandLine line("quarn-table", "Converts a text data table into its binary form.");
    std::string input, output, tableName;
    line.App().add_option("IN.txt", input, "The text table")->required();
    line.App().add_option("OUT.bytes", output, "The binary table to write")->required();
    line.App()
        .add_option("--table", tableName, "The table's name (default: the file name before '.' or '_')")
        ->type_name("NAME");
    if (auto code = line.Parse(argc, argv)) {
        return *code;
    }
    const std::vector<std::string> files = {input, output};
    std::ifstream in(files[0], std::ios::binary);
    if (!in) {
        std::cerr << "quarn-table: cannot read " << files[0] << "\n";
        return 1;
    }
    if (tableName.empty()) {
        tableName = std::filesystem::path(files[0]).filename().string();
        tableName = tableName.substr(0, tableName.find_first_of("._"));
    }
    const std::string className = std::string(Game::DataTableExtension::DataRowClassPrefixName) + tableName;
    const Game::DataRowTypeInfo* info = Game::DataRowTypes::Find(className);
    if (!info) {
        std::cerr << "quarn-table: no row type " << className << " for table '" << tableName << "'\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<uint8_t> binary;
    std::string error;
    if (!Game::DataTableConverter::TextToBinary(text.str(), info->columns, &binary, &error)) {
        std::cerr << "quarn-table: " << files[0] << ": " << error << "\n";
        return 1;
    }
    std::ofstream out(files[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(binary.data()), static_cast<std::streamsize>(binary.size()));
    out.close();
    if (!out) {
        std::cerr << "quarn-table: cannot write " << files[1] << "\n";
        return 1;
    }
    return 0;
}

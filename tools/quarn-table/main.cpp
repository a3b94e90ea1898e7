// quarn-table: converts a text data table into its binary form.
//
//   quarn-table IN.txt OUT.bytes [--table NAME]
//
// The row type comes from the table name: the part of the file name before the first '.' and
// '_' (Hole_Test.txt is a Hole table), or --table.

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

namespace {

// Turns one text table into bytes in a single pass: the arguments give two paths and an optional
// table name, the name selects a row type, and that type's columns drive the conversion. The
// output file is opened only once the conversion has succeeded, so a bad table leaves an earlier
// output untouched. The exit code is 2 for wrong arguments, 1 for a step that failed and 0 for
// success.
int Usage() {
    std::cerr << "usage: quarn-table IN.txt OUT.bytes [--table NAME]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string tableName;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--table" && i + 1 < args.size()) {
            tableName = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            // A --table with nothing after it fails the test above and ends up here too.
            return Usage();
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2) {
        return Usage();
    }
    if (tableName.empty()) {
        tableName = std::filesystem::path(files[0]).filename().string();
        // Cuts at whichever mark comes first; with neither, find_first_of gives npos and the whole
        // name is kept.
        tableName = tableName.substr(0, tableName.find_first_of("._"));
    }
    const std::string className = std::string(Game::DataTableExtension::DataRowClassPrefixName) + tableName;
    const Game::DataRowTypeInfo* info = Game::DataRowTypes::Find(className);
    if (!info) {
        std::cerr << "quarn-table: no row type " << className << " for table '" << tableName << "'\n";
        return 1;
    }
    std::ifstream in(files[0], std::ios::binary);
    if (!in) {
        std::cerr << "quarn-table: cannot read " << files[0] << "\n";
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
    // Closing flushes what is still buffered, so a write that fails late, as on a full disk, shows
    // in the check below.
    out.close();
    if (!out) {
        std::cerr << "quarn-table: cannot write " << files[1] << "\n";
        return 1;
    }
    return 0;
}

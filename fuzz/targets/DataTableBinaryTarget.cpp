// A binary data table decoded as one of the game's row types (the first byte picks which).
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "data/tables/DataRowTypes.h"

int QuarnFuzz::FuzzDataTableBinary(const uint8_t* data, size_t size) {
    QuarnFuzz::Quiet();
    const QuarnFuzz::Input in = QuarnFuzz::Split(data, size);
    const auto types = Game::DataRowTypes::All();
    Framework::DataTableComponent tables;
    Framework::DataTableBase* table = types[in.selector % types.size()].createTable(tables, "");
    std::string error;
    table->ParseBytes(in.bytes.data(), in.bytes.size(), nullptr, &error);
    return 0;
}

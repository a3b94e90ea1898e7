// A binary data table decoded as one of the game's row types (the first byte picks which).
#include "FuzzTargets.h"
#include "TableSupport.h"

int QuarnFuzz::FuzzDataTableBinary(const uint8_t* data, size_t size) {
    Quiet();
    const Input in = Split(data, size);
    Framework::DataTableComponent tables;
    Framework::DataTableBase* table = RowType(in.selector).createTable(tables, "");
    std::string error;
    table->ParseBytes(in.bytes.data(), in.bytes.size(), nullptr, &error);
    return 0;
}

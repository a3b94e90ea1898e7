// Text tables converted to binary; whatever converts must decode again as the same row type.
#include "FuzzTargets.h"
#include "TableSupport.h"

#include "data/tables/DataTableConverter.h"

#include <cstdlib>

int QuarnFuzz::FuzzDataTableConverter(const uint8_t* data, size_t size) {
    QuarnFuzz::Quiet();
    const QuarnFuzz::Input in = QuarnFuzz::Split(data, size);
    const Game::DataRowTypeInfo& type = QuarnFuzz::RowType(in.selector);
    std::vector<uint8_t> binary;
    std::string error;
    if (!Game::DataTableConverter::TextToBinary(in.text, type.columns, &binary, &error)) {
        return 0;
    }
    Framework::DataTableComponent tables;
    Framework::DataTableBase* fromText = type.createTable(tables, "Text");
    Framework::DataTableBase* fromBinary = type.createTable(tables, "Binary");
    const bool textOk = fromText->ParseText(in.text, nullptr, &error);
    const bool binaryOk = fromBinary->ParseBytes(binary.data(), binary.size(), nullptr, &error);
    // Text the converter took must read the same way in both forms.
    if (textOk != binaryOk || fromText->Count() != fromBinary->Count()) {
        std::abort();
    }
    return 0;
}

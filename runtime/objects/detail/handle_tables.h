// The tables behind handles (handle.h), as the runtime sees them: each runtime
// owns one, opened with it and closed when it ends. A closed table stays until
// its last entity is gone (an object a test still holds), then goes.
#pragma once

#include <memory>

#include "runtime/objects/handle.h"

namespace rt::handles {

Table* openTable();
void closeTable(Table* table);
// Where new entities go and handles resolve from now on; none: no runtime,
// the table of entities made outside any.
void makeCurrent(Table* table);

struct TableCloser {
    void operator()(Table* table) const { closeTable(table); }
};
using OwnedTable = std::unique_ptr<Table, TableCloser>;

}  // namespace rt::handles

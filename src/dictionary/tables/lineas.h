#pragma once

#include "runtime/record.h"

namespace karvento {

// The company record whose name heads the reports.
struct LINEAS : Record {
    static inline const TableInfo info{"LINEAS", "LIN", "LINEAS.DTK", nullptr, true};
    LINEAS()
        : Record(info) {}

    Field EMPRESA{this, "EMPRESA", STRING(60)};
    Field DR{this, "DR", STRING(60)};
    Key KEYEMPRESA{this, "KEYEMPRESA", "LIN:KeyEmpresa", EMPRESA, Unique | Optional};
};

} // namespace karvento

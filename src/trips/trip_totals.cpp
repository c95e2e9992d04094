#include "trips/trip_totals.h"

#include "dictionary/session.h"

namespace karvento {

ChildTotals expenseTotals(Session& t) {
    return {&t.GAS.REFERENCIA,
            {{&t.GAS.SUBTOTAL, &t.VIA.SUBGASTOS},
             {&t.GAS.IVA, &t.VIA.IVAGASTOS},
             {&t.GAS.TOTAL, &t.VIA.TOTALGASTOS}}};
}

ChildTotals saleTotals(Session& t) {
    return {&t.ENT.REFERENCIA,
            {{&t.ENT.SUBTOTAL, &t.VIA.SUBENTREGAS},
             {&t.ENT.IVA, &t.VIA.IVAENTREGAS},
             {&t.ENT.TOTAL, &t.VIA.TOTALENTREGAS}}};
}

ParentTotals tripTotals(Session& t) {
    return {&t.VIA.REFERENCIA,
            {expenseTotals(t), saleTotals(t)},
            QStringLiteral("Travel"),
            QStringLiteral("With this line the totals of trip %1 would come to %2, more than they can hold "
                           "(at most 999,999,999.99). The line is not stored.")};
}

} // namespace karvento

/*
 * Works out the day a scheduled service is next due and offers it as a computed date column for
 * the lists over SERVICIOS.
 */
#include "maintenance/next_service.h"

#include "dictionary/session.h"
#include "runtime/date.h"

#include <string>

namespace karvento {

std::int32_t nextServiceDay(const SERVICIOS& service) {
    return addDays(std::int32_t(service.ULTIMOSERVICIO.toInt()), service.PERIODIIDAD.toInt());
}

BrowseColumn nextServiceColumn() {
    return BrowseColumn::computedBy("Next service", "@d6",
                                    [] {
                                        // Computed from the session's SER row as it stands when
                                        // the column is filled.
                                        const std::int32_t next = nextServiceDay(session().SER);
                                        // A day of 0 shows blank instead of a date.
                                        return next ? std::to_string(next) : std::string();
                                    })
        .sized(50) // a whole date and the heading in the window's font
        .alignedRight();
}

} // namespace karvento

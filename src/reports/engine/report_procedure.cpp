/*
 * Runs one report procedure end to end on the calling thread. runReport takes the program-wide
 * values once, builds the table view from the session over them, checks it, then hands the layout,
 * view and hooks to a ReportManager whose Run returns when the progress window and preview close.
 * A declaration that fails stops before any window opens.
 */
#include "reports/engine/report_procedure.h"

#include "common/requests.h"
#include "dictionary/session.h"
#include "platform/program_globals.h"
#include "reports/engine/report_manager.h"
#include "reports/engine/table_record_source.h"

#include <cstdio>

namespace karvento::reports {

MemoryValues programValues() {
    MemoryValues values;
    values.set("GLO:EMPRESA", FieldValue::text(GLO.EMPRESA.text()));
    values.set("GLO:FECHA1", FieldValue::date(GLO.FECHA1));
    values.set("GLO:FECHA2", FieldValue::date(GLO.FECHA2));
    values.set("GLO:CLAVE1", FieldValue::text(GLO.CLAVE1.text()));
    values.set("GLO:CLAVE2", FieldValue::text(GLO.CLAVE2.text()));
    return values;
}

std::uint8_t runReport(const ReportDeclaration& report, ReportHooks hooks) {
    const MemoryValues globals = programValues();
    TableRecordSource records(session(), report.view, globals);
    // The view's own error comes first; labels are checked only when the view opened without one.
    const std::string error =
        records.error().empty() ? checkLabels(report, records, globals) : records.error();
    if (!error.empty()) {
        // A declaration the dictionary cannot read is the program's own fault: say so where it is seen.
        std::fprintf(stderr, "%s: %s\n", report.layout.procedureName.c_str(), error.c_str());
        // Set in the thread's GlobalResponse as well as returned, as a completed run leaves it.
        session().GlobalResponse = RequestCancelled;
        return RequestCancelled;
    }
    // Both hooks are moved into the run before Run() starts the timer, so the first record already
    // sees them.
    ReportManager ThisWindow(report.layout, records, globals, report.view.progressField);
    ThisWindow.run().setTakeRecord(std::move(hooks.takeRecord));
    ThisWindow.run().setLookUps(std::move(hooks.lookUps));
    return ThisWindow.Run();
}

} // namespace karvento::reports

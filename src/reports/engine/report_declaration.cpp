/*
 * Gathers every label a report reads and checks that each one resolves. labelsOf collects the
 * progress field, the group-break fields and the text of data-reading controls band by band,
 * dropping empties and key-equal repeats. checkLabels accepts a label the report declares as its
 * own, a program value the globals know or any other label the records know. It returns a message
 * for the first that fails, or an empty string when all resolve.
 */
#include "reports/engine/report_declaration.h"

#include "reports/engine/field_value.h"
#include "runtime/collation.h"

#include <algorithm>

namespace karvento::reports {

namespace {

// Fields, sums, check boxes and text boxes read their text as a label; images do only when
// fromField is set, and other kinds never do.
bool readsALabel(const Control& control) {
    switch (control.kind) {
    case ControlKind::Field:
    case ControlKind::Sum:
    case ControlKind::CheckBox:
    case ControlKind::TextBox:
        return true;
    case ControlKind::Image:
        return control.fromField;
    default:
        return false;
    }
}

} // namespace

std::vector<std::string> labelsOf(const ReportDeclaration& report) {
    std::vector<std::string> labels;
    const auto add = [&labels](const std::string& label) {
        // Empty labels are skipped, for example a view without a progress field.
        if (label.empty()) return;
        // Compared with keysEqual, so two spellings equal as keys are kept once, under the first
        // spelling met.
        if (std::none_of(labels.begin(), labels.end(),
                         [&](const std::string& l) { return keysEqual(l, label); }))
            labels.push_back(label);
    };
    const auto bandLabels = [&add](const Band& band) {
        for (const Control& control : band.controls)
            if (readsALabel(control)) add(control.text);
    };
    const ReportLayout& layout = report.layout;
    add(report.view.progressField);
    for (const GroupBreak& group : layout.groups)
        add(group.field);
    bandLabels(layout.pageHeader);
    if (layout.pageFooter) bandLabels(*layout.pageFooter);
    for (const GroupBreak& group : layout.groups) {
        bandLabels(group.header);
        bandLabels(group.footer);
    }
    bandLabels(layout.detail);
    if (layout.grandTotal) bandLabels(*layout.grandTotal);
    return labels;
}

std::string checkLabels(const ReportDeclaration& report, const ValueSource& records,
                        const ValueSource& globals) {
    for (const std::string& label : labelsOf(report)) {
        const bool own = std::any_of(report.ownValues.begin(), report.ownValues.end(),
                                     [&](const std::string& name) { return keysEqual(name, label); });
        // A report's own names resolve before either source; program values are looked up in the
        // globals, all others in the records.
        const bool known = own || (isProgramValue(label) ? globals.knows(label) : records.knows(label));
        // The check stops at the first unknown label, naming it and the report procedure.
        if (!known) return "unknown label " + label + " in " + report.layout.procedureName;
    }
    return {};
}

} // namespace karvento::reports

#pragma once

#include <string>

namespace karvento::reports {

// The document information every PDF of the program carries: a fixed title, and one of two application
// names (the log, ticket and accident reports carry the second).
inline constexpr const char* kPdfDocumentTitle = "Karvento Report Output";
inline constexpr const char* kPdfApplicationName = "Vorlanda";
inline constexpr const char* kPdfIncidentsApplicationName = "Selvarondika";

// What a report's PDF says of itself beside the fixed title. The program name and the subject are, as a
// rule, the report procedure's name: empty means that name.
struct PdfInformation {
    std::string programName;
    std::string subject;
    std::string applicationName = kPdfApplicationName;
};

} // namespace karvento::reports

/*
 * Maps names and labels to comparable forms. folded upper-cases ASCII and replaces the listed
 * accented UTF-8 letters with their plain capitals, and in its strict form drops every other byte
 * except letters, digits and '_'. sqlColumnName uses the strict form and sameLabel the loose one.
 * The TableDef lookups compare labels with sameLabel after adding the table's prefix to bare
 * names.
 */
#include "runtime/schema.h"

#include <cctype>

namespace karvento {

namespace {

// Upper-case ASCII and the accented letters of the program's names, dropping accents.
std::string folded(const std::string& s, bool asciiOnly) {
    static const struct {
        const char* utf8;
        char plain;
    } accents[] = {{"á", 'A'}, {"é", 'E'}, {"í", 'I'}, {"ó", 'O'}, {"ú", 'U'}, {"ñ", 'N'}, {"ü", 'U'},
                   {"Á", 'A'}, {"É", 'E'}, {"Í", 'I'}, {"Ó", 'O'}, {"Ú", 'U'}, {"Ñ", 'N'}, {"Ü", 'U'}};
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        bool matched = false;
        for (const auto& a : accents) {
            std::string_view u(a.utf8);
            // Accent sequences are tried before single bytes, so each multi-byte letter is
            // replaced whole: "Póliza" folds to "POLIZA".
            if (s.compare(i, u.size(), u) == 0) {
                out += a.plain;
                i += u.size();
                matched = true;
                break;
            }
        }
        if (matched) continue;
        unsigned char c = static_cast<unsigned char>(s[i++]);
        // In the strict form any other byte is dropped, ':' and spaces included.
        if (asciiOnly && !(std::isalnum(c) || c == '_')) continue;
        out += static_cast<char>(std::toupper(c));
    }
    return out;
}

} // namespace

std::string sqlColumnName(const std::string& registeredName) {
    return folded(registeredName, true);
}

bool sameLabel(const std::string& a, const std::string& b) {
    return folded(a, false) == folded(b, false);
}

const FieldDef* TableDef::findField(const std::string& label, int element) const {
    std::string wanted = label.find(':') == std::string::npos ? prefix + ":" + label : label;
    for (const FieldDef& f : fields)
        if ((f.element == element || (element == 0 && f.element == 1)) && sameLabel(f.label, wanted))
            return &f;
    if (hasMemo && sameLabel(memo.label, wanted)) return &memo;
    return nullptr;
}

const KeyDef* TableDef::findKey(const std::string& label) const {
    int i = keyIndex(label);
    return i < 0 ? nullptr : &keys[i];
}

int TableDef::keyIndex(const std::string& label) const {
    std::string wanted = label.find(':') == std::string::npos ? prefix + ":" + label : label;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (sameLabel(keys[i].label, wanted)) return static_cast<int>(i);
    return -1;
}

} // namespace karvento

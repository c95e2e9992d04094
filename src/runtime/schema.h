#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace karvento {

// The table descriptions that generic code (storage, views, filters, reports) reads. Each table's
// TableDef is built once from its record declaration (record.h), so nothing here is written by hand.

enum class FieldType { String, Decimal, Long, Byte, Date, Time, Memo };

struct FieldDef {
    std::string name;   // as registered after the prefix, exact: "PÓLIZA"
    std::string label;  // "UNI:PÓLIZA"
    std::string column; // SQL column, ASCII; array elements NAME_1..NAME_n
    FieldType type = FieldType::String;
    int size = 0;    // characters of a STRING or MEMO, digits of a DECIMAL
    int places = 0;  // places of a DECIMAL
    int element = 0; // 1..n for an element of a DIM field, 0 otherwise
    int index = 0;   // position among the table's fields
};

struct GroupDef {
    std::string name;  // "SEGURO"
    std::string label; // "UNI:SEGURO"
    int first = 0;     // field indexes, inclusive
    int last = 0;
};

struct KeyDef {
    std::string name;        // "KEYCLAVE"
    std::string label;       // "UNI:KEYCLAVE"
    std::string displayName; // "UNI:KeyClave", named by the duplicate-key message
    int field = 0;           // index of the key's only component
    bool unique = false;
    bool optional = false; // leaves out records whose field is blank or zero
    bool autoNumber = false;
};

struct TableDef {
    std::string label;    // "UNIDADES"
    std::string prefix;   // "UNI"
    std::string fileName; // "UNIDADES.DTK"
    std::string sqlTable; // the table's name inside its file (the owner's label for a shared file)
    std::vector<FieldDef> fields;
    std::vector<GroupDef> groups;
    std::vector<KeyDef> keys;
    bool hasMemo = false;
    FieldDef memo;                          // valid when hasMemo; memo.name is the name filters use ("Notas")
    const TableDef* sharesFileOf = nullptr; // CIUDADES2: CIUDADES
    bool encrypted = false;

    const FieldDef* findField(const std::string& label, int element = 0) const;
    const KeyDef* findKey(const std::string& label) const;
    int keyIndex(const std::string& label) const; // -1 when unknown
    const FieldDef& keyField(const KeyDef& key) const { return fields[key.field]; }
};

// The column name a registered name maps to: accents dropped, ASCII letters, digits and '_' only.
std::string sqlColumnName(const std::string& registeredName);

// Case-insensitive label comparison the way labels are written by people ("via:inicio").
bool sameLabel(const std::string& a, const std::string& b);

} // namespace karvento

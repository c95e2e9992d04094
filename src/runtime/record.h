#pragma once

#include "runtime/decimal.h"
#include "runtime/schema.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace karvento {

class Record;

// How a field is declared: STRING(10), DECIMAL(9,2), LONG, BYTE, DATE, TIME, MEMO(1000).
struct FieldSpec {
    FieldType type;
    int size;
    int places;
};
constexpr FieldSpec STRING(int chars) {
    return {FieldType::String, chars, 0};
}
constexpr FieldSpec DECIMAL(int digits, int places) {
    return {FieldType::Decimal, digits, places};
}
constexpr FieldSpec MEMO(int chars) {
    return {FieldType::Memo, chars, 0};
}
inline constexpr FieldSpec LONG{FieldType::Long, 10, 0};
inline constexpr FieldSpec BYTE{FieldType::Byte, 3, 0};
inline constexpr FieldSpec DATE{FieldType::Date, 0, 0};
inline constexpr FieldSpec TIME{FieldType::Time, 0, 0};

// One value of a record, typed by its declaration, converting on assignment as the language does:
// a STRING keeps at most its size in characters, a DECIMAL rounds half away from zero to its places,
// LONG/BYTE/DATE/TIME hold whole numbers. Decimals are held scaled by 10^places (exact).
class Field {
public:
    Field(Record* owner, const char* name, FieldSpec spec);
    Field(const Field&) = delete;
    Field& operator=(const Field& other) {
        assign(other);
        return *this;
    }

    FieldType type() const { return spec_.type; }
    int size() const { return spec_.size; }
    int places() const { return spec_.places; }
    const FieldDef& def() const;
    int index() const { return index_; } // -1 for the memo
    Record& owner() const { return *owner_; }

    // Assignments answer false when the value does not fit a DECIMAL (or LONG/BYTE) and then leave the
    // field unchanged, so the caller decides; a STRING cuts what does not fit and answers true.
    bool assign(std::string_view text);
    bool assign(const Decimal& value);
    bool assign(std::int64_t value);
    bool assign(const Field& other);
    Field& operator=(std::string_view text) { return assigned(text); }
    Field& operator=(const char* text) { return assigned(std::string_view(text)); }
    Field& operator=(const std::string& text) { return assigned(std::string_view(text)); }
    Field& operator=(const Decimal& value) { return assigned(value); }
    Field& operator=(std::int64_t value) { return assigned(value); }
    Field& operator=(int value) { return assigned(static_cast<std::int64_t>(value)); }

    std::string text() const; // right-trimmed text; numbers as plain decimal text
    Decimal decimal() const;
    std::int64_t toInt() const; // numbers truncated toward zero; text parsed
    bool isBlank() const;       // blank text, or zero
    void clear();

    // Text compares with the key collation (case and trailing blanks ignored); numbers by value.
    int compare(const Field& other) const;
    bool operator==(const Field& other) const { return compare(other) == 0; }
    bool sameValue(const Field& other) const; // exact equality, as stored (case counts)

    // What storage writes and reads: the text as kept (STRING, MEMO), or the scaled integer.
    const std::string& storedText() const { return text_; }
    std::int64_t storedInteger() const { return integer_; }
    void setStored(std::string_view text);
    void setStored(std::int64_t integer) { integer_ = integer; }
    bool isText() const { return spec_.type == FieldType::String || spec_.type == FieldType::Memo; }

private:
    friend class Record;
    template <int N> friend class FieldArray;
    Field() = default;
    void attach(Record* owner, const char* name, FieldSpec spec, int element);
    template <class T> Field& assigned(const T& value) {
        assign(value);
        return *this;
    }
    bool assignScaled(std::int64_t scaled, int scale);

    Record* owner_ = nullptr;
    const char* name_ = "";
    FieldSpec spec_{FieldType::String, 0, 0};
    int element_ = 0;
    int index_ = -1;
    std::string text_;
    std::int64_t integer_ = 0;
};

// A DIM(n) field: element 1 is index 0.
template <int N> class FieldArray {
public:
    FieldArray(Record* owner, const char* name, FieldSpec spec) {
        for (int i = 0; i < N; ++i)
            elements_[i].attach(owner, name, spec, i + 1);
    }
    Field& operator[](int i) { return elements_[i]; }
    const Field& operator[](int i) const { return elements_[i]; }
    static constexpr int size() { return N; }
    Field* begin() { return elements_; }
    Field* end() { return elements_ + N; }

private:
    Field elements_[N];
};

enum KeyFlags : unsigned { Duplicates = 0, Unique = 1, Optional = 2, AutoNumber = 4 };

class Key {
public:
    Key(Record* owner, const char* name, const char* displayName, const Field& field, unsigned flags);
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    const KeyDef& def() const;
    int index() const { return index_; }
    Field& field() const;

private:
    friend class Record;
    Record* owner_;
    const char* name_;
    const char* displayName_;
    int field_;
    unsigned flags_;
    int index_;
};

// A named run of fields, cleared or copied as a whole.
class Group {
public:
    Group(Record* owner, const char* name, const Field& first, const Field& last);
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    void clear();
    void copyFrom(const Group& other);

private:
    friend class Record;
    Record* owner_;
    const char* name_;
    int first_;
    int last_;
};

// A copy of a record's values, memo included (saved buffers, the record as read for change).
struct RecordImage {
    std::vector<std::string> texts;
    std::vector<std::int64_t> integers;
    std::string memo;
    bool operator==(const RecordImage&) const = default;
};

// What a table declaration says besides its members.
struct TableInfo {
    const char* label;
    const char* prefix;
    const char* fileName;
    const TableDef& (*sharesFileOf)() = nullptr;
    bool encrypted = false;
};

// A table's record buffer. The derived struct is the table's declaration: its members register here
// in declaration order, and the table's TableDef is built from the first instance.
class Record {
public:
    explicit Record(const TableInfo& info);
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    virtual ~Record() = default;

    const TableDef& def() const;
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int i) { return *fields_[i]; }
    const Field& field(int i) const { return *fields_[i]; }
    Field* find(std::string_view label, int element = 0);
    Field* memo() { return memo_; }
    const Field* memo() const { return memo_; }
    int keyCount() const { return static_cast<int>(keys_.size()); }
    Key& key(int i) const { return *keys_[i]; }

    void clear();
    void copyFrom(const Record& other);         // same layout (the same table, or CIUDADES and CIUDADES2)
    bool operator==(const Record& other) const; // memo included, exact values
    RecordImage image() const;
    void image(RecordImage& into) const; // reuses what `into` holds already (pages of a list)
    void restore(const RecordImage& image);
    // Whether the values equal the image's as a file stores them (each field by its text or its number, and
    // the memo); the fields in `aside` are not compared.
    bool holds(const RecordImage& image, const std::vector<int>& aside = {}) const;

private:
    friend class Field;
    friend class Key;
    friend class Group;
    const TableDef& buildDef() const;

    const TableInfo& info_;
    mutable const TableDef* def_ = nullptr;
    std::vector<Field*> fields_;
    Field* memo_ = nullptr;
    std::vector<Key*> keys_;
    std::vector<Group*> groups_;
};

// The TableDef of a declared table, built once.
template <class T> const TableDef& tableDef() {
    static const T prototype;
    return prototype.def();
}

} // namespace karvento

/*
 * Holds a table's record buffer as typed Field values. Each Field registers with its Record in
 * declaration order, and Keys and Groups refer to fields by that order's index. Numbers are kept
 * as integers scaled by 10^places and text as right-trimmed strings, and numeric assignments end
 * in assignScaled. Record::def builds a TableDef from the registered members on first use, stores
 * it in a process-wide registry once per TableInfo address, and caches the pointer. Images
 * snapshot the raw stored values so a buffer can be saved, compared and restored without
 * conversion.
 */
#include "runtime/record.h"

#include "runtime/collation.h"
#include "runtime/text.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace karvento {

namespace {

// For n <= 0 the result is 1; the result fits int64 only up to n = 18.
constexpr std::int64_t pow10(int n) {
    std::int64_t r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// Reads a plain number ("-12.345", " 7", "") into an integer scaled by 10^places, rounding half away
// from zero. Text that is not a number reads as its leading numeric part, as the language converts.
bool parseScaled(std::string_view s, int places, std::int64_t& out) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    // Digits accumulate unsigned. decimals stays -1 until a point is seen and then counts the
    // decimals read, including those past places.
    std::uint64_t value = 0;
    int decimals = -1;
    bool roundUp = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9') break;
        // Digits past places are not added; only the first of them decides rounding. For "-12.345"
        // with places 2, value reaches 1234, the '5' sets roundUp, and the result is -1235.
        if (decimals >= places) {
            if (decimals == places) roundUp = c >= '5';
            ++decimals;
            continue;
        }
        value = value * 10 + (c - '0');
        // Bounding at 10^17 keeps value*10 and the later negation within range; a longer number
        // makes the whole parse fail and leaves out untouched.
        if (value > 100000000000000000ULL) return false;
        if (decimals >= 0) ++decimals;
    }
    // Pads missing decimals before rounding is applied at the last kept place: "7" with places 2
    // becomes 700, and "1.5" becomes 150.
    for (int d = decimals < 0 ? 0 : std::min(decimals, places); d < places; ++d)
        value *= 10;
    if (roundUp) ++value;
    if (value > 100000000000000000ULL) return false;
    out = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
    return true;
}

// Formats a scaled integer as plain text and drops trailing fractional zeros: at 2 places, 1235
// gives "12.35", 1200 gives "12", and 5 is left-padded to "005", giving "0.05". The magnitude is
// taken as unsigned so INT64_MIN converts without overflow.
std::string scaledText(std::int64_t scaled, int places) {
    bool negative = scaled < 0;
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    std::string digits = std::to_string(magnitude);
    if (places > 0) {
        if (static_cast<int>(digits.size()) <= places)
            digits = std::string(places + 1 - digits.size(), '0') + digits;
        std::string whole = digits.substr(0, digits.size() - places);
        std::string fraction = digits.substr(digits.size() - places);
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        if (!fraction.empty()) whole.append(1, '.').append(fraction);
        digits = whole;
    }
    if (negative && digits != "0") digits.insert(digits.begin(), '-');
    return digits;
}

// Rescales with rounding half away from zero (up) or exactly (down).
std::int64_t rescaled(std::int64_t scaled, int from, int to) {
    if (to >= from) return scaled * pow10(to - from);
    // Lowering the scale divides and rounds half away from zero by the remainder: 1235 from 2 to 1
    // places gives q 123 and r 5, and 2*5 >= 10 adds one, giving 124; -1235 gives -124. Raising
    // the scale only multiplies.
    std::int64_t div = pow10(from - to);
    std::int64_t q = scaled / div, r = scaled % div;
    if (2 * (r < 0 ? -r : r) >= div) q += scaled < 0 ? -1 : 1;
    return q;
}

// Recursive, so def() can be entered again on the same thread while it already holds this lock.
std::recursive_mutex registryLock;
// One TableDef per TableInfo address for the whole process, created on first use. The unique_ptr
// keeps each TableDef at a fixed address, so Records can cache a raw pointer to it.
std::map<const TableInfo*, std::unique_ptr<TableDef>>& registry() {
    static std::map<const TableInfo*, std::unique_ptr<TableDef>> defs;
    return defs;
}

// "PRE:NAME", appended piecewise (GCC 12 warns falsely on chained operator+).
std::string labelOf(const std::string& prefix, const char* name) {
    std::string label = prefix;
    label += ':';
    label += name;
    return label;
}

} // namespace

// ---- Field

Field::Field(Record* owner, const char* name, FieldSpec spec) {
    attach(owner, name, spec, 0);
}

// A memo becomes the record's memo_ with index -1, and a later memo replaces it. Any other type
// takes the next position in fields_, the index that Keys, Groups and FieldDef.index all use.
void Field::attach(Record* owner, const char* name, FieldSpec spec, int element) {
    owner_ = owner;
    name_ = name;
    spec_ = spec;
    element_ = element;
    if (spec.type == FieldType::Memo) {
        owner->memo_ = this;
        index_ = -1;
    } else {
        index_ = static_cast<int>(owner->fields_.size());
        owner->fields_.push_back(this);
    }
}

const FieldDef& Field::def() const {
    return index_ < 0 ? owner_->def().memo : owner_->def().fields[index_];
}

// Takes a value scaled by 10^scale and converts it to this field's type; text fields receive
// scaledText. DECIMAL rescales with rounding and then needs fewer than size digits overall:
// DECIMAL(5,2) takes 123.456 (123456 at scale 3) as 12346 but rejects 1000.00 (100000). BYTE and
// the whole-number types truncate toward zero. A false result leaves the field unchanged.
bool Field::assignScaled(std::int64_t scaled, int scale) {
    switch (spec_.type) {
    case FieldType::String:
    case FieldType::Memo:
        return assign(std::string_view(scaledText(scaled, scale)));
    case FieldType::Decimal: {
        std::int64_t v = rescaled(scaled, scale, spec_.places);
        std::int64_t limit = pow10(spec_.size);
        if (v >= limit || v <= -limit) return false;
        integer_ = v;
        return true;
    }
    case FieldType::Byte: {
        std::int64_t v = scaled / pow10(scale);
        if (v < 0 || v > 255) return false;
        integer_ = v;
        return true;
    }
    // LONG, DATE and TIME must fit a 32-bit signed integer.
    default: {
        std::int64_t v = scaled / pow10(scale);
        if (v < INT32_MIN || v > INT32_MAX) return false;
        integer_ = v;
        return true;
    }
    }
}

bool Field::assign(std::string_view text) {
    if (isText()) {
        // Cut to the declared size first and then right-trimmed, so trailing blanks are never
        // kept.
        text_ = rightTrimmed(cutTo(text, static_cast<std::size_t>(spec_.size)));
        return true;
    }
    // Parsing at the field's own scale makes text round half away from zero, so "7.6" into a LONG
    // gives 8, while a scaled value handed to assignScaled is truncated. Text longer than 10^17
    // fails without change.
    int scale = spec_.type == FieldType::Decimal ? spec_.places : 0;
    std::int64_t scaled = 0;
    if (!parseScaled(text, scale, scaled)) return false;
    return assignScaled(scaled, scale);
}

bool Field::assign(const Decimal& value) {
    if (isText()) return assign(std::string_view(value.toString()));
    int scale = spec_.type == FieldType::Decimal ? spec_.places : 0;
    Decimal r = value.rounded(scale);
    // Non-DECIMAL fields are bounded at 18 digits here before the mantissa is narrowed to int64;
    // the type's own range is checked in assignScaled.
    if (!r.fits(spec_.type == FieldType::Decimal ? spec_.size : 18, scale)) return false;
    return assignScaled(static_cast<std::int64_t>(r.mantissa()), r.scale());
}

bool Field::assign(std::int64_t value) {
    if (isText()) return assign(std::string_view(std::to_string(value)));
    return assignScaled(value, 0);
}

bool Field::assign(const Field& other) {
    if (&other == this) return true;
    if (other.isText()) return assign(std::string_view(other.text_));
    // A whole-number source copies its integer at scale 0, and DECIMAL to DECIMAL passes its
    // scaled integer so places are rescaled with rounding. A DECIMAL into a whole-number field, or
    // any number into text, goes through text(): DECIMAL 2.50 into a LONG parses "2.5" and rounds
    // to 3.
    if (!isText() && other.spec_.type != FieldType::Decimal) return assignScaled(other.integer_, 0);
    if (spec_.type == FieldType::Decimal && other.spec_.type == FieldType::Decimal)
        return assignScaled(other.integer_, other.spec_.places);
    return assign(std::string_view(other.text()));
}

std::string Field::text() const {
    if (isText()) return text_;
    return scaledText(integer_, spec_.type == FieldType::Decimal ? spec_.places : 0);
}

Decimal Field::decimal() const {
    if (spec_.type == FieldType::Decimal) return Decimal::fromScaled(integer_, spec_.places);
    if (!isText()) return Decimal(integer_);
    // Unparseable text reads as a default Decimal rather than failing.
    return Decimal::parse(rightTrimmed(text_)).value_or(Decimal());
}

std::int64_t Field::toInt() const {
    // DECIMAL truncates toward zero: -12.99 (scaled -1299) gives -12.
    if (spec_.type == FieldType::Decimal) return integer_ / pow10(spec_.places);
    if (!isText()) return integer_;
    // Text goes through parseScaled at scale 0, so it rounds; text with no leading number reads 0,
    // and so does overflowing text.
    std::int64_t v = 0;
    return parseScaled(text_, 0, v) ? v : 0;
}

bool Field::isBlank() const {
    return isText() ? text_.find_first_not_of(' ') == std::string::npos : integer_ == 0;
}

void Field::clear() {
    // Both members are reset whatever the type, so storedText and storedInteger read empty and
    // zero afterwards.
    text_.clear();
    integer_ = 0;
}

void Field::setStored(std::string_view text) {
    // Stored text is trimmed but not cut to the field's size.
    text_ = rightTrimmed(text);
}

int Field::compare(const Field& other) const {
    // If either side is text, both compare as text through compareKeys. Numbers are aligned to the
    // larger places first: DECIMAL 12.50 (1250 at 2 places) against LONG 12 scales 12 to 1200, so
    // the result is 1.
    if (isText() || other.isText()) return compareKeys(text(), other.text());
    int pa = spec_.type == FieldType::Decimal ? spec_.places : 0;
    int pb = other.spec_.type == FieldType::Decimal ? other.spec_.places : 0;
    int p = std::max(pa, pb);
    std::int64_t a = integer_ * pow10(p - pa), b = other.integer_ * pow10(p - pb);
    return a < b ? -1 : a > b ? 1 : 0;
}

bool Field::sameValue(const Field& other) const {
    // Compares only the member that this field's own type uses, exactly as stored.
    return isText() ? text_ == other.text_ : integer_ == other.integer_;
}

// ---- Key and Group

Key::Key(Record* owner, const char* name, const char* displayName, const Field& field, unsigned flags)
    : owner_(owner)
    , name_(name)
    , displayName_(displayName)
    , field_(field.index())
    , flags_(flags)
    , index_(static_cast<int>(owner->keys_.size())) {
    // index_ is the key's position in keys_, which matches the KeyDef order that buildDef
    // produces.
    owner->keys_.push_back(this);
}

const KeyDef& Key::def() const {
    return owner_->def().keys[index_];
}
Field& Key::field() const {
    return owner_->field(field_);
}

Group::Group(Record* owner, const char* name, const Field& first, const Field& last)
    : owner_(owner)
    , name_(name)
    , first_(first.index())
    , last_(last.index()) {
    owner->groups_.push_back(this);
}

void Group::clear() {
    // first_ and last_ are inclusive field indexes.
    for (int i = first_; i <= last_; ++i)
        owner_->field(i).clear();
}

void Group::copyFrom(const Group& other) {
    // Pairs fields by position and stops at the shorter run. Each copy converts through assign,
    // and a value that does not fit leaves its target unchanged without notice.
    for (int i = first_, j = other.first_; i <= last_ && j <= other.last_; ++i, ++j)
        owner_->field(i).assign(other.owner_->field(j));
}

// ---- Record

Record::Record(const TableInfo& info)
    : info_(info) {}

const TableDef& Record::def() const {
    // The cached pointer is read without the lock. On a miss, the registry builds or reuses the
    // definition for this TableInfo, so all Records of one table share a single TableDef.
    if (def_) return *def_;
    std::lock_guard lock(registryLock);
    // operator[] inserts an empty slot on first sight, and the slot is filled only once buildDef
    // returns.
    auto& slot = registry()[&info_];
    if (!slot) slot = std::make_unique<TableDef>(buildDef());
    def_ = slot.get();
    return *def_;
}

const TableDef& Record::buildDef() const {
    // Assembled in a thread-local buffer that is reset on each call and returned by reference;
    // def() copies it into the registry at once.
    static thread_local TableDef def;
    def = TableDef{};
    def.label = info_.label;
    def.prefix = info_.prefix;
    def.fileName = info_.fileName;
    def.encrypted = info_.encrypted;
    def.sharesFileOf = info_.sharesFileOf ? &info_.sharesFileOf() : nullptr;
    // A table that shares another's file takes that owner's sqlTable; otherwise it uses its own
    // label.
    def.sqlTable = def.sharesFileOf ? def.sharesFileOf->sqlTable : def.label;
    auto describe = [&](const Field& f, int index) {
        FieldDef d;
        d.name = f.name_;
        d.label = labelOf(def.prefix, f.name_);
        d.column = sqlColumnName(d.name);
        // An array element's column gets its element number, so IMPORTE element 3 becomes
        // IMPORTE_3.
        if (f.element_ > 0) {
            d.column += '_';
            d.column += std::to_string(f.element_);
        }
        d.type = f.spec_.type;
        d.size = f.spec_.size;
        d.places = f.spec_.places;
        d.element = f.element_;
        d.index = index;
        return d;
    };
    // FieldDef.index equals the position in fields_, which find uses to map a definition back to
    // its Field.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        def.fields.push_back(describe(*fields_[i], static_cast<int>(i)));
    if (memo_) {
        def.hasMemo = true;
        def.memo = describe(*memo_, -1);
    }
    for (const Group* g : groups_)
        def.groups.push_back({g->name_, labelOf(def.prefix, g->name_), g->first_, g->last_});
    for (const Key* k : keys_) {
        KeyDef d;
        d.name = k->name_;
        d.label = labelOf(def.prefix, k->name_);
        d.displayName = k->displayName_;
        d.field = k->field_;
        d.unique = k->flags_ & Unique;
        d.optional = k->flags_ & Optional;
        d.autoNumber = k->flags_ & AutoNumber;
        def.keys.push_back(d);
    }
    return def;
}

Field* Record::find(std::string_view label, int element) {
    // findField adds the prefix when the label has none, and element 0 also finds element 1 of an
    // array; a negative index maps back to the memo.
    const FieldDef* d = def().findField(std::string(label), element);
    if (!d) return nullptr;
    return d->index < 0 ? memo_ : fields_[d->index];
}

void Record::clear() {
    for (Field* f : fields_)
        f->clear();
    if (memo_) memo_->clear();
}

void Record::copyFrom(const Record& other) {
    if (&other == this) return;
    // Only the field count is checked and values are copied raw, without conversion, so both
    // records need the same types in the same order.
    if (other.fields_.size() != fields_.size()) throw std::logic_error("copyFrom between different layouts");
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->text_ = other.fields_[i]->text_;
        fields_[i]->integer_ = other.fields_[i]->integer_;
    }
    if (memo_ && other.memo_) {
        memo_->text_ = other.memo_->text_;
    }
}

bool Record::operator==(const Record& other) const {
    if (other.fields_.size() != fields_.size()) return false;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (!fields_[i]->sameValue(*other.fields_[i])) return false;
    // The memo counts only when both records have one.
    if (memo_ && other.memo_ && memo_->text_ != other.memo_->text_) return false;
    return true;
}

RecordImage Record::image() const {
    RecordImage out;
    image(out);
    return out;
}

void Record::image(RecordImage& into) const {
    // Both the text and the integer of every field are saved, whatever its type; resize lets a
    // reused image keep its existing storage.
    into.texts.resize(fields_.size());
    into.integers.resize(fields_.size());
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        into.texts[i] = fields_[i]->text_;
        into.integers[i] = fields_[i]->integer_;
    }
    if (memo_)
        into.memo = memo_->text_;
    else
        into.memo.clear();
}

bool Record::holds(const RecordImage& image, const std::vector<int>& aside) const {
    if (image.texts.size() != fields_.size()) return false;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // Fields listed in aside are skipped, and each other field is compared by the member its
        // type stores.
        if (std::find(aside.begin(), aside.end(), static_cast<int>(i)) != aside.end()) continue;
        const Field& f = *fields_[i];
        if (f.isText() ? f.text_ != image.texts[i] : f.integer_ != image.integers[i]) return false;
    }
    return !memo_ || memo_->text_ == image.memo;
}

void Record::restore(const RecordImage& image) {
    // An image with a different field count is ignored silently, and the buffer stays as it was.
    if (image.texts.size() != fields_.size()) return;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->text_ = image.texts[i];
        fields_[i]->integer_ = image.integers[i];
    }
    if (memo_) memo_->text_ = image.memo;
}

} // namespace karvento

/*
 * Compiles a report filter expression into a SQL WHERE fragment in which every value is a bound
 * `?`, then supplies those values when the report runs. The Lexer produces one token at a time.
 * Compiler is a recursive-descent parser (or, then and, then not, then comparison, then operand)
 * that reads the current token, advances the lexer, and builds SQL text and the parameter list in
 * step. The first error is kept and every later step stops early. filterValues walks the
 * parameters in that same order, reads the current values of "glo:" names, and converts numbers
 * into the compared column's stored whole units through boundNumber.
 */
#include "reports/engine/filter_compiler.h"

#include <algorithm>
#include <cctype>

namespace karvento::reports {

namespace {

enum class Token { End, Name, Number, Text, Compare, Open, Close, Comma, Bad };

bool isNameStart(unsigned char c) {
    // Any byte from 0x80 up counts as a name character, so each byte of a UTF-8 multibyte
    // character starts or continues a name and non-ASCII labels lex as one Name.
    return std::isalpha(c) || c == '_' || c >= 0x80;
}
bool isNamePart(unsigned char c) {
    // The colon is a name part so that prefixed labels such as "CAR:FECHA" and "glo:fecha1" each
    // come through as a single Name token.
    return isNameStart(c) || std::isdigit(c) || c == ':';
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string rightTrimmed(std::string text) {
    // Only plain spaces are stripped; tabs and other whitespace at the end stay.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

class Lexer {
public:
    explicit Lexer(std::string_view text)
        : text_(text) {
        // The constructor primes the first token, so token() and lexeme() are valid before any
        // advance(). position() is the offset where the current token starts, which error messages
        // quote.
        advance();
    }

    Token token() const { return token_; }
    const std::string& lexeme() const { return lexeme_; }
    std::size_t position() const { return start_; }

    // Keywords are not reserved tokens: they are Name tokens matched case-insensitively wherever
    // the parser looks for them, so `word` must be passed in lower case.
    bool isKeyword(std::string_view word) const { return token_ == Token::Name && lower(lexeme_) == word; }

    void advance() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
        start_ = at_;
        lexeme_.clear();
        if (at_ >= text_.size()) {
            token_ = Token::End;
            return;
        }
        const unsigned char c = static_cast<unsigned char>(text_[at_]);
        if (isNameStart(c)) {
            while (at_ < text_.size() && isNamePart(static_cast<unsigned char>(text_[at_])))
                lexeme_ += text_[at_++];
            token_ = Token::Name;
        } else if (std::isdigit(c) || (c == '.' && at_ + 1 < text_.size() && std::isdigit(text_[at_ + 1]))) {
            while (at_ < text_.size() &&
                   (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.'))
                lexeme_ += text_[at_++];
            token_ = Token::Number;
        } else if (c == '\'') {
            lexText();
        } else if (c == '<' || c == '>' || c == '=') {
            lexeme_ += text_[at_++];
            // A second character is taken when it is '=' after any of the three, or '>' after '<'.
            // So "==" lexes as one Compare token, which comparison() then rejects as unknown.
            if (at_ < text_.size() && (text_[at_] == '=' || (c == '<' && text_[at_] == '>')))
                lexeme_ += text_[at_++];
            token_ = Token::Compare;
        } else {
            // Every other single character is consumed. Anything but a bracket or a comma becomes
            // Bad, and the parser reports it wherever it stands.
            ++at_;
            token_ = c == '(' ? Token::Open : c == ')' ? Token::Close : c == ',' ? Token::Comma : Token::Bad;
        }
    }

private:
    void lexText() {
        // This skips the opening quote. Inside the text, two quotes in a row stand for one:
        // 'it''s' lexes as it's.
        ++at_;
        while (at_ < text_.size()) {
            if (text_[at_] == '\'') {
                if (at_ + 1 < text_.size() && text_[at_ + 1] == '\'') {
                    lexeme_ += '\'';
                    at_ += 2;
                    continue;
                }
                ++at_;
                token_ = Token::Text;
                return;
            }
            lexeme_ += text_[at_++];
        }
        // The lexeme keeps what was read up to the end of the input.
        token_ = Token::Bad; // unterminated
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t start_ = 0;
    Token token_ = Token::End;
    std::string lexeme_;
};

// What a parsed operand contributes to a comparison. A default Operand has places and parameter
// both -1, and the failure paths return it.
struct Operand {
    std::string sql;
    std::string collation;
    int places = -1;    // a column's places; -1 for anything else
    int parameter = -1; // the index of a bound value
};

// "? < col" seen from the column is "col > ?".
std::string mirrored(const std::string& op) {
    if (op == "<") return ">";
    if (op == ">") return "<";
    if (op == "<=") return ">=";
    if (op == ">=") return "<=";
    return op;
}

// Scales by a literal power of ten built as text: power 2 turns "x" into "(x * 100)". A power of
// zero or below leaves the SQL unchanged.
std::string timesTenTo(const std::string& sql, int power) {
    if (power <= 0) return sql;
    return "(" + sql + " * 1" + std::string(std::size_t(power), '0') + ")";
}

class Compiler {
public:
    // Only a reference to the column lookup is kept, so the lookup must outlive the Compiler.
    Compiler(std::string_view expression, const ColumnLookup& columns)
        : lexer_(expression)
        , columns_(columns) {}

    std::optional<CompiledFilter> compile(std::string* error) {
        std::string where = orExpression();
        // A token left after the whole expression, such as a stray ')', is an error. The check is
        // skipped when an error is already recorded, so the earlier message stands.
        if (failed_.empty() && lexer_.token() != Token::End) fail("unexpected text");
        if (!failed_.empty()) {
            if (error) *error = failed_;
            return std::nullopt;
        }
        return CompiledFilter{std::move(where), std::move(parameters_)};
    }

private:
    std::string orExpression() {
        std::string sql = andExpression();
        // This loop is left-associative: "a or b or c" becomes "((a OR b) OR c)". Every
        // combination is parenthesised, so SQL's own precedence never decides the grouping.
        while (failed_.empty() && lexer_.isKeyword("or")) {
            lexer_.advance();
            sql = "(" + sql + " OR " + andExpression() + ")";
        }
        return sql;
    }

    std::string andExpression() {
        std::string sql = notExpression();
        while (failed_.empty() && lexer_.isKeyword("and")) {
            lexer_.advance();
            sql = "(" + sql + " AND " + notExpression() + ")";
        }
        return sql;
    }

    std::string notExpression() {
        // not binds tighter than and: "not a and b" becomes "((NOT a) AND b)".
        if (lexer_.isKeyword("not")) {
            lexer_.advance();
            return "(NOT " + notExpression() + ")";
        }
        // A '(' here always opens a nested or-expression. A parenthesised operand such as "(a) =
        // 1" therefore stops at ')' with "comparison expected".
        if (lexer_.token() == Token::Open) {
            lexer_.advance();
            std::string sql = orExpression();
            expect(Token::Close, "')' expected");
            return sql;
        }
        return comparison();
    }

    std::string comparison() {
        const Operand left = operand();
        // The SQL built after a failure is never used, because compile() discards it whenever
        // failed_ is set.
        if (!failed_.empty()) return {};
        if (lexer_.token() != Token::Compare) {
            fail("comparison expected");
            return {};
        }
        const std::string op = lexer_.lexeme() == "<>" ? "<>" : lexer_.lexeme();
        if (op != "=" && op != "<>" && op != "<" && op != ">" && op != "<=" && op != ">=") {
            fail("unknown comparison");
            return {};
        }
        lexer_.advance();
        const Operand right = operand();
        if (!failed_.empty()) return {};
        // When a bound value meets a column, it records the column's places and the operator as
        // seen from the column. For "? < col", mirrored gives ">", so boundNumber rounds as it
        // would for "col > ?".
        if (left.places >= 0 && right.parameter >= 0) bindTo(right.parameter, left.places, op);
        if (right.places >= 0 && left.parameter >= 0) bindTo(left.parameter, right.places, mirrored(op));
        // Two columns of different places meet in the finer one's units.
        const int places = std::max(left.places, right.places);
        // Only a column side is scaled. With places 2 on the left and 4 on the right, the left
        // becomes "(left * 100)" and the right stays as it is. A value side has places -1 and is
        // scaled in boundNumber instead.
        const std::string leftSql = left.places >= 0 ? timesTenTo(left.sql, places - left.places) : left.sql;
        const std::string rightSql =
            right.places >= 0 ? timesTenTo(right.sql, places - right.places) : right.sql;
        // The left operand's collation wins, and COLLATE is appended after the whole comparison.
        const std::string& collation = !left.collation.empty() ? left.collation : right.collation;
        std::string sql = "(" + leftSql + " " + op + " " + rightSql;
        if (!collation.empty()) sql += " COLLATE " + collation;
        return sql + ")";
    }

    Operand operand() {
        const Token token = lexer_.token();
        const std::string lexeme = lexer_.lexeme();
        if (token == Token::Number) {
            lexer_.advance();
            const std::optional<Decimal> number = Decimal::parse(lexeme);
            if (!number) fail("bad number");
            return literal(FieldValue::number(number.value_or(Decimal())));
        }
        if (token == Token::Text) {
            lexer_.advance();
            return literal(FieldValue::text(lexeme));
        }
        if (token != Token::Name) {
            fail("value expected");
            return {};
        }
        lexer_.advance();
        // clip is a function only when '(' follows it. The result keeps the inner collation but
        // has places and parameter of -1, so a value compared with clip(...) is not bound in
        // column units.
        if (lower(lexeme) == "clip" && lexer_.token() == Token::Open) {
            lexer_.advance();
            Operand inner = operand();
            expect(Token::Close, "')' expected");
            return {"rtrim(" + inner.sql + ")", inner.collation};
        }
        const std::string name = lower(lexeme);
        // The name is already lower-cased, so "GLO:" matches too. Such names are not checked while
        // compiling; filterValues looks them up later under the lower-case name.
        if (name.rfind("glo:", 0) == 0) {
            parameters_.push_back({name, {}, 0, {}});
            return {"?", {}, -1, int(parameters_.size()) - 1};
        }
        // Labels are looked up in capitals, whatever case the filter used.
        const auto column = columns_(upper(lexeme));
        if (!column) {
            fail("unknown field " + lexeme);
            return {};
        }
        return {column->sql, column->collation, column->places};
    }

    Operand literal(FieldValue value) {
        parameters_.push_back({{}, std::move(value), 0, {}});
        return {"?", {}, -1, int(parameters_.size()) - 1};
    }

    void bindTo(int parameter, int places, const std::string& compare) {
        parameters_[std::size_t(parameter)].places = places;
        parameters_[std::size_t(parameter)].compare = compare;
    }

    void expect(Token token, const char* message) {
        if (!failed_.empty()) return;
        // On a mismatch, expect records the failure and does not advance; once a failure exists,
        // it does nothing at all.
        if (lexer_.token() != token) return fail(message);
        lexer_.advance();
    }

    void fail(const std::string& message) {
        // Only the first message is kept, with the offset of the token where it was noticed, for
        // example "')' expected at 12".
        if (failed_.empty()) failed_ = message + " at " + std::to_string(lexer_.position());
    }

    Lexer lexer_;
    const ColumnLookup& columns_;
    std::vector<FilterParameter> parameters_;
    std::string failed_;
};

// The number in the column's stored whole units. One that falls between two of them is moved to the one
// that keeps the comparison's answer (col > 4.5 is col > 4, col >= 4.5 is col >= 5); for = and <> it stays a
// fraction in text, which the column's numeric affinity reads as a real number no whole number equals.
storage::SqlValue boundNumber(const Decimal& number, const FilterParameter& parameter) {
    // Moves the decimal point by the column's places: 1.234 (mantissa 1234, scale 3) against a
    // column of places 2 gives a scale of 1, so the result is 123.4.
    const Decimal scaled = Decimal::fromScaled(number.mantissa(), number.scale() - parameter.places);
    const Decimal nearest = scaled.rounded(0);
    if (nearest == scaled) return nearest.toInt64();
    // below is the floor of scaled, whichever way rounded(0) breaks a tie: for 123.4 it is 123, so
    // "<" and ">=" bind 124.
    const std::int64_t below = nearest > scaled ? nearest.toInt64() - 1 : nearest.toInt64();
    const std::string& op = parameter.compare;
    if (op == ">" || op == "<=") return below;
    if (op == "<" || op == ">=") return below + 1;
    // "=", "<>" and a value that meets no column (empty compare) reach this line when the number
    // is not whole.
    return scaled.toString();
}

} // namespace

std::optional<CompiledFilter> compileFilter(std::string_view expression, const ColumnLookup& columns,
                                            std::string* error) {
    // A fresh Compiler, and with it a fresh lexer and parameter list, is built for each call.
    return Compiler(expression, columns).compile(error);
}

std::optional<std::vector<storage::SqlValue>> filterValues(const CompiledFilter& filter,
                                                           const GlobalLookup& globals) {
    std::vector<storage::SqlValue> values;
    values.reserve(filter.parameters.size());
    for (const FilterParameter& parameter : filter.parameters) {
        // A global's current value replaces the literal. One unbound global makes the whole answer
        // empty.
        std::optional<FieldValue> value = parameter.literal;
        if (!parameter.global.empty()) value = globals(parameter.global);
        if (!value) return std::nullopt;
        // Text values are bound trimmed; every other kind is read as a number.
        if (value->kind() == FieldValue::Kind::Text)
            values.emplace_back(rightTrimmed(value->text()));
        else
            values.push_back(boundNumber(value->number(), parameter));
    }
    return values;
}

} // namespace karvento::reports

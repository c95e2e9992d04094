#include "reports/engine/filter_compiler.h"

#include <cctype>
#include <charconv>

namespace karvento::reports {

namespace {

enum class Token { End, Name, Number, Text, Compare, Open, Close, Comma, Bad };

bool isNameStart(unsigned char c) {
    return std::isalpha(c) || c == '_' || c >= 0x80;
}
bool isNamePart(unsigned char c) {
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
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

class Lexer {
public:
    explicit Lexer(std::string_view text)
        : text_(text) {
        advance();
    }

    Token token() const { return token_; }
    const std::string& lexeme() const { return lexeme_; }
    std::size_t position() const { return start_; }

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
            if (at_ < text_.size() && (text_[at_] == '=' || (c == '<' && text_[at_] == '>')))
                lexeme_ += text_[at_++];
            token_ = Token::Compare;
        } else {
            ++at_;
            token_ = c == '(' ? Token::Open : c == ')' ? Token::Close : c == ',' ? Token::Comma : Token::Bad;
        }
    }

private:
    void lexText() {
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
        token_ = Token::Bad; // unterminated
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t start_ = 0;
    Token token_ = Token::End;
    std::string lexeme_;
};

struct Operand {
    std::string sql;
    std::string collation;
};

class Compiler {
public:
    Compiler(std::string_view expression, const ColumnLookup& columns)
        : lexer_(expression)
        , columns_(columns) {}

    std::optional<CompiledFilter> compile(std::string* error) {
        std::string where = orExpression();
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
        if (lexer_.isKeyword("not")) {
            lexer_.advance();
            return "(NOT " + notExpression() + ")";
        }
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
        const std::string& collation = !left.collation.empty() ? left.collation : right.collation;
        std::string sql = "(" + left.sql + " " + op + " " + right.sql;
        if (!collation.empty()) sql += " COLLATE " + collation;
        return sql + ")";
    }

    Operand operand() {
        const Token token = lexer_.token();
        const std::string lexeme = lexer_.lexeme();
        if (token == Token::Number) {
            lexer_.advance();
            long long whole = 0;
            const auto [end, status] = std::from_chars(lexeme.data(), lexeme.data() + lexeme.size(), whole);
            if (status == std::errc() && end == lexeme.data() + lexeme.size()) return literal(whole);
            double number = 0;
            const auto [end2, status2] =
                std::from_chars(lexeme.data(), lexeme.data() + lexeme.size(), number);
            if (status2 != std::errc() || end2 != lexeme.data() + lexeme.size()) fail("bad number");
            return literal(number);
        }
        if (token == Token::Text) {
            lexer_.advance();
            return literal(lexeme);
        }
        if (token != Token::Name) {
            fail("value expected");
            return {};
        }
        lexer_.advance();
        if (lower(lexeme) == "clip" && lexer_.token() == Token::Open) {
            lexer_.advance();
            Operand inner = operand();
            expect(Token::Close, "')' expected");
            return {"rtrim(" + inner.sql + ")", inner.collation};
        }
        const std::string name = lower(lexeme);
        if (name.rfind("glo:", 0) == 0) {
            parameters_.push_back({name, {}});
            return {"?", {}};
        }
        const auto column = columns_(upper(lexeme));
        if (!column) {
            fail("unknown field " + lexeme);
            return {};
        }
        return {column->sql, column->collation};
    }

    Operand literal(SqlValue value) {
        parameters_.push_back({{}, std::move(value)});
        return {"?", {}};
    }

    void expect(Token token, const char* message) {
        if (!failed_.empty()) return;
        if (lexer_.token() != token) return fail(message);
        lexer_.advance();
    }

    void fail(const std::string& message) {
        if (failed_.empty()) failed_ = message + " at " + std::to_string(lexer_.position());
    }

    Lexer lexer_;
    const ColumnLookup& columns_;
    std::vector<FilterParameter> parameters_;
    std::string failed_;
};

} // namespace

std::optional<CompiledFilter> compileFilter(std::string_view expression, const ColumnLookup& columns,
                                            std::string* error) {
    return Compiler(expression, columns).compile(error);
}

std::optional<std::vector<SqlValue>> filterValues(const CompiledFilter& filter, const GlobalLookup& globals) {
    std::vector<SqlValue> values;
    values.reserve(filter.parameters.size());
    for (const FilterParameter& parameter : filter.parameters) {
        if (parameter.global.empty()) {
            values.push_back(parameter.literal);
            continue;
        }
        std::optional<SqlValue> value = globals(parameter.global);
        if (!value) return std::nullopt;
        if (auto* text = std::get_if<std::string>(&*value)) *text = rightTrimmed(std::move(*text));
        values.push_back(std::move(*value));
    }
    return values;
}

} // namespace karvento::reports

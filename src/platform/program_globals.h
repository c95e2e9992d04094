#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace karvento {

// Text of at most N characters (UTF-8), kept without trailing blanks; blank-padded when read back
// through padded().
template <std::size_t N> class FixedText {
public:
    FixedText() = default;
    FixedText(std::string_view text) { assign(text); }
    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    const std::string& text() const { return text_; }
    std::string padded() const {
        std::size_t chars = 0;
        for (unsigned char c : text_)
            chars += (c & 0xC0) != 0x80;
        return text_ + std::string(N - chars, ' ');
    }
    bool operator==(std::string_view other) const { return text_ == trimmed(other); }

private:
    static std::string_view trimmed(std::string_view text) {
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        return text;
    }
    void assign(std::string_view text) {
        std::size_t chars = 0;
        std::size_t end = 0;
        while (end < text.size()) {
            if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && chars++ == N) break;
            ++end;
        }
        text_ = std::string(trimmed(text.substr(0, end)));
    }
    std::string text_;
};

// The program-wide variables: one copy for the whole process, shared by every logical thread without a
// lock (the last writer wins). Dates are day numbers, 0 for none.
struct ProgramGlobals {
    FixedText<60> EMPRESA;   // company name at the head of the reports
    std::int32_t FECHA1 = 0; // date range of the filter, query, export and chart windows
    std::int32_t FECHA2 = 0;
    FixedText<10> CLAVE1; // range of vehicle codes (the chart's vehicle alone in CLAVE1)
    FixedText<10> CLAVE2;
};

inline ProgramGlobals GLO;

} // namespace karvento

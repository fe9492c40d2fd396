// A read position in a line of chemistry text (a formula or an equation). Columns count
// characters rather than bytes, so an error points where the author sees the problem even
// after an arrow like "⇌".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bench::chem {

class TextCursor {
public:
    explicit TextCursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The byte `ahead` bytes on, or 0 past the end.
    unsigned char Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? static_cast<unsigned char>(text_[pos_ + ahead]) : 0;
    }
    bool StartsWith(std::string_view s) const { return text_.substr(pos_).starts_with(s); }
    void Advance(std::size_t bytes = 1) { pos_ = pos_ + bytes < text_.size() ? pos_ + bytes : text_.size(); }
    bool Consume(std::string_view s);
    void SkipSpaces();

    std::size_t offset() const { return pos_; }
    void Rewind(std::size_t offset) { pos_ = offset; }
    std::string_view Slice(std::size_t from) const { return text_.substr(from, pos_ - from); }
    // 1-based column of a byte offset, counting UTF-8 characters.
    int ColumnOf(std::size_t offset) const;
    int Column() const { return ColumnOf(pos_); }
    // The character at the cursor, whole even when it takes several bytes, for messages.
    std::string_view CurrentChar() const;

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// "<message> at column <n>".
std::string AtColumn(const std::string& message, int column);

}  // namespace bench::chem

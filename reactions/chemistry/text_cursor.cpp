// Reading positions and columns in chemistry text.
#include "reactions/chemistry/text_cursor.h"

namespace bench::chem {

namespace {
bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

bool TextCursor::Consume(std::string_view s) {
    if (!StartsWith(s)) return false;
    Advance(s.size());
    return true;
}

void TextCursor::SkipSpaces() {
    while (Peek() == ' ' || Peek() == '\t') Advance();
}

int TextCursor::ColumnOf(std::size_t offset) const {
    int column = 1;
    for (std::size_t i = 0; i < offset && i < text_.size(); ++i)
        if (!IsContinuationByte(static_cast<unsigned char>(text_[i]))) ++column;
    return column;
}

std::string_view TextCursor::CurrentChar() const {
    std::size_t end = pos_ + 1;
    while (end < text_.size() && IsContinuationByte(static_cast<unsigned char>(text_[end]))) ++end;
    return text_.substr(pos_, end - pos_);
}

std::string AtColumn(const std::string& message, int column) {
    return message + " at column " + std::to_string(column);
}

}  // namespace bench::chem

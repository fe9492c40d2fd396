// JSON output for chemlab's --json mode.
#include "apps/chemlab/json_writer.h"

#include <cmath>
#include <cstdio>

namespace bench::cli {

std::string JsonWriter::Quote(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string JsonWriter::Number(float value) {
    if (!std::isfinite(value)) return "null";  // JSON has no NaN or infinity
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

void JsonWriter::Key(std::string_view key) {
    if (needComma_) out_ += ',';
    if (!key.empty()) out_ += Quote(key) + ':';
    needComma_ = true;
}

JsonWriter& JsonWriter::BeginObject(std::string_view key) {
    Key(key);
    out_ += '{';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::BeginArray(std::string_view key) {
    Key(key);
    out_ += '[';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view key, std::string_view value) {
    Key(key);
    out_ += Quote(value);
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view key, float value) {
    Key(key);
    out_ += Number(value);
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view key, int value) {
    Key(key);
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view key, bool value) {
    Key(key);
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null(std::string_view key) {
    Key(key);
    out_ += "null";
    return *this;
}

}  // namespace bench::cli

// A small writer of one-line JSON objects with floats printed as people read them
// (0.1 rather than 0.10000000149011612).
#pragma once

#include <string>
#include <string_view>

namespace bench::cli {

class JsonWriter {
public:
    JsonWriter& BeginObject(std::string_view key = {});
    JsonWriter& EndObject();
    JsonWriter& BeginArray(std::string_view key = {});
    JsonWriter& EndArray();
    JsonWriter& Field(std::string_view key, std::string_view value);
    JsonWriter& Field(std::string_view key, const char* value) { return Field(key, std::string_view(value)); }
    JsonWriter& Field(std::string_view key, float value);
    JsonWriter& Field(std::string_view key, int value);
    JsonWriter& Field(std::string_view key, bool value);
    JsonWriter& Null(std::string_view key);
    const std::string& str() const { return out_; }

    static std::string Quote(std::string_view text);
    static std::string Number(float value);

private:
    void Key(std::string_view key);
    std::string out_;
    bool needComma_ = false;
};

}  // namespace bench::cli

// Parsing one content file into a JSON value, with the checks the plain parser does not
// make: nesting depth, members given twice in one object, and problem positions given as
// line and column plus the path of members and indices where the problem sits.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "nlohmann/json.hpp"

namespace bench::content {

// One step into a JSON value: a member name, or an array index.
struct JsonStep {
    std::string member;
    std::size_t index = 0;
    bool isIndex = false;
};
using JsonPath = std::vector<JsonStep>;

struct JsonProblem {
    JsonPath path;        // where the problem sits, as far as the value was read
    std::string message;  // starts with "line L, column C: " for syntax errors
};

// Fills `document` with what was read (partial when parsing stopped early) and returns
// true when the text parsed cleanly.
bool ParseContentJson(const std::string& text, nlohmann::json& document, std::vector<JsonProblem>& problems);

}  // namespace bench::content

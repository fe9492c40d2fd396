// Collects content problems as the loader finds them, up to a limit, and formats names
// safely for messages. Only the first problem of a field is kept: a value that failed its
// read leaves the default behind, and the checks that follow would only repeat it.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "reactions/records/catalogue.h"

namespace bench::content {

class ProblemSink {
public:
    explicit ProblemSink(std::vector<ContentProblem>& out) : out_(out) {}

    void Add(std::string_view file, std::string_view record, std::string_view field, std::string message);
    bool empty() const { return count_ == 0; }

private:
    std::vector<ContentProblem>& out_;
    std::set<std::tuple<std::string, std::string, std::string>> fieldsWithProblems_;
    std::size_t count_ = 0;
};

// A name or text as it may appear in a message: control characters replaced and long
// text cut short at a character boundary.
std::string Shown(std::string_view text);

// Shown(text) in double quotes.
std::string Quoted(std::string_view text);

}  // namespace bench::content

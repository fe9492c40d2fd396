// A SAX handler that builds the JSON value itself, so it knows the path and depth of every
// event; nlohmann's own builder knows neither.
#include "reactions/content/json_document.h"

#include <utility>

#include "reactions/content/content_limits.h"

namespace bench::content {

namespace {

using Json = nlohmann::json;

struct Level {
    Json* value;
    std::string lastMember;  // objects: the member being read
    bool valuePending = false;
};

// 1-based line and column of a byte position, counting bytes.
std::string LineAndColumn(const std::string& text, std::size_t position) {
    std::size_t end = position < text.size() ? position : text.size();
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    std::size_t column = position > lineStart ? position - lineStart : 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's messages start with an id and, for syntax errors, their own position; they
// quote the bytes last read, which may be anything, so only printable ASCII is kept.
std::string ParserDetail(const std::string& what) {
    std::string detail = what;
    std::size_t idEnd = detail.find("] ");
    if (detail.rfind("[json.exception.", 0) == 0 && idEnd != std::string::npos) detail.erase(0, idEnd + 2);
    if (detail.rfind("parse error at line ", 0) == 0) {
        std::size_t colon = detail.find(": ");
        if (colon != std::string::npos) detail.erase(0, colon + 2);
    }
    for (char& c : detail)
        if (static_cast<unsigned char>(c) < 0x20u || static_cast<unsigned char>(c) >= 0x7Fu) c = '?';
    return detail;
}

class Builder : public nlohmann::json_sax<Json> {
public:
    Builder(const std::string& text, Json& root, std::vector<JsonProblem>& problems)
        : text_(text), root_(root), problems_(problems) {}

    bool null() override { return Put(Json(nullptr)) != nullptr; }
    bool boolean(bool v) override { return Put(Json(v)) != nullptr; }
    bool number_integer(number_integer_t v) override { return Put(Json(v)) != nullptr; }
    bool number_unsigned(number_unsigned_t v) override { return Put(Json(v)) != nullptr; }
    bool number_float(number_float_t v, const string_t&) override { return Put(Json(v)) != nullptr; }
    bool string(string_t& v) override { return Put(Json(std::move(v))) != nullptr; }
    bool binary(binary_t&) override { return Put(Json(nullptr)) != nullptr; }

    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& member) override {
        Level& top = levels_.back();
        if (top.value->contains(member)) {
            JsonPath path = Path();
            path.push_back({member, 0, false});
            problems_.push_back({std::move(path), "member given more than once in one object"});
        }
        top.lastMember = member;
        top.valuePending = true;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        JsonPath path = Path();
        if (!levels_.empty() && !levels_.back().value->is_array() && levels_.back().valuePending) {
            path.push_back({levels_.back().lastMember, 0, false});
        }
        problems_.push_back(
            {std::move(path), LineAndColumn(text_, position) + ": " + ParserDetail(error.what())});
        return false;
    }

private:
    // Places a value where the parser is and returns it.
    Json* Put(Json&& value) {
        if (levels_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Level& top = levels_.back();
        if (top.value->is_array()) {
            top.value->push_back(std::move(value));
            return &top.value->back();
        }
        top.valuePending = false;
        Json& slot = (*top.value)[top.lastMember];
        slot = std::move(value);
        return &slot;
    }

    bool Open(Json&& container) {
        if (static_cast<int>(levels_.size()) >= kMaxDepth) {
            JsonPath path = Path();
            path.push_back(NextStep());
            problems_.push_back(
                {std::move(path), "values nested deeper than " + std::to_string(kMaxDepth) + " levels"});
            return false;
        }
        JsonStep step = NextStep();
        Json* opened = Put(std::move(container));
        openedSteps_.push_back(std::move(step));
        levels_.push_back({opened, "", false});
        return true;
    }

    bool Close() {
        levels_.pop_back();
        openedSteps_.pop_back();
        return true;
    }

    // The step from the innermost open container to the value about to be placed.
    JsonStep NextStep() const {
        if (levels_.empty()) return {};
        const Level& top = levels_.back();
        if (top.value->is_array()) return {"", top.value->size(), true};
        return {top.lastMember, 0, false};
    }

    // Path of the innermost open container (the root's step is dropped).
    JsonPath Path() const {
        if (openedSteps_.empty()) return {};
        return JsonPath(openedSteps_.begin() + 1, openedSteps_.end());
    }

    const std::string& text_;
    Json& root_;
    std::vector<JsonProblem>& problems_;
    std::vector<Level> levels_;
    JsonPath openedSteps_;
};

}  // namespace

bool ParseContentJson(const std::string& text, nlohmann::json& document, std::vector<JsonProblem>& problems) {
    document = nullptr;
    std::size_t before = problems.size();
    Builder builder(text, document, problems);
    bool parsed = Json::sax_parse(text, &builder);
    return parsed && problems.size() == before;
}

}  // namespace bench::content

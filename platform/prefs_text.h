// The text form of the preferences: a header line, then one value a line as
// type TAB key TAB value, with the type i (integer), f (float) or s (string). Backslash
// escapes (\\ \t \n \r \xHH) let keys and values hold tabs, line breaks and any byte.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace bench {

using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

std::string FormatPrefs(const PrefMap& values);
// Fills values from text; on a problem, leaves values empty and says what and on which line.
bool ParsePrefs(std::string_view text, PrefMap& values, std::string& problem);

}  // namespace bench

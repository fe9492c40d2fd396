// The periodic table as the bench needs it: symbols and standard atomic weights, for
// computing molar masses from formulas.
#pragma once

#include <string_view>

namespace bench::chem {

struct Element {
    int number;
    std::string_view symbol;
    double weight;  // g/mol; for elements without a standard weight, the longest-lived isotope
};

// The element with this exact (case-sensitive) symbol, or nullptr.
const Element* FindElement(std::string_view symbol);

}  // namespace bench::chem

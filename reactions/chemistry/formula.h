// Chemical formulas as content writes them ("H2SO4", "Cu(OH)2", "[Cu(NH3)4]SO4",
// "CuSO4.5H2O", "Fe^3+", "e^-"), read into element counts and a charge, and the molar
// mass they give.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "reactions/chemistry/text_cursor.h"

namespace bench::chem {

struct Formula {
    std::map<std::string, double> atoms;  // element symbol -> count
    int charge = 0;

    // Same composition and charge: how a chemical is recognised in an equation, whatever
    // order or grouping each writes its formula in.
    bool operator==(const Formula&) const = default;
};

// Reads a whole formula; false with a message naming the problem and its column.
bool ParseFormula(std::string_view text, Formula& out, std::string& error);

// Reads one species at the cursor and stops before whatever cannot continue it (a space,
// a "+" between terms, a state such as "(aq)"). Used by the equation reader.
bool ReadSpecies(TextCursor& cursor, Formula& out, std::string& error);

// g/mol; an electron weighs nothing at the precision content is checked to.
double MolarMass(const Formula& formula);

}  // namespace bench::chem

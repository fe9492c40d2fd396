// Reaction equations as content writes them ("2 Na(s) + 2 H2O(l) -> 2 NaOH(aq) + H2(g)"):
// read into terms with coefficients, formulas and states, and checked for balance.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reactions/chemistry/formula.h"

namespace bench::chem {

enum class State { None, Solid, Liquid, Gas, Aqueous };

struct Term {
    double coefficient = 1;  // integer or decimal, above 0
    Formula formula;
    State state = State::None;
    std::string text;        // the species as written, without coefficient and state
};

// "->" (or "→") and "=" read one way; "<->", "<=>" and "⇌" are equilibria.
enum class Arrow { Forward, Equals, Equilibrium };

struct Equation {
    std::vector<Term> reactants;
    std::vector<Term> products;
    Arrow arrow = Arrow::Forward;
};

// False with a message naming the problem and its column.
bool ParseEquation(std::string_view text, Equation& out, std::string& error);

// Empty when atoms and charge balance; otherwise one message for atoms, one for charge.
std::vector<std::string> BalanceProblems(const Equation& equation);

// The first term on a side with this composition and charge, or nullptr.
const Term* FindTerm(const std::vector<Term>& side, const Formula& formula);

}  // namespace bench::chem

// The equation reader and the balance check.
#include "reactions/chemistry/equation.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "reactions/chemistry/number_text.h"

namespace bench::chem {

namespace {

struct ArrowToken {
    std::string_view text;
    Arrow arrow;
};
// Longer spellings first, so "<->" is not read as "<" and "->".
constexpr ArrowToken kArrows[] = {
    {"<->", Arrow::Equilibrium}, {"<=>", Arrow::Equilibrium}, {"\xE2\x87\x8C", Arrow::Equilibrium},
    {"->", Arrow::Forward},      {"\xE2\x86\x92", Arrow::Forward}, {"=", Arrow::Equals},
};

bool ConsumeArrow(TextCursor& c, Arrow& arrow) {
    for (const ArrowToken& a : kArrows)
        if (c.Consume(a.text)) {
            arrow = a.arrow;
            return true;
        }
    return false;
}

bool AtArrow(const TextCursor& c) {
    for (const ArrowToken& a : kArrows)
        if (c.StartsWith(a.text)) return true;
    return false;
}

bool Fail(std::string& error, const std::string& message, int column) {
    error = AtColumn(message, column);
    return false;
}

bool IsDigit(unsigned char ch) { return ch >= '0' && ch <= '9'; }

bool ReadCoefficient(TextCursor& c, double& coefficient, std::string& error) {
    coefficient = 1;
    if (!IsDigit(c.Peek())) return true;
    const std::size_t start = c.offset();
    while (IsDigit(c.Peek()) || (c.Peek() == '.' && IsDigit(c.Peek(1)))) c.Advance();
    coefficient = std::strtod(std::string(c.Slice(start)).c_str(), nullptr);
    if (coefficient <= 0) return Fail(error, "coefficient must be above 0", c.ColumnOf(start));
    c.SkipSpaces();
    return true;
}

bool ReadState(TextCursor& c, State& state, std::string& error) {
    static const std::map<std::string_view, State> kStates{
        {"(s)", State::Solid}, {"(l)", State::Liquid}, {"(g)", State::Gas}, {"(aq)", State::Aqueous}};
    state = State::None;
    if (c.Peek() != '(') return true;
    const std::size_t start = c.offset();
    while (!c.AtEnd() && c.Peek() != ')') c.Advance();
    c.Advance();
    auto found = kStates.find(c.Slice(start));
    if (found == kStates.end())
        return Fail(error, "unknown state '" + std::string(c.Slice(start)) + "' (write (s), (l), (g) or (aq))",
                    c.ColumnOf(start));
    state = found->second;
    return true;
}

bool ReadTerm(TextCursor& c, Term& term, std::string& error) {
    if (!ReadCoefficient(c, term.coefficient, error)) return false;
    if (c.Peek() == '+' || (c.Peek() == '-' && !AtArrow(c)))
        return Fail(error, "expected a formula, found '" + std::string(c.CurrentChar()) +
                               "' (charges go after '^', as in Fe^3+)", c.Column());
    const std::size_t start = c.offset();
    if (!ReadSpecies(c, term.formula, error)) return false;
    term.text = std::string(c.Slice(start));
    return ReadState(c, term.state, error);
}

// Reads terms joined by "+" until an arrow or the end.
bool ReadSide(TextCursor& c, std::vector<Term>& side, const char* what, std::string& error) {
    for (;;) {
        c.SkipSpaces();
        if (c.AtEnd() || AtArrow(c)) return Fail(error, std::string("missing ") + what, c.Column());
        Term term;
        if (!ReadTerm(c, term, error)) return false;
        side.push_back(std::move(term));
        c.SkipSpaces();
        if (!c.Consume("+")) return true;
    }
}

using Totals = std::map<std::string, double>;

Totals AtomTotals(const std::vector<Term>& side) {
    Totals totals;
    for (const Term& t : side)
        for (const auto& [symbol, count] : t.formula.atoms) totals[symbol] += t.coefficient * count;
    return totals;
}

double ChargeTotal(const std::vector<Term>& side) {
    double charge = 0;
    for (const Term& t : side) charge += t.coefficient * t.formula.charge;
    return charge;
}

bool Same(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::fmax(1.0, std::fabs(a) + std::fabs(b)); }

std::string SignedText(double charge) { return (charge > 0 ? "+" : "") + NumberText(charge); }

}  // namespace

bool ParseEquation(std::string_view text, Equation& out, std::string& error) {
    out = Equation{};
    TextCursor c(text);
    if (!ReadSide(c, out.reactants, "reactants before the arrow", error)) return false;
    if (c.AtEnd()) return Fail(error, "missing arrow (->, =, <-> or \xE2\x87\x8C)", c.Column());
    if (!ConsumeArrow(c, out.arrow))
        return Fail(error, "expected '+' or an arrow, found '" + std::string(c.CurrentChar()) + "'", c.Column());
    if (!ReadSide(c, out.products, "products after the arrow", error)) return false;
    if (c.AtEnd()) return true;
    if (AtArrow(c)) return Fail(error, "second arrow", c.Column());
    return Fail(error, "expected '+' or the end, found '" + std::string(c.CurrentChar()) + "'", c.Column());
}

std::vector<std::string> BalanceProblems(const Equation& equation) {
    std::vector<std::string> problems;
    const Totals left = AtomTotals(equation.reactants), right = AtomTotals(equation.products);
    std::set<std::string> symbols;
    for (const auto& [s, n] : left) symbols.insert(s);
    for (const auto& [s, n] : right) symbols.insert(s);
    std::string atoms;
    for (const std::string& s : symbols) {
        const double l = left.count(s) ? left.at(s) : 0, r = right.count(s) ? right.at(s) : 0;
        if (Same(l, r)) continue;
        atoms += (atoms.empty() ? "" : "; ") + s + " " + NumberText(l) + " on the left, " + NumberText(r) +
                 " on the right";
    }
    if (!atoms.empty()) problems.push_back("atoms are not balanced: " + atoms);
    const double lc = ChargeTotal(equation.reactants), rc = ChargeTotal(equation.products);
    if (!Same(lc, rc))
        problems.push_back("charge is not balanced: " + SignedText(lc) + " on the left, " + SignedText(rc) +
                           " on the right");
    return problems;
}

const Term* FindTerm(const std::vector<Term>& side, const Formula& formula) {
    for (const Term& t : side)
        if (t.formula == formula) return &t;
    return nullptr;
}

}  // namespace bench::chem

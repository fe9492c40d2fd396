// Equation reading and the balance check, including ions and electrons.
#include "reactions/chemistry/equation.h"

#include <gtest/gtest.h>

namespace bench::chem {
namespace {

Equation Parsed(const char* text) {
    Equation e;
    std::string error;
    EXPECT_TRUE(ParseEquation(text, e, error)) << text << ": " << error;
    return e;
}

Formula F(const char* text) {
    Formula f;
    std::string error;
    EXPECT_TRUE(ParseFormula(text, f, error)) << text << ": " << error;
    return f;
}

TEST(EquationTest, ReadsCoefficientsStatesAndSides) {
    Equation e = Parsed("2 Na(s) + 2 H2O(l) -> 2 NaOH(aq) + H2(g)");
    ASSERT_EQ(e.reactants.size(), 2u);
    ASSERT_EQ(e.products.size(), 2u);
    EXPECT_EQ(e.reactants[0].text, "Na");
    EXPECT_EQ(e.reactants[0].state, State::Solid);
    EXPECT_EQ(e.reactants[1].state, State::Liquid);
    EXPECT_EQ(e.products[0].state, State::Aqueous);
    EXPECT_EQ(e.products[1].state, State::Gas);
    ASSERT_NE(FindTerm(e.products, F("NaOH")), nullptr);
    EXPECT_EQ(FindTerm(e.products, F("NaOH"))->coefficient, 2);
    EXPECT_EQ(FindTerm(e.products, F("H2"))->coefficient, 1);
    EXPECT_EQ(FindTerm(e.reactants, F("NaOH")), nullptr);
}

TEST(EquationTest, ReadsEveryArrowAndDecimalCoefficients) {
    EXPECT_EQ(Parsed("H2 + 0.5 O2 -> H2O").arrow, Arrow::Forward);
    EXPECT_EQ(Parsed("H2 + 0.5 O2 → H2O").arrow, Arrow::Forward);
    EXPECT_EQ(Parsed("2H2 + O2 = 2H2O").arrow, Arrow::Equals);
    EXPECT_EQ(Parsed("N2 + 3 H2 <-> 2 NH3").arrow, Arrow::Equilibrium);
    EXPECT_EQ(Parsed("N2 + 3 H2 ⇌ 2 NH3").arrow, Arrow::Equilibrium);
    EXPECT_DOUBLE_EQ(Parsed("H2 + 0.5 O2 -> H2O").reactants[1].coefficient, 0.5);
}

TEST(EquationTest, ChargesWithPlusSignsDoNotSplitTerms) {
    Equation e = Parsed("Fe^3+ + e^- -> Fe^2+");
    ASSERT_EQ(e.reactants.size(), 2u);
    EXPECT_EQ(e.reactants[0].formula.charge, 3);
    EXPECT_EQ(e.reactants[1].formula.charge, -1);
    EXPECT_TRUE(BalanceProblems(e).empty());
}

TEST(BalanceTest, BalancedEquationsHaveNoProblems) {
    for (const char* text :
         {"2 Na(s) + 2 H2O(l) -> 2 NaOH(aq) + H2(g)", "HCl(aq) + NaOH(aq) -> NaCl(aq) + H2O(l)",
          "CuSO4.5H2O(s) -> CuSO4(s) + 5 H2O(g)", "Ag^+(aq) + Cl^-(aq) -> AgCl(s)",
          "Cu(s) + 4 HNO3(aq) -> Cu(NO3)2(aq) + 2 NO2(g) + 2 H2O(l)",
          "CuSO4(aq) + 4 NH3(aq) -> [Cu(NH3)4]SO4(aq)", "Mg + 0.5 O2 -> MgO",
          "MnO4^- + 8 H^+ + 5 e^- -> Mn^2+ + 4 H2O"}) {
        EXPECT_TRUE(BalanceProblems(Parsed(text)).empty()) << text;
    }
}

TEST(BalanceTest, ReportsUnbalancedAtomsAndChargeWithTheirCounts) {
    struct Case {
        const char* text;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"Na + H2O -> NaOH + H2", {"atoms are not balanced: H 2 on the left, 3 on the right"}},
        {"Cu + HNO3 -> Cu(NO3)2 + NO2 + H2O",
         {"atoms are not balanced: H 1 on the left, 2 on the right; N 1 on the left, 3 on the right; "
          "O 3 on the left, 9 on the right"}},
        // Atoms balance, charge does not.
        {"Fe^3+ -> Fe^2+", {"charge is not balanced: +3 on the left, +2 on the right"}},
        {"Zn + Cu^2+ -> Zn^2+ + Cu + e^-", {"charge is not balanced: +2 on the left, +1 on the right"}},
        {"Ag^+ + Cl2 -> AgCl",
         {"atoms are not balanced: Cl 2 on the left, 1 on the right",
          "charge is not balanced: +1 on the left, 0 on the right"}},
    };
    for (const Case& c : cases) EXPECT_EQ(BalanceProblems(Parsed(c.text)), c.problems) << c.text;
}

TEST(EquationTest, RejectsMalformedTextNamingWhatAndWhere) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {
             Case{"", "missing reactants before the arrow at column 1"},
             Case{"-> H2O", "missing reactants before the arrow at column 1"},
             Case{"H2 + O2", "missing arrow (->, =, <-> or ⇌) at column 8"},
             Case{"H2 + O2 ->", "missing products after the arrow at column 11"},
             Case{"H2 + O2 -> H2O -> H2O", "second arrow at column 16"},
             Case{"2 Na(x) -> Na", "unknown state '(x)' (write (s), (l), (g) or (aq)) at column 5"},
             Case{"Na+ + Cl- -> NaCl", "expected a formula, found '+' (charges go after '^', as in Fe^3+) at column 5"},
             Case{"0 H2 -> H2", "coefficient must be above 0 at column 1"},
             Case{"Qq + H2O -> X", "unknown element 'Qq' at column 1"},
             Case{"H2 ⇌ Hh", "unknown element 'Hh' at column 6"},
             Case{"NaCl , KCl -> X", "expected '+' or an arrow, found ',' at column 6"},
             Case{"H2 -> H2 ; O2", "expected '+' or the end, found ';' at column 10"},
         }) {
        Equation e;
        std::string error;
        EXPECT_FALSE(ParseEquation(c.text, e, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace bench::chem

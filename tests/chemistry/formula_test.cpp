// Formula reading and molar masses: the forms content writes, and the mistakes it makes.
#include "reactions/chemistry/formula.h"

#include <gtest/gtest.h>

namespace bench::chem {
namespace {

struct MassCase {
    const char* formula;
    double molarMass;
};

class MolarMassTest : public testing::TestWithParam<MassCase> {};

TEST_P(MolarMassTest, MatchesReferenceValue) {
    Formula f;
    std::string error;
    ASSERT_TRUE(ParseFormula(GetParam().formula, f, error)) << error;
    EXPECT_NEAR(MolarMass(f), GetParam().molarMass, 0.01) << GetParam().formula;
}

INSTANTIATE_TEST_SUITE_P(Formulas, MolarMassTest,
                         testing::Values(MassCase{"H2O", 18.015}, MassCase{"H2SO4", 98.07},
                                         MassCase{"NaCl", 58.44}, MassCase{"Cu(OH)2", 97.56},
                                         MassCase{"CuSO4.5H2O", 249.68}, MassCase{"CuSO4·5H2O", 249.68},
                                         MassCase{"[Cu(NH3)4]SO4", 227.73}, MassCase{"Ca3(PO4)2", 310.17},
                                         MassCase{"CH3COOH", 60.052}, MassCase{"Pb(NO3)2", 331.2},
                                         MassCase{"UO2", 270.03}, MassCase{"Bi", 208.98},
                                         MassCase{"H₂SO₄", 98.07}, MassCase{"CaSO4.0.5H2O", 145.14},
                                         MassCase{"KMnO4", 158.03}, MassCase{"Co", 58.933},
                                         MassCase{"CO", 28.010}));

TEST(FormulaTest, GroupsMultiplyTheirContents) {
    Formula f;
    std::string error;
    ASSERT_TRUE(ParseFormula("[Cu(NH3)4]SO4", f, error)) << error;
    EXPECT_EQ(f.atoms, (std::map<std::string, double>{{"Cu", 1}, {"N", 4}, {"H", 12}, {"S", 1}, {"O", 4}}));
}

TEST(FormulaTest, ReadsCharges) {
    struct Case {
        const char* text;
        int charge;
    };
    for (const Case& c : {Case{"Fe^3+", 3}, Case{"SO4^2-", -2}, Case{"Na^+", 1}, Case{"OH^-", -1},
                          Case{"e^-", -1}, Case{"e", -1}, Case{"NH4^+", 1}}) {
        Formula f;
        std::string error;
        ASSERT_TRUE(ParseFormula(c.text, f, error)) << c.text << ": " << error;
        EXPECT_EQ(f.charge, c.charge) << c.text;
    }
}

TEST(FormulaTest, SameCompositionWrittenDifferentlyIsEqual) {
    Formula a, b;
    std::string error;
    ASSERT_TRUE(ParseFormula("CH3COOH", a, error));
    ASSERT_TRUE(ParseFormula("C2H4O2", b, error));
    EXPECT_EQ(a, b);
    ASSERT_TRUE(ParseFormula("Fe^2+", b, error));
    ASSERT_TRUE(ParseFormula("Fe^3+", a, error));
    EXPECT_NE(a, b);
}

TEST(FormulaTest, RejectsMalformedTextNamingWhatAndWhere) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {Case{"", "empty formula"},
                          Case{"Xx2", "unknown element 'Xx' at column 1"},
                          Case{"NaCl Solution", "unexpected 'S' at column 6"},
                          Case{"Iodine", "unknown element 'Iodine' at column 1"},
                          Case{"Cu(OH2", "missing ')' for the bracket at column 3"},
                          Case{"[Cu(NH3)4SO4", "missing ']' for the bracket at column 1"},
                          Case{"H0", "count of 0 at column 2"},
                          Case{"()", "expected an element, found ')' at column 2"},
                          Case{"Fe^3", "charge must end in + or - (as in Fe^3+) at column 3"},
                          Case{"e^2-", "an electron's charge is ^- at column 1"},
                          Case{"CuSO4.", "formula ends where an element was expected at column 7"},
                          Case{"2H2O", "expected an element, found '2' at column 1"},
                          Case{"H₂X", "unknown element 'X' at column 3"}}) {
        Formula f;
        std::string error;
        EXPECT_FALSE(ParseFormula(c.text, f, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace bench::chem

// A small catalogue that lints clean: sulfuric acid, sodium hydroxide, sodium and water,
// every pair among them reached on purpose. Its 2:1 coefficients tell apart every way a
// multiplier can be read (per leading or per second reactant, which one leads). Tests
// break one thing in it and expect exactly the problems that break causes.
#pragma once

#include <string>

#include "reactions/records/catalogue.h"

namespace bench::test {

class LintCatalogueBuilder {
public:
    LintCatalogueBuilder();

    Catalogue catalogue;

    LiquidSol& Chemical(const std::string& name);
    ReactionCassette& Reaction(const std::string& name);
    Look& LookNamed(const std::string& name);
    Sprite& Equation(const std::string& text);  // a new sprite carrying this equation

private:
    LiquidSol& AddChemical(const std::string& name, const char* category, float molarMass, float density);
    ReactionCassette& AddReaction(const std::string& name, const char* dropper, const char* beaker,
                                  const char* script, const char* equation, bool listed);
};

}  // namespace bench::test

// Image assets as the content names them. An equation sprite may carry its equation as text
// (`equationText`), which the renderer typesets; code compares sprites by identity.
#pragma once

#include <string>

namespace bench {

struct Sprite {
    std::string name;          // asset name, unique within the catalogue
    std::string file;          // image file under content/, may be empty
    std::string equationText;  // e.g. "HCl(aq) + NaOH(aq) -> NaCl(aq) + H2O(l)"
};

// A texture used by a material (bottle labels, name labels).
struct Texture {
    std::string name;
    std::string file;
};

}  // namespace bench

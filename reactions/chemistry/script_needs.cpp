// The scripts' table of needs, written from how each script's rate and live-amount steps
// read their records.
#include "reactions/chemistry/script_needs.h"

#include <array>

namespace bench::chem {

namespace {

using S = Side;
// step, leading, B?, second, second may be formed, C?, C per second?, D?
constexpr StoichiometryRole kMetalAcid{"metal-acid", S::Dropper, true, S::Beaker, false, true, false, true};
constexpr StoichiometryRole kMetalBase{"metal-base", S::Dropper, true, S::Beaker, false, true, false, true};
constexpr StoichiometryRole kMetalWaterFollowUp{"metal-water", S::Dropper, false, S::Beaker, false, true, false, true};
constexpr StoichiometryRole kMetalWater{"metal-water", S::Dropper, false, S::Beaker, false, true, false, false};
constexpr StoichiometryRole kHydroxideAcid{"acid-hydroxide", S::Beaker, true, S::Dropper, true, true, false, false};
constexpr StoichiometryRole kAcidBase{"acid-base", S::Beaker, true, S::Dropper, false, true, false, false};
constexpr StoichiometryRole kBaseAcid{"base-acid", S::Beaker, true, S::Dropper, false, true, true, false};
constexpr StoichiometryRole kBaseGas{"base-gas", S::Beaker, true, S::Dropper, false, true, true, false};
constexpr StoichiometryRole kPrecipitate{"precipitate", S::Beaker, true, S::Dropper, false, true, false, false};
constexpr StoichiometryRole kSaltWater{"salt-water", S::Dropper, false, S::Beaker, false, true, false, false};

constexpr auto Always = EquationNeed::Always;
constexpr auto WhenRated = EquationNeed::WhenRated;

const SlotNeed kWaterFollowUp{{"secondaryRxn"}, "metal-water follow-up", true, &kMetalWaterFollowUp, false, WhenRated};
const SlotNeed kAcidFollowUp{{"tertiaryRxn"}, "acid-hydroxide follow-up", true, &kHydroxideAcid, false, WhenRated};

const std::array<ScriptNeeds, 13> kScripts{{
    {"AcidMetalReaction", &kMetalAcid, false, {kWaterFollowUp, kAcidFollowUp}},
    {"AcidMetalConcentrationReaction", &kMetalAcid, false,
     {{{"dilute"}, "dilute variant", true, &kMetalAcid, true, WhenRated}, kWaterFollowUp, kAcidFollowUp}},
    {"AcidMetalTemperatureReaction", &kMetalAcid, true,
     {{{"dilute"}, "dilute variant", true, &kMetalAcid, true, WhenRated},
      {{"medium"}, "medium variant", true, &kMetalAcid, true, WhenRated},
      {{"concentrated"}, "concentrated variant", true, &kMetalAcid, true, WhenRated},
      {{"dilute", "hightemp"}, "hot variant of the dilute variant", true, nullptr, true, WhenRated},
      {{"medium", "hightemp"}, "hot variant of the medium variant", true, nullptr, true, WhenRated},
      kWaterFollowUp, kAcidFollowUp}},
    {"AcidBaseReaction", &kAcidBase, false, {}},
    {"WaterMetalReaction", &kMetalWater, false, {}},
    {"StrongAcidReaction", nullptr, false, {{{"secondaryRxn"}, "second reaction", false, nullptr, false, Always}}},
    {"PrecipitateReaction", &kPrecipitate, false,
     {{{"secondaryRxn"}, "excess-reagent reaction", false, nullptr, false, Always}}},
    {"BaseAcidReaction", &kBaseAcid, false, {}},
    {"BaseGasReaction", &kBaseGas, false, {{{"excess"}, "excess-gas reaction", false, nullptr, false, Always}}},
    {"BaseMetalReaction", &kMetalBase, false,
     {kWaterFollowUp, {{"hightemp"}, "hot variant", true, nullptr, true, WhenRated}}},
    {"WaterSaltReaction", &kSaltWater, false, {{{"hightemp"}, "hot variant", false, nullptr, false, WhenRated}}},
    {"WaterLiquidSaltReaction", nullptr, false, {{{"hightemp"}, "hot variant", false, nullptr, false, WhenRated}}},
    {"WaterLiquidSaltMix", &kPrecipitate, false, {}},
}};

}  // namespace

const ScriptNeeds* FindScriptNeeds(std::string_view script) {
    for (const ScriptNeeds& s : kScripts)
        if (s.script == script) return &s;
    return nullptr;
}

const ReactionCassette* SubRecord(const ReactionCassette& record, std::string_view field) {
    if (field == "secondaryRxn") return record.secondaryRxn;
    if (field == "tertiaryRxn") return record.tertiaryRxn;
    if (field == "dilute") return record.dilute;
    if (field == "medium") return record.medium;
    if (field == "concentrated") return record.concentrated;
    if (field == "hightemp") return record.hightemp;
    if (field == "excess") return record.excess;
    return nullptr;
}

}  // namespace bench::chem

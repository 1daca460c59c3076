#include "tools/slot_simulator/fairness_table.h"

#include "tools/slot_simulator/text_format.h"

namespace simulator {

namespace {

// Enough digits that a double reads back as the same double.
std::string number(double v) { return format("%.17g", v); }

std::string list(const double* values, int n) {
    std::string out = "{";
    for (int i = 0; i < n; ++i) out += (i ? ", " : "") + number(values[i]);
    return out + "}";
}

}  // namespace

std::string fairnessTableSource(const std::vector<FairnessGrid>& grids) {
    std::string out =
        "// Written by `slot_simulator --fairness-table fairness/par_table_data.cpp`; do not edit by hand.\n"
        "// Each row: rtp, sd, hit frequency, {sources}, {triggers}, jackpot 1, jackpot 2.\n"
        "#include \"fairness/par_table.h\"\n\nnamespace fairness {\n\nnamespace {\n\n";
    for (std::size_t g = 0; g < grids.size(); ++g) {
        const FairnessGrid& grid = grids[g];
        out += format("const ParTable TABLE_%zu{%s, %s, {{\n", g, grid.useSena ? "true" : "false",
                      grid.useDice ? "true" : "false");
        for (const auto& row : grid.sheets) {
            out += "    {{\n";
            for (const ParSheet& s : row) {
                double sources[SOURCE_COUNT];
                for (int k = 0; k < SOURCE_COUNT; ++k) sources[k] = s.sources[k].rtp;
                out += "        {" + number(s.rtp) + ", " + number(s.sd) + ", " + number(s.hitFrequency) + ", " +
                       list(sources, SOURCE_COUNT) + ", " + list(s.triggers.data(), 7) + ", " +
                       number(s.jackpot1.rtp) + ", " + number(s.jackpot2.rtp) + "},\n";
            }
            out += "    }},\n";
        }
        out += "}}};\n\n";
    }
    out += "}  // namespace\n\nconst ParTable& parTable(bool useSena, bool useDice) {\n";
    for (std::size_t g = 0; g < grids.size(); ++g) {
        out += format("    if (useSena == %s && useDice == %s) return TABLE_%zu;\n", grids[g].useSena ? "true" : "false",
                      grids[g].useDice ? "true" : "false", g);
    }
    out += "    return TABLE_0;\n}\n\n}  // namespace fairness\n";
    return out;
}

}  // namespace simulator

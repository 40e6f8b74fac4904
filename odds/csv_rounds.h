// SPDX-License-Identifier: MIT
// --format csv: one row per round as the run goes, under a header line.
// Columns: round, spins, entered, outcome, field, stakes, net, bankroll
// (the advisor's net after the round).
#pragma once

#include <ostream>

#include "play_rules.h"
#include "simulation.h"

namespace quorvexr::odds {

class CsvRounds final : public RoundObserver {
public:
    CsvRounds(std::ostream& out, const PlayRules& rules);
    void roundEnded(const RoundRecord& record) override;

private:
    std::ostream& out_;
    PlayRules rules_;
};

} // namespace quorvexr::odds

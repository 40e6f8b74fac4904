// SPDX-License-Identifier: MIT
#include "csv_rounds.h"

#include "odds_report.h"

namespace quorvexr::odds {

// Streams a run as CSV: the constructor writes the header and each roundEnded() appends one row,
// so both must keep the same column order.
CsvRounds::CsvRounds(std::ostream& out, const PlayRules& rules)
    : out_(out),
      rules_(rules)
{
    out_ << "round,spins,entered,outcome,field,stakes,net,bankroll\n";
}

void CsvRounds::roundEnded(const RoundRecord& record)
{
    const OutcomeName& outcome = outcomeName(record.outcome);
    // Net and bankroll arrive in halves of a stake and are converted by money().
    out_ << record.round << ',' << record.spins << ',' << record.entered << ',' << outcome.name << ',' << outcome.field
         << ',' << record.bets << ',' << OddsReport::money(rules_, record.netHalves).toDecimal(10) << ','
         << OddsReport::money(rules_, record.bankrollHalves).toDecimal(10) << '\n';
}

} // namespace quorvexr::odds

// quorvexr-odds: plays quorvexr's advice over generated or logged spins, or
// computes its exact odds, and reports what following it costs.
#include <iostream>
#include <string>
#include <vector>

#include "odds_command.h"

int main(int argc, char* argv[])
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return quorvexr::odds::OddsCommand::run(args, std::cin, std::cout, std::cerr, true);
}

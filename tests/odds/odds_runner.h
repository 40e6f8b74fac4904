// SPDX-License-Identifier: MIT
// Runs quorvexr-odds in-process, as its main would, and keeps what it wrote.
#pragma once

#include <QJsonObject>

#include <initializer_list>
#include <string>
#include <vector>

namespace quorvexr::odds {

struct OddsRun {
    int status;
    std::string out;
    std::string err;

    // out parsed as the JSON object of --format json; fails the test if it is not one.
    QJsonObject json() const;
};

OddsRun runOdds(const std::vector<std::string>& args, const std::string& input = {});

// The field at object[a][b]...; fails the test where one is missing.
QJsonValue at(const QJsonObject& object, std::initializer_list<const char*> path);

} // namespace quorvexr::odds

// SPDX-License-Identifier: MIT
#include "odds_runner.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <gtest/gtest.h>

#include <sstream>

#include "odds_command.h"

namespace quorvexr::odds {

// Runs the command in-process on string streams and lets tests pick fields out of its JSON report.
// runOdds captures the status and both outputs, json parses the captured output, and at walks down
// from that object by key.
OddsRun runOdds(const std::vector<std::string>& args, const std::string& input)
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = OddsCommand::run(args, in, out, err, false);
    return {status, out.str(), err.str()};
}

QJsonObject OddsRun::json() const
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << out;
    EXPECT_TRUE(document.isObject()) << out;
    return document.object();
}

QJsonValue at(const QJsonObject& object, std::initializer_list<const char*> path)
{
    QJsonValue value = object;
    for (const char* key : path) {
        // Non-fatal, since ASSERT cannot be used where a value is returned. A missing step yields
        // an undefined value and the walk continues.
        EXPECT_TRUE(value.toObject().contains(QLatin1String(key))) << "no field " << key;
        value = value.toObject().value(QLatin1String(key));
    }
    return value;
}

} // namespace quorvexr::odds

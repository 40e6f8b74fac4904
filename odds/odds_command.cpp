// SPDX-License-Identifier: MIT
#include "odds_command.h"

#include <QBuffer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "bankroll_chart.h"
#include "bankroll_trace.h"
#include "csv_rounds.h"
#include "exact_odds.h"
#include "odds_report.h"
#include "options.h"
#include "output_file.h"
#include "program_arguments.h"
#include "progress_line.h"
#include "simulation.h"
#include "spin_generator.h"
#include "spin_log.h"
#include "system_failure.h"
#include "utf8.h"

namespace quorvexr::odds {

namespace {

constexpr const char* programName = "quorvexr-odds";
// Spins are drawn, exported and played this many at a time.
constexpr std::size_t chunkSize = 1 << 16;

constexpr const char* standardOutput = "standard output";

std::vector<Pocket> readLog(const std::string& name, std::istream& in, const Wheel& wheel)
{
    std::vector<Pocket> spins;
    if (name == "-") {
        spins = SpinLog::read(in, name, wheel);
    } else {
        // A folder opens on Linux and fails only when read, on Windows with
        // "Permission denied": it is called what it is.
        std::error_code unknown;
        if (std::filesystem::is_directory(filePath(name), unknown))
            throw systemFailure<ReadFailure>("cannot read " + name, EISDIR);
        errno = 0;
        std::ifstream file(filePath(name), std::ios::binary);
        if (!file)
            throw systemFailure<ReadFailure>("cannot read " + name);
        spins = SpinLog::read(file, name, wheel);
    }
    if (spins.empty())
        throw SpinLogError(name + ": holds no spins");
    return spins;
}

// Qt's remarks on the environment while it starts (no runtime folder, say)
// say nothing about the chart, so they stay off the tool's standard error.
void dropStartupRemarks(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s: %s\n", programName, qPrintable(message));
}

// The chart needs Qt's GUI part, on the offscreen platform: nothing is shown.
void writeChart(OutputFile& file, const BankrollTrace& trace, const Options& options)
{
    std::unique_ptr<QGuiApplication> application;
    if (QCoreApplication::instance() == nullptr) {
        // The chart carries its face (ChartFace): no font of the machine's is
        // looked for, so none need be found.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "quorvexr-odds";
        static char* argv[] = {name, nullptr};
        const QtMessageHandler previous = qInstallMessageHandler(dropStartupRemarks);
        application = std::make_unique<QGuiApplication>(argc, argv);
        qInstallMessageHandler(previous);
    }
    const QImage chart = BankrollChart::draw(trace, options.rules, options.chartWidth, options.chartHeight);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    chart.save(&buffer, "PNG");
    errno = 0;
    file.stream().write(png.constData(), png.size());
    file.stream().flush();
    file.checkWritten();
}

void play(const Options& options, std::istream& in, std::ostream& out, std::ostream& err, bool progress)
{
    const PlayRules& rules = options.rules;
    // What cannot be kept is refused before anything is read or written: two
    // outputs that are one file, and an output that is the log being read.
    std::vector<std::pair<const char*, std::string>> outputs;
    if (options.exportPath)
        outputs.emplace_back("--export", *options.exportPath);
    if (options.chartPath)
        outputs.emplace_back("--chart", *options.chartPath);
    for (const auto& [option, name] : outputs) {
        if (options.log && *options.log != "-" && name != "-" && OutputFile::sameFile(*options.log, name))
            throw UsageError(name + ": input file is output file");
    }
    if (outputs.size() == 2 && outputs[0].second != "-" && OutputFile::sameFile(outputs[0].second, outputs[1].second))
        throw UsageError(std::string(outputs[0].first) + " and " + outputs[1].first + " both name "
                         + outputs[1].second);

    std::vector<Pocket> logged;
    if (options.log)
        logged = readLog(*options.log, in, rules.wheel);
    const std::string source = options.log ? "log " + *options.log : "seed " + std::to_string(options.seed);
    const std::uint64_t total = options.log ? logged.size() : options.spins;

    // Both files are opened before either is written, so that one that
    // cannot be opened leaves the other as it was.
    std::optional<OutputFile> exportFile;
    if (options.exportPath)
        exportFile.emplace(*options.exportPath, out, err);
    std::optional<OutputFile> chartFile;
    if (options.chartPath)
        chartFile.emplace(*options.chartPath, out, err);
    std::optional<SpinLog> exported;
    if (exportFile) {
        // The header is one comment line whatever the log's name holds.
        exported.emplace(exportFile->stream(), std::string("quorvexr-odds spins: ") + rules.wheel.name() + " wheel, " +
                                                   Utf8::printable(source));
    }
    std::optional<CsvRounds> csv;
    if (options.format == ReportFormat::Csv)
        csv.emplace(out, rules);
    std::optional<BankrollTrace> trace;
    if (options.chartPath)
        trace.emplace();

    Simulation simulation(rules, csv ? &*csv : nullptr, trace ? &*trace : nullptr);
    ProgressLine progressLine(err, total, progress && ProgressLine::stderrIsTerminal());
    // A run stopped by Ctrl-C says so on the progress line's terminal.
    const auto stopIfInterrupted = [&] {
        try {
            OutputFile::stopIfInterrupted();
        } catch (const Interrupted&) {
            progressLine.stop();
            throw;
        }
    };
    SpinGenerator generator(options.seed, rules.wheel.pocketCount());
    std::vector<Pocket> buffer(options.log ? 0 : chunkSize);
    for (std::uint64_t done = 0; done < total;) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(chunkSize, total - done));
        std::span<const Pocket> chunk;
        if (options.log) {
            chunk = std::span<const Pocket>(logged).subspan(static_cast<std::size_t>(done), count);
        } else {
            generator.fill(std::span<Pocket>(buffer).first(count));
            chunk = std::span<const Pocket>(buffer).first(count);
        }
        errno = 0;
        simulation.play(chunk);
        if (exported) {
            exported->write(chunk);
            exportFile->checkWritten();
        }
        checkWritten(out, standardOutput);
        stopIfInterrupted();
        done += count;
        progressLine.update(done);
    }
    simulation.finish();
    progressLine.finish();
    if (exported) {
        errno = 0;
        exported->finish();
        exportFile->stream().flush();
        exportFile->checkWritten();
    }
    stopIfInterrupted();
    if (chartFile)
        writeChart(*chartFile, *trace, options);
    stopIfInterrupted();
    std::vector<OutputFile*> files;
    for (std::optional<OutputFile>* file : {&exportFile, &chartFile}) {
        if (*file) {
            (*file)->complete();
            files.push_back(&**file);
        }
    }

    if (options.format != ReportFormat::Csv) {
        const ReportGroup report = OddsReport::run(rules, ExactOdds(rules), simulation.tally(), source);
        options.format == ReportFormat::Json ? report.writeJson(out) : report.writeText(out);
    }
    // The files take their places only once the report is out whole, so
    // that a run that fails to write it leaves them as they were.
    errno = 0;
    out.flush();
    checkWritten(out, standardOutput);
    OutputFile::commitAll(files);
}

} // namespace

int OddsCommand::run(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err,
                     bool progress)
{
    try {
        const Options options = Options::parse(args);
        if (options.help) {
            Options::printHelp(out);
        } else if (options.version) {
            out << programName << ' ' << QUORVEXR_VERSION << '\n';
        } else if (options.exact) {
            const ReportGroup report = OddsReport::exact(options.rules, ExactOdds(options.rules));
            options.format == ReportFormat::Json ? report.writeJson(out) : report.writeText(out);
        } else {
            play(options, in, out, err, progress);
        }
        // What is still buffered may yet fail to be written (a full disk, a
        // closed pipe): the run has succeeded only once it is out.
        errno = 0;
        out.flush();
        checkWritten(out, standardOutput);
        return 0;
    } catch (const Interrupted&) {
        return interrupted;
    } catch (const SpinLogError& error) {
        err << Utf8::printable(error.what()) << '\n';
    } catch (const WriteFailure& error) {
        err << programName << ": " << Utf8::printable(error.what()) << '\n';
        return writeFailure;
    } catch (const std::exception& error) {
        err << programName << ": " << Utf8::printable(error.what()) << '\n';
    }
    return failure;
}

} // namespace quorvexr::odds

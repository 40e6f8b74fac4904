// SPDX-License-Identifier: MIT
// What a user sees when the command line or the log is wrong, and the
// built program as a whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include "processes.h"
#endif

#include "case_names.h"
#include "odds_runner.h"

namespace quorvexr::odds {
namespace {

using quorvexr::PrintTo; // prints a table case by its name

// Where a case runs the program: in this process, as its main would, or,
// where the case needs what only a process has, as the built program. All
// but InProcess need Linux: its /dev/full (a full disk), /dev/zero (endless
// input), users, and limits.
enum class Run {
    InProcess,
    InProcessOnLinux,
    Program,
    ProgramToAFullDisk,   // standard output on /dev/full
    ProgramAsNobody,      // root may read every file
    ProgramMemoryLimited, // 200 MB of address space
    ProgramFileSizeLimited, // files of at most 64 KiB, as a disk that fills up
    // In the folder "disk", a disk of 1 MiB that anybody may write to, with
    // the sticky bit as /tmp has: see SmallDisk.
    ProgramOnASmallDisk,
    ProgramAsNobodyOnASmallDisk,
};

// A case's standard input, for --log -. Ten million bytes of one
// character are made only when their case runs: made with the table, they
// were built and copied at the start of every process of these tests,
// whichever case it ran, which made each take several times as long.
class Input {
public:
    Input(std::string text = {}) : before_(std::move(text)) {}
    Input(const char* text) : before_(text) {}
    Input(std::string before, std::size_t repeat, char fill, std::string after = {})
        : before_(std::move(before)), repeat_(repeat), fill_(fill), after_(std::move(after))
    {
    }
    std::string text() const { return before_ + std::string(repeat_, fill_) + after_; }

private:
    std::string before_;
    std::size_t repeat_ = 0;
    char fill_ = 0;
    std::string after_;
};

struct BadCase {
    std::string name;
    std::vector<std::string> args;
    Input input;
    std::string message; // the whole of standard error, less its line end
    int status = 2;
    Run run = Run::InProcess;
};

// The built program, started as `how` says.
OddsRun runProgram(const std::vector<std::string>& arguments, const std::string& input = {}, Run how = Run::Program)
{
    QString program = QStringLiteral(QUORVEXR_ODDS_PROGRAM);
    QStringList args;
    for (const std::string& arg : arguments)
        args << QString::fromStdString(arg);
    QProcess process;
#ifndef _WIN32
    if ((how == Run::ProgramAsNobody || how == Run::ProgramAsNobodyOnASmallDisk) && geteuid() == 0)
        args = QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                           QStringLiteral("--clear-groups"), std::exchange(program, QStringLiteral("setpriv"))}
               + args;
#ifndef __SANITIZE_ADDRESS__ // which reserves far more address space for itself
    if (how == Run::ProgramMemoryLimited)
        args = QStringList{QStringLiteral("--as=200000000"), std::exchange(program, QStringLiteral("prlimit"))} + args;
#endif
    if (how == Run::ProgramFileSizeLimited) {
        // Ignored, as the program inherits it: a write past the limit then
        // fails with "File too large" instead of killing the program.
        std::signal(SIGXFSZ, SIG_IGN);
        args = QStringList{QStringLiteral("--fsize=65536"), std::exchange(program, QStringLiteral("prlimit"))} + args;
    }
    if (how == Run::ProgramOnASmallDisk || how == Run::ProgramAsNobodyOnASmallDisk) {
        // In a mount namespace of its own, so that the disk is seen nowhere
        // else and goes with it: the disk is filled with what "before"
        // holds, the program runs in it, and what it leaves is copied to
        // "after". The mount that holds the folder is made private there,
        // not "/", which in a chroot is no mount at all.
        const QString script = QStringLiteral(
            "mount --make-rprivate \"$(findmnt --noheadings --output TARGET --target .)\" || exit 99\n"
            "mount -t tmpfs -o size=1m tmpfs disk && cp -a before/. disk/ && chmod 1777 disk && cd disk || exit 99\n"
            "\"$@\"; status=$?\n"
            "cd .. && cp -a disk/. after/ && exit $status\n");
        for (const char* tool : {"findmnt", "mount", "cp", "chmod", "sh"})
            expectFromTheLegsPackages(QString::fromLatin1(tool));
        args = QStringList{QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("unchanged"),
                           QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"),
                           std::exchange(program, QStringLiteral("unshare"))}
               + args;
    }
    expectFromTheLegsPackages(program);
#endif
    if (how == Run::ProgramToAFullDisk)
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(program, args);
    process.write(QByteArray::fromStdString(input));
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60'000)) << process.errorString().toStdString();
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Each case runs in a scratch folder that holds a folder, a file that only
// its owner may read, and a link to a full disk.
class BadInput : public testing::TestWithParam<BadCase> {
protected:
    void SetUp() override
    {
        if (GetParam().run != Run::InProcess && !linux_)
            GTEST_SKIP() << "needs Linux";
        ASSERT_TRUE(scratch_.isValid());
        const std::filesystem::path folder = QFile::encodeName(scratch_.path()).toStdString();
        std::filesystem::create_directory(folder / "adir");
        std::ofstream(folder / "locked.txt") << "1 2 3\n";
        std::filesystem::permissions(folder / "locked.txt", std::filesystem::perms::owner_write);
        // A folder anybody may write to, holding a file nobody may write to.
        std::filesystem::create_directory(folder / "shared");
        std::ofstream(folder / "shared" / "kept.txt") << "1 2 3\n";
        std::filesystem::permissions(folder / "shared" / "kept.txt", std::filesystem::perms::owner_read |
                                                                          std::filesystem::perms::group_read |
                                                                          std::filesystem::perms::others_read);
        std::filesystem::permissions(folder / "shared", std::filesystem::perms::all);
        // The user nobody may enter the folder, and so meets the file's own permission.
        std::filesystem::permissions(folder, std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
        if (linux_)
            std::filesystem::create_symlink("/dev/full", folder / "full.png");
        std::filesystem::current_path(folder);
    }
    void TearDown() override { std::filesystem::current_path(start_); }

private:
#ifdef __linux__
    static constexpr bool linux_ = true;
#else
    static constexpr bool linux_ = false;
#endif
    const std::filesystem::path start_ = std::filesystem::current_path();
    QTemporaryDir scratch_;
};

TEST_P(BadInput, StopsWithOneLineAndItsStatusAndNoReport)
{
    const BadCase& c = GetParam();
    const bool inProcess = c.run == Run::InProcess || c.run == Run::InProcessOnLinux;
    const std::string input = c.input.text();
    const OddsRun run = inProcess ? runOdds(c.args, input) : runProgram(c.args, input, c.run);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.message + "\n");
    EXPECT_EQ(run.out, "");
}

using namespace std::string_literals;

const BadCase badLogs[] = {
    {"NotANumber", {"--log", "-"}, "1 2 3\n4 five 6\n", "-:2:3: 'five' is not a number"},
    {"OutOfRange",
     {"--log", "-", "--format", "csv"},
     "# start\n 12,37\n",
     "-:2:5: '37' is not a number of the wheel (0-36)"},
    {"OutOfRangeAmerican",
     {"--log", "-", "--wheel", "american"},
     "00 99",
     "-:1:4: '99' is not a number of the wheel (0-36 or 00)"},
    {"DoubleZeroOnTheEuropeanWheel",
     {"--log", "-"},
     "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\n00\n",
     "-:2:1: 00 is not on the european wheel (--wheel american has it)"},
    {"LeadingZeroOutOfRange", {"--log", "-"}, "7 037", "-:1:3: '037' is not a number of the wheel (0-36)"},
    {"ManyLeadingZeros",
     {"--log", "-"},
     {"", 81, '0', "7"},
     "-:1:1: '00000000000000000000…' is not a number of the wheel (0-36)"},
    {"Negative", {"--log", "-"}, "3 -1", "-:1:3: '-1' is not a number"},
    {"BadTokenAfterManyGoodOnes",
     {"--log", "-", "--format", "json"},
     "1 2 3 27 19 19 19 19 19\n#x\n\t 4;",
     "-:3:3: '4;' is not a number"},
    {"Empty", {"--log", "-"}, "# nothing here\n\n", "-: holds no spins"},
    // What editors write: a byte order mark first, and each of their line ends.
    {"ByteOrderMark", {"--log", "-"}, "\xEF\xBB\xBF" "5 x", "-:1:3: 'x' is not a number"},
    {"ReturnLineEnds", {"--log", "-"}, "# a comment\r1 2 3 4\r5 6 7 8\r9 x", "-:4:3: 'x' is not a number"},
    {"ReturnNewlineLineEnds", {"--log", "-"}, "# a comment\r\n1 2\r\n\r\n3 x\r\n", "-:4:3: 'x' is not a number"},
    {"MixedLineEnds", {"--log", "-"}, "1\r\n2\r3\n\n# 4\r x", "-:6:2: 'x' is not a number"},
    // A message is one printable line whatever the token holds.
    {"NulByte", {"--log", "-"}, "1 2 3\0x 4"s, "-:1:5: '3\\0x' is not a number"},
    {"EscapeSequence", {"--log", "-"}, "1 \x1b[2J", "-:1:3: '\\x1b[2J' is not a number"},
    {"NoBreakSpace", {"--log", "-"}, "4\u00A05", "-:1:1: '4<U+00A0>5' is not a number"},
    {"CharactersBeyondAscii", {"--log", "-"}, "\u2212" "7 \U0001F600", "-:1:1: '<U+2212>7' is not a number"},
    {"InvalidUtf8AndC1Control", {"--log", "-"}, "\xff\xc2\x9b", "-:1:1: '\\xff\\u009b' is not a number"},
    {"HugeToken",
     {"--log", "-"},
     {"1 ", 10'000'000, 'a'},
     "-:1:3: 'aaaaaaaaaaaaaaaaaaaa…' is not a number"},
    {"HugeNumber",
     {"--log", "-"},
     {"", 10'000'000, '7', " 1"},
     "-:1:1: '77777777777777777777…' is not a number of the wheel (0-36)"},
    {"LongTokenCutAtACharacter", {"--log", "-"}, "4 " + std::string(50, 'e') + "\xC3\xA9\xC3\xA9", "-:1:3: 'eeeeeeeeeeeeeeeeeeee…' is not a number"},
    {"LongTokenCutAfterABadSequence", // which counts as one character
     {"--log", "-"},
     "4 " + std::string(19, 'e') + "\xE2\x82zz",
     "-:1:3: '" + std::string(19, 'e') + "\\xe2\\x82…' is not a number"},
    {"EndlessInput",
     {"--log", "/dev/zero"},
     "",
     "/dev/zero:1:1: '\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0…' is not a number",
     2,
     Run::ProgramMemoryLimited},
    // A file that cannot be read says why.
    {"MissingFile",
     {"--log", "/nonexistent/spins.txt"},
     "",
     "quorvexr-odds: cannot read /nonexistent/spins.txt: No such file or directory"},
    {"NameNotUtf8", // as no name on Windows can be
     {"--log", "n\xff\x1b.txt"},
     "",
     "quorvexr-odds: cannot read n\\xff\\x1b.txt: No such file or directory",
     2,
     Run::InProcessOnLinux},
    {"Folder", {"--log", "adir"}, "", "quorvexr-odds: cannot read adir: Is a directory"},
    {"NoPermission",
     {"--log", "locked.txt"},
     "",
     "quorvexr-odds: cannot read locked.txt: Permission denied",
     2,
     Run::ProgramAsNobody},
};
INSTANTIATE_TEST_SUITE_P(Logs, BadInput, testing::ValuesIn(badLogs), caseName);

// A write that fails ends the run with status 1; a file that cannot be
// created is found before anything is written.
const BadCase badOutputs[] = {
    {"ReportToAFullDisk",
     {"--exact"},
     "",
     "quorvexr-odds: cannot write standard output: No space left on device",
     1,
     Run::ProgramToAFullDisk},
    {"CsvToAFullDisk",
     {"--spins", "100000", "--format", "csv"},
     "",
     "quorvexr-odds: cannot write standard output: No space left on device",
     1,
     Run::ProgramToAFullDisk},
    {"ExportToAFullDisk",
     {"--spins", "100000", "--export", "/dev/full"},
     "",
     "quorvexr-odds: cannot write /dev/full: No space left on device",
     1,
     Run::InProcessOnLinux},
    {"ExportIntoAMissingFolder",
     {"--spins", "100", "--format", "csv", "--export", "nodir/spins.txt"},
     "",
     "quorvexr-odds: cannot write nodir/spins.txt: No such file or directory (no file was made)",
     1},
    {"ChartOnAFullDisk",
     {"--spins", "100", "--chart", "full.png"},
     "",
     "quorvexr-odds: cannot write full.png: No space left on device",
     1,
     Run::InProcessOnLinux},
    {"ExportOverAFileNobodyMayWrite",
     {"--spins", "100", "--export", "shared/kept.txt"},
     "",
     "quorvexr-odds: cannot write shared/kept.txt: Permission denied (the file is left as it was)",
     1,
     Run::ProgramAsNobody},
    {"ChartIntoAMissingFolder",
     {"--spins", "100", "--format", "csv", "--chart", "/nonexistent/chart.png"},
     "",
     "quorvexr-odds: cannot write /nonexistent/chart.png: No such file or directory (no file was made)",
     1},
};
INSTANTIATE_TEST_SUITE_P(Outputs, BadInput, testing::ValuesIn(badOutputs), caseName);

// Every option that takes a value, left out before another option.
std::vector<BadCase> valuesLeftOut()
{
    const std::pair<std::string, std::string> options[] = {
        {"--spins", "N"},       {"--seed", "K"},         {"--log", "FILE"},       {"--export", "FILE"},
        {"--wheel", "NAME"},    {"--warmup", "W"},       {"--bet-spins", "B"},    {"--stake", "S"},
        {"--format", "FORMAT"}, {"--chart", "FILE.png"}, {"--chart-size", "WxH"},
    };
    std::vector<BadCase> cases;
    for (const auto& [option, value] : options) {
        std::string name; // "--bet-spins" is BetSpins
        for (std::size_t i = 2; i < option.size(); ++i) {
            if (option[i] != '-')
                name += option[i - 1] == '-' ? static_cast<char>(std::toupper(option[i])) : option[i];
        }
        cases.push_back({name + "BeforeAnOption", {option, "--exact"}, "",
                         "quorvexr-odds: " + option + " needs a value: " + option + ' ' + value});
    }
    return cases;
}
INSTANTIATE_TEST_SUITE_P(ValuesLeftOut, BadInput, testing::ValuesIn(valuesLeftOut()), caseName);

const BadCase badOptions[] = {
    {"UnknownFlag", {"--spinz", "5"}, "", "quorvexr-odds: unknown option '--spinz' (see --help)"},
    {"StrayArgument", {"spins"}, "", "quorvexr-odds: unexpected argument 'spins' (see --help)"},
    {"NegativeSpins",
     {"--spins", "-5"},
     "",
     "quorvexr-odds: --spins takes a whole number from 1 to 1000000000000, not '-5'"},
    {"AbsurdSpins",
     {"--spins=99999999999999"},
     "",
     "quorvexr-odds: --spins takes a whole number from 1 to 1000000000000, not '99999999999999'"},
    {"ZeroBetSpins",
     {"--bet-spins", "0"},
     "",
     "quorvexr-odds: --bet-spins takes a whole number from 1 to 1000, not '0'"},
    {"NegativeWarmup", {"--warmup", "-1"}, "", "quorvexr-odds: --warmup takes a whole number from 0 to 1000, not '-1'"},
    {"StakeWithThreeDecimals",
     {"--stake", "0.125"},
     "",
     "quorvexr-odds: --stake takes an amount above 0 and up to 1000000 with at most two decimals, not '0.125'"},
    {"ZeroStake",
     {"--stake", "0"},
     "",
     "quorvexr-odds: --stake takes an amount above 0 and up to 1000000 with at most two decimals, not '0'"},
    {"MissingValue", {"--seed"}, "", "quorvexr-odds: --seed needs a value: --seed K"},
    {"UnknownWheel", {"--wheel", "french"}, "", "quorvexr-odds: --wheel takes european or american, not 'french'"},
    {"LaPartageOnTheAmericanWheel",
     {"--wheel", "american", "--la-partage"},
     "",
     "quorvexr-odds: --la-partage is played on the european wheel only"},
    {"ExactWithSpins", {"--exact", "--spins", "10"}, "", "quorvexr-odds: --exact and --spins cannot be used together"},
    {"ExactAsCsv",
     {"--exact", "--format", "csv"},
     "",
     "quorvexr-odds: --format csv lists the rounds of a run; --exact has none (use text or json)"},
    {"LogWithSeed", {"--log", "-", "--seed", "3"}, "1", "quorvexr-odds: --log and --seed cannot be used together"},
    {"ChartNotPng", {"--chart", "out.jpg"}, "", "quorvexr-odds: --chart writes a .png file, not 'out.jpg'"},
    {"ChartSizeWithoutChart", {"--chart-size", "800x400"}, "", "quorvexr-odds: --chart-size needs --chart"},
    {"ChartTooNarrow",
     {"--chart", "a.png", "--chart-size", "399x400"},
     "",
     "quorvexr-odds: --chart-size takes a width from 400 to 8000, not '399'"},
    {"ChartWithoutWidth",
     {"--chart", "a.png", "--chart-size", "x400"},
     "",
     "quorvexr-odds: --chart-size takes a width from 400 to 8000, not ''"},
    {"ChartTooLow",
     {"--chart", "a.png", "--chart-size", "1200x299"},
     "",
     "quorvexr-odds: --chart-size takes a height from 300 to 8000, not '299'"},
    {"ChartWithoutHeight",
     {"--chart", "a.png", "--chart-size", "1200x"},
     "",
     "quorvexr-odds: --chart-size takes a height from 300 to 8000, not ''"},
    {"FlagWithValue", {"--exact=yes"}, "", "quorvexr-odds: --exact takes no value"},
    {"Twice", {"--spins", "5", "--spins", "6"}, "", "quorvexr-odds: --spins is given twice"},
    {"BadFormat", {"--format", "xml"}, "", "quorvexr-odds: --format takes text, json or csv, not 'xml'"},
    {"ShortFormOfAnotherOption", {"-s", "5"}, "", "quorvexr-odds: unknown option '-s' (see --help)"},
    {"ChartWithoutAName", {"--chart", ".PNG"}, "", "quorvexr-odds: --chart writes a .png file, not '.PNG'"},
#ifndef _WIN32 // where it asks for the help
    {"SlashQuestionMark", {"/?"}, "", "quorvexr-odds: unexpected argument '/?' (see --help)"},
#endif
};
INSTANTIATE_TEST_SUITE_P(Options, BadInput, testing::ValuesIn(badOptions), caseName);

// The forms a user tries first, each meaning what its usual form means.
struct AcceptedForm {
    std::string name;
    std::vector<std::string> args;
    std::string input;
    std::vector<std::string> usual;
    std::string usualInput;
};

const AcceptedForm acceptedForms[] = {
    {"ShortHelp", {"-h"}, "", {"--help"}, ""},
#ifdef _WIN32
    {"SlashQuestionMark", {"/?"}, "", {"--help"}, ""},
#endif
    {"WheelCapitalised", {"--wheel", "American", "--exact"}, "", {"--wheel", "american", "--exact"}, ""},
    {"WheelInCapitals", {"--wheel=EUROPEAN", "--exact"}, "", {"--wheel", "european", "--exact"}, ""},
    {"ChartSuffixInCapitals",
     {"--spins", "1000", "--chart", "c.PNG", "--format", "csv"}, "",
     {"--spins", "1000", "--format", "csv"}, ""},
    {"LogWithLeadingZeros",
     {"--log", "-", "--wheel", "american", "--format", "csv"}, "01 02 03 00 07 000 0019 036 08\n",
     {"--log", "-", "--wheel", "american", "--format", "csv"}, "1 2 3 00 7 0 19 36 8\n"},
};

class AcceptedForms : public testing::TestWithParam<AcceptedForm> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch_.isValid());
        std::filesystem::current_path(QFile::encodeName(scratch_.path()).toStdString());
    }
    void TearDown() override { std::filesystem::current_path(start_); }

private:
    const std::filesystem::path start_ = std::filesystem::current_path();
    QTemporaryDir scratch_;
};

TEST_P(AcceptedForms, MeanWhatTheUsualFormMeans)
{
    const AcceptedForm& c = GetParam();
    const OddsRun usual = runOdds(c.usual, c.usualInput);
    ASSERT_EQ(usual.status, 0) << usual.err;
    const OddsRun run = runOdds(c.args, c.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, usual.out);
}
INSTANTIATE_TEST_SUITE_P(Options, AcceptedForms, testing::ValuesIn(acceptedForms), caseName);

TEST(Cli, HelpListsEveryOption)
{
    const OddsRun run = runOdds({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* option :
         {"--spins", "--seed", "--log", "--export", "--exact", "--wheel", "--warmup", "--bet-spins", "--stake",
          "--la-partage", "--format", "--chart", "--chart-size", "--version"})
        EXPECT_NE(run.out.find(std::string("  ") + option + ' '), std::string::npos) << option;
}

// Each numeric option's line of the help gives its range, as its error message does.
TEST(Cli, HelpGivesTheRangeOfEveryNumericOption)
{
    const OddsRun run = runOdds({"--help"});
    const std::pair<const char*, const char*> ranges[] = {
        {"--spins", "1 to 10^12"},
        {"--seed", "0 to 2^64-1"},
        {"--warmup", "0 to 1000"},
        {"--bet-spins", "1 to 1000"},
        {"--stake", "above 0 and up to 1000000 with at most two decimals"},
        {"--chart-size", "width 400 to 8000 and height 300 to 8000"},
    };
    for (const auto& [option, range] : ranges) {
        const std::size_t at = run.out.find(std::string("  ") + option + ' ');
        ASSERT_NE(at, std::string::npos) << option;
        // The option's text, with the lines it is wrapped onto joined again.
        std::string text = run.out.substr(at, run.out.find("\n  -", at) - at);
        for (std::size_t wrap; (wrap = text.find("\n ")) != std::string::npos;)
            text.replace(wrap, text.find_first_not_of(' ', wrap + 1) - wrap, " ");
        EXPECT_NE(text.find(range), std::string::npos) << text;
    }
}

// Lines in characters: the help and the man page's source stay readable
// in an 80-column console, unbroken.
std::vector<std::string> linesWiderThan80(std::istream& text)
{
    std::vector<std::string> wide;
    for (std::string line; std::getline(text, line);) {
        const auto characters = std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
        if (characters > 80)
            wide.push_back(line);
    }
    return wide;
}

TEST(Cli, HelpFitsIn80Columns)
{
    std::istringstream help(runOdds({"--help"}).out);
    EXPECT_EQ(linesWiderThan80(help), std::vector<std::string>{});
}

TEST(Cli, ManPageFitsIn80Columns)
{
    std::ifstream page(QUORVEXR_ODDS_MAN_PAGE);
    ASSERT_TRUE(page) << QUORVEXR_ODDS_MAN_PAGE;
    EXPECT_EQ(linesWiderThan80(page), std::vector<std::string>{});
}

// The man page's source as it reads, on one line: its escapes of a dash, a
// quote and a space as those characters.
std::string manPageText()
{
    std::ifstream page(QUORVEXR_ODDS_MAN_PAGE);
    std::string text{std::istreambuf_iterator<char>(page), {}};
    for (const auto& [escape, character] : {std::pair<std::string, std::string>{"\\(en", "–"},
                                            {"\\(dq", "\""}, {"\\ ", " "}, {"\\-", "-"}, {"\n", " "}}) {
        for (std::size_t at; (at = text.find(escape)) != std::string::npos;)
            text.replace(at, escape.size(), character);
    }
    return text;
}

void collectKeys(const QJsonObject& object, std::set<std::string>& keys)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        keys.insert(it.key().toStdString());
        // An exact figure's own fields are told once, for all.
        if (it.value().isObject() && !it.value().toObject().contains(QStringLiteral("exact")))
            collectKeys(it.value().toObject(), keys);
    }
}

// The man page gives each JSON name with the words the text report uses
// for it, in quotes.
TEST(Cli, ManPageNamesEveryFieldInEachFormat)
{
    const std::string page = manPageText();
    std::set<std::string> keys;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--spins", "1000"}, {"--exact"}}) {
        std::vector<std::string> json = args;
        json.insert(json.end(), {"--format", "json"});
        collectKeys(runOdds(json).json(), keys);
        std::istringstream text(runOdds(args).out);
        for (std::string line; std::getline(text, line);) {
            // A heading, or a label in the column before the value.
            const auto trimmed = [](std::string words) {
                words.erase(0, words.find_first_not_of(' '));
                words.erase(words.find_last_not_of(' ') + 1);
                return '"' + words + '"';
            };
            EXPECT_TRUE(page.find(trimmed(line)) != std::string::npos
                        || page.find(trimmed(line.substr(0, 36))) != std::string::npos)
                << line;
        }
    }
    for (const std::string& key : keys)
        EXPECT_TRUE(std::regex_search(page, std::regex("(^|[^A-Za-z_])" + key + "([^A-Za-z0-9_]|$)"))) << key;
}

// A file whose name begins with "--" is given after "=" or with its folder.
TEST(Cli, AFileNamedLikeAnOptionIsGivenWithItsFolderOrAfterAnEqualsSign)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const std::string file = QFile::encodeName(scratch.path()).toStdString() + "/--exact";
    std::ofstream(file) << "1 2 3 27 19\n";
    const std::string expected = runOdds({"--log", "-", "--format", "csv"}, "1 2 3 27 19\n").out;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--log=" + file, "--format", "csv"}, {"--log", file, "--format", "csv"}}) {
        const OddsRun run = runOdds(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected) << args[0];
    }
}

#ifndef _WIN32 // where names are UTF-16, and reach the program as UTF-8
// A log's name may hold any bytes; the JSON report stays valid, with
// U+FFFD for each that is not UTF-8.
TEST(Cli, JsonStaysValidWhateverTheLogsName)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const std::string log = QFile::encodeName(scratch.path()).toStdString() + "/spins\xff.txt";
    std::ofstream(log) << "1 2 3 27 19\n";
    const OddsRun run = runOdds({"--log", log, "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const QString source = at(run.json(), {"run", "source"}).toString();
    EXPECT_TRUE(source.endsWith(QStringLiteral("/spins\uFFFD.txt"))) << source.toStdString();
}
#endif

// The files a run writes, in a scratch folder of their own.
class OutputFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch_.isValid());
        std::filesystem::current_path(QFile::encodeName(scratch_.path()).toStdString());
    }
    void TearDown() override { std::filesystem::current_path(start_); }

    static std::string contents(const std::string& name)
    {
        std::ifstream file(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    static std::vector<std::string> folder(const std::filesystem::path& path = ".")
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const std::filesystem::path start_ = std::filesystem::current_path();

private:
    QTemporaryDir scratch_;
};

// The export and the chart take their places once both are complete; a
// file that was there is replaced, through a link, with its permissions.
TEST_F(OutputFiles, ARunReplacesWhatWasThere)
{
    std::ofstream("spins.txt") << "old\n";
    std::ofstream("chart.png") << "old\n";
    std::string exportName = "spins.txt";
#ifndef _WIN32
    std::filesystem::permissions("spins.txt", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                  std::filesystem::perms::group_read);
    std::filesystem::create_symlink("spins.txt", "link.txt");
    exportName = "link.txt";
#endif
    const OddsRun run = runOdds({"--spins", "100", "--export", exportName, "--chart", "chart.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contents("spins.txt").starts_with("# quorvexr-odds spins: european wheel, seed "));
    EXPECT_TRUE(contents("chart.png").starts_with("\x89PNG"));
#ifndef _WIN32
    EXPECT_TRUE(std::filesystem::is_symlink("link.txt"));
    EXPECT_EQ(std::filesystem::status("spins.txt").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_EQ(folder(), (std::vector<std::string>{"chart.png", "link.txt", "spins.txt"}));
#else
    EXPECT_EQ(folder(), (std::vector<std::string>{"chart.png", "spins.txt"}));
#endif
}

// A name longer than Windows' MAX_PATH (260 characters), and so its
// temporary name, is written as any other.
TEST_F(OutputFiles, ANameOf300CharactersIsWritten)
{
    std::filesystem::path deep = std::filesystem::current_path();
    while (deep.native().size() < 300 - std::string_view("/spins.txt").size())
        deep /= std::string(50, 'a');
    std::filesystem::create_directories(deep);
    const std::filesystem::path file = deep / "spins.txt";
    std::ofstream(file) << "old\n";
    const std::u8string name = file.u8string();
    const OddsRun run = runOdds({"--spins", "100", "--export", std::string(name.begin(), name.end())});
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream written(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(written), {}};
    EXPECT_TRUE(text.starts_with("# quorvexr-odds spins: european wheel, seed ")) << text.substr(0, 40);
    // Listed by Qt, which reads long names on Windows where the C library's folder listing does not.
    const std::u8string folderName = deep.u8string();
    const QDir listed(QString::fromUtf8(reinterpret_cast<const char*>(folderName.data()), folderName.size()));
    EXPECT_EQ(listed.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("spins.txt")});
}

// The longest name a component may have (255 bytes on Linux, 255 UTF-16
// units on Windows) is written, though its temporary name beside it could
// not be that name and more.
TEST_F(OutputFiles, AComponentOf255CharactersIsWritten)
{
    const std::string name = std::string(251, 'a') + ".txt";
    std::ofstream(name) << "old\n";
    const OddsRun run = runOdds({"--spins", "100", "--export", name});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contents(name).starts_with("# quorvexr-odds spins: european wheel, seed ")) << contents(name);
    // Listed by Qt, as the name of 300 characters is.
    EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QString::fromStdString(name)});
}

#ifdef _WIN32
// Ctrl-C ends a run as it ends any program, and takes its temporary files
// with it, as the signals do on Linux, whether it comes during the spins or
// while a large chart is drawn and written. (Wine sends no Ctrl-Break;
// closing the console, which no test can do, reaches the same handler.)
struct CtrlCCase {
    std::string name;
    QStringList args;  // beside the program's name
    QString temporary; // the temporary file whose making starts the Ctrl-C
};

class CtrlC : public OutputFiles, public testing::WithParamInterface<CtrlCCase> {};

TEST_P(CtrlC, EndsARunAndLeavesWhatWasThere)
{
    for (const char* name : {"spins.txt", "chart.png"})
        std::ofstream(name, std::ios::binary) << "old\n";
    // The built programs are named without a drive, and this folder is on another.
    const QString drive = QString::fromStdWString(start_.root_name().native());
    QProcess process;
    // A console of its own, without a window, that wintool sends Ctrl-C to.
    process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* arguments) { arguments->flags |= CREATE_NO_WINDOW; });
    process.start(drive + QStringLiteral(QUORVEXR_WINTOOL),
                  QStringList{QStringLiteral("ctrl-c"), GetParam().temporary,
                              drive + QStringLiteral(QUORVEXR_ODDS_PROGRAM)}
                      + GetParam().args);
    ASSERT_TRUE(process.waitForFinished(90'000));
    EXPECT_EQ(process.readAllStandardError().toStdString(), "");
    // STATUS_CONTROL_C_EXIT, as Windows ends a program on Ctrl-C.
    EXPECT_EQ(process.readAllStandardOutput().trimmed().toStdString(), "exit 0xc000013a");
    for (const char* name : {"spins.txt", "chart.png"})
        EXPECT_TRUE(contents(name) == "old\n") << name;
    EXPECT_EQ(folder(), (std::vector<std::string>{"chart.png", "spins.txt"}));
}

const CtrlCCase ctrlCs[] = {
    {"DuringTheSpins",
     {QStringLiteral("--spins"), QStringLiteral("1000000000000"), QStringLiteral("--format"), QStringLiteral("json"),
      QStringLiteral("--export"), QStringLiteral("spins.txt")},
     QStringLiteral("spins.txt.*.part")},
    // The chart's temporary is made before the spins, which take no time
    // here: Ctrl-C comes while Qt starts and the chart is drawn and written.
    {"DuringALargeChart",
     {QStringLiteral("--spins"), QStringLiteral("1000"), QStringLiteral("--format"), QStringLiteral("json"),
      QStringLiteral("--export"), QStringLiteral("spins.txt"), QStringLiteral("--chart"), QStringLiteral("chart.png"),
      QStringLiteral("--chart-size"), QStringLiteral("8000x8000")},
     QStringLiteral("chart.png.*.part")},
};
INSTANTIATE_TEST_SUITE_P(Table, CtrlC, testing::ValuesIn(ctrlCs), caseName);

// NUL, Windows' /dev/null, is written as it is: nothing is made beside it
// (Linux's devices are written so by the cases of BadInput that write to
// /dev/full).
TEST_F(OutputFiles, NulIsWrittenAsItIs)
{
    const OddsRun run = runOdds({"--spins", "100", "--export", "NUL", "--format", "json"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder(), std::vector<std::string>{});
}
#else
// A write that fails halfway (here past a limit of the file's size, as on a
// disk that fills up) leaves both files as they were, and nothing beside them.
TEST_F(OutputFiles, AFailedRunLeavesWhatWasThere)
{
    std::ofstream("spins.txt") << "old\n";
    std::ofstream("chart.png") << "old\n";
    const OddsRun tooLong = runProgram({"--spins", "1000000", "--export", "spins.txt", "--chart", "chart.png"}, {},
                                       Run::ProgramFileSizeLimited);
    EXPECT_EQ(tooLong.status, 1);
    EXPECT_EQ(tooLong.err, "quorvexr-odds: cannot write spins.txt: File too large (the file is left as it was)\n");
    const OddsRun tooLarge = runProgram({"--spins", "1000", "--export", "spins.txt", "--chart", "chart.png",
                                         "--chart-size", "8000x4000"},
                                        {}, Run::ProgramFileSizeLimited);
    EXPECT_EQ(tooLarge.status, 1);
    EXPECT_EQ(tooLarge.err, "quorvexr-odds: cannot write chart.png: File too large (the file is left as it was)\n");
    for (const char* name : {"spins.txt", "chart.png"})
        EXPECT_TRUE(contents(name) == "old\n") << name << " now holds " << contents(name).size() << " bytes";
    EXPECT_EQ(folder(), (std::vector<std::string>{"chart.png", "spins.txt"}));
}

// The temporary file is made anew, never opened where something was, and
// reaches the disk before it takes its place, so that a crash just after
// the run cannot leave the name on an empty file, and its folder after,
// so that a power cut cannot lose the new name: as strace sees the calls.
TEST_F(OutputFiles, TheTemporaryIsMadeAnewAndReachesTheDiskBeforeItsRename)
{
    std::ofstream("spins.txt") << "old\n";
    expectFromTheLegsPackages(QStringLiteral("strace"));
    QProcess strace;
#ifdef __SANITIZE_ADDRESS__
    // LeakSanitizer cannot run under ptrace, as strace runs the program.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    strace.setProcessEnvironment(environment);
#endif
    strace.start(QStringLiteral("strace"),
                 {QStringLiteral("-f"), QStringLiteral("-e"), QStringLiteral("trace=openat,fsync,fdatasync,rename,renameat,renameat2"),
                  QStringLiteral("-o"), QStringLiteral("calls.txt"), QStringLiteral(QUORVEXR_ODDS_PROGRAM),
                  QStringLiteral("--spins"), QStringLiteral("100"), QStringLiteral("--format"), QStringLiteral("json"),
                  QStringLiteral("--export"), QStringLiteral("spins.txt")});
    ASSERT_TRUE(strace.waitForFinished(60'000));
    ASSERT_EQ(strace.exitCode(), 0) << strace.readAllStandardError().toStdString();
    // In the order made, as strace writes them: `openat(AT_FDCWD, "NAME",
    // FLAGS, MODE) = FD`, `fsync(FD)    = 0`, `rename("FROM", "TO") = 0`.
    const std::string calls = contents("calls.txt");
    const auto escaped = [](const std::string& name) {
        return std::regex_replace(name, std::regex(R"([.\[\]()])"), R"(\$&)");
    };
    std::smatch made, flushed, renamed;
    ASSERT_TRUE(std::regex_search(calls, made,
                                  std::regex(R"re(openat\(AT_FDCWD, "([^"]*/spins\.txt\.[0-9a-f]{8}\.part)", )re"
                                             R"re(([A-Z_|]+)(, 0[0-7]+)?\) = ([0-9]+))re")))
        << calls;
    EXPECT_NE(made[2].str().find("O_EXCL"), std::string::npos) << made[0];
    const std::string afterMade = made.suffix();
    ASSERT_TRUE(std::regex_search(afterMade, renamed,
                                  std::regex(R"re(rename(at2)?\([^"]*")re"
                                             + escaped(made[1].str())
                                             + R"re(", [^"]*"[^"]*/spins\.txt")re")))
        << "the temporary was never renamed to spins.txt:\n" << calls;
    const std::string beforeRename = renamed.prefix();
    EXPECT_TRUE(std::regex_search(beforeRename, flushed, std::regex(R"re(f(data)?sync\()re" + made[4].str() + R"re(\) += 0)re")))
        << "no fsync of the temporary before its rename:\n" << calls;
    const std::string afterRename = renamed.suffix();
    const std::string folderName = escaped(std::filesystem::current_path().string());
    std::smatch folderOpened;
    ASSERT_TRUE(std::regex_search(afterRename, folderOpened,
                                  std::regex(R"re(openat\(AT_FDCWD, ")re" + folderName
                                             + R"re(", [A-Z_|]*O_DIRECTORY[A-Z_|]*\) = ([0-9]+))re")))
        << "the folder was not opened after the rename:\n" << calls;
    EXPECT_TRUE(std::regex_search(folderOpened.suffix().str(),
                                  std::regex(R"re(fsync\()re" + folderOpened[1].str() + R"re(\) += 0)re")))
        << "no fsync of the folder after the rename:\n" << calls;
}

// Another user's file that anybody may write, in a folder like /tmp whose
// sticky bit forbids replacing it, is written all the same.
TEST_F(OutputFiles, AFileThatMayBeWrittenButNotReplacedIsWritten)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to run the program as another user on root's file";
    namespace fs = std::filesystem;
    fs::permissions(".", fs::perms::others_exec, fs::perm_options::add);
    fs::create_directory("shared");
    fs::permissions("shared", fs::perms::all | fs::perms::sticky_bit);
    std::ofstream("shared/spins.txt") << "old\n";
    fs::permissions("shared/spins.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                            fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    const OddsRun run =
        runProgram({"--spins", "100", "--export", "shared/spins.txt", "--format", "json"}, {}, Run::ProgramAsNobody);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contents("shared/spins.txt").starts_with("# quorvexr-odds spins: european wheel, seed "));
    EXPECT_EQ(folder("shared"), std::vector<std::string>{"spins.txt"});
}

// On a disk that fills up, a run succeeds only with every file whole, and
// a failure says what became of the file; no temporary file is left.
struct SmallDiskCase {
    std::string name;
    std::string spins;    // 220000 make an export of 600 426 bytes; 500000 do not fit
    std::vector<std::string> more; // options beside --export spins.txt
    bool oldFile;         // "spins.txt", root's, that anybody may write
    Run run;              // as nobody, the file may be written but not replaced
    int status;
    std::string message;  // standard error, less its line end
    enum { Whole, AsItWas, Incomplete, NotMade } after;
};

class SmallDisk : public testing::TestWithParam<SmallDiskCase> {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "needs root, to mount a small disk in a mount namespace of its own";
        ASSERT_TRUE(scratch_.isValid());
        namespace fs = std::filesystem;
        const fs::path folder = QFile::encodeName(scratch_.path()).toStdString();
        for (const char* name : {"before", "disk", "after"})
            fs::create_directory(folder / name);
        // The user nobody may enter the folder, and so reach the disk.
        fs::permissions(folder, fs::perms::others_exec, fs::perm_options::add);
        if (GetParam().oldFile) {
            std::ofstream(folder / "before" / "spins.txt") << "old\n";
            fs::permissions(folder / "before" / "spins.txt", fs::perms::owner_read | fs::perms::owner_write
                                                                 | fs::perms::group_read | fs::perms::group_write
                                                                 | fs::perms::others_read | fs::perms::others_write);
        }
        fs::current_path(folder);
    }
    void TearDown() override { std::filesystem::current_path(start_); }

private:
    const std::filesystem::path start_ = std::filesystem::current_path();
    QTemporaryDir scratch_;
};

TEST_P(SmallDisk, ARunSucceedsOnlyWithItsFileWholeAndSaysWhatBecameOfIt)
{
    const SmallDiskCase& c = GetParam();
    const std::vector<std::string> args{"--spins", c.spins, "--seed", "1", "--format", "json", "--export"};
    const OddsRun whole = runOdds([&] { auto a = args; a.push_back("whole.txt"); return a; }());
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::string wholeExport = [] {
        std::ifstream file("whole.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }();

    std::vector<std::string> programArgs = args;
    programArgs.push_back("spins.txt");
    programArgs.insert(programArgs.end(), c.more.begin(), c.more.end());
    const OddsRun run = runProgram(programArgs, {}, c.run);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.message.empty() ? "" : c.message + "\n");
    // The report is out before the files take their places: a file left
    // incomplete failed after it.
    EXPECT_EQ(run.out.empty(), c.status != 0 && c.after != SmallDiskCase::Incomplete);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator("after"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, c.after == SmallDiskCase::NotMade ? std::vector<std::string>{} : std::vector<std::string>{"spins.txt"});
    std::ifstream file("after/spins.txt", std::ios::binary);
    const std::string now(std::istreambuf_iterator<char>(file), {});
    switch (c.after) {
    case SmallDiskCase::Whole:
        EXPECT_TRUE(now == wholeExport) << "spins.txt holds " << now.size() << " of " << wholeExport.size() << " bytes";
        break;
    case SmallDiskCase::AsItWas:
        EXPECT_TRUE(now == "old\n") << "spins.txt now holds " << now.size() << " bytes";
        break;
    case SmallDiskCase::Incomplete:
        EXPECT_TRUE(now.size() < wholeExport.size() && wholeExport.starts_with(now))
            << "spins.txt holds " << now.size() << " of " << wholeExport.size() << " bytes";
        break;
    case SmallDiskCase::NotMade:
        break;
    }
}

const SmallDiskCase smallDisks[] = {
    {"TheirFileThatFits", "220000", {}, true, Run::ProgramAsNobodyOnASmallDisk, 0, "", SmallDiskCase::Whole},
    // Written in place, it stays as it was until its first bytes are written.
    {"TheirFileWhenTheChartCannotBeMade",
     "220000",
     {"--chart", "nodir/chart.png"},
     true,
     Run::ProgramAsNobodyOnASmallDisk,
     1,
     "quorvexr-odds: cannot write nodir/chart.png: No such file or directory (no file was made)",
     SmallDiskCase::AsItWas},
    {"TheirFileThatDoesNotFit",
     "500000",
     {},
     true,
     Run::ProgramAsNobodyOnASmallDisk,
     1,
     "quorvexr-odds: cannot write spins.txt: No space left on device (the file is now incomplete)",
     SmallDiskCase::Incomplete},
    {"OwnFileThatDoesNotFit",
     "500000",
     {},
     true,
     Run::ProgramOnASmallDisk,
     1,
     "quorvexr-odds: cannot write spins.txt: No space left on device (the file is left as it was)",
     SmallDiskCase::AsItWas},
    {"NewFileThatDoesNotFit",
     "500000",
     {},
     false,
     Run::ProgramOnASmallDisk,
     1,
     "quorvexr-odds: cannot write spins.txt: No space left on device (no file was made)",
     SmallDiskCase::NotMade},
};
INSTANTIATE_TEST_SUITE_P(Table, SmallDisk, testing::ValuesIn(smallDisks), caseName);

// A run ended by Ctrl-C or by a closed pipe ends as that signal ends it, and
// takes its temporary files with it.
TEST_F(OutputFiles, ARunEndedByASignalLeavesWhatWasThere)
{
    const std::string program = QUORVEXR_ODDS_PROGRAM;
    expectFromTheLegsPackages(QString::fromStdString(program));
    std::ofstream("spins.txt") << "old\n";
    for (const bool closedPipe : {false, true}) {
        const char* how = closedPipe ? "closed pipe" : "Ctrl-C";
        QProcess process;
        // head reads a line and ends, which closes the pipe.
        QProcess head;
        if (closedPipe) {
            expectFromTheLegsPackages(QStringLiteral("head"));
            process.setStandardOutputProcess(&head);
            head.setStandardOutputFile(QProcess::nullDevice());
        }
        process.start(QString::fromStdString(program), {QStringLiteral("--spins"), QStringLiteral("1000000000000"),
                                                        QStringLiteral("--format"), QStringLiteral("csv"),
                                                        QStringLiteral("--export"), QStringLiteral("spins.txt")});
        ASSERT_TRUE(process.waitForStarted());
        // Until the temporary file is there and being written.
        for (int i = 0; i < 500 && folder().size() < 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(folder().size(), 2u) << "no temporary file appeared";
        if (closedPipe)
            head.start(QStringLiteral("head"), {QStringLiteral("-n"), QStringLiteral("1")});
        else
            ::kill(static_cast<pid_t>(process.processId()), SIGINT);
        ASSERT_TRUE(process.waitForFinished(60'000)) << how;
        head.waitForFinished();
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << how;
        EXPECT_TRUE(contents("spins.txt") == "old\n") << how;
        EXPECT_EQ(folder(), std::vector<std::string>{"spins.txt"}) << how;
    }
}
#endif

TEST(Program, PrintsItsVersion)
{
    const OddsRun run = runProgram({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "quorvexr-odds 1.0.0\n");
    EXPECT_EQ(run.err, "");
}

TEST(Program, BadOptionFailsWithStatusTwoAndNothingOnStandardOutput)
{
    const OddsRun run = runProgram({"--spins", "lots"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quorvexr-odds: --spins takes a whole number from 1 to 1000000000000, not 'lots'\n");
}

// Standard error is a pipe here, so a run of a few seconds shows no progress line.
TEST(Program, ALongRunToAPipeWritesOnlyItsReport)
{
    const OddsRun run = runProgram({"--spins", "50000000", "--format", "json"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with("{\n") && run.out.ends_with("}\n"));
}

// Through a pipe the text stays UTF-8.
TEST(Program, APipeGetsTheReportInUtf8)
{
    const OddsRun run = runProgram({"--spins", "100"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Betting 1\xE2\x80\x93" "18 on every spin\n"), std::string::npos) << run.out;
}

// A name outside ASCII reaches the program whole on Windows too, where
// main's own arguments are in the ANSI code page.
TEST(Program, ALogWhoseNameIsNotAsciiIsReadAndNamedAsItIs)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString log = scratch.filePath(QStringLiteral("J\u00FCrgen \u0141\u00F3d\u017A.txt"));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1 2 3 27 19\n");
    file.close();
    const OddsRun run = runProgram({"--log", log.toStdString(), "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(at(run.json(), {"run", "source"}).toString(), QStringLiteral("log ") + log);
}

#ifdef _WIN32
// What an 80-column console set to the code page shows of the program's
// text, read back from its screen by wintool: "codepage N" after the run,
// then "| LINE" for each line.
std::vector<std::string> consoleScreen(const char* codePage, const QStringList& args)
{
    QProcess process;
    // A console of its own, without a window, whatever this process has.
    process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* arguments) { arguments->flags |= CREATE_NO_WINDOW; });
    process.start(QStringLiteral(QUORVEXR_WINTOOL),
                  QStringList{QStringLiteral("console"), QString::fromLatin1(codePage),
                              QStringLiteral(QUORVEXR_ODDS_PROGRAM)}
                      + args);
    EXPECT_TRUE(process.waitForFinished(60'000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    std::vector<std::string> lines;
    std::istringstream screen(process.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(screen, line);) {
        if (line.ends_with('\r')) // wintool prints in text mode
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Explorer opens a console in the system's OEM code page; the report's en
// dash shows as one, and the console keeps its code page.
TEST(Program, AConsoleShowsTheReportsCharactersInItsCodePage)
{
    for (const char* codePage : {"437", "850", "1252"}) {
        const std::vector<std::string> screen = consoleScreen(codePage, {QStringLiteral("--spins"), QStringLiteral("100")});
        ASSERT_FALSE(screen.empty());
        EXPECT_EQ(screen.front(), std::string("codepage ") + codePage);
        EXPECT_NE(std::find(screen.begin(), screen.end(), "| Betting 1\xE2\x80\x93" "18 on every spin"), screen.end())
            << codePage;
    }
}

// Each line of the help on a line of its own in an 80-column console,
// none broken in two.
TEST(Program, TheHelpFitsAConsoleOf80Columns)
{
    std::vector<std::string> expected{"codepage 437"};
    std::istringstream help(runOdds({"--help"}).out);
    for (std::string line; std::getline(help, line);)
        expected.push_back(line.empty() ? "| " : "| " + line);
    expected.push_back("| "); // where the cursor ends
    EXPECT_EQ(consoleScreen("437", {QStringLiteral("--help")}), expected);
}
#endif

} // namespace
} // namespace quorvexr::odds

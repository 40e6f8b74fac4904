// SPDX-License-Identifier: MIT
// The tool's one rule about files, held for every kind of path the export
// may name and every place a write may fail: exit 0 means the report and
// every file asked for are whole and nothing else changed; any other end
// leaves each file as it was unless the message says what became of it;
// nothing is left at a temporary name. Each case is a path of the first
// table crossed with a failure of the second, made by a shim preloaded
// into the built program (failing_calls_shim.cpp) at every k of a small run.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "case_names.h"
#include "processes.h"

namespace quorvexr::odds {
namespace {

namespace fs = std::filesystem;
using quorvexr::PrintTo;

std::string contents(const fs::path& name)
{
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void writeFile(const fs::path& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

// What the folder holds, links not followed: the rule is checked on it.
struct Entry {
    fs::file_type type;
    std::string data; // a file's bytes, a link's target
    fs::perms mode;
    uid_t owner;
    gid_t group;
    bool operator==(const Entry&) const = default;
};
using Snapshot = std::map<std::string, Entry>;

// Standard output, when redirected to a file in the folder, is not one of its files.
constexpr const char* standardOutputFile = "standard-output.txt";

Snapshot snapshot(const fs::path& folder)
{
    Snapshot entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().filename() == standardOutputFile)
            continue;
        struct stat status { };
        lstat(entry.path().c_str(), &status);
        const fs::file_type type = entry.symlink_status().type();
        const std::string data = type == fs::file_type::symlink   ? fs::read_symlink(entry.path()).string()
                                 : type == fs::file_type::regular ? contents(entry.path())
                                                                  : std::string();
        entries[entry.path().lexically_relative(folder).string()] = {
            type, data, static_cast<fs::perms>(status.st_mode & 07777), status.st_uid, status.st_gid};
    }
    return entries;
}

// The export, the chart and the report of a run that nothing disturbs,
// which every run of the matrix makes again.
constexpr const char* spins = "40000";
struct Whole {
    std::string spins, chart, report;
};

std::vector<std::string> runArguments(const std::string& exportName, const std::string& chartName)
{
    return {"--spins", spins,      "--format", "json",    "--chart-size",
            "400x300", "--export", exportName, "--chart", chartName};
}

const Whole& whole()
{
    static const Whole made = [] {
        QTemporaryDir folder;
        QProcess process;
        process.setWorkingDirectory(folder.path());
        QStringList args;
        for (const std::string& arg : runArguments("spins.txt", "chart.png"))
            args << QString::fromStdString(arg);
        process.start(QStringLiteral(QUORVEXR_ODDS_PROGRAM), args);
        EXPECT_TRUE(process.waitForFinished(60'000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const fs::path path = QFile::encodeName(folder.path()).toStdString();
        return Whole{contents(path / "spins.txt"), contents(path / "chart.png"),
                     process.readAllStandardOutput().toStdString()};
    }();
    return made;
}

// What a path of the first table is, and what a run that nothing disturbs does with it.
enum class Outcome {
    Written,          // the export is written at `places`
    ToStandardOutput, // the export, then the report, reach standard output
    Discarded,        // /dev/null
    ToTheReader,      // a FIFO's reader gets the export
    Refused,          // `refusal` is the whole of standard error
};

struct PathCase {
    std::string name;
    std::string exportName; // the value of --export
    std::function<void()> make;
    Outcome outcome;
    std::vector<std::string> places = {}; // the entries the export is written to
    std::string refusal = {};
    int refusalStatus = 2;
    std::vector<std::string> args = {}; // the run's arguments, when not runArguments(exportName, "c.png")
    bool asAnotherUser = false;         // as nobody, on root's files in a folder with the sticky bit
    bool standardOutputToAFile = false; // standard output redirected to a file of the test's own
    bool needsRoot = false;             // to give a file to another user
};

const std::string longName = std::string(246, 'n') + ".txt";

void oldFiles(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        writeFile(name, "old\n");
}

const PathCase paths[] = {
    {"NewFile", "s.txt", [] {}, Outcome::Written, {"s.txt"}},
    {"OwnFile",
     "s.txt",
     [] {
         oldFiles({"s.txt"});
         fs::permissions("s.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
     },
     Outcome::Written,
     {"s.txt"}},
    {"AnotherUsersFileInAStickyFolder",
     "shared/s.txt",
     [] {
         fs::create_directory("shared");
         fs::permissions("shared", fs::perms::all | fs::perms::sticky_bit);
         oldFiles({"shared/s.txt", "shared/c.png"});
         for (const char* name : {"shared/s.txt", "shared/c.png"})
             fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                                       | fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
     },
     Outcome::Written,
     {"shared/s.txt"},
     {},
     2,
     runArguments("shared/s.txt", "shared/c.png"),
     true},
    // Replaced by root, it stays nobody's.
    {"AnotherUsersFileReplacedByRoot",
     "s.txt",
     [] {
         oldFiles({"s.txt"});
         const passwd* nobody = getpwnam("nobody");
         ASSERT_NE(nobody, nullptr);
         ASSERT_EQ(chown("s.txt", nobody->pw_uid, nobody->pw_gid), 0);
     },
     Outcome::Written,
     {"s.txt"},
     {},
     2,
     {},
     false,
     false,
     true},
    {"HardLinkedFile",
     "s.txt",
     [] {
         oldFiles({"s.txt"});
         fs::create_hard_link("s.txt", "other.txt");
     },
     Outcome::Written,
     {"s.txt", "other.txt"}},
    {"LinkToAFile",
     "s.txt",
     [] {
         oldFiles({"target.txt"});
         fs::create_symlink("target.txt", "s.txt");
     },
     Outcome::Written,
     {"target.txt"}},
    {"DanglingLink", "s.txt", [] { fs::create_symlink("missing.txt", "s.txt"); }, Outcome::Written, {"missing.txt"}},
    {"Dash", "-", [] {}, Outcome::ToStandardOutput},
    {"DevStdoutRedirectedToAFile", "/dev/stdout", [] {}, Outcome::ToStandardOutput, {}, {}, 2, {}, false, true},
    {"DevNull", "/dev/null", [] {}, Outcome::Discarded},
    {"FifoWithAReader", "p", [] { mkfifo("p", 0600); }, Outcome::ToTheReader},
    {"Folder",
     "adir",
     [] { fs::create_directory("adir"); },
     Outcome::Refused,
     {},
     "quorvexr-odds: cannot write adir: Is a directory (the file is left as it was)",
     1},
    {"NameOf250Bytes", longName, [] { oldFiles({longName.c_str()}); }, Outcome::Written, {longName}},
    {"SameFileTwice", "c.png", [] {}, Outcome::Refused, {}, "quorvexr-odds: --export and --chart both name c.png"},
    {"TheLogAsOutput",
     "s.txt",
     [] { writeFile("s.txt", "\xEF\xBB\xBF# my spins\n1 2 3 27 19\n"); },
     Outcome::Refused,
     {},
     "quorvexr-odds: s.txt: input file is output file",
     2,
     {"--log", "s.txt", "--export", "s.txt"}},
};

// Where a run fails, from the second table.
struct Failure {
    std::string name;
    std::string call; // write, fsync, close or rename: its every k; empty for none
    int error = 0;    // what the call fails with, or
    int signal = 0;   // the signal raised at three points instead
    bool fullStandardOutput = false;
};

std::vector<Failure> failures()
{
    std::vector<Failure> made{{"None", ""}, {"StandardOutputFull", "", 0, 0, true}};
    const std::pair<const char*, int> errors[] = {{"NoSpace", ENOSPC}, {"IoError", EIO}, {"TooLarge", EFBIG}};
    for (const char* call : {"write", "fsync", "close", "rename"})
        for (const auto& [name, error] : errors)
            made.push_back({std::string(1, static_cast<char>(std::toupper(call[0]))) + (call + 1) + name, call, error});
    // Every signal whose default action ends the process, but those that
    // the sanitizers take for their own reports.
    const std::pair<const char*, int> endings[] = {
        {"Hup", SIGHUP},     {"Int", SIGINT},       {"Quit", SIGQUIT}, {"Ill", SIGILL},   {"Trap", SIGTRAP},
        {"Abrt", SIGABRT},   {"Usr1", SIGUSR1},     {"Usr2", SIGUSR2}, {"Pipe", SIGPIPE}, {"Alrm", SIGALRM},
        {"Term", SIGTERM},   {"Stkflt", SIGSTKFLT}, {"Xcpu", SIGXCPU}, {"Xfsz", SIGXFSZ}, {"Vtalrm", SIGVTALRM},
        {"Prof", SIGPROF},   {"Io", SIGIO},         {"Pwr", SIGPWR},   {"Sys", SIGSYS},   {"Rtmin", SIGRTMIN},
        {"Rtmax", SIGRTMAX},
#ifndef __SANITIZE_ADDRESS__
        {"Segv", SIGSEGV},   {"Bus", SIGBUS},       {"Fpe", SIGFPE},
#endif
    };
    for (const auto& [name, signal] : endings)
        made.push_back({std::string("Sig") + name, "", 0, signal});
    return made;
}

struct Cell {
    std::string name;
    PathCase path;
    Failure failure;
};

std::vector<Cell> cells()
{
    std::vector<Cell> made;
    for (const PathCase& path : paths)
        for (const Failure& failure : failures())
            made.push_back({path.name + "_" + failure.name, path, failure});
    return made;
}

// The calls of each kind a run makes on the folder's files.
using Counts = std::map<std::string, int>;

struct Ended {
    bool bySignal;
    int status;
    std::string out, err;
};

class OutputMatrix : public testing::TestWithParam<Cell> {
protected:
    void SetUp() override
    {
        if (GetParam().path.asAnotherUser && geteuid() != 0)
            GTEST_SKIP() << "needs root, to run the program as nobody on root's files";
        if (GetParam().path.needsRoot && geteuid() != 0)
            GTEST_SKIP() << "needs root, to give a file to another user";
        ASSERT_TRUE(aside_.isValid());
        // The user nobody may reach both folders, and write the shim's counts.
        fs::permissions(aside_.path().toStdString(), fs::perms::all);
    }

    // A new folder made as the path wants it, with the chart's old file.
    void prepare()
    {
        fs::current_path(start_);
        scratch_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(scratch_->isValid());
        folder_ = QFile::encodeName(scratch_->path()).toStdString();
        fs::permissions(folder_, fs::perms::others_exec, fs::perm_options::add);
        fs::current_path(folder_);
        oldFiles({"c.png"});
        GetParam().path.make();
    }

    // The program run on the folder with the shim set as `shim` says.
    Ended run(const std::map<std::string, std::string>& shim, bool fullStandardOutput = false)
    {
        const PathCase& path = GetParam().path;
        QString program = QStringLiteral(QUORVEXR_ODDS_PROGRAM);
        QStringList args;
        for (const std::string& arg : path.args.empty() ? runArguments(path.exportName, "c.png") : path.args)
            args << QString::fromStdString(arg);
        if (path.asAnotherUser)
            args = QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                               QStringLiteral("--clear-groups"), std::exchange(program, QStringLiteral("setpriv"))}
                   + args;
        expectFromTheLegsPackages(program);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUORVEXR_FAILING_CALLS_SHIM));
        // The shim comes before the sanitizer's runtime.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS"))
                                                               + QStringLiteral(":verify_asan_link_order=0"));
        environment.insert(QStringLiteral("ODDS_SHIM_UNDER"), QString::fromStdString(folder_.string()));
        for (const auto& [name, value] : shim)
            environment.insert(QString::fromStdString(name), QString::fromStdString(value));
        process.setProcessEnvironment(environment);
        // Signals as a shell leaves them, and no core file in the folder.
        process.setChildProcessModifier([] {
            const rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
            for (int signal = 1; signal < NSIG; ++signal)
                std::signal(signal, SIG_DFL);
            sigset_t all;
            sigemptyset(&all);
            sigprocmask(SIG_SETMASK, &all, nullptr);
        });
        const std::string outFile = (folder_ / standardOutputFile).string();
        if (fullStandardOutput)
            process.setStandardOutputFile(QStringLiteral("/dev/full"));
        else if (path.standardOutputToAFile)
            process.setStandardOutputFile(QString::fromStdString(outFile));
        // A FIFO's reader, which an open for writing lets go if the program never opened it.
        std::string read;
        std::thread reader;
        if (path.outcome == Outcome::ToTheReader)
            reader = std::thread([&read, fifo = folder_ / path.exportName] {
                const int descriptor = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
                char buffer[1 << 16];
                for (ssize_t size; descriptor >= 0 && (size = ::read(descriptor, buffer, sizeof buffer)) > 0;)
                    read.append(buffer, static_cast<std::size_t>(size));
                if (descriptor >= 0)
                    ::close(descriptor);
            });
        process.start(program, args);
        EXPECT_TRUE(process.waitForFinished(60'000)) << process.errorString().toStdString();
        Ended ended{process.exitStatus() == QProcess::CrashExit, process.exitCode(),
                    process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
        if (reader.joinable()) {
            const int letGo = open((folder_ / path.exportName).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (letGo >= 0)
                ::close(letGo);
            reader.join();
            readerGot_ = read;
        }
        if (path.standardOutputToAFile && !fullStandardOutput)
            ended.out = contents(outFile);
        return ended;
    }

    Counts count()
    {
        prepare();
        const std::string file = QFile::encodeName(aside_.filePath(QStringLiteral("counts.txt"))).toStdString();
        fs::remove(file);
        run({{"ODDS_SHIM_COUNTS", file}});
        Counts counts;
        std::istringstream text(contents(file));
        for (std::string call; text >> call;)
            text >> counts[call];
        return counts;
    }

    // The rule, for a run of the folder as it was `before`.
    void expectTheRule(const Snapshot& before, const Ended& ended, const std::string& where)
    {
        const PathCase& path = GetParam().path;
        const Snapshot after = snapshot(folder_);
        const bool succeeded = !ended.bySignal && ended.status == 0;
        std::vector<std::string> mayChange{path.args.empty() ? "c.png" : "shared/c.png"};
        mayChange.insert(mayChange.end(), path.places.begin(), path.places.end());
        const auto outputOf = [&](const std::string& entry) {
            return entry == mayChange.front() ? (path.args.empty() ? "c.png" : "shared/c.png") : path.exportName;
        };
        const auto wholeOf = [&](const std::string& entry) {
            return entry == mayChange.front() ? whole().chart : whole().spins;
        };
        std::vector<std::string> names;
        for (const auto& [name, entry] : before)
            names.push_back(name);
        for (const auto& [name, entry] : after)
            if (!before.contains(name))
                names.push_back(name);
        for (const std::string& name : names) {
            const auto was = before.find(name), is = after.find(name);
            const bool changed = was == before.end() || is == after.end() || !(was->second == is->second);
            const bool anOutput = std::find(mayChange.begin(), mayChange.end(), name) != mayChange.end();
            if (!changed)
                continue;
            if (!anOutput || ended.bySignal) {
                ADD_FAILURE() << where << ": " << name << (is == after.end() ? " is gone" : " changed or appeared");
                continue;
            }
            ASSERT_NE(is, after.end()) << where << ": " << name << " is gone";
            // A file that was there keeps its mode and owner; it stays what it was.
            if (was != before.end()) {
                EXPECT_EQ(is->second.type, was->second.type) << where << ": " << name;
                EXPECT_EQ(is->second.mode, was->second.mode) << where << ": " << name;
                EXPECT_EQ(is->second.owner, was->second.owner) << where << ": " << name;
                EXPECT_EQ(is->second.group, was->second.group) << where << ": " << name;
            }
            const std::string output = outputOf(name);
            const bool saidIncomplete = ended.err.find("cannot write " + output + ": ") != std::string::npos
                                        && ended.err.find("now incomplete") != std::string::npos;
            if (succeeded || ended.err.find("; " + output + " is written") != std::string::npos) {
                EXPECT_TRUE(is->second.data == wholeOf(name))
                    << where << ": " << name << " holds " << is->second.data.size() << " bytes, not the whole "
                    << wholeOf(name).size() << "; " << ended.err;
            } else {
                EXPECT_TRUE(saidIncomplete)
                    << where << ": " << name << " changed, and the message says nothing of it: " << ended.err;
            }
        }
        if (ended.bySignal)
            return;
        if (!succeeded) {
            EXPECT_TRUE(ended.err.ends_with('\n') && std::count(ended.err.begin(), ended.err.end(), '\n') == 1)
                << where << ": not one line: " << ended.err;
            return;
        }
        EXPECT_EQ(ended.err, "") << where;
        for (const std::string& name : mayChange) {
            EXPECT_TRUE(after.contains(name) && after.at(name).data == wholeOf(name))
                << where << ": " << name << " is not whole";
        }
        const std::string report =
            path.outcome == Outcome::ToStandardOutput ? whole().spins + whole().report : whole().report;
        EXPECT_TRUE(ended.out == report) << where << ": standard output holds " << ended.out.size() << " bytes, not "
                                         << report.size();
        if (path.outcome == Outcome::ToTheReader) {
            EXPECT_TRUE(readerGot_ == whole().spins) << where << ": the reader got " << readerGot_.size() << " bytes";
        }
    }

    // One run with the shim set so, checked against the rule.
    void runAndCheck(const std::map<std::string, std::string>& shim, const std::string& where,
                     bool fullStandardOutput = false)
    {
        prepare();
        const Snapshot before = snapshot(folder_);
        const Ended ended = run(shim, fullStandardOutput);
        expectTheRule(before, ended, where);
    }

    void TearDown() override { fs::current_path(start_); }

    const fs::path start_ = fs::current_path();
    QTemporaryDir aside_; // the shim's counts
    std::unique_ptr<QTemporaryDir> scratch_;
    fs::path folder_;
    std::string readerGot_;
};

TEST_P(OutputMatrix, KeepsTheRuleAboutFiles)
{
    const Failure& failure = GetParam().failure;
    const PathCase& path = GetParam().path;
    if (failure.name == "None") {
        prepare();
        const Snapshot before = snapshot(folder_);
        const Ended ended = run({});
        if (path.outcome == Outcome::Refused) {
            EXPECT_EQ(ended.status, path.refusalStatus);
            EXPECT_EQ(ended.err, path.refusal + "\n");
            EXPECT_EQ(ended.out, "");
        } else {
            EXPECT_EQ(ended.status, 0) << ended.err;
        }
        expectTheRule(before, ended, "undisturbed");
        return;
    }
    if (failure.fullStandardOutput) {
        runAndCheck({}, "standard output on a full disk", true);
        return;
    }
    const Counts counts = count();
    if (failure.signal != 0) {
        // During the spins, once they are written; and as the run ends: the
        // last rename, or where there is none the last write.
        const std::string last = counts.at("rename") > 0 ? "rename" : "write";
        const std::pair<std::string, int> points[] = {{"write", 1}, {"fsync", 1}, {last, std::max(counts.at(last), 1)}};
        for (const auto& [call, k] : points)
            runAndCheck({{"ODDS_SHIM_CALL", call},
                         {"ODDS_SHIM_AT", std::to_string(k)},
                         {"ODDS_SHIM_SIGNAL", std::to_string(failure.signal)}},
                        "signal at " + call + " " + std::to_string(k));
        return;
    }
    // A path that makes no such call runs once with the failure armed all the same.
    for (int k = 1; k <= std::max(counts.at(failure.call), 1); ++k)
        runAndCheck({{"ODDS_SHIM_CALL", failure.call},
                     {"ODDS_SHIM_AT", std::to_string(k)},
                     {"ODDS_SHIM_ERRNO", std::to_string(failure.error)}},
                    failure.call + " " + std::to_string(k));
}

INSTANTIATE_TEST_SUITE_P(PathsByFailures, OutputMatrix, testing::ValuesIn(cells()), caseName);

} // namespace
} // namespace quorvexr::odds

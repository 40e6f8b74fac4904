// SPDX-License-Identifier: MIT
// Bad environment: the real program started where no display can be opened
// says so in one line and exits with an error status of its own, not by a
// signal (no abort, no core dump).
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    int status = 0;     // as from waitpid
    std::string output; // stdout and stderr together
    bool timedOut = false;
};

// Runs the program with the environment changed by `set` (a null value
// removes the variable).
Outcome runProgram(const std::map<std::string, const char*>& set)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (!set.count(name))
            env.push_back(entry);
    }
    for (const auto& [name, value] : set)
        if (value)
            env.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    char program[] = QUORVEXR_PROGRAM;
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    Outcome outcome;
    if (spawned != 0) {
        close(pipeFds[0]);
        outcome.output = std::string("spawn failed: ") + std::strerror(spawned);
        outcome.status = -1;
        return outcome;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    char buffer[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            outcome.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd fd{pipeFds[0], POLLIN, 0};
        if (poll(&fd, 1, int(left.count())) <= 0)
            continue;
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        outcome.output.append(buffer, size_t(n));
    }
    close(pipeFds[0]);
    waitpid(pid, &outcome.status, 0);
    return outcome;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            out.push_back(line);
    return out;
}

// The program ends by itself with an error status, no
// signal, no core dump, and its own line says that it cannot start.
void expectCleanExit(const Outcome& o)
{
    ASSERT_FALSE(o.timedOut) << "the program did not end within 30 s; output:\n" << o.output;
    ASSERT_FALSE(WIFSIGNALED(o.status)) << "ended by signal " << WTERMSIG(o.status)
                                        << (WCOREDUMP(o.status) ? " (core dumped)" : "") << "; output:\n"
                                        << o.output;
    ASSERT_TRUE(WIFEXITED(o.status));
    EXPECT_NE(WEXITSTATUS(o.status), 0) << "output:\n" << o.output;
    EXPECT_NE(o.output.find("quorvexr: cannot start: "), std::string::npos) << "output:\n" << o.output;
    // In the sanitizer build a report would also end the program with an
    // error status; that must not pass for the refusal.
    EXPECT_EQ(o.output.find("Sanitizer"), std::string::npos) << "output:\n" << o.output;
    EXPECT_EQ(o.output.find("runtime error:"), std::string::npos) << "output:\n" << o.output;
}

// Exactly one line, the program's own, naming the display as the cause.
void expectOneClearLine(const Outcome& o)
{
    const std::vector<std::string> said = lines(o.output);
    EXPECT_EQ(said.size(), 1u) << "wanted one line, got:\n" << o.output;
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front().rfind("quorvexr: ", 0), 0u) << said.front();
    std::string lower = said.front();
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(lower.find("display"), std::string::npos)
        << "the line should say that no display could be opened: " << said.front();
}

const std::map<std::string, const char*> noSuchDisplay{
    {"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":999"}, {"WAYLAND_DISPLAY", nullptr}};
const std::map<std::string, const char*> noDisplaySet{
    {"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}};
const std::map<std::string, const char*> nothingChosen{
    {"QT_QPA_PLATFORM", nullptr}, {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}};

TEST(BadEnvironment, DisplayThatDoesNotExist) { expectCleanExit(runProgram(noSuchDisplay)); }

TEST(BadEnvironment, NoDisplaySet) { expectCleanExit(runProgram(noDisplaySet)); }

TEST(BadEnvironment, NoPlatformChosenAndNoDisplay) { expectCleanExit(runProgram(nothingChosen)); }

TEST(BadEnvironment, SaysSoInOneLine)
{
    for (const auto* env : {&noSuchDisplay, &noDisplaySet, &nothingChosen})
        expectOneClearLine(runProgram(*env));
}

} // namespace

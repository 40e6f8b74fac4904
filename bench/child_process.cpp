// SPDX-License-Identifier: MIT
#include "child_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "process_stats.h"

// Spawns a child whose standard output is a pipe and turns the key=value lines it prints into a
// map of numbers. The constructor builds the environment and starts the process; finish() drains
// the pipe, reaps the child and parses. They share pid_ and output_, where -1 means nothing is
// left to release, so the destructor cleans up only what finish() did not.
extern char** environ;

namespace bench {

Child::Child(const std::vector<std::string>& command, const std::map<std::string, std::string>& env)
    : name_(command.at(0))
{
    std::map<std::string, std::string> variables;
    for (char** e = environ; *e; ++e) {
        const char* equals = std::strchr(*e, '=');
        if (equals)
            variables[std::string(*e, size_t(equals - *e))] = equals + 1;
    }
    for (const auto& [key, value] : env)
        variables[key] = value;

    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);

    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    // The stamp goes last, so that building the environment is not counted.
    variables["BENCH_T0_NS"] = std::string(20, '0');
    std::vector<std::string> entries;
    for (const auto& [key, value] : variables)
        entries.push_back(key + "=" + value);
    // These pointers lead into entries, so entries must be complete before the first one is taken.
    std::vector<char*> envp;
    std::string* stamp = nullptr;
    for (std::string& entry : entries) {
        envp.push_back(entry.data());
        if (entry.rfind("BENCH_T0_NS=", 0) == 0)
            stamp = &entry;
    }
    envp.push_back(nullptr);
    const std::string digits = std::to_string(monotonicNs());
    // 12 is the length of "BENCH_T0_NS=". Padding to 20 digits keeps the string's length, so the
    // pointer already in envp stays valid.
    stamp->replace(12, std::string::npos, std::string(20 - digits.size(), '0') + digits);

    const int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or read() in finish() would never see end of file.
    close(pipeFds[1]);
    output_ = pipeFds[0];
    if (error != 0)
        throw std::runtime_error("cannot start " + name_ + ": " + std::strerror(error));
}

Child::~Child()
{
    if (output_ >= 0)
        close(output_);
    if (pid_ > 0)
        waitpid(pid_, nullptr, 0);
}

Report Child::finish()
{
    std::string text;
    char buffer[4096];
    // Drains the pipe before waitpid: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(output_, buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(output_);
    output_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(name_ + " failed");

    Report report;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            report[line.substr(0, equals)] = std::strtod(line.c_str() + equals + 1, nullptr);
    }
    return report;
}

} // namespace bench

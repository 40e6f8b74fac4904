// SPDX-License-Identifier: MIT
// Runs a benchmark executable as a child process and reads its key=value
// report from its standard output.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

using Report = std::map<std::string, double>;

class Child {
public:
    // Starts `command` with the current environment plus `env`, and
    // BENCH_T0_NS set to the monotonic time taken just before the spawn.
    Child(const std::vector<std::string>& command, const std::map<std::string, std::string>& env);
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();

    // Waits for the child and returns its report; throws when it failed.
    Report finish();

private:
    std::string name_;
    pid_t pid_ = -1;
    int output_ = -1;
};

inline Report run(const std::vector<std::string>& command, const std::map<std::string, std::string>& env)
{
    return Child(command, env).finish();
}

} // namespace bench

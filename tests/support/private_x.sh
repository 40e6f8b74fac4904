# SPDX-License-Identifier: MIT
# Sourced by the shell tests and the benchmarks: starts a private Xvfb, which
# picks a free display number itself, and waits until it takes clients.
# Usage: start_private_x FOLDER [WIDTHxHEIGHTxDEPTH]
# Sets private_x_display (":N") and private_x_pid; FOLDER keeps the server's
# log. The caller ends the server (kill "$private_x_pid") when done.
start_private_x() {
    local folder=$1 screen=${2:-1280x1024x24}
    : > "$folder/display"
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "$screen" 3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
    private_x_pid=$!
    for _ in $(seq 100); do
        if [[ -s $folder/display ]]; then
            private_x_display=:$(head -n1 "$folder/display")
            return 0
        fi
        kill -0 "$private_x_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$folder/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    return 1
}

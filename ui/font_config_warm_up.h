// SPDX-License-Identifier: MIT
// Reads the font configuration on a second thread while the window system
// starts. Most of the message font's set-up is fontconfig parsing its
// configuration files, which needs nothing of Qt; once done, Qt finds it
// ready when the window lays out its first text. Where there is no
// fontconfig, it does nothing.
#pragma once

#include <thread>

namespace quorvexr {

class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp() { wait(); }
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once the configuration is read.
    void wait();

private:
    std::thread thread_;
};

} // namespace quorvexr

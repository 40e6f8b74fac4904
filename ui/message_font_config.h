// SPDX-License-Identifier: MIT
// Gives Qt a font configuration that holds only the faces the window draws
// with. Qt lists and registers every face its font configuration holds,
// and that cost grows with every font a player has installed; the window
// needs only "Bodoni MT", where installed, and the face built into it.
//
// Where Qt finds its fonts through fontconfig, a second thread reads the
// player's own configuration (FONTCONFIG_FILE or the system's, with every
// rule, folder and setting in it) while the window system starts, keeps
// the faces of "Bodoni MT" alone, and makes that the configuration Qt
// reads. Where there is no fontconfig, it does nothing.
#pragma once

#include <thread>

namespace quorvexr {

class MessageFontConfig {
public:
    MessageFontConfig();
    ~MessageFontConfig() { wait(); }
    MessageFontConfig(const MessageFontConfig&) = delete;
    MessageFontConfig& operator=(const MessageFontConfig&) = delete;

    // Returns once the configuration is in place; call it before the first
    // font is looked up.
    void wait();

private:
    std::thread thread_;
};

} // namespace quorvexr

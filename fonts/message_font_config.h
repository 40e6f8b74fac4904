// SPDX-License-Identifier: MIT
// Gives Qt a font configuration that holds only the faces the process
// draws with. Qt lists and registers every face its font configuration
// holds, and that cost grows with every font a player has installed; the
// window needs only "Bodoni MT", where installed, and the face built into
// it, and whatever else the process draws (Qt's own texts and decorations,
// a character the message face lacks) needs the faces fontconfig falls
// back to, tens of them however many are installed.
//
// Where Qt finds its fonts through fontconfig, reads the player's own
// configuration (FONTCONFIG_FILE or the system's, with every rule, folder
// and setting in it), and makes current that configuration without its
// font folders, holding those faces alone. Finding the fallback faces sorts
// every installed face, so the list is kept across runs (see
// FallbackFacesCache). Where there is no fontconfig, it does nothing.
#pragma once

namespace quorvexr {

// Call before the application object is made, and before any thread that
// could look at the environment or at fonts is started: fontconfig reads
// the environment, and the program writes it before this.
void useMessageFontConfig();

} // namespace quorvexr

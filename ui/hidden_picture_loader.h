// SPDX-License-Identifier: MIT
// Decodes the pictures that the window shows only after a click (the hand,
// the money and the marker strip) once its first frame has been painted, so
// that they are not on the way to it, and in any case before the window
// handles its first input.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

#include "pictures.h"

namespace quorvexr {

class TQuorvexR;

class HiddenPictureLoader : public QObject {
public:
    // Told the names of the pictures that could not be decoded; from then on
    // the window receives no input.
    using Failure = std::function<void(const QStringList& names)>;

    // `pictures` holds those of the first frame. The window must outlive the loader.
    HiddenPictureLoader(TQuorvexR& window, Pictures pictures, Failure onFailure, QString folder = builtInPictureFolder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();

    TQuorvexR& window_;
    Pictures pictures_;
    Failure onFailure_;
    QString folder_;
    bool tried_ = false;
    bool failed_ = false;
};

} // namespace quorvexr

// SPDX-License-Identifier: MIT
#include "hidden_picture_loader.h"

#include <QCoreApplication>
#include <QTimer>

#include "tquorvexr.h"

namespace quorvexr {

HiddenPictureLoader::HiddenPictureLoader(TQuorvexR& window, Pictures pictures, Failure onFailure, QString folder)
    : window_(window),
      pictures_(std::move(pictures)),
      onFailure_(std::move(onFailure)),
      folder_(std::move(folder))
{
    // Watching the whole application sees the window's events before any
    // filter of the window itself does.
    QCoreApplication::instance()->installEventFilter(this);
}

bool HiddenPictureLoader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_)
        return false;
    if (event->type() == QEvent::Paint && !tried_)
        // Once this paint is done and on screen.
        QTimer::singleShot(0, this, [this] { load(); });
    if (!event->isInputEvent())
        return false;
    load();
    return failed_;
}

void HiddenPictureLoader::load()
{
    if (tried_)
        return;
    tried_ = true;
    QStringList failures;
    loadPictures(pictures_, PictureStage::Hidden, failures, folder_);
    if (failures.isEmpty()) {
        window_.setPictures(pictures_);
        QCoreApplication::instance()->removeEventFilter(this);
        return;
    }
    failed_ = true;
    onFailure_(failures);
}

} // namespace quorvexr

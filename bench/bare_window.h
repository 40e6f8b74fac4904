// SPDX-License-Identifier: MIT
// The baseline: an empty widget of the main window's size that repaints
// itself on a left release, the least a program with one window can do.
#pragma once

#include <QMouseEvent>
#include <QWidget>

namespace bench {

class BareWindow : public QWidget {
public:
    BareWindow() { resize(583, 348); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            update();
    }
};

} // namespace bench

// SPDX-License-Identifier: MIT
// Left clicks sent straight to a window. The window times each press when it
// handles it, so two clicks on one item in a row make a double-click: the
// benchmarks click another item between them.
#pragma once

#include <QEvent>
#include <QPoint>
#include <QWidget>

namespace bench {

class Mouse {
public:
    explicit Mouse(QWidget& window)
        : window_(window)
    {
    }

    void press(QPoint at);
    void release(QPoint at);
    void click(QPoint at)
    {
        press(at);
        release(at);
    }

private:
    void send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons);

    QWidget& window_;
    unsigned long time_ = 1000;
};

} // namespace bench

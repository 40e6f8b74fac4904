// SPDX-License-Identifier: MIT
// The message box: white text on no background, wrapped at spaces to the
// box's width and cut off at its bottom edge.
#pragma once

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTextLayout>

#include "window_item.h"

namespace quorvexr {

class MessageBox : public WindowItem {
public:
    explicit MessageBox(QRect rect);

    QString text() const { return text_; }
    void setText(const QString& text);
    int lineCount() const { return layout_.lineCount(); }
    const QTextLayout& textLayout() const { return layout_; }

    void paint(QPainter& painter) const override;

private:
    QFont font_;
    QString text_;
    QTextLayout layout_;
};

// "&" marks a mnemonic and is not shown; "&&" shows one ampersand.
QString withoutMnemonics(const QString& text);

// "Bodoni MT" bold where it is installed, else the face built into the
// program, set a little narrower.
QFont messageFont();

} // namespace quorvexr

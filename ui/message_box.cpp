// SPDX-License-Identifier: MIT
#include "message_box.h"

#include <QFontDatabase>
#include <QTextOption>

namespace quorvexr {

namespace {
constexpr int emHeight = 23;
// Lines are set at a fixed pitch instead of the face's own line height (35 px
// for the built-in face at this size), which would leave room for only two
// lines and a half: at 27 px every advice, three lines at the most, reads
// whole and four lines of the start text fit the box.
constexpr int linePitch = 27;
constexpr int firstBaseline = 21;
// The built-in face is set 5 % narrower than its design, so that the whole start
// text ends inside the box's four lines ("...Max To Win !" on the fourth,
// with some 15 px to spare) and every advice still takes three lines at most.
constexpr int builtInStretch = 95;
} // namespace

QFont messageFont()
{
    static const int embedded = QFontDatabase::addApplicationFont(QStringLiteral(":/assets/BodoniModa-Bold.ttf"));
    static const QString bodoniMT = QStringLiteral("Bodoni MT");
    QFont font;
    if (QFontDatabase::hasFamily(bodoniMT)) {
        font.setFamily(bodoniMT);
    } else {
        font.setFamilies(QFontDatabase::applicationFontFamilies(embedded));
        font.setStretch(builtInStretch);
    }
    font.setBold(true);
    font.setPixelSize(emHeight);
    return font;
}

QString withoutMnemonics(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && ++i == text.size())
            break;
        shown += text[i];
    }
    return shown;
}

// The box draws only its letters: nothing beneath it is covered completely.
MessageBox::MessageBox(QRect rect)
    : WindowItem({ItemId::Kind::Messaggi}, Layer::Upper, rect, rect, {}, true),
      font_(messageFont())
{
}

void MessageBox::setText(const QString& text)
{
    text_ = text;
    layout_.clearLayout();
    layout_.setText(withoutMnemonics(text));
    layout_.setFont(font_);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);

    // Lines below the box are still laid out and simply cut off when drawn.
    layout_.beginLayout();
    int baseline = firstBaseline;
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(rect().width());
        line.setPosition({0, baseline - line.ascent()});
        baseline += linePitch;
    }
    layout_.endLayout();
}

void MessageBox::paint(QPainter& painter) const
{
    painter.save();
    painter.setClipRect(rect(), Qt::IntersectClip);
    painter.setPen(Qt::white);
    layout_.draw(&painter, rect().topLeft());
    painter.restore();
}

} // namespace quorvexr

// SPDX-License-Identifier: MIT
#include "qt_printers.h"

#include <QColor>
#include <QImage>
#include <QMetaEnum>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

// Definitions sit in the namespace of the header's declarations; outside it they would be separate
// functions, and the declared ones would stay undefined at link time.
QT_BEGIN_NAMESPACE

void PrintTo(const QString& text, std::ostream* out)
{
    *out << ::testing::PrintToString(text.toStdString());
}

void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << 'x' << size.height();
}

void PrintTo(const QRect& rect, std::ostream* out)
{
    PrintTo(rect.size(), out);
    *out << " at ";
    PrintTo(rect.topLeft(), out);
}

// HexArgb keeps alpha, so opaque red prints #ffff0000. An invalid colour's name would read as
// black, hence the separate word.
void PrintTo(const QColor& color, std::ostream* out)
{
    *out << (color.isValid() ? color.name(QColor::HexArgb).toStdString() : "invalid");
}

void PrintTo(const QImage& image, std::ostream* out)
{
    // Without this, a null image would print as 0x0 Format_Invalid.
    if (image.isNull()) {
        *out << "null";
        return;
    }
    PrintTo(image.size(), out);
    *out << ' ' << QMetaEnum::fromType<QImage::Format>().valueToKey(image.format());
}

QT_END_NAMESPACE

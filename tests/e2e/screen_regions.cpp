// SPDX-License-Identifier: MIT
#include "screen_regions.h"

#include <cstdlib>

namespace quorvexr::e2e {

// Compares two screenshots of the client area pixel by pixel and reports the outcome as gtest
// results. Both region checks count through countDiffering at its default tolerance of 0, so one
// pixel a single colour step off counts as a change. Alpha is never compared. Failure messages
// name the region through describe and its size through area.
bool differ(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) > tolerance || std::abs(qGreen(a) - qGreen(b)) > tolerance
           || std::abs(qBlue(a) - qBlue(b)) > tolerance;
}

const QRect clientRect(0, 0, layout::clientWidth, layout::clientHeight);

QRect clipped(const layout::Rect& r) { return toQRect(r) & clientRect; }

// A marker paints one frame of its strip, 46 px wide, centred in its 56 px;
// the columns either side show what lies below.
constexpr int markerFrameWidth = 46;

QRect paintedRect(int number)
{
    const QRect r = toQRect(layout::markerRect(number));
    // A strip 56 px wide gives (56 - 46) / 2 = 5, so 5 px go from each side and the height stays.
    const int inset = (r.width() - markerFrameWidth) / 2;
    return r.adjusted(inset, 0, -inset, 0);
}

QPoint hotspotPoint(int number) { return clipped(layout::hotspots[size_t(number)]).center(); }

std::string describe(const QRegion& region)
{
    std::string text;
    // A region of two rectangles reads like "0,0 10x5 + 20,0 10x5".
    for (const QRect& r : region) {
        if (!text.empty())
            text += " + ";
        text += std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
                + std::to_string(r.height());
    }
    return text.empty() ? "(empty)" : text;
}

long countDiffering(const QImage& a, const QImage& b, const QRegion& region, int tolerance)
{
    long count = 0;
    // The cut keeps reads inside the client area, so both images must cover at least that. A
    // region's rectangles never overlap, so no pixel counts twice.
    for (const QRect& r : region.intersected(clientRect)) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            // The cast needs images of 32 bits per pixel.
            const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = r.left(); x <= r.right(); ++x)
                count += differ(la[x], lb[x], tolerance) ? 1 : 0;
        }
    }
    return count;
}

long area(const QRegion& region)
{
    long total = 0;
    for (const QRect& r : region)
        total += long(r.width()) * r.height();
    return total;
}

::testing::AssertionResult regionChanged(const QImage& before, const QImage& after, const QRegion& region)
{
    // An empty region fails here, but passes in regionUnchanged.
    const long n = countDiffering(before, after, region);
    if (n > 0)
        return ::testing::AssertionSuccess() << n << " of " << area(region) << " pixels changed";
    return ::testing::AssertionFailure() << "no pixel changed in " << describe(region);
}

::testing::AssertionResult regionUnchanged(const QImage& before, const QImage& after, const QRegion& region)
{
    const long n = countDiffering(before, after, region);
    if (n == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << n << " of " << area(region) << " pixels changed in " << describe(region);
}

} // namespace quorvexr::e2e

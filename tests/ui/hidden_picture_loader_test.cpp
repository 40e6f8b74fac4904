// SPDX-License-Identifier: MIT
// The pictures hidden at start are decoded after the first frame, and in any
// case before the window handles input; one that cannot be decoded stops
// the program before any click reaches the window.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "hidden_picture_loader.h"
#include "layout_qrect.h"
#include "tquorvexr.h"

namespace quorvexr {
namespace {

// Each test calls makeFolder first, as it creates the window and the loader. The loader refers to
// the window, so it is declared last and destroyed first.
class HiddenPictures : public ::testing::Test {
protected:
    // A copy of the built-in pictures, `broken` replaced by something that is no picture.
    void makeFolder(const QString& broken = {})
    {
        ASSERT_TRUE(dir.isValid());
        for (const QString& name : QDir(builtInPictureFolder).entryList(QDir::Files)) {
            const QString path = dir.filePath(name);
            if (name != broken) {
                ASSERT_TRUE(QFile::copy(builtInPictureFolder + name, path)) << name.toStdString();
                continue;
            }
            // The file exists under its usual name but holds plain text, so opening it succeeds
            // and only decoding fails.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("this is not a picture");
        }
        folder = dir.path() + u'/';
        QStringList failures;
        // Only the pictures of the first stage are decoded here. A broken picture has to belong to
        // the later stage, as soldi.png does, or the check below ends the setup.
        loadPictures(firstFrame, PictureStage::FirstFrame, failures, folder);
        ASSERT_TRUE(failures.isEmpty());
        // The sleeper returns at once, so a click that causes a pause doesn't hold up the test,
        // and the time of day is fixed.
        window = std::make_unique<TQuorvexR>(firstFrame, WindowSeams{.sleeper = [](std::chrono::milliseconds) {},
                                                                     .clock =
                                                                         [] {
                                                                             return WallTime{21, 7, 45};
                                                                         }});
        loader = std::make_unique<HiddenPictureLoader>(
            *window, firstFrame, [this](const QStringList& names) { reported.push_back(names); }, folder);
    }

    void sendClick(int number)
    {
        // sendEvent delivers each event directly without running the event loop, so work the
        // loader has queued gets no turn before the click arrives.
        const QPointF at = layout::hotspotCentre(number);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const bool press = type == QEvent::MouseButtonPress;
            QMouseEvent event(type, at, window->mapToGlobal(at), Qt::LeftButton, press ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            event.setTimestamp(press ? 1000 : 1050);
            QCoreApplication::sendEvent(window.get(), &event);
        }
    }

    QTemporaryDir dir;
    QString folder;
    Pictures firstFrame;
    // One entry for each call of the loader's callback, so the size tells how often a failure was
    // reported.
    std::vector<QStringList> reported;
    std::unique_ptr<TQuorvexR> window;
    std::unique_ptr<HiddenPictureLoader> loader;
};

TEST_F(HiddenPictures, AreDecodedOnceTheFirstFrameIsPainted)
{
    makeFolder();
    EXPECT_TRUE(window->marker(7).paintedRect().isEmpty()); // no strip yet
    window->show();
    // Gives the loop up to 100 rounds and stops as soon as the marker has a picture to paint; an
    // empty rectangle means the strip isn't decoded yet.
    for (int i = 0; i < 100 && window->marker(7).paintedRect().isEmpty(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(window->marker(7).paintedRect().size(), QSize(46, 27));
    EXPECT_TRUE(reported.empty());
}

TEST_F(HiddenPictures, AreThereForAClickThatComesFirst)
{
    // The window is never shown here, so no frame is painted and the click itself has to bring the
    // decoding about.
    makeFolder();
    sendClick(7);
    ASSERT_TRUE(window->marker(7).isShown());
    EXPECT_EQ(window->marker(7).paintedRect().size(), QSize(46, 27));
    EXPECT_TRUE(reported.empty());
}

TEST_F(HiddenPictures, OneThatCannotBeDecodedStopsTheProgramBeforeAnyClick)
{
    makeFolder(QStringLiteral("soldi.png"));
    sendClick(7);
    // The second click shows that the failure is reported once, not once a click, and that input
    // stays blocked after the report.
    sendClick(9);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(picturesFailureText(reported[0]), QStringLiteral("These pictures could not be read: soldi.png"));
    // A round still equal to a fresh RoundState means neither 7 nor 9 was taken as a choice.
    EXPECT_EQ(window->round().state(), RoundState{});
    EXPECT_FALSE(window->marker(7).isShown());
}

} // namespace
} // namespace quorvexr

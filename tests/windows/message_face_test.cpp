// SPDX-License-Identifier: MIT
// The message's face as Windows finds it. A stand-in whose family is
// "Bodoni MT" (the built-in face renamed), installed in the fonts folder as
// a player installs a font, is what the message is drawn in; without it the
// built-in face is; either among two thousand faces of other families.
// Letters the message's face lacks are drawn in another installed face. Each
// case installs its fonts, draws the message in a probe process of its own
// (a program reads the installed fonts when it starts) and removes them.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include <windows.h>

#include "case_names.h"
#include "face_probe.h"

namespace quorvexr {
namespace {

const wchar_t fontsKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

QString fontsFolder()
{
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    return QString::fromWCharArray(windows, int(length)) + QStringLiteral("\\Fonts\\");
}

// Fonts installed for every program, as a setup installs them: the file in
// the fonts folder and its name under the machine's Fonts key. Removed again
// at the end of the case.
class InstalledFonts {
public:
    explicit InstalledFonts(const std::vector<const char*>& files)
    {
        for (const char* file : files) {
            const QFileInfo source(QStringLiteral(QUORVEXR_TEST_FACES_DIR "/") + QLatin1String(file));
            const QString target = fontsFolder() + source.fileName();
            const std::wstring value = (source.completeBaseName() + QStringLiteral(" (TrueType)")).toStdWString();
            const std::wstring name = source.fileName().toStdWString();
            EXPECT_TRUE(CopyFileW(QDir::toNativeSeparators(source.filePath()).toStdWString().c_str(),
                                  target.toStdWString().c_str(), FALSE))
                << "cannot copy " << file << " into the fonts folder: " << GetLastError();
            EXPECT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, fontsKey, value.c_str(), REG_SZ, name.c_str(),
                                      DWORD((name.size() + 1) * sizeof(wchar_t))),
                      ERROR_SUCCESS);
            installed_.push_back({target, value});
        }
    }
    ~InstalledFonts()
    {
        for (const auto& [file, value] : installed_) {
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, fontsKey, value.c_str());
            DeleteFileW(file.toStdWString().c_str());
        }
    }
    InstalledFonts(const InstalledFonts&) = delete;
    InstalledFonts& operator=(const InstalledFonts&) = delete;

private:
    std::vector<std::pair<QString, std::wstring>> installed_;
};

using testing_support::FaceProbe;

FaceProbe probe(const std::vector<const char*>& fonts)
{
    const InstalledFonts installed(fonts);
    return testing_support::runFaceProbe(QStringLiteral(QUORVEXR_MESSAGE_FACE_PROBE),
                                         QProcessEnvironment::systemEnvironment());
}

struct FaceCase {
    const char* name;
    std::vector<const char*> fonts;
    std::string family;
};

class MessageFaceOnWindows : public ::testing::TestWithParam<FaceCase> { };

const char othersFile[] = "others/others.ttc";

// Whether Windows lists a face for any of these character sets.
bool faceFor(std::initializer_list<BYTE> charSets)
{
    HDC screen = GetDC(nullptr);
    bool found = false;
    for (const BYTE charSet : charSets) {
        LOGFONTW wanted{};
        wanted.lfCharSet = charSet;
        EnumFontFamiliesExW(
            screen, &wanted,
            [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM any) {
                *reinterpret_cast<bool*>(any) = true;
                return 0;
            },
            reinterpret_cast<LPARAM>(&found), 0);
    }
    ReleaseDC(nullptr, screen);
    return found;
}

// What the probe's "fallback" should say for its Cyrillic, Greek and
// Japanese texts: drawn wherever a face for them is installed.
std::string fallbackWhereAFaceIs()
{
    std::string said;
    for (const auto& charSets : {std::initializer_list<BYTE>{RUSSIAN_CHARSET}, {GREEK_CHARSET},
                                 {SHIFTJIS_CHARSET, GB2312_CHARSET, CHINESEBIG5_CHARSET}})
        said += std::string(said.empty() ? "" : "|") + (faceFor(charSets) ? "yes" : "no");
    return said;
}

// Among thousands of other faces, the message is drawn in the same face and
// pixels as without them, and what its face lacks in another.
TEST_P(MessageFaceOnWindows, IsBodoniMTWhereInstalled)
{
    const FaceCase& c = GetParam();
    FaceProbe p = probe(c.fonts);
    EXPECT_EQ(p.said["family"], c.family);
    EXPECT_EQ(p.said["fallback"], fallbackWhereAFaceIs());
    ASSERT_FALSE(p.box.isNull());
    std::vector<const char*> alone;
    std::copy_if(c.fonts.begin(), c.fonts.end(), std::back_inserter(alone),
                 [](const char* file) { return std::string(file) != othersFile; });
    if (alone.size() == c.fonts.size())
        return;
    FaceProbe withoutOthers = probe(alone);
    EXPECT_EQ(p.said["lines"], withoutOthers.said["lines"]);
    EXPECT_EQ(p.box, withoutOthers.box);
}

const FaceCase faceCases[] = {
    {"BuiltIn", {}, "Bodoni Moda"},
    {"StandIn", {"bodoni-mt/BodoniMT-Bold.ttf"}, "Bodoni MT"},
    {"StandInAmongThousands", {"bodoni-mt/BodoniMT-Bold.ttf", othersFile}, "Bodoni MT"},
    {"BuiltInAmongThousands", {othersFile}, "Bodoni Moda"},
};

INSTANTIATE_TEST_SUITE_P(Table, MessageFaceOnWindows, ::testing::ValuesIn(faceCases), caseName);

} // namespace
} // namespace quorvexr

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

/*
 * Checks that TDesktopEntries::IconOfProgram finds the icon of the desktop entry whose main Exec
 * line starts a given program, and that ExecProgram pulls the program path out of an Exec value.
 * Each case writes small desktop files into a temporary tree and passes that applications folder
 * as the only search path.
 */
#include "files/TDesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Parent folders are made first so nested paths such as vendor/cad.desktop can be written;
// ASSERT_TRUE here only leaves this helper, not the calling test.
void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}
} // namespace

TEST(DesktopEntriesTest, the_entry_that_starts_the_program_gives_its_icon)
{
    QTemporaryDir dir;
    const QString apps = dir.filePath("applications");
    // The space in the name forces the entries to quote the path in Exec, so matching has to strip
    // the quotes.
    const QString program = dir.filePath("bin/my cad");
    write(program, "#!/bin/sh\n");
    write(apps + "/other.desktop", "[Desktop Entry]\nExec=/usr/bin/other %f\nIcon=other\n");
    // A desktop action's Exec is not the entry's own.
    write(apps + "/action.desktop", "[Desktop Entry]\nExec=/usr/bin/x\nIcon=wrong\n[Desktop Action New]\nExec=\"" +
                                        program.toUtf8() + "\"\n");
    // The entry lies one folder below applications, so the search must descend; the localized
    // Icon[de] key must lose to the plain Icon key.
    write(apps + "/vendor/cad.desktop",
          "[Desktop Entry]\nName=CAD\nIcon[de]=falsch\nIcon=/icons/cad.png\nExec=\"" + program.toUtf8() + "\" %F\n");

    EXPECT_EQ(TDesktopEntries::IconOfProgram(program, {apps}), QStringLiteral("/icons/cad.png"));
    // An unknown program and a missing search folder both give an empty string rather than an
    // error.
    EXPECT_EQ(TDesktopEntries::IconOfProgram(dir.filePath("bin/none"), {apps}), QString());
    EXPECT_EQ(TDesktopEntries::IconOfProgram(program, {dir.filePath("missing")}), QString());
}

TEST(DesktopEntriesTest, try_exec_names_a_program_started_through_a_wrapper)
{
    QTemporaryDir dir;
    const QString program = dir.filePath("tessel");
    write(program, "#!/bin/sh\n");
    // Exec starts env, so only TryExec names the program; the entry still has to be matched.
    write(dir.filePath("applications/t.desktop"),
          "[Desktop Entry]\nExec=env LANG=C " + program.toUtf8() + "\nTryExec=" + program.toUtf8() + "\nIcon=tessel\n");
    EXPECT_EQ(TDesktopEntries::IconOfProgram(program, {dir.filePath("applications")}), QStringLiteral("tessel"));
    EXPECT_EQ(TDesktopEntries::ExecProgram(QStringLiteral("\"/a b/c\" %f")), QStringLiteral("/a b/c"));
}

/*
 * Tests TWatchState on its own: holders that exclude a folder from watching, hand-out records
 * persisted in a state file, and comparison of a file's recorded state with its current one.
 * Exclusions are tracked per holder and match paths inside the folder only, not siblings sharing a
 * prefix. Records survive reopening the file with nanosecond precision, the file and its folder
 * are private to the owner, and a damaged file loads as empty. A change of modification time
 * alone, even by one microsecond, makes a state unknown until it is updated.
 */
#include "files/TWatchState.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

TEST(WatchState, OneHoldersEndNeverLiftsAnothersExclusion)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("EditingFiles"));
    TWatchState state;
    const TWatchState::THolder first = state.Hold(folder);
    // The trailing slash names the same folder, so ExcludedFolders lists it once while two holders
    // keep it.
    const TWatchState::THolder second = state.Hold(folder + QStringLiteral("/"));
    EXPECT_TRUE(state.IsExcluded(folder + QStringLiteral("/a.prj")));
    EXPECT_FALSE(state.IsExcluded(folder + QStringLiteral("2/a.prj"))); // a sibling, not a sub-folder
    EXPECT_EQ(state.ExcludedFolders(), QStringList{folder});

    // Releasing one holder leaves the exclusion in place while the other still holds it.
    state.Release(first);
    EXPECT_TRUE(state.IsExcluded(folder)) << "the second hand-out still writes";
    // A delayed release of 20 ms keeps the folder excluded until the timer fires, so the test
    // waits for it.
    state.ReleaseAfter(second, 20);
    EXPECT_TRUE(state.IsExcluded(folder)) << "released by the timer, not at once";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state.IsExcluded(folder); }, 5000));
    // Releasing a holder that already ended must not disturb the count.
    state.Release(first); // a second release of an ended holder changes nothing
    EXPECT_TRUE(state.ExcludedFolders().isEmpty());
}

TEST(WatchState, HandOutsSurviveARestartInAPrivateFile)
{
    QTemporaryDir dir;
    const QString stateFile = dir.filePath(QStringLiteral("HandOut/tester.json"));
    const QString copy = dir.filePath(QStringLiteral("EditingFiles/款式.prj"));
    // Its last nine digits are nonzero, so any rounding to whole seconds in the file would show up
    // as a mismatch.
    const TFileState written{1700000000123456789LL, 4096};
    {
        // The first instance is destroyed before reopening, so the record must come from the file
        // alone.
        TWatchState state(stateFile);
        ASSERT_TRUE(state.RecordHandOut(copy, QStringLiteral("{MID-1}"), written).ok());
    }
    TWatchState restarted(stateFile);
    EXPECT_EQ(restarted.FileMidOf(copy), QStringLiteral("{MID-1}"));
    ASSERT_TRUE(restarted.HandOutOf(copy));
    EXPECT_EQ(restarted.HandOutOf(copy)->State, written) << "nanoseconds kept exactly";
    const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFileInfo(stateFile).permissions() & others);
    EXPECT_FALSE(QFileInfo(QFileInfo(stateFile).absolutePath()).permissions() & others);

    // Forgetting is written to the file, as a fresh instance reading the same file no longer finds
    // the copy.
    ASSERT_TRUE(restarted.Forget(copy).ok());
    EXPECT_TRUE(TWatchState(stateFile).FileMidOf(copy).isEmpty());

    QFile broken(stateFile);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Text that is not valid JSON.
    broken.write("{not json");
    broken.close();
    EXPECT_TRUE(TWatchState(stateFile).FileMidOf(copy).isEmpty()) << "a damaged file starts empty";
}

TEST(WatchState, KnownStateTellsSavesApartWithinOneSecond)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.doc"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("handed out");
    file.close();
    TWatchState state;
    const std::optional<TFileState> handedOut = TFileState::Of(path);
    ASSERT_TRUE(handedOut);
    ASSERT_TRUE(state.RecordHandOut(path, QStringLiteral("{M}"), *handedOut).ok());
    EXPECT_TRUE(state.IsKnownState(path));

    // A save of the same size a microsecond later, within the same second.
    const qint64 later = handedOut->MTimeNs + 1000;
    // UTIME_OMIT leaves the access time alone; the new time is split into whole seconds and the
    // remaining nanoseconds.
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(later / 1000000000LL), long(later % 1000000000LL)}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    EXPECT_FALSE(state.IsKnownState(path));

    // Updating the recorded state, as capture does after storing a save, makes the current file
    // known again.
    ASSERT_TRUE(state.UpdateKnownState(path, *TFileState::Of(path)).ok()); // capture stored it
    EXPECT_TRUE(state.IsKnownState(path));
    // A removed file never matches its recorded state.
    QFile::remove(path);
    EXPECT_FALSE(state.IsKnownState(path));
}

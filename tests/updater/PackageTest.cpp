/*
 * Exercises the release and update chain. ReleaseStore publishes a source folder as a signed,
 * stamped release whose manifest lists paths, digests and modes, and it packages chosen files into
 * a 7z archive. PackageStager checks an archive against that signed manifest with a public key and
 * unpacks verified files into a staging folder. UpdateApplier then moves staged files into the
 * installation under a journal, so a failure or crash can be rolled back. PackageFixture builds a
 * fresh release and package for each test, and craft forges archives to drive the stager's
 * refusals.
 */
#include "UpdaterTestSupport.h"
#include "updater/Inventory.h"
#include "updater/PackageSignature.h"
#include "updater/PackageStager.h"
#include "updater/ReleaseStore.h"
#include "updater/SevenZip.h"
#include "updater/UpdateApplier.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace UpdaterTestSupport;

namespace {
// Separator that ReleaseManifest::toEntryName puts between folder levels in archive entry names,
// where a path would use '/'; the last manifest test checks this.
const QString Flat = QString(QChar(0x2030));

class PackageFixture : public ::testing::Test
{
protected:
    // Each test starts from a source tree holding an executable program, a name with a space, a
    // file two new folders deep and an excluded settings file. The tree is published under a new
    // key pair and packaged with the three files that are not excluded.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        writeFile(path("src/Pelmora"), "program v2", true);
        writeFile(path("src/Resource/a b.ini"), "[a]\nx=2\n");
        writeFile(path("src/New Folder/deep/c.txt"), "new file");
        writeFile(path("src/Resource/SoftConfig.ini"), "local settings");
        FKeys = PackageSignature::generate();
        ReleaseStore store(path("releases"));
        auto stamp = store.publish(path("src"), FKeys.SecretKey);
        ASSERT_TRUE(stamp.ok()) << stamp.message().toStdString();
        FStamp = stamp.value();
        auto name = store.package(FStamp, {QStringLiteral("Pelmora"), QStringLiteral("Resource/a b.ini"),
                                           QStringLiteral("New Folder/deep/c.txt")});
        ASSERT_TRUE(name.ok()) << name.message().toStdString();
        // packagePath turns the name returned by package into the archive's location inside the
        // store.
        FPackage = store.packagePath(name.value()).value();
    }

    QString path(const QString& rel) const { return QDir(FDir.path()).filePath(rel); }

    Result<PackageStager::Staged> stage(const QString& package, const QByteArray& key,
                                        const QString& installedStamp = QString())
    {
        // Unpack and staging folders sit in the fixture's temporary directory. An empty
        // installedStamp means there is no installed release to compare against.
        return PackageStager(key, installedStamp).stage(package, path("unpack"), path("staging"));
    }

    // An archive of the given entries, with the release's signed manifest unless told otherwise.
    QString craft(const QMap<QString, QByteArray>& entries, bool signedManifest = true)
    {
        // The craft folder is cleared on each call so that files from an earlier crafted archive
        // never end up in the next one.
        const QString flat = path("craft");
        QDir(flat).removeRecursively();
        QStringList names;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            writeFile(QDir(flat).filePath(it.key()), it.value());
            names.append(it.key());
        }
        if (signedManifest) {
            // The genuine release's manifest and signature are copied in under the
            // @TorvaneManifest names, so a crafted archive differs from a real package only in the
            // entries passed in.
            const QString release = path("releases/") + FStamp;
            writeFile(QDir(flat).filePath(QStringLiteral("@TorvaneManifest")), readFile(release + "/manifest"));
            writeFile(QDir(flat).filePath(QStringLiteral("@TorvaneManifest.sig")), readFile(release + "/manifest.sig"));
            names << QStringLiteral("@TorvaneManifest") << QStringLiteral("@TorvaneManifest.sig");
        }
        // A running counter gives each crafted archive its own file name, since one test crafts
        // several.
        const QString archive = path(QStringLiteral("crafted%1.7z").arg(++FCrafted));
        EXPECT_TRUE(SevenZip::create(archive, flat, names).ok());
        return archive;
    }

    QTemporaryDir FDir;
    PackageSignature::KeyPair FKeys;
    QString FStamp;
    QString FPackage;
    int FCrafted = 0;
};
} // namespace

TEST_F(PackageFixture, release_leaves_out_local_state_and_publishing_twice_changes_nothing)
{
    ReleaseStore store(path("releases"));
    auto manifest = store.manifest(FStamp);
    ASSERT_TRUE(manifest.ok());
    // Three files rather than four, because SoftConfig.ini was left out of the release as local
    // state.
    EXPECT_EQ(manifest->Files.size(), 3);
    EXPECT_EQ(manifest->find(QStringLiteral("Resource/SoftConfig.ini")), nullptr);
    // The program's executable mode is recorded in the manifest.
    EXPECT_EQ(manifest->find(QStringLiteral("Pelmora"))->Mode, 0755);

    // created starts true so the check below proves publish cleared it when the unchanged tree
    // gave back the existing stamp.
    bool created = true;
    EXPECT_EQ(store.publish(path("src"), FKeys.SecretKey, &created).value(), FStamp);
    EXPECT_FALSE(created);
    // Changing one file's content makes publish create a new stamp, which becomes the current one.
    writeFile(path("src/Resource/a b.ini"), "[a]\nx=3\n");
    auto next = store.publish(path("src"), FKeys.SecretKey, &created);
    ASSERT_TRUE(next.ok());
    EXPECT_TRUE(created);
    EXPECT_NE(next.value(), FStamp);
    EXPECT_EQ(store.currentStamp(), next.value());

    // Only the current release and the one before it are kept.
    writeFile(path("src/Resource/a b.ini"), "[a]\nx=4\n");
    auto third = store.publish(path("src"), FKeys.SecretKey);
    ASSERT_TRUE(third.ok());
    EXPECT_EQ(QDir(path("releases")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{next.value(), third.value()}));
}

TEST_F(PackageFixture, changed_files_compare_only_what_the_release_lists)
{
    ReleaseStore store(path("releases"));
    const ReleaseManifest release = store.manifest(FStamp).value();
    Inventory inventory;
    // Pelmora's digest is given in lower case yet does not count as changed. "a b.ini" differs,
    // c.txt is missing locally, and Only/Local.txt is not in the release, so it is not reported.
    inventory.add(QStringLiteral("Pelmora"), release.find(QStringLiteral("Pelmora"))->Md5.toLower());
    inventory.add(QStringLiteral("Resource/a b.ini"), QByteArray(32, '0'));
    inventory.add(QStringLiteral("Only/Local.txt"), QByteArray(32, '1'));
    EXPECT_EQ(ReleaseStore::changedFiles(release, inventory),
              (QStringList{QStringLiteral("New Folder/deep/c.txt"), QStringLiteral("Resource/a b.ini")}));
}

TEST_F(PackageFixture, verified_package_is_staged_with_its_folders_and_modes)
{
    auto staged = stage(FPackage, FKeys.PublicKey);
    ASSERT_TRUE(staged.ok()) << staged.message().toStdString();
    EXPECT_EQ(staged->Stamp, FStamp);
    // Staged files come from the archive's Flat-separated entries back under their real nested
    // folders.
    EXPECT_EQ(staged->Files.size(), 3);
    EXPECT_EQ(readFile(path("staging/New Folder/deep/c.txt")), "new file");
    EXPECT_EQ(readFile(path("staging/Resource/a b.ini")), "[a]\nx=2\n");
    // The program's mode from the manifest is restored on the staged copy.
    EXPECT_TRUE(QFileInfo(path("staging/Pelmora")).isExecutable());
}

TEST_F(PackageFixture, refuses_packages_that_do_not_verify)
{
    // The archive entry name for "Resource/a b.ini".
    const QString entry = QStringLiteral("Resource") + Flat + QStringLiteral("a b.ini");
    const PackageSignature::KeyPair stranger = PackageSignature::generate();
    struct Case
    {
        const char* Name;
        QString Package;
        QByteArray Key;
        const char* Expected;
    };
    // The wrong-key and no-key cases reuse the genuine package. The unsigned case omits the
    // manifest, the tampered case changes content so its digest no longer matches the signed one,
    // the escaping case climbs out with ".." levels, and the unlisted case adds a file the
    // manifest lacks.
    const QList<Case> cases = {
        {"wrong key", FPackage, stranger.PublicKey, "signature does not verify"},
        {"no key", FPackage, QByteArray(), "no public key"},
        {"unsigned", craft({{entry, "[a]\nx=2\n"}}, false), FKeys.PublicKey, "not signed"},
        {"tampered", craft({{entry, "[a]\nx=666\n"}}), FKeys.PublicKey, "does not match its digest"},
        {"escaping", craft({{QStringLiteral("..") + Flat + QStringLiteral("..") + Flat + QStringLiteral("evil"), "x"}}),
         FKeys.PublicKey, "leaves the installation"},
        {"unlisted", craft({{QStringLiteral("Resource") + Flat + QStringLiteral("extra.txt"), "x"}}), FKeys.PublicKey,
         "not listed in the signed manifest"},
    };
    for (const Case& c : cases) {
        // Staging is dirtied before every case. After any refusal, the package's file must not be
        // found in staging.
        writeFile(path("staging/old.txt"), "left from before");
        auto staged = stage(c.Package, c.Key);
        ASSERT_FALSE(staged.ok()) << c.Name;
        EXPECT_TRUE(staged.message().contains(QLatin1String(c.Expected)))
            << c.Name << ": " << staged.message().toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("staging/Resource/a b.ini"))) << c.Name;
    }
}

TEST_F(PackageFixture, refuses_a_release_older_than_the_installed_one)
{
    // Stamps begin with their UTC time; FStamp is of this moment.
    struct Case
    {
        QString Installed;
        bool Staged;
    };
    // No installed stamp, an equal stamp, an older one and an unparseable one all allow staging.
    // Only an installed stamp later than the package's release blocks it.
    const QList<Case> cases = {
        {QString(), true},
        {FStamp, true},
        {QStringLiteral("20200101000000000-0badc0de"), true},
        {QStringLiteral("29991231235959999-0badc0de"), false},
        {QStringLiteral("not a stamp"), true},
    };
    for (const Case& c : cases) {
        auto staged = stage(FPackage, FKeys.PublicKey, c.Installed);
        EXPECT_EQ(staged.ok(), c.Staged) << c.Installed.toStdString() << ": " << staged.message().toStdString();
        if (!c.Staged) {
            EXPECT_TRUE(staged.message().contains(QLatin1String("older than the installed release")))
                << staged.message().toStdString();
        }
    }
}

TEST_F(PackageFixture, refuses_a_link_entry)
{
    const QString flat = path("links");
    QDir().mkpath(flat);
    // The program entry is a symbolic link to a system file. The -snl switch makes 7zz store the
    // link itself instead of the file it points to.
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), QDir(flat).filePath(QStringLiteral("Pelmora"))));
    QProcess zip;
    zip.setWorkingDirectory(flat);
    zip.start(QStringLiteral("7zz"), {QStringLiteral("a"), QStringLiteral("-snl"), QStringLiteral("-bso0"),
                                      path("links.7z"), QStringLiteral("Pelmora")});
    ASSERT_TRUE(zip.waitForFinished(60000));
    ASSERT_EQ(zip.exitCode(), 0);
    auto staged = stage(path("links.7z"), FKeys.PublicKey);
    ASSERT_FALSE(staged.ok());
    EXPECT_TRUE(staged.message().contains(QLatin1String("is a link"))) << staged.message().toStdString();
}

// An installation with Resource/a.ini and a staged update that replaces it and adds a
// file in new folders.
class UpdateApplierTest : public ::testing::Test
{
protected:
    // Each test begins with the installed file and its staged replacement holding different
    // contents, plus a staged file whose folders do not yet exist in the installation.
    void SetUp() override
    {
        writeFile(Install + "/Resource/a.ini", "old");
        writeFile(Staging + "/Resource/a.ini", "new");
        writeFile(Staging + "/New/Deep/b.txt", "added");
    }

    QTemporaryDir Dir;
    // Members initialise in declaration order, so Dir exists before these paths are derived from
    // it.
    const QString Install = Dir.filePath(QStringLiteral("install"));
    const QString Staging = Dir.filePath(QStringLiteral("staging"));
    const QString Journal = Dir.filePath(QStringLiteral("journal"));
};

TEST_F(UpdateApplierTest, replaces_files_and_creates_missing_folders)
{
    writeFile(Install + "/Keep.txt", "untouched");

    UpdateApplier applier(Install, Staging, Journal);
    ASSERT_TRUE(applier.apply({QStringLiteral("Resource/a.ini"), QStringLiteral("New/Deep/b.txt")}).ok());
    // snapshot lists folders with a trailing slash and empty content, so the newly created New and
    // New/Deep folders are checked too.
    EXPECT_EQ(snapshot(Install), (QMap<QString, QByteArray>{{"Keep.txt", "untouched"},
                                                            {"New/", {}},
                                                            {"New/Deep/", {}},
                                                            {"New/Deep/b.txt", "added"},
                                                            {"Resource/", {}},
                                                            {"Resource/a.ini", "new"}}));
    // A successful apply removes its journal.
    EXPECT_FALSE(QFileInfo::exists(Journal));
}

TEST_F(UpdateApplierTest, failure_in_the_middle_leaves_the_installation_as_it_was)
{
    writeFile(Install + "/Resource/z.ini", "old z");
    // z.ini is not staged: replacing it fails after the first two files are in place.
    const auto before = snapshot(Install);

    UpdateApplier applier(Install, Staging, Journal);
    const Status s = applier.apply(
        {QStringLiteral("Resource/a.ini"), QStringLiteral("New/Deep/b.txt"), QStringLiteral("Resource/z.ini")});
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(QLatin1String("Resource/z.ini"))) << s.message().toStdString();
    // Everything is undone. a.ini holds its old content again, b.txt and the folders made for it
    // are gone, and z.ini is untouched.
    EXPECT_EQ(snapshot(Install), before);
    EXPECT_FALSE(QFileInfo::exists(Journal));
}

TEST(UpdateApplier, an_update_cut_off_by_a_crash_is_rolled_back_from_its_journal)
{
    QTemporaryDir dir;
    const QString install = dir.filePath(QStringLiteral("install"));
    // The state a crash left: a.ini replaced (old copy aside), b.txt added in a
    // new folder, c.ini not reached yet.
    writeFile(install + "/a.ini", "new");
    writeFile(install + "/a.ini.torvane-old", "old");
    writeFile(install + "/New/Deep/b.txt", "added");
    writeFile(install + "/c.ini", "old c");
    // The journal lists the two created folders as D lines and the three files as F lines. a.ini
    // and c.ini carry flag 1 and the added b.txt carries flag 0.
    writeFile(dir.filePath(QStringLiteral("journal")),
              ("D\t" + install + "/New\nD\t" + install + "/New/Deep\nF\t1\t" + install + "/a.ini\nF\t0\t" + install +
               "/New/Deep/b.txt\nF\t1\t" + install + "/c.ini\n")
                  .toUtf8());

    UpdateApplier applier(install, dir.filePath(QStringLiteral("staging")), dir.filePath(QStringLiteral("journal")));
    // recover returns true when it finds a journal and rolls it back. The second call finds none
    // and returns false.
    EXPECT_TRUE(applier.recover());
    // a.ini regains its content from the .torvane-old copy, and b.txt and both journalled folders
    // are removed. c.ini keeps its content even though its journal line was never reached.
    EXPECT_EQ(snapshot(install), (QMap<QString, QByteArray>{{"a.ini", "old"}, {"c.ini", "old c"}}));
    EXPECT_FALSE(applier.recover());
}

TEST(ReleaseManifest, paths_must_stay_inside_their_folder)
{
    // Names may contain '=' or a component starting with a dot.
    for (const char* good : {"Pelmora", "Resource/a b.ini", "Assistant/Upgrade/TorvaneUp", "x=y/.hidden"})
        EXPECT_TRUE(ReleaseManifest::isSafeRelativePath(QString::fromUtf8(good))) << good;
    // Rejected paths: empty, absolute, any ".." or "." component, an empty component from a
    // doubled or trailing slash, a backslash, and a newline.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../b", "a//b", "./a", "a/", "a\\b", "a\nb"})
        EXPECT_FALSE(ReleaseManifest::isSafeRelativePath(QString::fromUtf8(bad))) << bad;
    // toEntryName and fromEntryName swap '/' and Flat in both directions.
    EXPECT_EQ(ReleaseManifest::toEntryName(QStringLiteral("Assistant/Upgrade/TorvaneUp")),
              QStringLiteral("Assistant") + Flat + QStringLiteral("Upgrade") + Flat + QStringLiteral("TorvaneUp"));
    EXPECT_EQ(ReleaseManifest::fromEntryName(QStringLiteral("a") + Flat + QStringLiteral("b")), QStringLiteral("a/b"));
}

TEST(PackageSignature, verifies_only_the_signed_bytes_with_the_matching_key)
{
    const auto keys = PackageSignature::generate();
    const QByteArray signature = PackageSignature::sign("manifest", keys.SecretKey);
    EXPECT_TRUE(PackageSignature::verify("manifest", signature, keys.PublicKey));
    // Changing a single byte of the signed data makes verification fail.
    EXPECT_FALSE(PackageSignature::verify("manifesT", signature, keys.PublicKey));
    EXPECT_FALSE(PackageSignature::verify("manifest", signature, PackageSignature::generate().PublicKey));
    // An empty signature never verifies.
    EXPECT_FALSE(PackageSignature::verify("manifest", QByteArray(), keys.PublicKey));

    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("k"));
    // writeKeyPair stores the keys at the prefix with ".pub" and ".sec" appended, and each reads
    // back unchanged.
    ASSERT_TRUE(PackageSignature::writeKeyPair(keys, prefix).ok());
    EXPECT_EQ(PackageSignature::readPublicKey(prefix + ".pub").value(), keys.PublicKey);
    EXPECT_EQ(PackageSignature::readSecretKey(prefix + ".sec").value(), keys.SecretKey);
    // The secret key file gives no read permission to group or others.
    EXPECT_EQ(QFile::permissions(prefix + ".sec") & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    // readSecretKey refuses a public key file.
    EXPECT_FALSE(PackageSignature::readSecretKey(prefix + ".pub").ok());
}

/*
 * Checks the compiled resource libraries in the build tree. Every picture name the programs read
 * must decode as an image. The role layouts and the empty tessel file must be present. saveTo must
 * copy a named entry into a new file. A missing library or an unknown name must read as empty.
 * Each test opens the same .rcc files through built(), either as a TResourceLibrary object or
 * through the static readFrom.
 */
#include "base/ResourceLibrary.h"
#include "support/TestEnvironment.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The libraries as this build made them (the installation ships these files).
QString built(const QString& file)
{
    // The path is rooted in the build directory, so these tests fail on a fresh checkout until the
    // resource library target has been built.
    return TestEnvironment::buildDir() + QStringLiteral("/resources/PelmoraResource/") + file;
}

// Builds a flat list from fixed names plus numbered families: Num_0 to Num_9 (10 names), each tile
// name, a plain and an "_I" name per role (14 names), twelve S tags and W1 to W8.
QStringList pictureNames()
{
    QStringList names = {
        QStringLiteral("Lang"),           QStringLiteral("Server"),        QStringLiteral("TitlePic"),
        QStringLiteral("TitlePicW"),      QStringLiteral("RefreshQQ"),     QStringLiteral("Anonymous"),
        QStringLiteral("Relogin"),        QStringLiteral("TileMng"),       QStringLiteral("LangFile"),
        QStringLiteral("CloseSel"),       QStringLiteral("SaveLayout"),    QStringLiteral("SewvanaNet"),
        QStringLiteral("img_Today"),      QStringLiteral("img_ThreeDays"), QStringLiteral("img_Week"),
        QStringLiteral("img_CustomDate"), QStringLiteral("EmptyStylePic"), QStringLiteral("EmptyProductPic")};
    for (int i = 0; i <= 9; ++i)
        names << QStringLiteral("Num_%1").arg(i);
    for (const char* tile :
         {"About", "UserManagement", "Setup", "QQ", "Tutorial", "Template", "CAD", "CAD4Grids", "Design4Grids",
          "CADTemplate", "DesignTemplate", "Design", "Reporter", "Summary", "WebEngine", "Material", "Price"})
        names << QLatin1String(tile);
    for (const char* role : {"Default", "Designer", "Plater", "Templater", "Buyer", "Manager", "Servicer"})
        names << QLatin1String(role) << QLatin1String(role) + QStringLiteral("_I");
    // The tag list skips 8, so no S8 picture is required.
    for (int tag : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13})
        names << QStringLiteral("S%1").arg(tag);
    for (int tag = 1; tag <= 8; ++tag)
        names << QStringLiteral("W%1").arg(tag);
    return names;
}

} // namespace

// QImage::fromData gives a null image for empty bytes, so a missing entry fails with its name in
// the message.
TEST(ResourceLibrary, holds_a_picture_for_every_name_the_programs_read)
{
    TResourceLibrary library(built(QStringLiteral("PelmoraResource.rcc")));
    ASSERT_TRUE(library.isLoaded()) << "build pelmora_resource_library first";
    for (const QString& name : pictureNames())
        EXPECT_FALSE(QImage::fromData(library.read(name)).isNull()) << name.toStdString();

    // The advertise library is not checked with isLoaded; if it is absent, every read is empty and
    // all ten expectations fail.
    TResourceLibrary advertise(built(QStringLiteral("PelmoraAdvertiseResource.rcc")));
    for (int i = 1; i <= 10; ++i)
        EXPECT_FALSE(QImage::fromData(advertise.read(QStringLiteral("img_%1").arg(i))).isNull()) << i;
}

TEST(ResourceLibrary, holds_the_role_layouts_and_the_empty_tessel_file)
{
    const QString rcc = built(QStringLiteral("PelmoraResource.rcc"));
    // Roles 0 to 6 are the seven roles; each layout must contain a [Group0] section.
    for (int role = 0; role <= 6; ++role) {
        const QByteArray layout = TResourceLibrary::readFrom(rcc, TResourceLibrary::roleLayoutName(role));
        EXPECT_TRUE(layout.contains("[Group0]")) << role;
    }
    // The role index follows the order of the role list above: 0 is Default, 1 Designer, 2 Plater,
    // 3 Templater.
    EXPECT_EQ(TResourceLibrary::roleLayoutName(3), QStringLiteral("Layout_O_Templater"));
    // An index outside the seven roles falls back to the Default layout.
    EXPECT_EQ(TResourceLibrary::roleLayoutName(42), QStringLiteral("Layout_O_Default"));
    EXPECT_FALSE(TResourceLibrary::readFrom(rcc, QStringLiteral("EmptyTesselFile")).isEmpty());

    QTemporaryDir dir;
    TResourceLibrary library(rcc);
    // The Layout/u1 folders do not exist in the fresh temporary directory, so saveTo has to create
    // them.
    const QString target = dir.filePath(QStringLiteral("Layout/u1/TileLayout.ini"));
    ASSERT_TRUE(library.saveTo(TResourceLibrary::roleLayoutName(1), target));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Role 1 maps to Layout_O_Designer, so the saved bytes must equal that entry exactly.
    EXPECT_EQ(saved.readAll(), library.read(QStringLiteral("Layout_O_Designer")));
}

TEST(ResourceLibrary, missing_library_or_name_reads_empty)
{
    TResourceLibrary missing(QStringLiteral("/nonexistent/PelmoraResource.rcc"));
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_TRUE(missing.read(QStringLiteral("CAD")).isEmpty());
    TResourceLibrary library(built(QStringLiteral("PelmoraResource.rcc")));
    EXPECT_TRUE(library.read(QStringLiteral("NoSuchPicture")).isEmpty());
    // A name that climbs with "../" reads empty, so lookups cannot leave the library's root.
    EXPECT_TRUE(library.read(QStringLiteral("../CAD")).isEmpty());
    QTemporaryDir dir;
    EXPECT_FALSE(library.saveTo(QStringLiteral("NoSuchPicture"), dir.filePath(QStringLiteral("x.png"))));
}

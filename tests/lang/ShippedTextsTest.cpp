/*
 * Checks the language files shipped in the source tree's resources/Language folder against the
 * code. Each TTextId and each declared form text must have a CH_CN and an EN_US entry. The CH_CN
 * and EN_US folders must hold the same files, sections and key counts. The Chinese value, once
 * escaped \n sequences become line breaks, must equal the built-in text compiled into the code. A
 * file that cannot be loaded counts as an empty document, so its checks fail key by key instead of
 * aborting.
 */
#include "core/users/ui/UsersTexts.h"
#include "db/DbTexts.h"
#include "files/FileStoreTexts.h"
#include "files/FileTypeTexts.h"
#include "files/FilesProgramTexts.h"
#include "files/THandOutTexts.h"
#include "files/ui/FileHistoryTexts.h"
#include "files/ui/FileTypeFrmTexts.h"
#include "lang/IniDocumentFile.h"
#include "lang/TMultiLang.h"
#include "lang/Texts.h"
#include "lists/ui/ListsTexts.h"
#include "newrecord/ui/NewRecordTexts.h"
#include "pictures/ui/PicturesTexts.h"
#include "reports/engine/ReportTexts.h"
#include "reports/engine/ui/ReportUiTexts.h"
#include "sheets/ui/AttachmentTexts.h"
#include "sheets/ui/BasicDataTexts.h"
#include "sheets/ui/ClassificationTexts.h"
#include "sheets/ui/ColorSizeTexts.h"
#include "sheets/ui/MaterialTabTexts.h"
#include "sheets/ui/MaterialTexts.h"
#include "sheets/ui/OtherTabsTexts.h"
#include "sheets/ui/SheetEditorTexts.h"
#include "sheets/ui/SewingTexts.h"
#include "sheets/ui/SheetOperationTexts.h"
#include "sheets/ui/SizeChartTexts.h"
#include "sheets/ui/SizeDialogTexts.h"
#include "sheets/ui/WorkupTexts.h"
#include "shell/ShellTexts.h"
#include "support/TestEnvironment.h"
#include "../apps/SheetViewer/SheetViewerTexts.h" // a program folder, outside src/

#include <QDir>
#include <algorithm>
#include <QSet>
#include <gtest/gtest.h>

// Every text the code declares must be there, in words, in each shipped
// language; the English one must differ from the Chinese one unless it is a
// name that every language writes alike.
namespace {
// Resolved against TestEnvironment::sourceDir(), so the checks read the files in the source tree
// rather than an installation.
const QString Shipped = QStringLiteral("resources/Language");
// "C" is the colour button of the colour list.
const QSet<QString> SameInEveryLanguage = {QStringLiteral("Pelmora"), QStringLiteral("MID"), QStringLiteral("C")};

// Button symbols ("↓", "...", "+") read the same in every language.
bool IsSymbol(const QString& text)
{
    // Also true for an empty string or a text of digits and punctuation only; such texts are
    // exempt from the must-differ rule.
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

class ShippedTextsTest : public ::testing::Test
{
protected:
    static QString folder(const char* language)
    {
        return QDir(TestEnvironment::sourceDir()).filePath(Shipped + QLatin1Char('/') + QLatin1String(language));
    }
    static IniDocument load(const char* language, const QString& formClass)
    {
        // When load returns no document, an empty one is used, so every lookup in it yields no
        // value.
        return IniDocumentFile::load(folder(language) + QLatin1Char('/') + formClass + QStringLiteral(".ini"))
            .value_or(IniDocument());
    }
    // Both values present and in words, and different unless deliberately the same.
    static void expectTranslated(const IniDocument& chinese, const IniDocument& english, const QString& section,
                                 const QString& key, const std::string& what)
    {
        // A missing key is read as an empty string, so it fails the non-empty check below instead
        // of throwing.
        const QString ch = chinese.value(section, key).value_or(QString());
        const QString en = english.value(section, key).value_or(QString());
        EXPECT_FALSE(ch.trimmed().isEmpty()) << what << ": no CH_CN text";
        EXPECT_FALSE(en.trimmed().isEmpty()) << what << ": no EN_US text";
        // Only the Chinese text decides the exemption: a listed name or a symbol may read the same
        // in English.
        if (!SameInEveryLanguage.contains(ch) && !IsSymbol(ch)) {
            EXPECT_NE(ch, en) << what << ": EN_US is the Chinese text";
        }
    }
};
} // namespace

TEST_F(ShippedTextsTest, every_text_id_is_in_both_languages_and_chinese_is_the_built_in_text)
{
    const IniDocument chinese = load("CH_CN", QStringLiteral("TMultiLang"));
    const IniDocument english = load("EN_US", QStringLiteral("TMultiLang"));
    const QString section = QStringLiteral("Confirmation");
    QSet<int> seen;
    // TTextIdList maps id names to table indexes; two ids with one index would share a text, so
    // duplicates are reported.
    for (const TTextIdName& entry : TTextIdList) {
        const int index = int(entry.id);
        const std::string what = std::string("TTextId::") + entry.name;
        // An index outside 0 to TextCount-1 would read past BuiltInTexts below, so the test stops
        // here.
        ASSERT_TRUE(index >= 0 && index < TMultiLang::TextCount) << what;
        EXPECT_FALSE(seen.contains(index)) << what << " shares its entry with another id";
        seen.insert(index);
        const QString key = QStringLiteral("Ary_Txt%1").arg(index);
        expectTranslated(chinese, english, section, key, what);
        // Files store line breaks as backslash-n, so "a\nb" in the file matches "a", a newline,
        // then "b" in the built-in text.
        EXPECT_EQ(chinese.value(section, key).value_or(QString()).replace(QLatin1String("\\n"), QLatin1String("\n")),
                  QString::fromUtf8(TMultiLang::BuiltInTexts[index]))
            << what;
    }
}

TEST_F(ShippedTextsTest, every_declared_form_text_is_in_both_languages_and_chinese_is_the_built_in_text)
{
    const QString section = QString::fromLatin1(TFormText::Section);
    ASSERT_FALSE(TFormText::declared().isEmpty());
    QSet<QString> seen;
    for (const TFormText* text : TFormText::declared()) {
        const std::string what = (text->formClass() + QLatin1Char('/') + text->key()).toStdString();
        // Uses form class and key together, so one key may appear in two forms but not twice in
        // the same form.
        EXPECT_FALSE(seen.contains(text->formClass() + text->key())) << what << " is declared twice";
        seen.insert(text->formClass() + text->key());
        const IniDocument chinese = load("CH_CN", text->formClass());
        expectTranslated(chinese, load("EN_US", text->formClass()), section, text->key(), what);
        EXPECT_EQ(
            chinese.value(section, text->key()).value_or(QString()).replace(QLatin1String("\\n"), QLatin1String("\n")),
            text->builtIn())
            << what;
    }
}

TEST_F(ShippedTextsTest, every_form_file_has_the_same_entries_in_both_languages)
{
    // CH_CN is the reference: EN_US must list the same .ini names, and each file must have the
    // same sections.
    const QStringList files = QDir(folder("CH_CN")).entryList({QStringLiteral("*.ini")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    EXPECT_EQ(QDir(folder("EN_US")).entryList({QStringLiteral("*.ini")}, QDir::Files), files);
    for (const QString& file : files) {
        // Drops the ".ini" suffix, so TMainFrm.ini gives TMainFrm, the name load expects.
        const QString formClass = file.chopped(4);
        const IniDocument chinese = load("CH_CN", formClass);
        const IniDocument english = load("EN_US", formClass);
        EXPECT_EQ(english.sectionNames(), chinese.sectionNames()) << file.toStdString();
        for (const QString& section : chinese.sectionNames()) {
            // Only the counts are compared here; the per-key check below catches a Chinese key
            // with no English value.
            EXPECT_EQ(english.keyNames(section).size(), chinese.keyNames(section).size()) << file.toStdString();
            for (const QString& key : chinese.keyNames(section)) {
                // An entry left empty on purpose (the spare ones of the text table) stays empty.
                if (chinese.value(section, key)->isEmpty()) {
                    // value returns an optional, so this passes only when the English key exists
                    // and is empty; a missing key fails too.
                    EXPECT_EQ(english.value(section, key), QString()) << file.toStdString() << "/" << key.toStdString();
                    continue;
                }
                expectTranslated(chinese, english, section, key, (file + QLatin1Char('/') + key).toStdString());
            }
        }
    }
}

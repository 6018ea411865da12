/*
 * Tests the language layer: checking and listing language folders in TLanguage, the numbered text
 * table TMultiLang with its built-in Chinese fallbacks, writing every entry in generation mode,
 * and per-form lookups through TLanguageFile. The fixture gives each case a fresh temporary
 * install folder with CH_CN selected, so language files written by one case never reach another.
 * Generation mode is switched off in both SetUp and TearDown because TLanguage is one shared
 * instance.
 */
#include "base/AppPaths.h"
#include "lang/IniDocumentFile.h"
#include "lang/TLanguage.h"
#include "lang/TLanguageFile.h"
#include "lang/TMultiLang.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Creates any missing parent folders first, since a form's language folder may not exist yet.
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

class LanguageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        AppPaths::setInstallDir(FDir.path());
        // The result becomes the shared TLanguage's file path, so langFile resolves inside the
        // temporary folder.
        TLanguage::instance().setFilePath(TLanguage::ensureLanguageFolder(QStringLiteral("CH_CN")));
        TLanguage::instance().setGenerationMode(false);
    }
    void TearDown() override { TLanguage::instance().setGenerationMode(false); }
    QString langFile(const QString& cls) const { return TLanguage::instance().fileFor(cls); }
    QTemporaryDir FDir;
};
} // namespace

TEST(Language, names_that_leave_the_language_folder_fall_back_to_the_default)
{
    // Blank names, parent references and backslashes all map to CH_CN; only a plain folder name
    // such as EN_US is kept.
    const std::pair<QString, QString> cases[] = {{"", "CH_CN"},   {"  ", "CH_CN"},   {"EN_US", "EN_US"},
                                                 {"..", "CH_CN"}, {"../x", "CH_CN"}, {"a\\b", "CH_CN"}};
    for (const auto& [configured, expected] : cases)
        EXPECT_EQ(TLanguage::languageName(configured), expected) << configured.toStdString();
}

TEST_F(LanguageTest, new_folders_appear_in_the_language_list)
{
    TLanguage::ensureLanguageFolder("EN_US");
    QDir().mkpath(AppPaths::path("Language/de_DE"));
    // de_DE sits between CH_CN and EN_US, so the listing is sorted without regard to case.
    EXPECT_EQ(TLanguage::availableLanguages(), QStringList({"CH_CN", "de_DE", "EN_US"}));
}

TEST_F(LanguageTest, text_table_keeps_built_in_texts_for_missing_or_empty_entries)
{
    // Ary_Txt5 is present but empty, Ary_Txt98 has a value, and Ary_Txt130 holds an escaped line
    // break.
    writeFile(langFile("TMultiLang"), "[Confirmation]\nAry_Txt5=\nAry_Txt98=Done\nAry_Txt130=No right\\nfor this\n");
    TMultiLang table;
    table.SetLanguageStr();
    EXPECT_EQ(table.text(5), QString::fromUtf8(TMultiLang::BuiltInTexts[5]));
    EXPECT_EQ(table.text(98), "Done");
    EXPECT_EQ(table.text(130), "No right\nfor this");
    // Entry 740 has neither a file entry nor a built-in text, so it gives an empty string.
    EXPECT_EQ(table.text(740), QString());
}

TEST_F(LanguageTest, numbered_entries_carry_the_quoted_texts)
{
    const std::pair<int, const char*> cases[] = {
        {41, "用户帐号不能为空"}, {98, "操作完成"}, {130, "您不具备该操作的权限"}, {597, "错误"}, {598, "提醒"},
        {599, "系统消息"},        {600, "提示"},    {717, "已启用%s布局"},         {731, "区县"}};
    TMultiLang table;
    for (const auto& [index, text] : cases)
        EXPECT_EQ(table.text(index), QString::fromUtf8(text)) << index;
    EXPECT_TRUE(table.text(738).isEmpty());
    EXPECT_TRUE(table.text(739).isEmpty());
}

TEST_F(LanguageTest, generation_mode_writes_every_entry_and_line_breaks_survive)
{
    TLanguage::instance().setGenerationMode(true);
    TMultiLang table;
    table.Ary_Txt[3] = QStringLiteral("two\nlines");
    // With generation mode on, all TextCount entries are written to the TMultiLang file. The
    // newline in entry 3 is stored as the two characters \n and read back as a real line break.
    SetLanguagestr(table.Ary_Txt, QStringLiteral("TMultiLang"), TMultiLang::TextCount);
    const std::optional<IniDocument> doc = IniDocumentFile::load(langFile("TMultiLang"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->keyNames("Confirmation").size(), TMultiLang::TextCount);
    EXPECT_EQ(doc->value("Confirmation", "Ary_Txt3"), "two\\nlines");

    TLanguage::instance().setGenerationMode(false);
    TLanguageFile file(QStringLiteral("TMultiLang"));
    EXPECT_EQ(file.text("Confirmation", "Ary_Txt3", "x"), "two\nlines");
}

TEST_F(LanguageTest, empty_form_text_clears_but_missing_key_keeps)
{
    writeFile(langFile("TBindFrm"), "[ConTrol]\nbtn_OK=\nlbl_Name=Name\n");
    TLanguageFile file(QStringLiteral("TBindFrm"));
    // An empty value in the file overrides the default; nonEmptyText falls back to the default
    // instead.
    EXPECT_EQ(file.text("ConTrol", "btn_OK", "OK"), "");
    EXPECT_EQ(file.text("ConTrol", "lbl_Name", "名称"), "Name");
    EXPECT_EQ(file.text("ConTrol", "lbl_Other", "其他"), "其他");
    EXPECT_EQ(file.nonEmptyText("ConTrol", "btn_OK", "OK"), "OK");
}

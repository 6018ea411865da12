/*
 * Checks that every text declared for the colour/size tab has its built-in text in the CH_CN file
 * and a different, non-blank text in the EN_US file.
 */
#include "lang/IniDocumentFile.h"
#include "sheets/ui/ColorSizeTexts.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <gtest/gtest.h>

// The tab's own texts ship in both languages, the Chinese one being the built-in text.
TEST(ColorSizeTextsTest, every_text_of_the_tab_is_in_both_languages)
{
    const QString section = QString::fromLatin1(TFormText::Section);
    const auto load = [](const char* language) {
        const QString path = QDir(TestEnvironment::sourceDir())
                                 .filePath(QStringLiteral("resources/Language/%1/TTemplateInfoFrm_ColorAndSize.ini")
                                               .arg(QLatin1String(language)));
        // A file that cannot be loaded becomes an empty document, so each key fails on its own
        // rather than the test stopping.
        return IniDocumentFile::load(path).value_or(IniDocument());
    };
    const IniDocument chinese = load("CH_CN");
    const IniDocument english = load("EN_US");
    int checked = 0;
    for (const TFormText* text : TFormText::declared()) {
        if (text->formClass() != QLatin1String("TTemplateInfoFrm_ColorAndSize"))
            continue;
        ++checked;
        const std::string key = text->key().toStdString();
        EXPECT_EQ(chinese.value(section, text->key()).value_or(QString()), text->builtIn()) << key;
        const QString en = english.value(section, text->key()).value_or(QString());
        EXPECT_FALSE(en.trimmed().isEmpty()) << key;
        EXPECT_NE(en, text->builtIn()) << key;
    }
    // Fails if no text is declared for the form, since the loop would then pass without checking
    // anything.
    EXPECT_GT(checked, 0);
}

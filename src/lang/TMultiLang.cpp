/*
 * Builds the message table from the built-in texts and lets the current language's TMultiLang.ini
 * replace entries, through one lazily created instance. SetLanguageStr resets every entry before
 * applying the file, so switching language never keeps a text of the previous one. SetLanguagestr
 * does the lookup for any list, entry by entry, with keys numbered from zero.
 */
#include "lang/TMultiLang.h"

#include "lang/TLanguageFile.h"

#include <memory>

namespace {
std::unique_ptr<TMultiLang>& multiLangInstance()
{
    static std::unique_ptr<TMultiLang> instance;
    return instance;
}
} // namespace

TMultiLang::TMultiLang()
{
    resetToBuiltIn();
}

void TMultiLang::resetToBuiltIn()
{
    Ary_Txt.clear();
    // The table always holds TextCount entries after a reset, so text() indexes match the key
    // numbers.
    Ary_Txt.reserve(TextCount);
    for (const char* text : BuiltInTexts)
        Ary_Txt << QString::fromUtf8(text);
}

void TMultiLang::SetLanguageStr()
{
    resetToBuiltIn();
    // The reset matters because nonEmptyText keeps the current value when the file lacks an entry,
    // which would otherwise be an earlier language's text.
    SetLanguagestr(Ary_Txt, QStringLiteral("TMultiLang"), TextCount);
}

QString TMultiLang::text(int index) const
{
    return index >= 0 && index < Ary_Txt.size() ? Ary_Txt.at(index) : QString();
}

TMultiLang& MultiLang()
{
    auto& instance = multiLangInstance();
    // The table is created on first use, and again after FreeMultiLang.
    if (!instance)
        instance = std::make_unique<TMultiLang>();
    return *instance;
}

void FreeMultiLang()
{
    multiLangInstance().reset();
}

void SetLanguagestr(QStringList& Ary_Txt, const QString& FromClassName, int index)
{
    TLanguageFile file(FromClassName);
    const QString section = QStringLiteral("Confirmation");
    // Taking the smaller count keeps an `index` larger than the list from reading past its end.
    const int count = std::min<int>(index, Ary_Txt.size());
    for (int i = 0; i < count; ++i)
        Ary_Txt[i] = file.nonEmptyText(section, QStringLiteral("Ary_Txt%1").arg(i), Ary_Txt.at(i));
}

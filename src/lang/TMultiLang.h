#pragma once

#include <QString>
#include <QStringList>

// The text table: every message of the program by number (0 to 739), with
// built-in Chinese texts that the language folder's TMultiLang.ini replaces
// (section "Confirmation", keys "Ary_Txt<n>").
class TMultiLang
{
public:
    static constexpr int TextCount = 740;
    static const char* const BuiltInTexts[TextCount];

    TMultiLang();

    QStringList Ary_Txt;

    // Resets every entry to its built-in text, then applies the language file.
    void SetLanguageStr();
    void resetToBuiltIn();

    // The current text of entry `index`; empty outside the table.
    QString text(int index) const;
};

// The process's text table, created on first use.
TMultiLang& MultiLang();
// Frees the text table (at the end of the program); the next use creates it again.
void FreeMultiLang();

// Applies <language folder><FromClassName>.ini to the first `index` entries:
// in generation mode writes each entry first; a non-empty stored value replaces it.
void SetLanguagestr(QStringList& Ary_Txt, const QString& FromClassName, int index);

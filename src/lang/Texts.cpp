/*
 * Resolves interface texts: table entries through the multi-language store, form texts through the
 * form class's language file.
 */
#include "lang/Texts.h"

#include "lang/TLanguageFile.h"
#include "lang/TMultiLang.h"

QString Txt(TTextId id)
{
    return MultiLang().text(int(id));
}

QString FormText(const TFormText& text)
{
    return TLanguageFile(text.formClass())
        .nonEmptyText(QString::fromLatin1(TFormText::Section), text.key(), text.builtIn());
}

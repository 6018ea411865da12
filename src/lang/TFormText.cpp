#include "lang/TFormText.h"

namespace {
// Declarations are made during static initialisation, before any thread starts.
QList<const TFormText*>& registry()
{
    static QList<const TFormText*> texts;
    return texts;
}
} // namespace

TFormText::TFormText(const char* formClass, const char* key, const char* builtIn)
    : FFormClass(formClass), FKey(key), FBuiltIn(builtIn)
{
    registry().append(this);
}

TFormText::~TFormText()
{
    registry().removeOne(this);
}

QList<const TFormText*> TFormText::declared()
{
    return registry();
}
